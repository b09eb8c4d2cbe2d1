/*
 * Keeps one window's records against a data file other windows may replace. m_file maps each name
 * whose file version differs from m_records to that version (empty when the file lacks the name),
 * and m_changed keeps each changed name's version before its first change since the last write.
 * Refresh runs LookStart, LookAtDataFile and TakeLook in turn: the start snapshots what the book
 * knows, the look reads the file without the book, and TakeLook accepts it only if nothing moved
 * meanwhile. Write takes the file's lock, learns or backs up what changed, writes the merged
 * records and holds the new file open. Unreadable or refused files send the records to a recovery
 * file instead.
 */
#include "RecordBook.h"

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
    // Both stamps are copies, so zeroing their hashes compares every other field; equal stamps may
    // still differ in content, which only the hash settles.
    a.hash = b.hash = 0;
    return a == b;
}

bool InFolder(const QString& path, const QString& folder)
{
    // An empty folder never matches; otherwise the path's absolute directory must equal the
    // folder's.
    return !folder.isEmpty() && QFileInfo(path).absolutePath() == QDir(folder).absolutePath();
}

RecordOverlay OverlayOf(const VersionMap& versions)
{
    RecordOverlay overlay;
    // A null pointer stands for a name the file does not hold; the map is walked in key order, so
    // hinting at the end keeps each insert cheap.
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
    // Merges two sorted walks. With disk {A, B} and mine {B, C}: A only on disk gives the file's
    // periods, B gives them only if the two differ, and C gives an empty version, since the file
    // lacks it.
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

RecordBook::RecordBook(DataFileLocation location, FileSystem& system)
    : m_location(std::move(location))
    , m_system(system)
{
    // Without a separate read path, Load reads the per-user file itself, which is what makes it
    // replaceable.
    if (m_location.readPath.isEmpty())
        m_location.readPath = m_location.path;
}

DataFileResult RecordBook::Load(const NameSink& listed)
{
    const ResolvedPath resolved = ResolveDataFile(m_location.readPath);
    if (resolved.failure.failed()) {
        // An unreadable book never replaces the data file: Write sends its records to a recovery
        // file instead.
        m_unreadable = true;
        return Failed(resolved.failure);
    }
    QFile file;
    FileStamp stamp;
    const DataFileResult opened = OpenDataFile(resolved.path, file, &stamp, m_system);
    // A missing file is not a failure: the book stays readable and its first Write goes to the
    // data file.
    if (opened.state == DataFileResult::State::Missing)
        return opened;
    if (!opened.ok()) {
        m_unreadable = true;
        return opened;
    }
    ReadDetails details;
    const DataFileResult read = ReadRecordTable(file, m_records, listed, &details);
    if (!read.ok()) {
        m_unreadable = true;
        return read;
    }
    // Kept so that a later Write backs the UTF-8 file up before replacing it.
    m_fileUtf8 = details.utf8;
    // A file read in place of the per-user one is never replaced: it cannot lose anything.
    if (m_location.readPath == m_location.path) {
        // The hash of the bytes read completes the stamp, so later comparisons can tell this
        // content apart from a rewrite.
        stamp.hash = details.hash;
        Hold(file, stamp);
        // A file not read whole is backed up before the next write replaces it.
        m_fileWhole = details.whole;
    }
    return read;
}

void RecordBook::Save(const AnsiString& name, const IntervalList& periods)
{
    // Only the first change since the last write records the version before it; try_emplace leaves
    // an existing entry alone, so repeated saves keep the oldest version.
    if (!m_changed.contains(name) || !m_file.contains(name)) {
        const RecordVersion before = VersionOf(m_records, name);
        m_changed.try_emplace(name, before);
        m_file.try_emplace(name, before);
    }
    m_records.Save(name, periods);
    // Saving back the file's own periods leaves no difference: the file holds X, saving Y enters X
    // here, and saving X again removes it.
    if (const auto known = m_file.find(name); SameVersion(known->second, periods))
        m_file.erase(known);
}

void RecordBook::Erase(const AnsiString& name)
{
    const std::optional<RecordView> found = m_records.Find(name);
    if (!found)
        return;
    if (!m_changed.contains(name) || !m_file.contains(name)) {
        const RecordVersion before = PeriodsOf(*found);
        m_changed.try_emplace(name, before);
        m_file.try_emplace(name, before);
    }
    m_records.Erase(name);
    // An empty file version means the file lacks the name too, so the erase leaves nothing to
    // differ.
    if (const auto known = m_file.find(name); !known->second)
        m_file.erase(known);
}

void RecordBook::Adopt(const AnsiString& name)
{
    // Only a name this window neither changed nor holds is taken over, and only if the file has a
    // version of it.
    if (m_changed.contains(name) || m_records.Contains(name))
        return;
    const auto known = m_file.find(name);
    if (known == m_file.end() || !known->second)
        return;
    m_records.Save(name, *known->second);
    // m_records now matches the file for this name, so the difference goes.
    m_file.erase(known);
}

void RecordBook::ForEachRecordInFile(const std::function<void(const RecordView& record)>& visit) const
{
    // Never stops early: every record reaches `visit`.
    ForEachRecordInFileFrom({}, [&visit](const RecordView& record) {
        visit(record);
        return true;
    });
}

void RecordBook::ForEachRecordInFileFrom(
    std::string_view from, const std::function<bool(const RecordView& record)>& visit) const
{
    // Both walks start at `from` and advance in key order; on a shared name the overlay's version
    // wins.
    const MergedRecords merged = MergeRecords(m_records, m_changed, m_file);
    auto mine = m_records.From(from);
    auto over = merged.over.lower_bound(from);
    while (mine != m_records.end() || over != merged.over.end()) {
        if (over == merged.over.end() || (mine != m_records.end() && mine->name < std::string_view(over->first))) {
            if (!visit(*mine))
                return;
            ++mine;
            continue;
        }
        // The record this window holds is replaced by the overlay's, so it is skipped rather than
        // visited twice.
        if (mine != m_records.end() && mine->name == std::string_view(over->first))
            ++mine;
        // A null version means the file lacks the name: nothing is visited for it.
        if (over->second && !visit(RecordView{over->first, &*over->second, {}}))
            return;
        ++over;
    }
}

std::optional<IntervalList> RecordBook::PeriodsInFile(std::string_view name) const
{
    std::optional<IntervalList> periods;
    // Stops at the first record at or after `name`; the periods are set only when that record is
    // the name itself.
    ForEachRecordInFileFrom(name, [&](const RecordView& record) {
        if (record.name == name)
            periods = PeriodsOf(record);
        return false;
    });
    return periods;
}

bool RecordBook::Refresh()
{
    return TakeLook(LookAtDataFile(LookStart()));
}

FileLookStart RecordBook::LookStart()
{
    // An empty start makes LookAtDataFile return an unread look, so unreadable books and books
    // reading another path never learn from looks.
    if (m_unreadable || m_location.readPath != m_location.path)
        return {};
    const ResolvedPath resolved = ResolveDataFile(m_location.path);
    if (resolved.failure.failed())
        return {};
    // The snapshot of kept records is rebuilt only when m_records.Changes() moved, and shared as
    // const so a look can hold it while the book goes on.
    if (!m_keptForLooks || m_keptForLooksChanges != m_records.Changes()) {
        m_keptForLooks = std::make_shared<const std::vector<RecordView>>(m_records.KeptRecords());
        m_keptForLooksChanges = m_records.Changes();
    }
    // The file counts as held only with an open handle and a known inode.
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
    // A missing or failing file leaves the look unread, and TakeLook ignores it.
    if (OpenDataFile(start.path, file, &stamp, *start.system).state != DataFileResult::State::Done)
        return look;
    if (SameOutside(stamp, start.known)) {
        // A file held open keeps its identity: what another window writes is a new file.
        if (start.held || !ReadHash(file, stamp.hash).ok() || stamp.hash == start.known.hash)
            return look;
        // Hashing read the file; the table is read from its start.
        file.seek(0);
    }
    // Changed where it stands: not another window's work, but the next write's to back up.
    if (ChangedInPlace(file, stamp, start.known, start.held))
        return look;
    if (!ReadRecordTable(file, look.records, {}, &look.details).ok())
        return look;
    // Only the kept records are compared here; TakeLook compares the saved ones itself.
    if (start.kept)
        look.differences = Differences(look.records, start.kept->begin(), start.kept->end());
    look.stamp = stamp;
    look.stamp.hash = look.details.hash;
    look.read = true;
    return look;
}

bool RecordBook::TakeLook(FileLook look)
{
    // A look is dropped if the book wrote or learnt meanwhile, or the path it looked at is no
    // longer the one to look at.
    if (!look.read || look.start.known != m_stamp || LookStart().path != look.start.path)
        return false;
    // With changes since the snapshot, its differences are stale, and Learn recomputes them from
    // the whole table.
    if (look.start.kept && look.start.changes == m_records.Changes()) {
        // The look compared the records kept as read; the ones held as periods are compared here.
        VersionMap differences = std::move(look.differences);
        // A saved record absent from the file gets an empty version, an equal one no difference,
        // and any other the file's periods.
        for (const auto& [name, periods] : m_records.SavedRecords()) {
            const std::optional<RecordView> theirs = look.records.Find(name);
            if (!theirs)
                differences.insert_or_assign(name, RecordVersion());
            else if (SameRecord(*theirs, periods))
                differences.erase(name);
            else
                differences.insert_or_assign(name, PeriodsOf(*theirs));
        }
        Learn(std::move(differences), look.details, look.stamp);
    } else {
        Learn(look.records, look.details, look.stamp);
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

BookWrite RecordBook::Write()
{
    // The data file's folder is tried before the user folder.
    if (m_unreadable)
        return WriteRecovery({QFileInfo(m_location.path).absolutePath(), m_location.userFolder});
    if (m_location.path.isEmpty())
        return FailedWrite(StoreFailure(Kind::NoPath), m_location.path);
    // The user folder is made private before anything is written in it.
    if (InFolder(m_location.path, m_location.userFolder))
        MakePrivateFolder(m_location.userFolder);
    const ResolvedPath resolved = ResolveDataFile(m_location.path);
    if (resolved.failure.failed())
        return FailedWrite(resolved.failure, m_location.path);

    DataFileLock lock(resolved.path);
    const DataFileLock::Result taken = lock.Take(m_lockWait);
    if (taken.state != DataFileLock::State::Taken) {
        BookWrite write = FailedWrite(taken.failure, m_location.path);
        // A lock held elsewhere is told apart from a failure to take it.
        if (taken.state == DataFileLock::State::Busy)
            write.state = BookWrite::State::Busy;
        return write;
    }
    // Leftovers are removed only while this window holds the lock.
    lock.RemoveLeftovers();
    BookWrite write = WriteLocked(resolved.path);
    write.path = m_location.path;
    // A write can succeed and still carry one of these kinds, which all mean the file is another
    // user's.
    if (write.failure.kind == Kind::OwnerOnly || write.failure.kind == Kind::NotWritable
        || write.failure.kind == Kind::GroupNotKept) {
        // The file is not this user's to replace: the records are kept elsewhere meanwhile.
        const BookWrite recovered = WriteRecovery({m_location.userFolder, QFileInfo(resolved.path).absolutePath()});
        if (recovered.ok())
            write.recoveryPath = recovered.path;
    }
    return write;
}

BookWrite RecordBook::WriteLocked(const QString& path)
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
        // Only stamps equal outside need their hash read to tell whether this window's version is
        // still there.
        bool same = SameOutside(stamp, m_stamp);
        if (same) {
            const DataFileResult hashed = ReadHash(file, stamp.hash);
            if (!hashed.ok())
                return FailedWrite(hashed.failure, path);
            same = stamp.hash == m_stamp.hash;
            file.seek(0);
        }
        // A file changed in place is backed up and overwritten; one replaced by another window is
        // reread so its records are merged, not lost.
        changedInPlace = !same && ChangedInPlace(file, stamp);
        if (!same && !changedInPlace) {
            const DataFileResult read = Reread(file, stamp);
            if (!read.ok())
                return FailedWrite(read.failure, path);
            file.seek(0);
        }
    }

    MergedRecords merged = MergeRecords(m_records, m_changed, m_file);

    BookWrite write;
    const bool readAsUtf8 = m_fileUtf8;
    // One version is backed up at most once (m_backedUp); it is backed up if changed in place and
    // not empty, or otherwise if read in part or as UTF-8.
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
        // Backups of files not read whole are listed in m_backups, which BackupPaths returns.
        if (!changedInPlace && !m_fileWhole)
            m_backups.append(backup);
    }

    // Read and copied: Windows would refuse to replace a file kept open here.
    file.close();
    quint64 hash = 0;
    const DataFileResult written
        = WriteDataFile(path, m_records, OverlayOf(merged.over), &hash, ModeOf(path), m_system);
    if (!written.ok())
        return FailedWrite(written.failure, path);

    // The file now holds this window's records with the others laid over them.
    m_file = std::move(merged.over);
    // Every change since the last write is now in the file.
    m_changed.clear();
    QFile held;
    FileStamp now;
    if (OpenDataFile(path, held, &now, m_system).state == DataFileResult::State::Done) {
        // The stamp takes the written hash, so the next look sees this write as this window's own.
        now.hash = hash;
        Hold(held, now);
    } else {
        m_held->close();
        // A file that could not be reopened leaves no known stamp.
        m_stamp = FileStamp();
    }
    // This program wrote the whole file and not as UTF-8, so neither reason calls for a backup
    // next time.
    m_fileWhole = true;
    m_fileUtf8 = false;

    // Copied even on success, since Write inspects its kind.
    write.failure = written.failure;
    write.kept = std::move(merged.kept);
    write.revived = std::move(merged.revived);
    write.changedInPlace = changedInPlace;
    write.readAsUtf8 = readAsUtf8;
    return write;
}

