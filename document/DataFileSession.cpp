#include "DataFileSession.h"

#include "FailureText.h"
#include "RecordBook.h"
#include "SavedListModel.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QDir>

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DataFileSession::DataFileSession(RecordBook& book, UserDialogs dialogs, QWidget* dialogParent)
    : m_book(book)
    , m_dialogs(std::move(dialogs))
    , m_dialogParent(dialogParent)
{
}

void DataFileSession::LoadDataFile(SavedListModel& lines)
{
    DataFileResult result;
    lines.AppendNames([&](const NameSink& append) { result = m_book.Load(append); });
    if (!result.ok()) {
        m_unreadable = true;
        ShowMessage(
            Texts::ReadFailedMessage.toString().arg(Native(m_book.Location().readPath), FailureText(result.failure)));
    }
}

void DataFileSession::WriteChanges()
{
    BookWrite write = m_book.Write();
    while (write.state == BookWrite::State::Busy) {
        // Put off, the changes wait in memory for the next write: the user knows already.
        if (!AskRetryLock(write))
            return;
        write = m_book.Write();
    }
    ReportWrite(write);
}

void DataFileSession::SaveDataFile()
{
    BookWrite write = m_book.Write();
    // A write whose records went to a recovery file instead says so itself: trying again would not help.
    while (!write.ok() && write.recoveryPath.isEmpty()) {
        const QString recovery = m_book.RecoveryFileProposal();
        const CloseAnswer answer = recovery.isEmpty()
            ? (AskRetrySave(write) ? CloseAnswer::Retry : CloseAnswer::CloseWithoutSaving)
            : m_dialogs.askSaveAtClose(m_dialogParent,
                Texts::WriteFailedAtCloseQuestion.toString().arg(
                    Native(write.path), FailureText(write.failure), Native(recovery)));
        if (answer == CloseAnswer::CloseWithoutSaving) {
            // Given up, the failure was the question's.
            ReportClose();
            return;
        }
        if (answer == CloseAnswer::SaveToRecoveryFile) {
            const BookWrite copy = m_book.WriteRecoveryCopy();
            if (copy.ok()) {
                ShowMessage(Texts::RecoverySavedMessage.toString().arg(Native(write.path), Native(copy.path)));
                ReportClose();
                return;
            }
            ShowMessage(Texts::RecoveryFailedMessage.toString().arg(FailureText(copy.failure)));
        }
        write = m_book.Write();
    }
    ReportWrite(write);
    ReportClose();
}

void DataFileSession::ReportWrite(const BookWrite& write)
{
    if (!write.ok()) {
        const QString failure = FailureText(write.failure);
        ShowMessage(write.recoveryPath.isEmpty()
                ? Texts::WriteFailedDuringRunMessage.toString().arg(Native(write.path), failure)
                : Texts::WriteFailedRecoveredMessage.toString().arg(
                    Native(write.path), failure, Native(write.recoveryPath)));
        return;
    }
    if (write.failure.failed())
        ShowMessage(Texts::NotSyncedMessage.toString().arg(Native(write.path), FailureText(write.failure)));
    if (write.changedInPlace) {
        ShowMessage(write.inPlaceBackup.isEmpty()
                ? Texts::EmptiedInPlaceMessage.toString().arg(Native(write.path))
                : Texts::ChangedInPlaceMessage.toString().arg(Native(write.path), Native(write.inPlaceBackup)));
    }
    if (write.readAsUtf8) {
        ShowMessage(write.utf8Backup.isEmpty()
                ? Texts::ReadAsUtf8WithoutBackupMessage.toString().arg(Native(write.path))
                : Texts::ReadAsUtf8Message.toString().arg(Native(write.path), Native(write.utf8Backup)));
    }
    if (!write.kept.empty()) {
        QStringList lines;
        for (const KeptVersion& kept : write.kept)
            lines.append(Texts::KeptVersionLine.toString().arg(FromAnsi(kept.name), FromAnsi(kept.keptAs)));
        ShowMessage(Texts::KeptVersionsMessage.toString().arg(lines.join(u'\n')));
    }
    if (!write.revived.empty()) {
        QStringList lines;
        for (const AnsiString& name : write.revived)
            lines.append(Texts::RevivedLine.toString().arg(FromAnsi(name)));
        ShowMessage(Texts::RevivedMessage.toString().arg(lines.join(u'\n')));
    }
}

bool DataFileSession::AskRetryLock(const BookWrite& write)
{
    return m_dialogs.askRetryLock(m_dialogParent,
        Texts::DataFileBusyQuestion.toString().arg(Native(write.path), LockHolderText(write.failure.holder)));
}

bool DataFileSession::AskRetrySave(const BookWrite& write)
{
    return m_dialogs.askRetrySave(
        m_dialogParent, Texts::WriteFailedMessage.toString().arg(Native(write.path), FailureText(write.failure)));
}

void DataFileSession::ReportClose()
{
    const QString& dataFile = m_book.Location().path;
    if (const QStringList& backups = m_book.BackupPaths(); !backups.isEmpty()) {
        QStringList shown;
        for (const QString& backup : backups)
            shown.append(Native(backup));
        ShowMessage(Texts::BackupMadeMessage.toString().arg(Native(dataFile), shown.join(u'\n')));
    }
    if (m_unreadable && !m_book.RecoveryPath().isEmpty())
        ShowMessage(Texts::RecoveryFileMessage.toString().arg(Native(dataFile), Native(m_book.RecoveryPath())));
}

void DataFileSession::ShowMessage(const QString& text)
{
    m_dialogs.showMessage(m_dialogParent, text);
}
