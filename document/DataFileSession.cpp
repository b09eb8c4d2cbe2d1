/*
 * Connects RecordBook's load and write results to the user. Messages go out through the m_tell
 * callback, and anything that needs an answer comes back as a FileQuestion. WriteChanges serves
 * writes during a run. SaveDataFile is the close-time write, and AnswerClose takes the user's
 * reply and goes back to it until the close settles. ReportClose runs only once it does. Two
 * pieces of state carry across calls: m_unreadable remembers a failed load, and m_closePath
 * remembers the path of a failed close-time write.
 */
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

DataFileSession::DataFileSession(RecordBook& book, std::function<void(const QString& text)> tell)
    : m_book(book)
    , m_tell(std::move(tell))
{
}

void DataFileSession::LoadDataFile(SavedListModel& lines)
{
    DataFileResult result;
    // The load runs inside AppendNames, so the names go straight into the model, and the result is
    // captured by reference for the check below.
    lines.AppendNames([&](const NameSink& append) { result = m_book.Load(append); });
    if (!result.ok()) {
        // Remembered until ReportClose, which then points the user to the recovery file.
        m_unreadable = true;
        m_tell(Texts::ReadFailedMessage.toString().arg(Native(m_book.Location().readPath), FailureText(result.failure)));
    }
}

std::optional<FileQuestion> DataFileSession::WriteChanges()
{
    const BookWrite write = m_book.Write();
    // A busy file returns a question instead of a report, so the caller can retry. Every other
    // outcome is reported at once.
    if (write.state == BookWrite::State::Busy) {
        return FileQuestion{FileQuestion::Kind::RetryLock,
            Texts::DataFileBusyQuestion.toString().arg(Native(write.path), LockHolderText(write.failure.holder))};
    }
    ReportWrite(write);
    return std::nullopt;
}

std::optional<FileQuestion> DataFileSession::SaveDataFile()
{
    const BookWrite write = m_book.Write();
    // A write whose records went to a recovery file instead says so itself: trying again would not help.
    if (write.ok() || !write.recoveryPath.isEmpty()) {
        ReportWrite(write);
        ReportClose();
        return std::nullopt;
    }
    // Kept so that AnswerClose's recovery message names the file that failed to save.
    m_closePath = write.path;
    const QString recovery = m_book.RecoveryFileProposal();
    // With no recovery file to propose, the only choice offered is to retry the save.
    if (recovery.isEmpty()) {
        return FileQuestion{FileQuestion::Kind::RetrySave,
            Texts::WriteFailedMessage.toString().arg(Native(write.path), FailureText(write.failure))};
    }
    return FileQuestion{FileQuestion::Kind::SaveAtClose,
        Texts::WriteFailedAtCloseQuestion.toString().arg(
            Native(write.path), FailureText(write.failure), Native(recovery))};
}

std::optional<FileQuestion> DataFileSession::AnswerClose(CloseAnswer answer)
{
    if (answer == CloseAnswer::CloseWithoutSaving) {
        // Given up, the failure was the question's.
        ReportClose();
        return std::nullopt;
    }
    if (answer == CloseAnswer::SaveToRecoveryFile) {
        const BookWrite copy = m_book.WriteRecoveryCopy();
        if (copy.ok()) {
            m_tell(Texts::RecoverySavedMessage.toString().arg(Native(m_closePath), Native(copy.path)));
            ReportClose();
            return std::nullopt;
        }
        // After a failed recovery copy the message is shown, and control falls through to
        // SaveDataFile, which writes again and may ask again. A retry answer goes there directly.
        m_tell(Texts::RecoveryFailedMessage.toString().arg(FailureText(copy.failure)));
    }
    return SaveDataFile();
}

void DataFileSession::ReportWrite(const BookWrite& write)
{
    // A failed write gets a single message, and the early return keeps the success notes below
    // from being shown with it.
    if (!write.ok()) {
        const QString failure = FailureText(write.failure);
        m_tell(write.recoveryPath.isEmpty()
                ? Texts::WriteFailedDuringRunMessage.toString().arg(Native(write.path), failure)
                : Texts::WriteFailedRecoveredMessage.toString().arg(
                    Native(write.path), failure, Native(write.recoveryPath)));
        return;
    }
    // The write succeeded but a failure is still recorded; this reports it as the data file not
    // being synced.
    if (write.failure.failed())
        m_tell(Texts::NotSyncedMessage.toString().arg(Native(write.path), FailureText(write.failure)));
    if (write.changedInPlace) {
        m_tell(write.inPlaceBackup.isEmpty()
                ? Texts::EmptiedInPlaceMessage.toString().arg(Native(write.path))
                : Texts::ChangedInPlaceMessage.toString().arg(Native(write.path), Native(write.inPlaceBackup)));
    }
    if (write.readAsUtf8) {
        m_tell(write.utf8Backup.isEmpty()
                ? Texts::ReadAsUtf8WithoutBackupMessage.toString().arg(Native(write.path))
                : Texts::ReadAsUtf8Message.toString().arg(Native(write.path), Native(write.utf8Backup)));
    }
    if (!write.kept.empty()) {
        QStringList lines;
        for (const KeptVersion& kept : write.kept)
            lines.append(Texts::KeptVersionLine.toString().arg(FromAnsi(kept.name), FromAnsi(kept.keptAs)));
        m_tell(Texts::KeptVersionsMessage.toString().arg(lines.join(u'\n')));
    }
    if (!write.revived.empty()) {
        QStringList lines;
        for (const AnsiString& name : write.revived)
            lines.append(Texts::RevivedLine.toString().arg(FromAnsi(name)));
        m_tell(Texts::RevivedMessage.toString().arg(lines.join(u'\n')));
    }
}

void DataFileSession::ReportClose()
{
    const QString& dataFile = m_book.Location().path;
    if (const QStringList& backups = m_book.BackupPaths(); !backups.isEmpty()) {
        QStringList shown;
        for (const QString& backup : backups)
            shown.append(Native(backup));
        m_tell(Texts::BackupMadeMessage.toString().arg(Native(dataFile), shown.join(u'\n')));
    }
    // The recovery file is mentioned only when the load failed and the book has one to name.
    if (m_unreadable && !m_book.RecoveryPath().isEmpty())
        m_tell(Texts::RecoveryFileMessage.toString().arg(Native(dataFile), Native(m_book.RecoveryPath())));
}
