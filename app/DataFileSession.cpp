/*
 * Wraps a RecordBook's load and write calls with the messages and questions that go to the user
 * through UserDialogs, all parented to one window. LoadDataFile fills the saved-names model as the
 * book reads the file. WriteChanges writes during the run, asking again only while the file is
 * busy. SaveDataFile is the last write: it retries any failure while the user agrees, then reports
 * backups and a recovery file.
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

DataFileSession::DataFileSession(RecordBook& book, UserDialogs dialogs, QWidget* dialogParent)
    : m_book(book)
    , m_dialogs(std::move(dialogs))
    , m_dialogParent(dialogParent)
{
}

void DataFileSession::LoadDataFile(SavedListModel& lines)
{
    DataFileResult result;
    // The model appends each name as the book reads it; the load's result is taken out of the
    // callback for the check below.
    lines.AppendNames([&](const NameSink& append) { result = m_book.Load(append); });
    if (!result.ok())
        ShowMessage(Texts::ReadFailedMessage.toString().arg(Native(m_book.Location().readPath), FailureText(result.failure)));
}

void DataFileSession::WriteChanges()
{
    BookWrite write = m_book.Write();
    // Only a busy file is retried here. Any other failure goes straight to ReportWrite as a
    // message.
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
    // Any failure is retried while the user agrees. The loop ends on success or on the first
    // refusal.
    while (!write.ok() && AskRetrySave(write))
        write = m_book.Write();
    // Given up, the failure was the question's.
    if (write.ok())
        ReportWrite(write);
    // Backups and a recovery file are reported whether the last write succeeded or not.
    ReportClose();
}

void DataFileSession::ReportWrite(const BookWrite& write)
{
    if (!write.ok()) {
        ShowMessage(Texts::WriteFailedDuringRunMessage.toString().arg(Native(write.path), FailureText(write.failure)));
        return;
    }
    // A successful write that kept no versions needs no message.
    if (write.kept.empty())
        return;
    QStringList lines;
    for (const KeptVersion& kept : write.kept)
        lines.append(Texts::KeptVersionLine.toString().arg(FromAnsi(kept.name), FromAnsi(kept.keptAs)));
    ShowMessage(Texts::KeptVersionsMessage.toString().arg(lines.join(u'\n')));
}

bool DataFileSession::AskRetryLock(const BookWrite& write)
{
    return m_dialogs.askRetryLock(m_dialogParent, Texts::DataFileBusyQuestion.toString().arg(Native(write.path)));
}

bool DataFileSession::AskRetrySave(const BookWrite& write)
{
    return m_dialogs.askRetrySave(
        m_dialogParent, Texts::WriteFailedMessage.toString().arg(Native(write.path), FailureText(write.failure)));
}

void DataFileSession::ReportClose()
{
    const QString& dataFile = m_book.Location().path;
    // All backup paths go into one message, one per line, after the data file's path.
    if (const QStringList& backups = m_book.BackupPaths(); !backups.isEmpty()) {
        QStringList shown;
        for (const QString& backup : backups)
            shown.append(Native(backup));
        ShowMessage(Texts::BackupMadeMessage.toString().arg(Native(dataFile), shown.join(u'\n')));
    }
    if (!m_book.RecoveryPath().isEmpty())
        ShowMessage(Texts::RecoveryFileMessage.toString().arg(Native(dataFile), Native(m_book.RecoveryPath())));
}

void DataFileSession::ShowMessage(const QString& text)
{
    m_dialogs.showMessage(m_dialogParent, text);
}
