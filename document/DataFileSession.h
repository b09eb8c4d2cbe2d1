#pragma once

#include "UserDialogs.h"

class QWidget;
class RecordBook;
class SavedListModel;
struct BookWrite;

// The data file as one window lives with it: read once at start, written after every change of
// the records and at close, and every failure told to the user through the dialogs. The book
// does the reading, writing and merging; this decides when to ask, when to try again and what to
// say. Knows no widget: the dialogs stand over the window they are given.
class DataFileSession {
public:
    // Works on `book`, which must outlive it; the dialogs stand over `dialogParent`.
    DataFileSession(RecordBook& book, UserDialogs dialogs, QWidget* dialogParent);

    // Reads the data file once, each record line's name appended to `lines`. A file that exists
    // but cannot be read is reported; it is then never written (see RecordBook::Load).
    void LoadDataFile(SavedListModel& lines);

    // A change of the records goes to the file at once. While another window holds the file the
    // user is asked whether to try again; put off, the change waits in memory for the next write.
    // A failure is reported, and the change waits as well.
    void WriteChanges();

    // The close's write: tried again for as long as the user asks to, or given up (the file stays
    // as it was), or, where there is a per-user folder, the records kept in a recovery file there,
    // which the message names. A write whose records went to a recovery file by itself (a folder
    // that lets only the file's owner replace it) is reported, not asked about. Then the backups
    // made during the run and the recovery file of an unreadable start are named.
    void SaveDataFile();

private:
    // The one place that turns a write that ended, done or failed, into messages: the failure, or
    // what the write found and did beside its work (a file not confirmed on disk, one another
    // program changed in place or saved as UTF-8, versions kept under names of their own, records
    // another window had deleted brought back).
    void ReportWrite(const BookWrite& write);
    // The busy question: true to try again.
    bool AskRetryLock(const BookWrite& write);
    // The close's question after a write that did not succeed: true to try again.
    bool AskRetrySave(const BookWrite& write);
    // What the close has to say of the file beyond its write.
    void ReportClose();
    void ShowMessage(const QString& text);

    RecordBook& m_book;
    UserDialogs m_dialogs;
    QWidget* m_dialogParent;
    bool m_unreadable = false; // the data file could not be read at start
};
