#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "DataFileSession.h"
#include "EditHistory.h"
#include "MDate.h"
#include "RecordBook.h"
#include "RecordImport.h"
#endif

#include "FileQuestion.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;
class SavedListModel;

// A period as the user typed it: the name and the two date texts, as the fields hold them.
struct TypedPeriod {
    QString name;
    QString from;
    QString to;
};

// What the main window works on, without the window: the working list of periods, the saved
// records with the data file they live in, the lines of the saved list, and the history of
// changes to both. Every command on the list and on the records runs here, with its messages,
// its write of the data file and its step for undo; the window only reads the controls, calls the
// command and shows what the signals say changed. Asks the user nothing itself: its messages and
// questions are signals and results, which the window shows and asks, giving the answers back.
class Worksheet : public QObject {
    Q_OBJECT

public:
    // The records live in the data file at `location`; another window may hold it for `lockWait`
    // (zero: the standard few seconds) before the user is asked.
    Worksheet(const DataFileLocation& location, std::chrono::milliseconds lockWait, QObject* parent = nullptr);
    // Waits for a look at the data file that still runs (FollowFile).
    ~Worksheet() override;

    // Where today's date comes from: the day a saved record's open periods are stamped with as
    // their stored end, and the day a period marked open takes. Empty: the system's date.
    void SetToday(std::function<QDate()> today);

    const IntervalList& Periods() const { return m_periods; }
    // The name of the record the working list was last opened from or saved as: kept through the
    // edits of the list, emptied by a clear and by an open that finds no record, given back by
    // the undo of those. Empty for a list that was never a record.
    const QString& RecordName() const { return m_recordName; }
    // The records as loaded and as this window changed them.
    const RecordTable& Records() const { return m_book.Records(); }
    // The saved list's lines, in the order they were put in: the file's order, then new names last.
    SavedListModel* SavedLines() const { return m_savedLines; }
    const DataFileLocation& Location() const { return m_book.Location(); }
    // The records and the data file they live in, other windows' work as last read included.
    const RecordBook& Book() const { return m_book; }

    // Reads the data file once, at start; see DataFileSession.
    void LoadDataFile();
    // Writes the records at close, giving back the question the close waits on, if any, which
    // AnswerClose answers; see DataFileSession.
    std::optional<FileQuestion> SaveDataFile();
    std::optional<FileQuestion> AnswerClose(CloseAnswer answer);
    // Writes the records' changes again, after the user chose to try again at dataFileBusy.
    void RetryWrite();
    // At close, after the records: the working list kept for the next start in the per-user
    // folder, never in the data file (KeepWorkingList); an empty one leaves nothing to bring
    // back. Says nothing, as the designed close does.
    void KeepWorkingList();
    // At start: the working list kept at the last close of any window becomes the working list,
    // as one step of undo, and a message says so. Nothing without one.
    void RestoreWorkingList();

    // The commands on the working list. Nothing is validated but the name, which the data file
    // must be able to give back. A command that goes ahead ends with periodsChanged, also when it
    // changed nothing (a clear of an empty list), and each change is a step for undo; a refused
    // name, or no line to act on, changes nothing and emits nothing.
    // Appends the period at the end.
    void AddPeriod(const TypedPeriod& typed);
    // Replaces the name and dates of the period of line `row`, its marks kept; with no such line,
    // "Выберите строку для коррекции".
    void CorrectPeriod(int row, const TypedPeriod& typed);
    // Marks the period of line `row` open ("по н.в.": it runs on; its stored end becomes today) or,
    // when it is open, closes it at `endText`, the end as typed. Its other marks stay. With no such
    // line, "Выберите строку для коррекции".
    void ToggleOpen(int row, const QString& endText);
    // Puts the marks `on` on the periods of the lines `rows` and takes the marks `off` off them,
    // in one step; their other marks, unknown words included, stay as they stand. "по н.в." is
    // ToggleOpen's and is neither put on nor taken off here. Rows out of range are passed by; with
    // none in range, "Выберите строку для коррекции".
    void SetMarks(const std::vector<int>& rows, const MarkSet& on, const MarkSet& off);
    // Makes the current job from the hire date (as typed) a period of the list that runs on: the
    // last period that starts on that day is marked open, and without one an open period named
    // "Текущая работа" is appended from it. A hire date that is not a real date, or an open period
    // that starts on it already, is said in a message and changes nothing.
    void MakeCurrentJob(const QString& hireText);
    // Removes the period of line `row`; with no such line, nothing happens.
    void DeletePeriod(int row);
    // Removes every period.
    void ClearPeriods();

    // Saves a copy of the working list as the record `name`, as typed (blanks included): a new
    // one gets the saved list's last line and "Информация добавлена", an existing one is replaced
    // after "Информация изменена"; the message comes before the record changes. A blank name is
    // refused with "Введите название записи", one the file cannot carry with its character.
    // The open periods of the list take today as their stored end first (periodsChanged when one
    // changed; no step of its own), so that a program that knows no marks reads them as periods
    // to the day they were saved. Then the data file is written. True when the record was saved.
    bool SaveRecord(const QString& name);
    // Replaces the working list by a copy of the record of the saved list's line `line`: first
    // recordOpened with its name, or "Запись не найдена" and an empty list, then periodsChanged.
    void OpenRecord(int line);
    // Removes the saved list's line `line` and its record, if there is one, without a question;
    // then the data file is written. A line out of range changes nothing.
    void DeleteRecord(int line);
    // Opens the record `name` as OpenRecord opens a line's: the record as the data file will hold
    // it (ForEachRecordInFile), so that another window's record opens too.
    void OpenRecordNamed(const QString& name);
    // Looks at the data file again (RecordBook::Refresh); recordsChanged when another window's
    // work was learnt. Writes nothing.
    void RefreshFromFile();
    // The same look, with the file opened and read on a thread of its own (LookAtDataFile): the
    // window goes on meanwhile and learns the outcome from its event loop, recordsChanged as
    // above. Asked while a look runs, it looks once more after that one, however often it was
    // asked; a look at a file nobody replaced reads nothing.
    void FollowFile();
    // A look started by FollowFile has not yet been learnt.
    bool Following() const { return m_look != nullptr; }