DataFileResult RecordBook::Reread(QFile& file, const FileStamp& stamp)
{
    RecordTable disk;
    ReadDetails details;
    const DataFileResult read = ReadRecordTable(file, disk, {}, &details);
    if (!read.ok())
        return read;
    FileStamp readStamp = stamp;
    // The stamp gets the hash of the bytes read, as Load does.
    readStamp.hash = details.hash;
    Learn(disk, details, readStamp);
    return read;
}

void RecordBook::Learn(const RecordTable& disk, const ReadDetails& details, const FileStamp& stamp)
{
    // Differences against this window's records become the new m_file.
    Learn(Differences(disk, m_records.begin(), m_records.end()), details, stamp);
}

void RecordBook::Learn(VersionMap differences, const ReadDetails& details, const FileStamp& stamp)
{
    m_file = std::move(differences);
    m_stamp = stamp;
    m_fileWhole = details.whole;
    // UTF-8 stays known across reads until a write resets it, so its backup is not skipped.
    m_fileUtf8 = m_fileUtf8 || details.utf8;
}

bool RecordBook::ChangedInPlace(QFile& file, const FileStamp& stamp) const
{
    // Held only with an open handle and a known inode, as in LookStart.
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
    // Without it: emptied after this window knew records in it, or cut within a line, since
    // every line this program writes ends with a line end.
    if (stamp.size == 0)
        return known.exists && known.size > 0;
    // Reads the last byte and restores the position: of 10 bytes, byte 9 is read, and anything but
    // LF or CR there means cut.
    const qint64 at = file.pos();
    char last = 0;
    const bool cut = file.seek(stamp.size - 1) && file.read(&last, 1) == 1 && last != '\n' && last != '\r';
    file.seek(at);
    return cut;
}

