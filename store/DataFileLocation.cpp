/*
 * Picks and names the data file. LocateDataFile chooses between the file beside the executable and
 * the per-user one, testing the program folder with a real file creation. ResolveDataFile follows
 * links owned by this user and makes the folder canonical, so that every window names the same
 * file. MakePrivateFolder builds a missing folder chain for the owner alone.
 */
#include "DataFileLocation.h"

#include "DataFile.h"
#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <vector>

namespace {

const char* const DataFileName = "u.ini";

// As the system counts links on one path before it gives up.
constexpr int MaxLinks = 40;

// The path with its folder canonical, where the folder exists.
QString CanonicalFolder(const QString& path)
{
    const QFileInfo info(path);
    // canonicalFilePath is empty when the folder does not exist yet, so the absolute path is kept
    // as it stands.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

} // namespace

bool MakePrivateFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    // The recursion stops at the root, whose parent is itself; any parent that cannot be made
    // fails the whole chain.
    if (parent == info.absoluteFilePath() || !MakePrivateFolder(parent))
        return false;
    // mkdir fails if another process made the folder first, so a folder that stands afterwards
    // still counts as made.
    return QDir().mkdir(info.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        || QFileInfo(folder).isDir();
}

bool FolderIsWritable(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kalmir-probe-XXXXXX")));
    return probe.open();
}

DataFileLocation LocateDataFile(const QString& programFolder, const QString& userFolder, const FolderCheck& writable)
{
    const QString besideProgram = QDir(programFolder).filePath(QString::fromLatin1(DataFileName));
    if (userFolder.isEmpty() || writable(programFolder))
        return {besideProgram, besideProgram, userFolder};
    const QString perUser = QDir(userFolder).filePath(QString::fromLatin1(DataFileName));
    QFile probe;
    // Only Missing falls back to reading the file beside the program; any other open failure keeps
    // the per-user path, so that failure is reported.
    const bool perUserMissing = OpenDataFile(perUser, probe).state == DataFileResult::State::Missing;
    return {perUser, perUserMissing ? besideProgram : perUser, userFolder};
}

DataFileLocation PerUserDataFile(const QString& userFolder)
{
    if (userFolder.isEmpty())
        return {};
    const QString perUser = QDir(userFolder).filePath(QString::fromLatin1(DataFileName));
    return {perUser, perUser, userFolder};
}

ResolvedPath ResolveDataFile(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
#ifndef Q_OS_WIN
    for (int links = 0; links < MaxLinks; ++links) {
        const QByteArray name = QFile::encodeName(current);
        struct stat status { };
        if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            break;
        if (status.st_uid != ::geteuid()) {
            StoreFailure foreign{StoreFailure::Kind::ForeignLink};
            foreign.owner = UserName(status.st_uid);
            return {current, foreign};
        }
        // The extra byte shows truncation: a readlink result that fills the buffer stops
        // following. The 4096 covers a link that reports size zero.
        std::vector<char> target(static_cast<size_t>(status.st_size > 0 ? status.st_size : 4096) + 1);
        const ssize_t size = ::readlink(name.constData(), target.data(), target.size());
        if (size < 0 || static_cast<size_t>(size) >= target.size())
            break;
        // A relative target is taken from the link's own folder: /a/b/u.ini pointing at ../c/u.ini
        // gives /a/b/../c/u.ini, which CanonicalFolder makes /a/c/u.ini.
        current = QFileInfo(current).dir().absoluteFilePath(QFile::decodeName(QByteArray(target.data(), size)));
    }
#endif
    return {CanonicalFolder(current), {}};
}
