#pragma once

#include "BookRecords.h"
#include "DataFile.h"
#include "DataFileLocation.h"
#include "FileReplace.h"
#include "RecordMerge.h"
#include "RecordTable.h"
#include "StoreFailure.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

// How a write of the records ended.
struct BookWrite {
    enum class State {
        Done,
        Busy, // another window held the data file longer than the lock wait; nothing was written
        Failed, // see failure; nothing was replaced
    };
    State state = State::Done;
    // Busy: LockHeld, with who holds the lock. Failed: what failed. Done: normally none;
    // FolderNotSynced when the file was written but the system did not confirm its new name.
    StoreFailure failure;
    QString path; // the file written or tried: the data file, or the recovery file
    std::vector<KeptVersion> kept; // Done: the records merged so by this write
    // Done: records another window had deleted that this window's changes brought back.
    std::vector<AnsiString> revived;
    // Done: another program had changed the data file in place (not by replacing it, as windows
    // of this program do): what it held was copied here (empty when it held nothing), and the
    // file holds this window's records again.
    bool changedInPlace = false;
    QString inPlaceBackup;
    // Done: the data file had been saved as UTF-8; it was read as such and is now written in
    // Windows-1251, the UTF-8 file copied here first (empty when the file read was never replaced).
    bool readAsUtf8 = false;
    QString utf8Backup;
    // Failed: the data file is not this user's to replace (OwnerOnly, NotWritable, GroupNotKept),
    // and the records went to this recovery file instead; empty when they did not.
    QString recoveryPath;

    bool ok() const { return state == State::Done; }
};

// A look at the data file for another window's write, made apart from the book so that it can
// run on any thread: LookStart copies what the look needs of the book, LookAtDataFile opens and
// reads the file with nothing but that, and the book's own thread takes the outcome in
// (TakeLook). The look never touches the book's records.
struct FileLookStart {
    QString path; // the data file's real path; empty: there is nothing to look at
    FileStamp known; // the file as the book last read or wrote it
    // The book holds that file open, so its identity is given to no other file: a file of the
    // same stamp is that file, and is not read to tell.
    bool held = false;
    // The system calls the book makes; they must be safe to make from the look's thread.
    FileSystem* system = &SystemFileSystem();
    // The book's records kept as read, views into its text, which outlives the look; and how
    // often its records had changed when they were taken (BookRecords::Changes).
    std::shared_ptr<const std::vector<RecordView>> kept;
    uint64_t changes = 0;
};

struct FileLook {
    FileLookStart start;
    // Another window replaced the file: `records` hold it as read, `stamp` and `details` say
    // what was read. False when the file is the one known, is missing or unreadable, or was
    // changed in place (which the next write handles).
    bool read = false;
    FileStamp stamp;
    ReadDetails details;
    RecordTable records;
    // Where the file read differs from the records `start.kept`, with the file's version.
    VersionMap differences;
};

// Opens the file of `start` and reads it when it is not the file known, then compares it with the
// records kept. Runs on any thread: it reads and writes nothing but the file and what it returns.
// The stamp is compared first, so that a look at an unchanged file costs an open and a stat.
FileLook LookAtDataFile(const FileLookStart& start);

// Whether `file` (its stamp `stamp`), unlike the version `known` that a window last read or wrote,
// was changed where it stands by another program rather than replaced by a window (see
// DataFileProtocol's contract); `held` when the window holds the known version open. Leaves the file
// where it stood.
bool ChangedInPlace(QFile& file, const FileStamp& stamp, const FileStamp& known, bool held);

// The data file of one window's records (BookRecords), shared with other windows of the program
// that may be open on the same file: how the records are loaded from it, how another window's
// write is learnt, and how they are written back. It keeps what it knows of the file as this
// window last read or wrote it; the records themselves stay in the book each call is given,
// always the same one. Knows nothing of widgets: every failure is a result the window puts into
// words.
//
// Writes replace the file (ReplaceWholeFile) while holding its lock (DataFileLock), both by the file's
// real path, so that windows reaching one file by different paths share them. A file that
// changed since this window last read or wrote it (size, times, identity, or the hash of its
// bytes) is read again and merged (MergeRecords): other windows' saves and deletes stay, this
// window's apply over them, and a record both changed keeps this window's version under its name
// and the other's under a name of its own. A file another program changed in place is not
// another window's work: it is backed up and this window's records are written over it. The
// window's own records (BookRecords::Records) are never rebuilt from another window's file.
//
// A change in place is told so, whichever window wrote the file last: windows of this program
// always replace the file, never write into it, so a file changed where it stands is
// - the very file this window last read or wrote (it holds it open) with other bytes; or
// - another window's file whose size or modification time no longer match what ReplaceWholeFile
//   recorded on it as it made it (FileStamp::marked); or, on a file system that keeps no such
//   record, a file emptied after this window knew records in it (not on Windows), or one whose
//   last line has no line end.
// Where no record is kept, a file cut after a whole line of another window's is taken for that
// window's deletion of the last records. Windows keeps no record and lets no window hold the file
// it knows: there only a file cut within a line is told, and an emptied file is taken for another
// window's deletion of every record, as it may well be.
class DataFileProtocol {
public:
    explicit DataFileProtocol(DataFileLocation location, FileSystem& system = SystemFileSystem());

