#include "DataFileLock.h"

#include "FileReplace.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <optional>

namespace {

using Kind = StoreFailure::Kind;

// QLockFile guards the removal of a stale lock with a second lock file beside it: "u.ini.lock.rmlock",
// and for a stale one of those "u.ini.lock.rmlock.rmlock", and so on.
const char* const RemovalLockSuffix = ".rmlock";

// QLockFile writes a process number, the program's and the computer's names and the boot's
// identity: a few hundred bytes. A larger file at a lock's name is no lock, and QLockFile would
// read it whole.
constexpr qint64 MaxLockBytes = 64 * 1024;

// How long the creator of a lock file may take to write who holds it and to lock it.
constexpr qint64 LockCreationMs = 1000;

// QLockFile's own age after which a lock of another computer, whose process it cannot ask after,
// counts as left behind.
constexpr qint64 OtherComputerStaleMs = 30000;

// The name QLockFile writes for this computer: on Windows the computer's name, as the system
// keeps it in COMPUTERNAME (in any case), elsewhere the host name.
QString ThisComputer()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

QString SystemWords(int error)
{
    return qt_error_string(error);
}

#ifdef Q_OS_WIN
std::wstring NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// 0 when no process holds the lock file open (QLockFile keeps it open, and shares it for reading
// only, for as long as it holds the lock; a killed holder's handle goes with it); EWOULDBLOCK when
// one does; the system's error number when it cannot tell. Only a reader's share is offered, so
// the open fails while a holder may write.
int HeldBySomeone(const QString& path)
{
    const HANDLE handle = CreateFileW(NativePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? EWOULDBLOCK
                                                                                 : static_cast<int>(error);
    }
    CloseHandle(handle);
    return 0;
}
#else
// 0 when no process holds the open file's native locks (QLockFile holds both kinds for as long
// as it holds the lock, and a killed holder's go with it); EWOULDBLOCK when one does; another
// error number when the file system cannot tell.
int HeldBySomeone(int handle)
{
    if (::flock(handle, LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK || errno == EAGAIN ? EWOULDBLOCK : errno;
    struct flock range { };
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    if (::fcntl(handle, F_GETLK, &range) != 0)
        return errno;
    return range.l_type == F_UNLCK ? 0 : EWOULDBLOCK;
}
#endif

// Removes the lock file if no process holds it. Returns 0 when it is gone, or why it stays:
// EWOULDBLOCK while a process holds it, else the system's error number.
int RemoveIfUnheld(const QString& path)
{
#ifdef Q_OS_WIN
    // Windows refuses to delete a file that its holder keeps open, and says so by a sharing violation.
    if (DeleteFileW(NativePath(path).c_str()))
        return 0;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND)
        return 0;
    return error == ERROR_SHARING_VIOLATION ? EWOULDBLOCK : static_cast<int>(error);
#else
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return errno == ENOENT ? 0 : errno;
    int error = HeldBySomeone(handle);
    struct stat opened { };
    struct stat named { };
    // Only the file that was found unheld is removed, not one that took its name meanwhile.
    if (error == 0 && ::fstat(handle, &opened) == 0 && ::lstat(name.constData(), &named) == 0
        && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
        error = ::unlink(name.constData()) == 0 || errno == ENOENT ? 0 : errno;
    ::close(handle);
    return error;
#endif
}

// Removes a link or a folder in the lock's place. Returns 0, or the system's error number.
int RemoveNotAFile(const QString& lockPath)
{
#ifdef Q_OS_WIN
    // A link to a folder is removed as a folder: the link alone.
    const std::wstring name = NativePath(lockPath);
    if (RemoveDirectoryW(name.c_str()) || DeleteFileW(name.c_str()))
        return 0;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(error);
#else
    const QByteArray name = QFile::encodeName(lockPath);
    if (::unlink(name.constData()) == 0 || errno == ENOENT)
        return 0;
    const int error = errno;
    if (error == EISDIR || error == EPERM) {
        if (::rmdir(name.constData()) == 0)
            return 0;
        return errno == ENOTEMPTY || errno == EEXIST ? error : errno;
    }
    return error;
#endif
}

// The bytes of a lock file, read without waiting and without following a link; none when it is
// gone, no regular file or larger than any lock.
std::optional<QByteArray> ReadLockFile(const QString& path)
{
#ifdef Q_OS_WIN
    QFile file(path);
    if (file.size() > MaxLockBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(MaxLockBytes);
#else
    const int handle
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0)
        return std::nullopt;
    struct stat status { };
    std::optional<QByteArray> text;
    if (::fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= MaxLockBytes) {
        QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
        const ssize_t read = ::read(handle, bytes.data(), static_cast<size_t>(bytes.size()));
        if (read >= 0) {
            bytes.truncate(static_cast<qsizetype>(read));
            text = std::move(bytes);
        }
    }
    ::close(handle);
    return text;
#endif
}

// What stands at the names of the lock and of the guards of its removal, before QLockFile reads
// any of them: a FIFO would hold its read for ever, a huge file would be read whole. A link or a
// folder is removed, as no window makes one; what cannot be is LockNotAFile. No regular file, or
// one larger than any lock, is LockStuck at once. No failure when every name holds a lock or
// nothing.
StoreFailure ClearLockNames(const QString& lockPath)
{
    for (QString path = lockPath;; path += QLatin1String(RemovalLockSuffix)) {
        StoreFailure failure;
        failure.path = path;
#ifdef Q_OS_WIN
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return {};
        const bool linkOrFolder = info.isSymLink() || info.isDir();
        const bool regular = info.isFile();
        const qint64 size = info.size();
#else
        struct stat status { };
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return {};
        const bool linkOrFolder = S_ISLNK(status.st_mode) || S_ISDIR(status.st_mode);
        const bool regular = S_ISREG(status.st_mode);
        const qint64 size = static_cast<qint64>(status.st_size);
        failure.owner = UserName(static_cast<quint32>(status.st_uid));
#endif
        if (linkOrFolder) {
            if (const int error = RemoveNotAFile(path)) {
                failure.kind = Kind::LockNotAFile;
                failure.owner.clear();
                failure.systemText = SystemWords(error);
                return failure;
            }
            continue;
        }
        if (!regular || size > MaxLockBytes) {
            failure.kind = Kind::LockStuck;
            failure.size = regular ? size : -1;
            return failure;
        }
    }
}

// A process killed between creating a lock file and writing its process id into it leaves a
// lock that QLockFile takes for a live one until its stale time (30 s) has passed. Such a file,
// older than its creator needs and held by no one, is removed; so is one guarding the removal.
void RemoveAbandonedLocks(const QString& lockPath)
{
    for (QString path = lockPath; QFileInfo::exists(path); path += QLatin1String(RemovalLockSuffix)) {
        const std::optional<QByteArray> text = ReadLockFile(path);
        if (!text)
            continue;
        bool named = false;
        const qint64 pid = text->left(text->indexOf('\n')).trimmed().toLongLong(&named);
        if (named && pid > 0)
            continue; // QLockFile tells whether that process lives
        const QDateTime written = QFileInfo(path).lastModified();
        if (qAbs(written.msecsTo(QDateTime::currentDateTime())) > LockCreationMs)
            RemoveIfUnheld(path);
    }
}

// What stands at the lock's name after an attempt to take it failed.
struct LockFileState {
    enum class Kind {
        Gone, // nothing: try again
        NotAFile, // a link or a folder
        Live, // a holder that may still let it go
        Left, // no live holder: the lock can only be removed
    };
    Kind kind = Kind::Gone;
    LockHolder holder;
};

LockFileState Inspect(QLockFile& lock, const QString& lockPath)
{
    LockFileState state;
    const QFileInfo info(lockPath);
    if (!info.exists() && !info.isSymLink())
        return state;
    if (info.isSymLink() || !info.isFile()) {
        state.kind = LockFileState::Kind::NotAFile;
        return state;
    }
    LockHolder& holder = state.holder;
    holder.since = info.lastModified();
    holder.user = FileOwnerName(lockPath);
    QString application;
    lock.getLockInfo(&holder.pid, &holder.host, &application);
    holder.thisComputer = holder.host.isEmpty() || holder.host.compare(ThisComputer(), Qt::CaseInsensitive) == 0;
    const qint64 age = qAbs(holder.since.msecsTo(QDateTime::currentDateTime()));

    state.kind = LockFileState::Kind::Live;
    if (age <= LockCreationMs)
        return state; // its maker may not have locked it yet
    if (!holder.thisComputer && age <= OtherComputerStaleMs)
        return state; // a process there cannot be asked after
#ifdef Q_OS_WIN
    if (HeldBySomeone(lockPath) == 0)
        state.kind = LockFileState::Kind::Left;
#else
    const int handle = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle >= 0) {
        if (HeldBySomeone(handle) == 0)
            state.kind = LockFileState::Kind::Left;
        ::close(handle);
    }
#endif
    return state;
}

} // namespace

DataFileLock::DataFileLock(const QString& dataFilePath)
    : m_dataFilePath(dataFilePath)
    , m_lockPath(dataFilePath + QStringLiteral(".lock"))
    , m_lock(m_lockPath)
{
}

DataFileLock::Result DataFileLock::Take(std::chrono::milliseconds wait)
{
    const auto failed = [this](Kind kind, const LockHolder& holder = {}, int error = 0) {
        StoreFailure failure{kind};
        failure.path = m_lockPath;
        failure.holder = holder;
        if (error != 0)
            failure.systemText = SystemWords(error);
        return Result{State::Failed, failure};
    };
    const QDeadlineTimer deadline(wait);
    // Each round removes what stands in the way or waits for a holder; one that keeps coming back
    // is taken for a live holder.
    for (int round = 0;; ++round) {
        if (StoreFailure stuck = ClearLockNames(m_lockPath); stuck.failed())
            return {State::Failed, stuck};
        RemoveAbandonedLocks(m_lockPath);
        if (m_lock.tryLock(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 100))))
            return {};
        switch (m_lock.error()) {
        case QLockFile::LockFailedError:
            break;
        case QLockFile::PermissionError:
            return failed(Kind::LockDenied);
        default:
            return failed(Kind::LockFailed);
        }
        LockFileState state = Inspect(m_lock, m_lockPath);
        if (state.kind != LockFileState::Kind::Live && round >= 1000)
            state.kind = LockFileState::Kind::Live;
        switch (state.kind) {
        case LockFileState::Kind::Gone:
            break;
        case LockFileState::Kind::NotAFile:
            if (const int error = RemoveNotAFile(m_lockPath))
                return failed(Kind::LockNotAFile, {}, error);
            break;
        case LockFileState::Kind::Left:
            if (const int error = RemoveIfUnheld(m_lockPath); error != 0 && error != EWOULDBLOCK)
                return failed(Kind::LockAbandoned, state.holder, error);
            break;
        case LockFileState::Kind::Live:
            if (deadline.hasExpired()) {
                Result busy = failed(Kind::LockHeld, state.holder);
                busy.state = State::Busy;
                return busy;
            }
            break;
        }
    }
}

void DataFileLock::RemoveLeftovers()
{
    const QFileInfo data(m_dataFilePath);
    const QString prefix = data.fileName() + QLatin1String(TemporaryFilePrefix);
    const QString guard = QFileInfo(m_lockPath).fileName() + QLatin1String(RemovalLockSuffix);
    QDir folder = data.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (name.startsWith(guard)) {
            const QStringView rest = QStringView(name).sliced(guard.size());
            if (rest.size() % 7 == 0 && rest == QString(QLatin1String(RemovalLockSuffix)).repeated(rest.size() / 7))
                folder.remove(name);
            continue;
        }
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QStringView letters = QStringView(name).sliced(prefix.size());
        if (std::all_of(letters.begin(), letters.end(),
                [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }))
            folder.remove(name);
    }
}