void RecordBook::Hold(QFile& file, const FileStamp& stamp)
{
    // The stamp is taken even where the file cannot be held open.
    m_stamp = stamp;
    m_held->close();
#ifndef Q_OS_WIN
    // Windows would refuse to replace a file kept open.
    if (file.isOpen()) {
        // A duplicate handle, closed on exec, keeps the file open after `file` closes.
        const int handle = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
        if (handle >= 0 && !m_held->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            ::close(handle);
    }
#else
    Q_UNUSED(file);
#endif
}

DataFileResult RecordBook::Backup(QFile& file, const FileStamp& stamp, const QString& path, QString& backup)
{
    const QFileInfo data(path);
    // The copy starts from the file's first byte, and the position is restored afterward.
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
    // Remembered so the same version is not backed up twice.
    m_backedUp = stamp;
    return copied;
}

NewFileMode RecordBook::ModeOf(const QString& path) const
{
    return InFolder(path, m_location.userFolder) ? NewFileMode::Private : NewFileMode::Shared;
}

BookWrite RecordBook::WriteRecovery(const QStringList& folders)
{
    // Everything this window knows: its records, and other windows' work as it last saw the file.
    const MergedRecords merged = MergeRecords(m_records, m_changed, m_file);
    const RecordOverlay overlay = OverlayOf(merged.over);
    const FileWriter writer = RecordWriter(m_records, overlay);
    // Once a recovery file exists, each later call replaces it whole.
    if (!m_recoveryPath.isEmpty()) {
        const DataFileResult written = ReplaceWholeFile(m_recoveryPath, NewFileMode::Private, writer, m_system);
        if (!written.ok())
            return FailedWrite(written.failure, m_recoveryPath);
        if (m_unreadable)
            ForgetChanges();
        BookWrite write;
        write.path = m_recoveryPath;
        return write;
    }
    if (m_unreadable && !HasUnwrittenChanges())
        return {};
    const QString fileName = QFileInfo(m_location.path).fileName();
    StoreFailure none(Kind::NoRecoveryFile);
    QStringList tried;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        tried.append(folder);
        // The user folder is made private before the recovery file is written in it.
        if (folder == m_location.userFolder)
            MakePrivateFolder(folder);
        QString path;
        const DataFileResult written
            = WriteNewFile(folder, fileName, QString::fromLatin1(RecoverySuffix), nullptr, writer, path, m_system);
        if (written.ok()) {
            m_recoveryPath = path;
            if (m_unreadable)
                ForgetChanges();
            BookWrite write;
            write.path = path;
            return write;
        }
        // The last failure's system text is reported, with the first two folders tried.
        none.systemText = written.failure.systemText;
    }
    none.path = tried.value(0);
    none.otherPath = tried.value(1);
    return FailedWrite(none, m_location.path);
}

