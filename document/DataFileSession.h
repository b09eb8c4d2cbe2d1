#pragma once

#include "FileQuestion.h"

#include <QString>

#include <functional>
#include <optional>

class RecordBook;
class SavedListModel;
struct BookWrite;

// The data file as one window lives with it: read once at start, written after every change of
// the records and at close, and every failure told. The book does the reading, writing and
// merging; this decides what to tell, what to ask and when to try again. It asks nothing itself:
// a question is given back, and the window asks the user and gives the answer back.
class DataFileSession {
public:
    // Works on `book`, which must outlive it; what there is to tell goes to `tell`, one message at
    // a time, in order.
    DataFileSession(RecordBook& book, std::function<void(const QString& text)> tell);

    // Reads the data file once, each record line's name appended to `lines`. A file that exists
    // but cannot be read is reported; it is then never written (see RecordBook::Load).
    void LoadDataFile(SavedListModel& lines);

    // A change of the records goes to the file at once. While another window holds the file the
    // RetryLock question is given back: asked again, WriteChanges tries again; put off, the change
    // waits in memory for the next write. A failure is told, and the change waits as well.
    std::optional<FileQuestion> WriteChanges();

    // The close's write. When it did not succeed the question is given back, RetrySave, or
    // SaveAtClose where there is a per-user folder for a recovery file, and AnswerClose goes on
    // with the answer, for as long as the user asks to try again. A write whose records went to a
    // recovery file by itself (a folder that lets only the file's owner replace it) is told, not
    // asked about. Once the close's write has ended, the backups made during the run and the
    // recovery file of an unreadable start are named, and no question is given back.
    std::optional<FileQuestion> SaveDataFile();
    // The answer to the close's question: tried again, given up (the file stays as it was), or
    // the records kept in the recovery file, which the message names; a recovery file that could
    // not be written is told and the write is tried again. Gives the next question, if any.
    std::optional<FileQuestion> AnswerClose(CloseAnswer answer);

private:
    // The one place that turns a write that ended, done or failed, into messages: the failure, or
    // what the write found and did beside its work (a file not confirmed on disk, one another
    // program changed in place or saved as UTF-8, versions kept under names of their own, records
    // another window had deleted brought back).
    void ReportWrite(const BookWrite& write);
    // What the close has to say of the file beyond its write.
    void ReportClose();

    RecordBook& m_book;
    std::function<void(const QString& text)> m_tell;
    QString m_closePath; // the file the close's latest write did not reach
    bool m_unreadable = false; // the data file could not be read at start
};
