#pragma once

#include "BookRecords.h"
#include "DataFileProtocol.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

// The saved records of one window and the data file they live in, shared with other windows of
// the program that may be open on the same file: the records as loaded and as this window changed
// them (BookRecords), kept with the file's protocol (DataFileProtocol), which loads them, learns
// other windows' writes and writes them back as its contract says. Knows nothing of widgets:
// every failure is a result the window puts into words.
class RecordBook {
public:
    explicit RecordBook(DataFileLocation location, FileSystem& system = SystemFileSystem())
        : m_file(std::move(location), system)
    {
    }

    // See DataFileProtocol::Load.
    DataFileResult Load(const NameSink& listed) { return m_file.Load(m_records, listed); }

    // This window's records: as loaded, with this window's saves and deletes.
    const RecordTable& Records() const { return m_records.Records(); }

    // See BookRecords: Save, Erase, HasUnwrittenChanges, Adopt; each reaches the file at the next Write.
    void Save(const AnsiString& name, const IntervalList& periods) { m_records.Save(name, periods); }
    void Erase(const AnsiString& name) { m_records.Erase(name); }
    bool HasUnwrittenChanges() const { return m_records.HasUnwrittenChanges(); }
    void Adopt(const AnsiString& name) { m_records.Adopt(name); }

    // Every record as this window's next write would leave the data file (see BookRecords).
    void ForEachRecordInFile(const std::function<void(const RecordView& record)>& visit) const
    {
        m_records.ForEachRecordInFile(visit);
    }
    void ForEachRecordInFileFrom(
        std::string_view from, const std::function<bool(const RecordView& record)>& visit) const
    {
        m_records.ForEachRecordInFileFrom(from, visit);
    }
    std::optional<IntervalList> PeriodsInFile(std::string_view name) const { return m_records.PeriodsInFile(name); }

    // See DataFileProtocol: Refresh, LookStart, TakeLook, Write, WriteRecoveryCopy.
    bool Refresh() { return m_file.Refresh(m_records); }
    FileLookStart LookStart() { return m_file.LookStart(m_records); }
    bool TakeLook(FileLook look) { return m_file.TakeLook(m_records, std::move(look)); }
    BookWrite Write() { return m_file.Write(m_records); }
    BookWrite WriteRecoveryCopy() { return m_file.WriteRecoveryCopy(m_records); }
    QString RecoveryFileProposal() const { return m_file.RecoveryFileProposal(); }

    void SetLockWait(std::chrono::milliseconds wait) { m_file.SetLockWait(wait); }
    const DataFileLocation& Location() const { return m_file.Location(); }
    const QStringList& BackupPaths() const { return m_file.BackupPaths(); }
    const QString& RecoveryPath() const { return m_file.RecoveryPath(); }

private:
    BookRecords m_records;
    DataFileProtocol m_file;
};
