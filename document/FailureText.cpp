/*
 * Turns a StoreFailure into the sentence the messages show. KindText picks the text for the
 * failure's kind and fills it from the failure's owner, group, paths, size or lock holder.
 * FailureText then adds the system's own words and, for a failure met while copying a backup,
 * wraps the whole sentence. Paths are always shown with the platform's separators. LockHolderText
 * and MegabytesText build smaller pieces for the same messages.
 */
#include "FailureText.h"

#include "Texts.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Kind = StoreFailure::Kind;

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What stops the write of a shared file, then how to set up its folder so that it does not.
QString SharedFolderAdvice(const QString& what, const QString& path)
{
    // Without a path only the reason is given; the advice needs the folder and the file to name.
    if (path.isEmpty())
        return what;
    // The store names the file by its whole path: its folder is that path's.
    return Texts::SharedFolderAdviceText.toString().arg(what, Native(QFileInfo(path).path()), Native(path));
}

QString KindText(const StoreFailure& failure)
{
    switch (failure.kind) {
    case Kind::None:
        return {};
    case Kind::OpenFailed:
        return Texts::OpenFailedText.toString();
    case Kind::ReadFailed:
        return Texts::ReadFailedText.toString();
    case Kind::CreateFailed:
        return Texts::CreateFailedText.toString();
    case Kind::WriteFailed:
        return Texts::WriteFailedText.toString();
    case Kind::ReplaceFailed:
        return Texts::ReplaceFailedText.toString();
    case Kind::NoAccess:
        return Texts::NoAccessText.toString();
    case Kind::DiskFull:
        return Texts::DiskFullText.toString();
    case Kind::NoResources:
        return Texts::NoResourcesText.toString();
    case Kind::NotRegular:
        // This kind reuses the two-part text of a system failure: the open-failed reason, with the
        // not-regular reason in the place of the system's words.
        return Texts::FailureWithSystemText.toString().arg(Texts::OpenFailedText, Texts::NotRegularText);
    case Kind::NoPath:
        return Texts::NoPathText.toString();
    case Kind::ReadOnly:
        return Texts::ReadOnlyText.toString();
    case Kind::OwnerOnly:
        return SharedFolderAdvice(Texts::OwnerOnlyText.toString().arg(failure.owner), failure.path);
    case Kind::NotWritable:
        return SharedFolderAdvice(Texts::NotWritableText.toString().arg(failure.owner, failure.group), failure.path);
    case Kind::GroupNotKept:
        return SharedFolderAdvice(Texts::GroupNotKeptText.toString().arg(failure.group, failure.owner), failure.path);
    case Kind::ForeignLink:
        return Texts::ForeignLinkText.toString().arg(failure.owner);
    case Kind::LinkedSavePath:
        return Texts::LinkedSavePathText.toString().arg(Native(failure.otherPath), failure.owner);
    case Kind::FolderNotSynced:
        return Texts::FolderNotSyncedText.toString();
    case Kind::LockHeld:
        return Texts::LockHeldText.toString().arg(LockHolderText(failure.holder));
    case Kind::LockAbandoned:
        return Texts::LockAbandonedText.toString().arg(Native(failure.path), LockHolderText(failure.holder));
    case Kind::LockNotAFile:
        return Texts::LockNotAFileText.toString().arg(Native(failure.path));
    case Kind::LockStuck:
        // A negative size selects the not-a-file text; any other size is shown as a number, with
        // the owner.
        if (failure.size < 0)
            return Texts::LockStuckNotAFileText.toString().arg(Native(failure.path), failure.owner);
        return Texts::LockStuckTooLargeText.toString().arg(
            Native(failure.path), QString::number(failure.size), failure.owner);
    case Kind::LockDenied:
        return Texts::LockDeniedText.toString().arg(Native(failure.path));
    case Kind::LockFailed:
        return Texts::LockFailedText.toString().arg(Native(failure.path));
    case Kind::NoBackupName:
        return Texts::NoBackupNameText.toString().arg(Native(failure.path));
    case Kind::NoRecoveryFile:
        // An empty path means no per-user folder could be found; an empty second path means only
        // one location is named.
        if (failure.path.isEmpty())
            return Texts::NoUserFolderText.toString();
        if (failure.otherPath.isEmpty())
            return Texts::NoRecoveryFileInOneText.toString().arg(Native(failure.path));
        return Texts::NoRecoveryFileText.toString().arg(Native(failure.path), Native(failure.otherPath));
    }
    // A value outside the listed kinds falls back to the general write-failure text.
    return Texts::WriteFailedText.toString();
}

} // namespace

QString FailureText(const StoreFailure& failure)
{
    QString text = KindText(failure);
    // The system's words follow the kind's text inside the same frame; with no system text the
    // kind's text stands alone.
    if (!failure.systemText.isEmpty())
        text = Texts::FailureWithSystemText.toString().arg(text, failure.systemText);
    // A copy that failed is no failure of the file itself: the sentence says which it was.
    if (failure.duringBackup && failure.kind != Kind::NoBackupName)
        text = Texts::BackupFailedText.toString().arg(text);
    return text;
}

QString LockHolderText(const LockHolder& holder)
{
    // A holder with no user name is shown as an unknown user rather than an empty name.
    const QString user = holder.user.isEmpty() ? Texts::UnknownUserText.toString()
                                               : Texts::LockHolderUserText.toString().arg(holder.user);
    const QString computer = holder.thisComputer ? Texts::ThisComputerText.toString()
                                                 : Texts::OtherComputerText.toString().arg(holder.host);
    // An invalid start time gives an empty string, and then only user and computer are joined by a
    // space.
    const QString since = holder.since.isValid() ? holder.since.toString(Texts::LockSinceFormat.toString()) : QString();
    if (since.isEmpty())
        return user + u' ' + computer;
    return Texts::LockHolderText.toString().arg(user, computer, since);
}

QString MegabytesText(qint64 bytes)
{
    // Adds 2^20 − 1 before shifting right by 20, so any part of a megabyte counts as a whole: 0
    // bytes gives 0, 1 byte gives 1, 1048576 gives 1, 1048577 gives 2.
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}
