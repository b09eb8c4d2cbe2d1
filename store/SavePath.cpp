/*
 * Checks a user-chosen save path for symbolic links and then writes bytes there by whole-file
 * replace. CheckSavePath walks the chain of links from the chosen name with lstat and readlink. It
 * accepts a chain only when this effective user owns every link and the file it ends at, and
 * returns that file's path as the one to write. SaveChosenFile refuses when the check fails and
 * otherwise hands the checked path to ReplaceWholeFile.
 */
#include "SavePath.h"

#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Kind = StoreFailure::Kind;

// A chain of links longer than this is no file of the user's.
constexpr int MostLinks = 40;

// Builds the LinkedSavePath refusal; the path left in `path` is empty, as no file is to be
// written.
SavePath Refused(const QString& chosen, const QString& target, const QString& owner)
{
    SavePath refused;
    refused.failure.kind = Kind::LinkedSavePath;
    refused.failure.path = chosen;
    refused.failure.otherPath = target;
    refused.failure.owner = owner;
    return refused;
}

} // namespace

SavePath CheckSavePath(const QString& chosen)
{
    const QString absolute = QFileInfo(chosen).absoluteFilePath();
#ifdef Q_OS_WIN
    // Who owns a link is not told here: every link is refused.
    const QFileInfo info(absolute);
    if (info.isSymLink())
        return Refused(chosen, info.symLinkTarget(), {});
    return {chosen, {}};
#else
    // Ownership is compared with the effective user ID, the one whose rights the writes run with.
    const uid_t me = ::geteuid();
    QString at = absolute;
    QString linkOwner;
    // Runs at most MostLinks + 1 times, so a loop of links ends in the refusal after the loop
    // instead of spinning.
    for (int links = 0; links <= MostLinks; ++links) {
        struct stat status { };
        const QByteArray name = QFile::encodeName(at);
        if (::lstat(name.constData(), &status) != 0) {
            // No file at the chosen name: a new one. One a link names: not this user's to write.
            if (links == 0)
                return {chosen, {}};
            return Refused(chosen, at, linkOwner);
        }
        // The owner of the first link, the one at the chosen name, is the one reported in every
        // refusal.
        if (links == 0)
            linkOwner = UserName(static_cast<quint32>(status.st_uid));
        if (!S_ISLNK(status.st_mode)) {
            if (links == 0)
                return {chosen, {}};
            if (status.st_uid != me)
                return Refused(chosen, at, linkOwner);
            // The resolved end file is written, so the replace changes that file and leaves the
            // link in place.
            return {at, {}};
        }
        // readlink writes no terminating null; a length filling the whole buffer may be cut short,
        // so it is refused too.
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        if (status.st_uid != me || length <= 0 || length >= static_cast<ssize_t>(sizeof target))
            return Refused(chosen, QFileInfo(at).symLinkTarget(), linkOwner);
        const QString next = QFile::decodeName(QByteArray(target, static_cast<qsizetype>(length)));
        // A relative target counts from the link's own folder: the link /a/b/l naming ../c leads
        // to /a/c.
        at = QDir::cleanPath(QDir(QFileInfo(at).absolutePath()).absoluteFilePath(next));
    }
    return Refused(chosen, at, linkOwner);
#endif
}

DataFileResult SaveChosenFile(const QString& chosen, const QByteArray& bytes)
{
    const SavePath checked = CheckSavePath(chosen);
    if (checked.failure.failed())
        return Failed(checked.failure);
    return ReplaceWholeFile(
        checked.path, NewFileMode::Shared,
        [&bytes](const ByteSink& sink) {
            // The sink returns 0 on success; any other value becomes WriteFailed carrying that
            // system error.
            const int error = sink(bytes.constData(), static_cast<size_t>(bytes.size()));
            return error == 0 ? StoreFailure() : SystemFailure(Kind::WriteFailed, error);
        },
        SystemFileSystem(), MadeMark::None);
}