void RecordBook::ForgetChanges()
{
    // Without a data file there is nothing to merge with: the recovery file holds it all.
    m_changed.clear();
    m_file.clear();
}

BookWrite RecordBook::WriteRecoveryCopy()
{
    if (!m_recoveryPath.isEmpty() && InFolder(m_recoveryPath, m_location.userFolder))
        return WriteRecovery({});
    m_recoveryPath.clear();
    if (m_location.userFolder.isEmpty())
        return FailedWrite(StoreFailure(Kind::NoRecoveryFile), m_location.path);
    const bool unreadable = m_unreadable;
    // Cleared meanwhile so WriteRecovery writes even without unwritten changes and does not forget
    // them afterward.
    m_unreadable = false;
    BookWrite write = WriteRecovery({m_location.userFolder});
    m_unreadable = unreadable;
    return write;
}

QString RecordBook::RecoveryFileProposal() const
{
    // The same choice WriteRecoveryCopy makes: the existing recovery file in the user folder, or
    // else a free name there.
    if (!m_recoveryPath.isEmpty() && InFolder(m_recoveryPath, m_location.userFolder))
        return m_recoveryPath;
    if (m_location.userFolder.isEmpty())
        return {};
    return FreeFileName(
        m_location.userFolder, QFileInfo(m_location.path).fileName(), QString::fromLatin1(RecoverySuffix));
}