    // Appends the periods at the end of the working list as one step; periods from a table, whose
    // names, dates and marks the data file can carry. One it could not is refused with its
    // character, and nothing is appended. An empty list changes nothing.
    void AppendPeriods(IntervalList periods);

    // What bringing in the records of another data file would do, compared with the records as
    // the data file will hold them, other windows' latest work included (PlanRecordImport).
    std::vector<ImportedRecord> PlanRecordImport(const RecordTable& other);
    // Brings them in as planned at this moment: each new or different record is saved under its
    // name or its copy name, with a line at the end of the saved list; the data file is written
    // once, and the records come back out as one step of undo. Then the user is told what was
    // added and kept (the file's path names it). Gives the plan it carried out.
    std::vector<ImportedRecord> ImportRecords(const RecordTable& other, const QString& path);
    // The same in parts, so that a long plan is carried out between events. StageRecordImport
    // appends to `step` the changes of the plan's records [from, from + count), their periods
    // taken from `other`; it changes nothing, and the import can still be given up.
    // StoreRecordImport stores the records of the staged changes [from, from + count), without
    // their lines or a write: once it has begun, the import must end with ApplyRecordImport, which
    // stores the rest from `stored` on and carries out the staged changes of the whole plan as
    // ImportRecords does.
    void StageRecordImport(const std::vector<ImportedRecord>& plan, size_t from, size_t count, const RecordTable& other,
        RecordsChange& step) const;
    void StoreRecordImport(const RecordsChange& step, size_t from, size_t count);
    void ApplyRecordImport(
        RecordsChange step, const std::vector<ImportedRecord>& plan, const QString& path, size_t stored = 0);

    // Visits every record as the data file will hold it, other windows' latest work included, in
    // key order. The views are valid during the visit only.
    void VisitRecordsInFile(const std::function<void(const RecordView& record)>& visit);

    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // Take back the latest change of the list or the records, or make the latest one taken back
    // again; a change of the records is written to the data file. Nothing to do: nothing happens.
    void Undo();
    void Redo();

    // True when the working list is, unchanged, the saved record of that name: it would stand in
    // the data file as the same bytes.
    bool IsRecord(const QString& name) const;

signals:
    // A message for the user, with one OK button; what a command has to say, in the order it says
    // it: the command goes on once the signal has returned.
    void message(const QString& text);
    // Another window held the data file while this one wrote the records: the changes wait in
    // memory for the next write, unless the user chooses to try again now (RetryWrite).
    void dataFileBusy(const QString& question);
    // The working list changed, or a command on it ran: its read-outs are due.
    void periodsChanged();
    // A record was found to be opened; the working list becomes its periods next.
    void recordOpened(const QString& name);
    // RecordName changed; at an open or a clear, before periodsChanged.
    void recordNameChanged(const QString& name);
    // What Undo and Redo can do may have changed.
    void historyChanged();
    // The records as the data file will hold them may have changed: after every record command,
    // its undo and redo, with their write, and when the file showed another window's work.
    void recordsChanged();

private:
    // False, after the message, when the data file could not give the name back.
    bool CheckName(const QString& name);
    // StoreRecord, then the write of the data file when the records changed.
    void PutRecord(const AnsiString& key, const std::optional<IntervalList>& periods);
    // Stores the periods as the record `key`, or removes it (nothing), without writing: the one
    // way every command and its undo changes the records. True when they changed.
    bool StoreRecord(const AnsiString& key, const std::optional<IntervalList>& periods);
    // The saved list's line and the record of one change, as the change leaves them, without
    // writing. True when the records changed.
    bool ApplyRecordChange(const RecordChange& record);
    // The same for changes made as one step; lines put in or taken out one after another change
    // the saved list at once.
    bool ApplyRecordChanges(const std::vector<RecordChange>& records);
    // The end of an open: recordOpened, or the message when there is no record, then the list.
    void OpenPeriods(const AnsiString& name, std::optional<IntervalList> periods);
    // A record command ends with the write of the data file, as the close would write it; then
    // recordsChanged.
    void WriteRecords();
    // At `index`, replaces `count` periods by `inserted` and gives the change back: the one way
    // the working list changes, for the commands and for their undo.
    PeriodsChange SplicePeriods(size_t index, size_t count, IntervalList inserted);
    // The same for a command: the change is recorded for undo when it changed anything or set
    // the record name, and the read-outs are due. With `name`, the list becomes of that record.
    void ChangeWorkingList(
        size_t index, size_t count, IntervalList inserted, const std::optional<QString>& name = std::nullopt);
    void SetRecordName(const QString& name);
    void Record(EditStep step);
    void ApplyStep(const EditStep& step);
    // Today as the data file stores a date: "DD.MM.YYYY".
    MDate Today() const;
    // The open periods of the working list take today as their stored end.
    void StampOpenPeriods();

    std::function<QDate()> m_today;
    RecordBook m_book;
    DataFileSession m_session;
    EditHistory m_history;
    IntervalList m_periods;
    QString m_recordName;
    SavedListModel* m_savedLines;
    std::unique_ptr<QThread> m_look; // the look FollowFile started, until it is learnt
    bool m_lookAgain = false; // asked to look while it ran
};