    // Reads the file once, at start, into the book's records: `listed` gets each record line's
    // name in file order (a name on two lines twice); the records hold the last line of each name.
    // Missing: a first start. Failed: the file exists but cannot be read, or it is a link another
    // user made (reason); it is then never written, and every write goes to a recovery file
    // instead (RecoveryPath).
    DataFileResult Load(BookRecords& book, const NameSink& listed);

    // Reads the data file again if another window replaced it since this window last read or
    // wrote it, so that the book's walk shows that window's work; writes nothing. A file changed
    // in place by another program is left to the next Write, which backs it up. True when
    // something was learnt. The same as TakeLook(book, LookAtDataFile(LookStart(book))).
    bool Refresh(BookRecords& book);
    // The start of a look at the data file on another thread; none (an empty path) for a file
    // never read again (an unreadable start, a file read in place of the per-user one).
    FileLookStart LookStart(const BookRecords& book);
    // Learns what a look found, on the book's thread: the look compared the file with the records
    // kept as read, and this compares it with the records saved here, normally few; when the
    // records changed meanwhile, with every record. A look that read nothing, or began before
    // this window last read or wrote the file (which knows better), changes nothing. True when
    // something was learnt.
    bool TakeLook(BookRecords& book, FileLook look);

    // Writes the book's records as merged above. Before the first write that would drop something
    // the reader skipped (unreadable lines, all but the last line of a name, text after a second
    // "|", zero bytes, a lone CR), the file as it was is copied to a backup beside it
    // (BackupPaths); so is a file in UTF-8 and one another program changed in place. A backup
    // that cannot be made fails the write. Leftover temporary files of killed writes are removed
    // while the lock is held. On Busy or Failed the changes stay, for the next Write. After an
    // unreadable start the records go to the recovery file; with none saved there, nothing is
    // written. A data file that is not this user's to replace (ReplaceWholeFile: OwnerOnly,
    // NotWritable, GroupNotKept) sends them to a recovery file too.
    BookWrite Write(BookRecords& book);

    // When the data file cannot be written: every record as this window would write it, into a
    // new file for this user alone in the per-user folder (RecoveryFileProposal). Failed when
    // there is no per-user folder or it takes no file.
    BookWrite WriteRecoveryCopy(BookRecords& book);
    // The file WriteRecoveryCopy would make now; empty without a per-user folder.
    QString RecoveryFileProposal() const;

    // How long a lock held by another live window is waited for; a lock of a process that has
    // died is taken over at once.
    void SetLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

    const DataFileLocation& Location() const { return m_location; }
    // The backups made because of lines the reader skipped, in order; none when none was needed.
    const QStringList& BackupPaths() const { return m_backups; }
    // The recovery file written last, empty until records were written to one.
    const QString& RecoveryPath() const { return m_recoveryPath; }

private:
    BookWrite WriteLocked(BookRecords& book, const QString& path);
    // Every record into the recovery file: the one written before, or a new one in `folders`, the
    // first that takes it.
    BookWrite WriteRecovery(BookRecords& book, const QStringList& folders);
    // Whether the file, unlike the version this window last read or wrote, was changed where it
    // stands by another program rather than replaced by a window (see the class's contract).
    // Leaves the file where it stood.
    bool ChangedInPlace(QFile& file, const FileStamp& stamp) const;
    // Reads the file again after another window wrote it, and learns how it differs.
    DataFileResult Reread(BookRecords& book, QFile& file, const FileStamp& stamp);
    // Learns how the file, read into `disk`, differs from the book's records.
    void Learn(BookRecords& book, const RecordTable& disk, const ReadDetails& details, const FileStamp& stamp);
    // Learns that the file, as read, differs from the book's records where `differences` say.
    void Learn(BookRecords& book, VersionMap differences, const ReadDetails& details, const FileStamp& stamp);
    // The file as written or read last, held open where the system lets others replace an open
    // file, so that its identity is not given to another file while this window knows it.
    void Hold(QFile& file, const FileStamp& stamp);
    // A copy of the file, open at `file`, beside it.
    DataFileResult Backup(QFile& file, const FileStamp& stamp, const QString& path, QString& backup);
    NewFileMode ModeOf(const QString& path) const;

    DataFileLocation m_location;
    FileSystem& m_system;
    FileStamp m_stamp; // the file as last read or written
    std::unique_ptr<QFile> m_held = std::make_unique<QFile>();
    bool m_fileWhole = true; // the file as last read or written holds nothing the reader skips
    bool m_fileUtf8 = false; // ... and was UTF-8
    bool m_unreadable = false;
    QStringList m_backups;
    FileStamp m_backedUp; // the file the last backup copied: not copied twice
    QString m_recoveryPath;
    std::chrono::milliseconds m_lockWait{3000};
    // The book's records kept as read, as the last look was given them.
    std::shared_ptr<const std::vector<RecordView>> m_keptForLooks;
    uint64_t m_keptForLooksChanges = 0;
};
