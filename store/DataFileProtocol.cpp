#include "DataFileProtocol.h"

#include "DataFileLock.h"

#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

#include <utility>

namespace {

using Kind = StoreFailure::Kind;

const char* const BackupSuffix = ".bak";
const char* const RecoverySuffix = ".recovery";

// Whether two stamps may be of one version of the file; only the hash can tell for sure.
bool SameOutside(FileStamp a, FileStamp b)
{
    a.hash = b.hash = 0;
    return a == b;
}

bool InFolder(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(path).absolutePath() == QDir(folder).absolutePath();
}

RecordOverlay OverlayOf(const VersionMap& versions)
{
    RecordOverlay overlay;
    for (const auto& [name, version] : versions)
        overlay.emplace_hint(overlay.end(), name, version ? &*version : nullptr);
    return overlay;
}

// Every name where the file read into `disk` and the records from `mine` to `end`, both in key
// order, differ, with the file's version. Records both keep as read compare as their bytes, unparsed.
template <typename Iterator> VersionMap Differences(const RecordTable& disk, Iterator mine, Iterator end)
{
    VersionMap differences;
    auto onDisk = disk.begin();
    while (onDisk != disk.end() || mine != end) {
        if (mine == end || (onDisk != disk.end() && onDisk->name < mine->name)) {
            const RecordView theirs = *onDisk;
            differences.emplace_hint(differences.end(), theirs.name, PeriodsOf(theirs));
            ++onDisk;
        } else if (onDisk == disk.end() || mine->name < onDisk->name) {
            differences.emplace_hint(differences.end(), mine->name, RecordVersion());
            ++mine;
        } else {
            const RecordView theirs = *onDisk;
            if (!SameRecord(*mine, theirs))
                differences.emplace_hint(differences.end(), theirs.name, PeriodsOf(theirs));
            ++onDisk;
            ++mine;
        }
    }
    return differences;
}

BookWrite FailedWrite(StoreFailure failure, const QString& path)
{
    BookWrite write;
    write.state = BookWrite::State::Failed;
    write.failure = std::move(failure);
    write.path = path;
    return write;
}

} // namespace

DataFileProtocol::DataFileProtocol(DataFileLocation location, FileSystem& system)
    : m_location(std::move(location))
    , m_system(system)
{
    if (m_location.readPath.isEmpty())
        m_location.readPath = m_location.path;
}

DataFileResult DataFileProtocol::Load(BookRecords& book, const NameSink& listed)
{
    const ResolvedPath resolved = ResolveDataFile(m_location.readPath);
    if (resolved.failure.failed()) {
        m_unreadable = true;
        return Failed(resolved.failure);
    }
    QFile file;
    FileStamp stamp;
    const DataFileResult opened = OpenDataFile(resolved.path, file, &stamp, m_system);
    if (opened.state == DataFileResult::State::Missing)
        return opened;
    if (!opened.ok()) {
        m_unreadable = true;
        return opened;
    }
    ReadDetails details;
    const DataFileResult read = ReadRecordTable(file, book.TableToRead(), listed, &details);
    if (!read.ok()) {
        m_unreadable = true;
        return read;
    }
    m_fileUtf8 = details.utf8;
    // A file read in place of the per-user one is never replaced: it cannot lose anything.
    if (m_location.readPath == m_location.path) {
        stamp.hash = details.hash;
        Hold(file, stamp);
        m_fileWhole = details.whole;
    }
    return read;
}

bool DataFileProtocol::Refresh(BookRecords& book)
{
    return TakeLook(book, LookAtDataFile(LookStart(book)));
}

FileLookStart DataFileProtocol::LookStart(const BookRecords& book)
{
    if (m_unreadable || m_location.readPath != m_location.path)
        return {};
    const ResolvedPath resolved = ResolveDataFile(m_location.path);
    if (resolved.failure.failed())
        return {};
    if (!m_keptForLooks || m_keptForLooksChanges != book.Changes()) {
        m_keptForLooks = std::make_shared<const std::vector<RecordView>>(book.Records().KeptRecords());
        m_keptForLooksChanges = book.Changes();
    }
    return {resolved.path, m_stamp, m_held->isOpen() && m_stamp.inode != 0, &m_system, m_keptForLooks,
        m_keptForLooksChanges};
}

