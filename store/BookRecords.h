#pragma once

#include "RecordMerge.h"
#include "RecordTable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// One window's saved records, as loaded and as this window changed them, beside what it knows of
// the data file they live in: the names where the file, as this window last read or wrote it,
// differs from them (other windows' work), and the version each of its own changes was made on.
// From these it tells what its next write would leave in the file (MergeRecords). It reads and
// writes no file: the data file's protocol (DataFileProtocol) fills it at start, tells it what a
// read of the file found, and that a write took its changes.
class BookRecords {
public:
    // This window's records: as loaded, with this window's saves and deletes.
    const RecordTable& Records() const { return m_records; }
    // How many times Records changed (RecordTable::Changes): a view into them, or anything
    // computed from them, is still true while this count stays.
    uint64_t Changes() const { return m_records.Changes(); }

    // The table the data file's reader fills at start, before this window changes anything.
    RecordTable& TableToRead() { return m_records; }

    // Adds the record or replaces its periods. Reaches the file at the next write.
    void Save(const AnsiString& name, const IntervalList& periods);
    // Removes the record; a name that is not a key changes nothing.
    void Erase(const AnsiString& name);
    // Saves or deletes not yet written.
    bool HasUnwrittenChanges() const { return !m_changed.empty(); }

    // Takes another window's record, as this window last saw it in the file, into Records, as if
    // it had been read at start: a change of it is then made on that version, and is no conflict
    // with it. A name that Records hold already, that this window changed, or that the file will
    // not hold changes nothing. Writes nothing.
    void Adopt(const AnsiString& name);

    // Every record as this window's next write would leave the data file, as far as the window
    // knows it: its own records with its changes, and other windows' work as it last read the
    // file (kept copies included), in key order. A view is valid during its visit: another
    // window's record is held only for the walk.
    void ForEachRecordInFile(const std::function<void(const RecordView& record)>& visit) const;
    // The same walk from the first record whose name is not before `from`, for as long as `visit`
    // returns true: a long walk can go in parts, each from the last name visited followed by a
    // zero byte, which no record's name holds.
    void ForEachRecordInFileFrom(
        std::string_view from, const std::function<bool(const RecordView& record)>& visit) const;
    // The periods of the record of that name as the data file will hold it; none when it holds no
    // such record.
    std::optional<IntervalList> PeriodsInFile(std::string_view name) const;

    // What the next write leaves in the file: Records with the merge laid over them.
    MergedRecords Merged() const;
    // The file, as just read, differs from Records where `differences` say, with the file's
    // version; whatever was known of an earlier version of it is forgotten. The changes stay.
    void LearnFile(VersionMap differences);
    // The file now holds Records with `over` laid over them (Merged().over, as written): every
    // change has reached it.
    void Written(VersionMap over);
    // Forgets the changes and the file alike: what this window knows was written somewhere that
    // holds it all (a recovery file in place of an unreadable data file).
    void ForgetChanges();

private:
    RecordTable m_records;
    // The names this window changed since it last wrote, with the version each change was made on.
    VersionMap m_changed;
    // The names where the file, as last read or written, differs from Records, with the file's
    // version. Normally few: other windows' work.
    VersionMap m_file;
};
