#include "FileReplace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <lmcons.h>

#include <cstdlib>
#include <string>
#else
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using Kind = StoreFailure::Kind;

#ifdef Q_OS_LINUX
// The extended attribute that holds the record of a file as ReplaceWholeFile made it: its size and
// modification time in nanoseconds, in decimal, separated by a blank.
const char* const WrittenMarkName = "user.kalmir.written";
#endif

QString RandomLetters(int count)
{
    QString letters;
    for (int i = 0; i < count; ++i) {
        const auto pick = static_cast<char>(QRandomGenerator::global()->bounded(52));
        letters += QLatin1Char(pick < 26 ? char('A' + pick) : char('a' + pick - 26));
    }
    return letters;
}

#ifndef Q_OS_WIN
std::optional<struct stat> StatOf(const QString& path, bool followLink)
{
    struct stat status { };
    const QByteArray name = QFile::encodeName(path);
    const int result = followLink ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    if (result != 0)
        return std::nullopt;
    return status;
}

// Whether the folder lets only a file's owner (or the folder's) replace the file: a sticky
// folder, such as a shared one where every member may add files.
bool OnlyOwnerMayReplace(const QString& folder, const struct stat& file)
{
    const std::optional<struct stat> status = StatOf(folder, true);
    const uid_t me = ::geteuid();
    return status && (status->st_mode & S_ISVTX) && me != 0 && file.st_uid != me && status->st_uid != me;
}
#endif

// How a new file that stands for another takes its mode where its group cannot be kept.
enum class ForeignGroup {
    // For its owner alone: a copy must not be readable by more people than the file it copies.
    Private,
    // The same permission bits, when they let everyone who could use the old file use the new one
    // as much (the old group's members and owner being others to it); otherwise none.
    KeepAccess,
};

// Gives the open file the permission bits of `like` and its group, and its owner where this user
// may give it (root). False, with nothing given, when the group cannot be kept and KeepAccess
// finds no mode.
bool TakeModeOf(int handle, const FileStamp& like, ForeignGroup foreign)
{
#ifdef Q_OS_WIN
    Q_UNUSED(handle);
    Q_UNUSED(like);
    Q_UNUSED(foreign);
    return true;
#else
    mode_t mode = static_cast<mode_t>(like.mode & 0777);
    const uid_t me = ::geteuid();
    if (me == 0)
        ::fchown(handle, like.owner, static_cast<gid_t>(-1));
    struct stat own { };
    if (::fstat(handle, &own) == 0 && own.st_gid != like.group
        && ::fchown(handle, static_cast<uid_t>(-1), like.group) != 0) {
        if (foreign == ForeignGroup::Private) {
            mode &= 0700;
        } else {
            const mode_t owner = (mode >> 6) & 7;
            const mode_t group = (mode >> 3) & 7;
            const mode_t others = mode & 7;
            if ((group & ~others) != 0 || (like.owner != me && (owner & ~others) != 0))
                return false;
        }
    }
    ::fchmod(handle, mode);
    return true;
#endif
}

// The bytes, then with `mark` the record of the file as made (which only a sync makes durable),
// then their sync, then the close: the first failure of the three, the file closed.
StoreFailure WriteSyncClose(FileSystem& system, int handle, const FileWriter& write, bool mark = false)
{
    StoreFailure failure = write([&](const char* data, size_t size) { return system.Write(handle, data, size); });
    if (mark && !failure.failed()) {
        // Without the record the file is only unmarked.
        FileStamp made;
        if (system.Stamp(handle, made) == 0)
            system.Mark(handle, made);
    }
    int error = failure.failed() ? 0 : system.Sync(handle);
    const int closed = system.Close(handle);
    if (error == 0 && !failure.failed())
        error = closed;
    if (error != 0)
        failure = SystemFailure(StoreFailure::Kind::WriteFailed, error);
    return failure;
}

void RemoveFile(const QString& path)
{
    QFile::remove(path);
}

} // namespace

#ifdef Q_OS_WIN

namespace {

std::wstring NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE OsHandle(int handle)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(handle));
}

qint64 FileTimeNs(LARGE_INTEGER time)
{
    // 100-nanosecond intervals since 1601: what counts is that two versions differ.
    return time.QuadPart * 100;
}