FileLook LookAtDataFile(const FileLookStart& start)
{
    FileLook look;
    look.start = start;
    if (start.path.isEmpty())
        return look;
    QFile file;
    FileStamp stamp;
    if (OpenDataFile(start.path, file, &stamp, *start.system).state != DataFileResult::State::Done)
        return look;
    if (SameOutside(stamp, start.known)) {
        // A file held open keeps its identity: what another window writes is a new file.
        if (start.held || !ReadHash(file, stamp.hash).ok() || stamp.hash == start.known.hash)
            return look;
        file.seek(0);
    }
    // Changed where it stands: not another window's work, but the next write's to back up.
    if (ChangedInPlace(file, stamp, start.known, start.held))
        return look;
    if (!ReadRecordTable(file, look.records, {}, &look.details).ok())
        return look;
    if (start.kept)
        look.differences = Differences(look.records, start.kept->begin(), start.kept->end());
    look.stamp = stamp;
    look.stamp.hash = look.details.hash;
    look.read = true;
    return look;
}

bool DataFileProtocol::TakeLook(BookRecords& book, FileLook look)
{
    if (!look.read || look.start.known != m_stamp || LookStart(book).path != look.start.path)
        return false;
    if (look.start.kept && look.start.changes == book.Changes()) {
        // The look compared the records kept as read; the ones held as periods are compared here.
        VersionMap differences = std::move(look.differences);
        for (const auto& [name, periods] : book.Records().SavedRecords()) {
            const std::optional<RecordView> theirs = look.records.Find(name);
            if (!theirs)
                differences.insert_or_assign(name, RecordVersion());
            else if (SameRecord(*theirs, periods))
                differences.erase(name);
            else
                differences.insert_or_assign(name, PeriodsOf(*theirs));
        }
        Learn(book, std::move(differences), look.details, look.stamp);
    } else {
        Learn(book, look.records, look.details, look.stamp);
    }
    // The file read is held, unless it was replaced again meanwhile: the next look reads that one.
    QFile file;
    FileStamp now;
    if (OpenDataFile(look.start.path, file, &now, m_system).state == DataFileResult::State::Done
        && SameOutside(now, look.stamp)) {
        Hold(file, m_stamp);
    } else {
        m_held->close();
    }
    return true;
}

BookWrite DataFileProtocol::Write(BookRecords& book)
{
    if (m_unreadable)
        return WriteRecovery(book, {QFileInfo(m_location.path).absolutePath(), m_location.userFolder});
    if (m_location.path.isEmpty())
        return FailedWrite(StoreFailure(Kind::NoPath), m_location.path);
    if (InFolder(m_location.path, m_location.userFolder))
        MakePrivateFolder(m_location.userFolder);
    const ResolvedPath resolved = ResolveDataFile(m_location.path);
    if (resolved.failure.failed())
        return FailedWrite(resolved.failure, m_location.path);

    DataFileLock lock(resolved.path);
    const DataFileLock::Result taken = lock.Take(m_lockWait);
    if (taken.state != DataFileLock::State::Taken) {
        BookWrite write = FailedWrite(taken.failure, m_location.path);
        if (taken.state == DataFileLock::State::Busy)
            write.state = BookWrite::State::Busy;
        return write;
    }
    lock.RemoveLeftovers();
    BookWrite write = WriteLocked(book, resolved.path);
    write.path = m_location.path;
    if (write.failure.kind == Kind::OwnerOnly || write.failure.kind == Kind::NotWritable
        || write.failure.kind == Kind::GroupNotKept) {
        // The file is not this user's to replace: the records are kept elsewhere meanwhile.
        const BookWrite recovered
            = WriteRecovery(book, {m_location.userFolder, QFileInfo(resolved.path).absolutePath()});
        if (recovered.ok())
            write.recoveryPath = recovered.path;
    }
    return write;
}

BookWrite DataFileProtocol::WriteLocked(BookRecords& book, const QString& path)
{
    // What the file holds now; a file that vanished leaves what this window knew of it.
    QFile file;
    FileStamp stamp;
    const DataFileResult opened = OpenDataFile(path, file, &stamp, m_system);
    if (!opened.ok())
        return FailedWrite(opened.failure, path);
    const bool exists = opened.state == DataFileResult::State::Done;
    bool changedInPlace = false;
    if (exists) {
        bool same = SameOutside(stamp, m_stamp);
        if (same) {
            const DataFileResult hashed = ReadHash(file, stamp.hash);
            if (!hashed.ok())
                return FailedWrite(hashed.failure, path);
            same = stamp.hash == m_stamp.hash;
            file.seek(0);
        }
        changedInPlace = !same && ChangedInPlace(file, stamp);
        if (!same && !changedInPlace) {
            const DataFileResult read = Reread(book, file, stamp);
            if (!read.ok())
                return FailedWrite(read.failure, path);
            file.seek(0);
        }
    }

    MergedRecords merged = book.Merged();

    BookWrite write;
    const bool readAsUtf8 = m_fileUtf8;
    const bool backUp = exists && !(m_backedUp.exists && SameOutside(m_backedUp, stamp))
        && (changedInPlace ? stamp.size > 0 : !m_fileWhole || m_fileUtf8);
    if (backUp) {
        QString backup;
        const DataFileResult copied = Backup(file, stamp, path, backup);
        if (!copied.ok())
            return FailedWrite(copied.failure, path);
        if (changedInPlace)
            write.inPlaceBackup = backup;
        else if (m_fileUtf8)
            write.utf8Backup = backup;
        if (!changedInPlace && !m_fileWhole)
            m_backups.append(backup);
    }

    // Read and copied: Windows would refuse to replace a file kept open here.
    file.close();
    quint64 hash = 0;
    const DataFileResult written
        = WriteDataFile(path, book.Records(), OverlayOf(merged.over), &hash, ModeOf(path), m_system);
    if (!written.ok())
        return FailedWrite(written.failure, path);

    // The file now holds this window's records with the others laid over them.
    book.Written(std::move(merged.over));
    QFile held;
    FileStamp now;
    if (OpenDataFile(path, held, &now, m_system).state == DataFileResult::State::Done) {
        now.hash = hash;
        Hold(held, now);
    } else {
        m_held->close();
        m_stamp = FileStamp();
    }
    m_fileWhole = true;
    m_fileUtf8 = false;

    write.failure = written.failure;
    write.kept = std::move(merged.kept);
    write.revived = std::move(merged.revived);
    write.changedInPlace = changedInPlace;
    write.readAsUtf8 = readAsUtf8;
    return write;
}

DataFileResult DataFileProtocol::Reread(BookRecords& book, QFile& file, const FileStamp& stamp)
{
    RecordTable disk;
    ReadDetails details;
    const DataFileResult read = ReadRecordTable(file, disk, {}, &details);
    if (!read.ok())
        return read;
    FileStamp readStamp = stamp;
    readStamp.hash = details.hash;
    Learn(book, disk, details, readStamp);
    return read;
}

void DataFileProtocol::Learn(
    BookRecords& book, const RecordTable& disk, const ReadDetails& details, const FileStamp& stamp)
{
    Learn(book, Differences(disk, book.Records().begin(), book.Records().end()), details, stamp);
}

void DataFileProtocol::Learn(
    BookRecords& book, VersionMap differences, const ReadDetails& details, const FileStamp& stamp)
{
    book.LearnFile(std::move(differences));
    m_stamp = stamp;
    m_fileWhole = details.whole;
    m_fileUtf8 = m_fileUtf8 || details.utf8;
}

bool DataFileProtocol::ChangedInPlace(QFile& file, const FileStamp& stamp) const
{
    return ::ChangedInPlace(file, stamp, m_stamp, m_held->isOpen() && m_stamp.inode != 0);
}

bool ChangedInPlace(QFile& file, const FileStamp& stamp, const FileStamp& known, bool held)
{
    // Windows of this program replace the file; the one this window holds open keeps its
    // identity, so a file of that identity with other bytes was changed where it stands.
    if (held && stamp.device == known.device && stamp.inode == known.inode)
        return true;
    // Another window's file carries the record of how it was made.
    if (stamp.marked)
        return ChangedSinceMarked(stamp);
    // Without it: cut within a line, since every line this program writes ends with a line end;
    // or emptied after this window knew records in it, where windows hold the file they know
    // (not on Windows, which keeps no record and where a window's file emptied of its last record
    // would look the same: it is taken for that window's work, as a file cut after a whole line is).
    if (stamp.size == 0) {
#ifdef Q_OS_WIN
        return false;
#else
        return known.exists && known.size > 0;
#endif
    }
    const qint64 at = file.pos();
    char last = 0;
    const bool cut = file.seek(stamp.size - 1) && file.read(&last, 1) == 1 && last != '\n' && last != '\r';
    file.seek(at);
    return cut;
}