// Another program that has the file open for a moment (an indexer, a virus scanner, a window
// reading it) makes the replace fail with a sharing violation: it is tried again for a while.
constexpr int RenameAttempts = 50;
constexpr DWORD RenameRetryMs = 20;

} // namespace

int FileSystem::CreateNew(const QString& path, int mode, int& handle)
{
    Q_UNUSED(mode);
    // CREATE_NEW never opens what stands at the name, a link included. Others may read it, and
    // rename or delete it as this program's replace does.
    const HANDLE file = CreateFileW(NativePath(path).c_str(), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return static_cast<int>(GetLastError());
    handle = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (handle < 0) {
        CloseHandle(file);
        return ERROR_TOO_MANY_OPEN_FILES;
    }
    return 0;
}

int FileSystem::Write(int handle, const char* data, size_t size)
{
    while (size > 0) {
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(OsHandle(handle), data, piece, &written, nullptr))
            return static_cast<int>(GetLastError());
        if (written == 0)
            return ERROR_DISK_FULL;
        data += written;
        size -= written;
    }
    return 0;
}

int FileSystem::Sync(int handle)
{
    // What _commit does, with the system's own error.
    return FlushFileBuffers(OsHandle(handle)) ? 0 : static_cast<int>(GetLastError());
}

int FileSystem::Close(int handle)
{
    _doserrno = 0;
    if (_close(handle) == 0)
        return 0;
    return _doserrno != 0 ? static_cast<int>(_doserrno) : ERROR_INVALID_HANDLE;
}

int FileSystem::Rename(const QString& from, const QString& to)
{
    const std::wstring source = NativePath(from);
    const std::wstring target = NativePath(to);
    DWORD error = 0;
    for (int attempt = 0; attempt < RenameAttempts; ++attempt) {
        // One rename on the volume, written through before it returns: the folder's sync.
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION)
            break;
        // A file marked read-only stays so, whatever the wait.
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            break;
        Sleep(RenameRetryMs);
    }
    return static_cast<int>(error);
}

int FileSystem::SyncFolder(const QString& folder)
{
    // Windows has no sync of a folder; the rename was written through (MOVEFILE_WRITE_THROUGH).
    Q_UNUSED(folder);
    return 0;
}

int FileSystem::Stamp(int handle, FileStamp& stamp)
{
    BY_HANDLE_FILE_INFORMATION information{};
    FILE_BASIC_INFO times{};
    if (!GetFileInformationByHandle(OsHandle(handle), &information)
        || !GetFileInformationByHandleEx(OsHandle(handle), FileBasicInfo, &times, sizeof times))
        return static_cast<int>(GetLastError());
    stamp = FileStamp();
    stamp.exists = true;
    stamp.size = static_cast<qint64>(quint64(information.nFileSizeHigh) << 32 | information.nFileSizeLow);
    stamp.modified = FileTimeNs(times.LastWriteTime);
    stamp.changed = FileTimeNs(times.ChangeTime);
    // The volume and the file's number on it: what a replace changes, as a new inode does.
    stamp.device = information.dwVolumeSerialNumber;
    stamp.inode = quint64(information.nFileIndexHigh) << 32 | information.nFileIndexLow;
    return 0;
}

int FileSystem::Mark(int handle, const FileStamp& stamp)
{
    Q_UNUSED(handle);
    Q_UNUSED(stamp);
    return ENOTSUP;
}

QString UserName(quint32 user)
{
    return QString::number(user);
}

QString GroupName(quint32 group)
{
    return QString::number(group);
}

quint32 CurrentUser()
{
    return 0;
}

QString FileOwnerName(const QString& path)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(NativePath(path).c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
            nullptr, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return {};
    wchar_t name[256];
    wchar_t domain[256];
    DWORD nameSize = 256;
    DWORD domainSize = 256;
    SID_NAME_USE use{};
    QString found;
    if (LookupAccountSidW(nullptr, owner, name, &nameSize, domain, &domainSize, &use))
        found = QString::fromWCharArray(name, static_cast<qsizetype>(nameSize));
    LocalFree(descriptor);
    return found;
}

QString CurrentUserName()
{
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    // The size counts the terminating zero.
    return GetUserNameW(name, &size) && size > 0 ? QString::fromWCharArray(name, static_cast<qsizetype>(size - 1))
                                                 : QString();
}

#else

int FileSystem::CreateNew(const QString& path, int mode, int& handle)
{
    handle = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
        static_cast<mode_t>(mode));
    return handle < 0 ? errno : 0;
}

int FileSystem::Write(int handle, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(handle, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}

int FileSystem::Sync(int handle)
{
    return ::fsync(handle) == 0 ? 0 : errno;
}

int FileSystem::Close(int handle)
{
    return ::close(handle) == 0 ? 0 : errno;
}

int FileSystem::Rename(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

int FileSystem::SyncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    const int error = ::fsync(handle) == 0 ? 0 : errno;
    ::close(handle);
    return error == EINVAL || error == ENOTSUP ? 0 : error;
}

int FileSystem::Stamp(int handle, FileStamp& stamp)
{
    struct stat status { };
    if (::fstat(handle, &status) != 0)
        return errno;
    stamp = FileStamp();
    stamp.exists = true;
    stamp.size = static_cast<qint64>(status.st_size);
    stamp.modified = static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    stamp.changed = static_cast<qint64>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec;
    stamp.device = static_cast<quint64>(status.st_dev);
    stamp.inode = static_cast<quint64>(status.st_ino);
    stamp.mode = static_cast<quint32>(status.st_mode & 07777);
    stamp.owner = static_cast<quint32>(status.st_uid);
    stamp.group = static_cast<quint32>(status.st_gid);
#ifdef Q_OS_LINUX
    char mark[64];
    const ssize_t length = ::fgetxattr(handle, WrittenMarkName, mark, sizeof mark - 1);
    if (length > 0) {
        mark[length] = '\0';
        long long size = 0;
        long long modified = 0;
        char after = 0;
        if (std::sscanf(mark, "%lld %lld%c", &size, &modified, &after) == 2) {
            stamp.marked = true;
            stamp.markedSize = static_cast<qint64>(size);
            stamp.markedModified = static_cast<qint64>(modified);
        }
    }
#endif
    return 0;
}

int FileSystem::Mark(int handle, const FileStamp& stamp)
{
#ifdef Q_OS_LINUX
    const QByteArray mark = QByteArray::number(stamp.size) + ' ' + QByteArray::number(stamp.modified);
    return ::fsetxattr(handle, WrittenMarkName, mark.constData(), static_cast<size_t>(mark.size()), 0) == 0 ? 0 : errno;
#else
    Q_UNUSED(handle);
    Q_UNUSED(stamp);
    return ENOTSUP;
#endif
}

QString UserName(quint32 user)
{
    std::vector<char> buffer(16384);
    struct passwd entry { };
    struct passwd* found = nullptr;
    if (::getpwuid_r(static_cast<uid_t>(user), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(user);
}

QString GroupName(quint32 group)
{
    std::vector<char> buffer(65536);
    struct group entry { };
    struct group* found = nullptr;
    if (::getgrgid_r(static_cast<gid_t>(group), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(group);
}

quint32 CurrentUser()
{
    return static_cast<quint32>(::geteuid());
}

QString FileOwnerName(const QString& path)
{
    const std::optional<struct stat> status = StatOf(path, false);
    return status ? UserName(static_cast<quint32>(status->st_uid)) : QString();
}

QString CurrentUserName()
{
    return UserName(CurrentUser());
}

#endif

bool ChangedSinceMarked(const FileStamp& stamp)
{
    return stamp.marked && (stamp.size != stamp.markedSize || stamp.modified != stamp.markedModified);
}

FileSystem& SystemFileSystem()
{
    static FileSystem system;
    return system;
}

DataFileResult ReplaceWholeFile(
    const QString& path, NewFileMode mode, const FileWriter& write, FileSystem& system, MadeMark mark)
{
    const QString folder = QFileInfo(path).absolutePath();
    std::optional<FileStamp> like;
#ifdef Q_OS_WIN
    if (QFileInfo(path).isDir())
        return Failed(StoreFailure(Kind::NotRegular));
    if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        return Failed(StoreFailure(Kind::ReadOnly));
#else
    if (const std::optional<struct stat> old = StatOf(path, false)) {
        if (S_ISDIR(old->st_mode))
            return Failed(StoreFailure(Kind::NotRegular));
        if (S_ISREG(old->st_mode)) {
            if ((old->st_mode & 0222) == 0)
                return Failed(StoreFailure(Kind::ReadOnly));
            if (OnlyOwnerMayReplace(folder, *old)) {
                StoreFailure refused(Kind::OwnerOnly);
                refused.path = path;
                refused.owner = UserName(old->st_uid);
                return Failed(refused);
            }
            // Replacing a file this user may not write would take it from those who may.
            if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0
                && (errno == EACCES || errno == EPERM)) {
                StoreFailure refused(Kind::NotWritable);
                refused.path = path;
                refused.owner = UserName(old->st_uid);
                refused.group = GroupName(old->st_gid);
                return Failed(refused);
            }
            FileStamp stamp;
            stamp.mode = static_cast<quint32>(old->st_mode & 07777);
            stamp.owner = static_cast<quint32>(old->st_uid);
            stamp.group = static_cast<quint32>(old->st_gid);
            like = stamp;
        }
    }
#endif

    QString temporary;
    int handle = -1;
    int error = 0;
    // A new file is made private first and given its mode once it is ours.
    const int createMode = like || mode == NewFileMode::Private ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + QLatin1String(TemporaryFilePrefix) + RandomLetters(6);
        error = system.CreateNew(temporary, createMode, handle);
        if (error != NameTakenError)
            break;
    }
    if (error != 0)
        return Failed(SystemFailure(Kind::CreateFailed, error));
    if (like && !TakeModeOf(handle, *like, ForeignGroup::KeepAccess)) {
        system.Close(handle);
        RemoveFile(temporary);
        StoreFailure refused(Kind::GroupNotKept);
        refused.path = path;
        refused.owner = UserName(like->owner);
        refused.group = GroupName(like->group);
        return Failed(refused);
    }

    const StoreFailure failure = WriteSyncClose(system, handle, write, mark == MadeMark::Record);
    if (failure.failed()) {
        RemoveFile(temporary);
        return Failed(failure);
    }
    error = system.Rename(temporary, path);
    if (error != 0) {
        RemoveFile(temporary);
        return Failed(SystemFailure(Kind::ReplaceFailed, error));
    }
    error = system.SyncFolder(folder);
    if (error != 0) {
        StoreFailure unsynced = SystemFailure(Kind::FolderNotSynced, error);
        unsynced.kind = Kind::FolderNotSynced;
        return {DataFileResult::State::NotSynced, unsynced};
    }
    return {};
}

namespace {

// The names WriteNewFile tries in turn: `fileName` + `suffix`, then dated ones.
class NewFileNames {
public:
    NewFileNames(const QString& folder, const QString& fileName, const QString& suffix)
        : m_base(QDir(folder).filePath(fileName))
        , m_dated(m_base + u'.' + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")))
        , m_suffix(suffix)
    {
    }

    static constexpr int Count = 100;

    QString operator[](int attempt) const
    {
        if (attempt == 0)
            return m_base + m_suffix;
        if (attempt == 1)
            return m_dated + m_suffix;
        return QStringLiteral("%1-%2%3").arg(m_dated).arg(attempt).arg(m_suffix);
    }

private:
    QString m_base;
    QString m_dated;
    QString m_suffix;
};

} // namespace

QString FreeFileName(const QString& folder, const QString& fileName, const QString& suffix)
{
    const NewFileNames names(folder, fileName, suffix);
    for (int attempt = 0; attempt < NewFileNames::Count; ++attempt) {
        const QFileInfo candidate(names[attempt]);
        if (!candidate.exists() && !candidate.isSymLink())
            return candidate.filePath();
    }
    return {};
}

DataFileResult WriteNewFile(const QString& folder, const QString& fileName, const QString& suffix,
    const FileStamp* like, const FileWriter& write, QString& path, FileSystem& system)
{
    const NewFileNames names(folder, fileName, suffix);
    int handle = -1;
    int error = NameTakenError;
    for (int attempt = 0; attempt < NewFileNames::Count && error == NameTakenError; ++attempt) {
        path = names[attempt];
        error = system.CreateNew(path, 0600, handle);
    }
    if (error != 0) {
        StoreFailure failure = SystemFailure(Kind::CreateFailed, error);
        failure.path = folder;
        path.clear();
        return Failed(failure);
    }
    if (like)
        TakeModeOf(handle, *like, ForeignGroup::Private);
    const StoreFailure failure = WriteSyncClose(system, handle, write);
    if (failure.failed()) {
        RemoveFile(path);
        path.clear();
        return Failed(failure);
    }
    return {};
}