void DataFileProtocol::Hold(QFile& file, const FileStamp& stamp)
{
    m_stamp = stamp;
    m_held->close();
#ifndef Q_OS_WIN
    // Windows would refuse to replace a file kept open.
    if (file.isOpen()) {
        const int handle = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
        if (handle >= 0 && !m_held->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            ::close(handle);
    }
#else
    Q_UNUSED(file);
#endif
}

DataFileResult DataFileProtocol::Backup(QFile& file, const FileStamp& stamp, const QString& path, QString& backup)
{
    const QFileInfo data(path);
    const qint64 at = file.pos();
    file.seek(0);
    DataFileResult copied = WriteNewFile(
        data.absolutePath(), data.fileName(), QString::fromLatin1(BackupSuffix), &stamp,
        [&](const ByteSink& sink) { return CopyBytes(file, sink); }, backup, m_system);
    file.seek(at);
    if (!copied.ok()) {
        // A failure that names the folder is one of making the file there.
        if (!copied.failure.path.isEmpty())
            copied.failure.kind = Kind::NoBackupName;
        copied.failure.duringBackup = true;
        return copied;
    }
    m_backedUp = stamp;
    return copied;
}

NewFileMode DataFileProtocol::ModeOf(const QString& path) const
{
    return InFolder(path, m_location.userFolder) ? NewFileMode::Private : NewFileMode::Shared;
}

BookWrite DataFileProtocol::WriteRecovery(BookRecords& book, const QStringList& folders)
{
    // Everything this window knows: its records, and other windows' work as it last saw the file.
    const MergedRecords merged = book.Merged();
    const RecordOverlay overlay = OverlayOf(merged.over);
    const FileWriter writer = RecordWriter(book.Records(), overlay);
    if (!m_recoveryPath.isEmpty()) {
        const DataFileResult written = ReplaceWholeFile(m_recoveryPath, NewFileMode::Private, writer, m_system);
        if (!written.ok())
            return FailedWrite(written.failure, m_recoveryPath);
        // Without a data file there is nothing to merge with: the recovery file holds it all.
        if (m_unreadable)
            book.ForgetChanges();
        BookWrite write;
        write.path = m_recoveryPath;
        return write;
    }
    if (m_unreadable && !book.HasUnwrittenChanges())
        return {};
    const QString fileName = QFileInfo(m_location.path).fileName();
    StoreFailure none(Kind::NoRecoveryFile);
    QStringList tried;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        tried.append(folder);
        if (folder == m_location.userFolder)
            MakePrivateFolder(folder);
        QString path;
        const DataFileResult written
            = WriteNewFile(folder, fileName, QString::fromLatin1(RecoverySuffix), nullptr, writer, path, m_system);
        if (written.ok()) {
            m_recoveryPath = path;
            if (m_unreadable)
                book.ForgetChanges();
            BookWrite write;
            write.path = path;
            return write;
        }
        none.systemText = written.failure.systemText;
    }
    none.path = tried.value(0);
    none.otherPath = tried.value(1);
    return FailedWrite(none, m_location.path);
}

BookWrite DataFileProtocol::WriteRecoveryCopy(BookRecords& book)
{
    if (!m_recoveryPath.isEmpty() && InFolder(m_recoveryPath, m_location.userFolder))
        return WriteRecovery(book, {});
    m_recoveryPath.clear();
    if (m_location.userFolder.isEmpty())
        return FailedWrite(StoreFailure(Kind::NoRecoveryFile), m_location.path);
    const bool unreadable = m_unreadable;
    m_unreadable = false;
    BookWrite write = WriteRecovery(book, {m_location.userFolder});
    m_unreadable = unreadable;
    return write;
}

QString DataFileProtocol::RecoveryFileProposal() const
{
    if (!m_recoveryPath.isEmpty() && InFolder(m_recoveryPath, m_location.userFolder))
        return m_recoveryPath;
    if (m_location.userFolder.isEmpty())
        return {};
    return FreeFileName(
        m_location.userFolder, QFileInfo(m_location.path).fileName(), QString::fromLatin1(RecoverySuffix));
}
