/*
 * Carries out the worksheet's commands on the working list and the saved records. Each list edit
 * goes through ChangeWorkingList, which splices m_periods with SplicePeriods, records the
 * PeriodsChange in m_history and emits periodsChanged. Each record command builds a RecordChange
 * or RecordsChange, stores it through StoreRecord into m_book and writes through m_session. Undo
 * and Redo replay a step through ApplyStep, which uses the same SplicePeriods and StoreRecord
 * paths, so a command and its replay change state the same way. FollowFile reads the data file on
 * a worker thread and hands the result to m_book back on this object's thread.
 */
#include "Worksheet.h"

#include "AnalysisText.h"
#include "Marks.h"
#include "NameCheck.h"
#include "RecordImportText.h"
#include "RecordLine.h"
#include "SavedListModel.h"
#include "TableDate.h"
#include "TextConversion.h"
#include "Texts.h"
#include "WorkingListFile.h"

#include <QThread>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The typed texts go through ToAnsi; the marks are whatever Interval's constructor leaves, which
// is why CorrectPeriod copies the old marks over them.
Interval PeriodOf(const TypedPeriod& typed)
{
    return Interval(ToAnsi(typed.name), MDate(ToAnsi(typed.from)), MDate(ToAnsi(typed.to)));
}

} // namespace

// m_session takes m_book by reference, so m_book must be declared, and therefore built, before
// m_session, as the header's member order has it.
Worksheet::Worksheet(const DataFileLocation& location, std::chrono::milliseconds lockWait, QObject* parent)
    : QObject(parent)
    , m_today([] { return QDate::currentDate(); })
    , m_book(location)
    , m_session(m_book, [this](const QString& text) { emit message(text); })
    , m_savedLines(new SavedListModel(this))
{
    // Only a positive wait is passed on; zero or less keeps the book's own wait.
    if (lockWait.count() > 0)
        m_book.SetLockWait(lockWait);
}

Worksheet::~Worksheet()
{
    // A QThread must not be destroyed while it runs, and the thread writes into the shared look
    // result, so the destructor blocks until it ends.
    if (m_look)
        m_look->wait();
}

void Worksheet::SetToday(std::function<QDate()> today)
{
    // An empty function falls back to the system date, so m_today is always callable, which Today
    // relies on.
    m_today = today ? std::move(today) : [] { return QDate::currentDate(); };
}

void Worksheet::LoadDataFile()
{
    m_session.LoadDataFile(*m_savedLines);
}

std::optional<FileQuestion> Worksheet::SaveDataFile()
{
    return m_session.SaveDataFile();
}

std::optional<FileQuestion> Worksheet::AnswerClose(CloseAnswer answer)
{
    return m_session.AnswerClose(answer);
}

void Worksheet::RetryWrite()
{
    // WriteRecords also emits recordsChanged, whether or not the file is still busy.
    WriteRecords();
}

void Worksheet::KeepWorkingList()
{
    // The close says nothing more: a list that cannot be kept is as it was before this program kept any.
    ::KeepWorkingList(m_book.Location(), m_periods);
}

void Worksheet::RestoreWorkingList()
{
    IntervalList kept = KeptWorkingList(m_book.Location());
    // No kept list: no step, no message, and the current list stays.
    if (kept.empty())
        return;
    // The count is taken before `kept` is moved away. No name is passed to ChangeWorkingList, so
    // the record name stays.
    const auto count = static_cast<qint64>(kept.size());
    ChangeWorkingList(0, m_periods.size(), std::move(kept));
    emit message(Texts::WorkingListRestoredMessage.toString().arg(count).arg(CountWord(count, Texts::PeriodWords)));
}

void Worksheet::AddPeriod(const TypedPeriod& typed)
{
    if (!CheckName(typed.name))
        return;
    ChangeWorkingList(m_periods.size(), 0, {PeriodOf(typed)});
}

void Worksheet::CorrectPeriod(int row, const TypedPeriod& typed)
{
    // A negative row, such as no selection, or one past the end, gives the message instead of a
    // change.
    if (row <= -1 || static_cast<size_t>(row) >= m_periods.size()) {
        emit message(Texts::SelectLineMessage.toString());
        return;
    }
    if (!CheckName(typed.name))
        return;
    Interval corrected = PeriodOf(typed);
    // The corrected period keeps its old marks, Open included, since only the name and dates were
    // typed.
    corrected.marks = m_periods[static_cast<size_t>(row)].marks;
    ChangeWorkingList(static_cast<size_t>(row), 1, {std::move(corrected)});
}

void Worksheet::ToggleOpen(int row, const QString& endText)
{
    if (row <= -1 || static_cast<size_t>(row) >= m_periods.size()) {
        emit message(Texts::SelectLineMessage.toString());
        return;
    }
    // A copy is edited, so m_periods changes only through ChangeWorkingList and the toggle is a
    // step for undo.
    Interval period = m_periods[static_cast<size_t>(row)];
    if (IsOpen(period)) {
        period.marks = WithoutMark(period.marks, Mark::Open);
        // The end is taken as typed, without a check that it is a real date.
        period.to = MDate(ToAnsi(endText));
    } else {
        period.marks = WithMark(period.marks, Mark::Open);
        period.to = Today();
    }
    ChangeWorkingList(static_cast<size_t>(row), 1, {std::move(period)});
}

void Worksheet::SetMarks(const std::vector<int>& rows, const MarkSet& on, const MarkSet& off)
{
    std::vector<size_t> marked;
    // Rows out of range are dropped silently; the message comes only when none is left.
    for (const int row : rows) {
        if (row >= 0 && static_cast<size_t>(row) < m_periods.size())
            marked.push_back(static_cast<size_t>(row));
    }
    if (marked.empty()) {
        emit message(Texts::SelectLineMessage.toString());
        return;
    }
    // After sorting, front and back bound the span. For rows {5, 2, 7}, periods 2 to 7 are copied,
    // and changed[0], [3] and [5] are edited. The lines between go back unchanged in the same
    // splice.
    std::sort(marked.begin(), marked.end());
    // The lines from the first marked to the last are one change, so that one undo takes it back.
    const size_t first = marked.front();
    IntervalList changed(m_periods.begin() + static_cast<std::ptrdiff_t>(first),
        m_periods.begin() + static_cast<std::ptrdiff_t>(marked.back() + 1));
    for (const size_t row : marked) {
        PeriodMarks& marks = changed[row - first].marks;
        for (unsigned i = 0; i < static_cast<unsigned>(Mark::Count); ++i) {
            const auto mark = static_cast<Mark>(i);
            // Open is left to ToggleOpen, so it is neither set nor cleared here.
            if (mark == Mark::Open)
                continue;
            // A mark in both `on` and `off` ends up on, since `on` is tested first.
            if (on.Has(mark))
                marks = WithMark(marks, mark);
            else if (off.Has(mark))
                marks = WithoutMark(marks, mark);
        }
    }
    const size_t count = changed.size();
    ChangeWorkingList(first, count, std::move(changed));
}

void Worksheet::MakeCurrentJob(const QString& hireText)
{
    const MDate hire(ToAnsi(hireText));
    const std::optional<CalendarDay> hireDay = RealDay(hire);
    // A hire text that is not a real calendar day stops here, quoted trimmed in the message.
    if (!hireDay) {
        emit message(Texts::CurrentJobHireMessage.toString().arg(hireText.trimmed()));
        return;
    }
    for (size_t i = 0; i < m_periods.size(); ++i) {
        // An open period already starting on the hire day is reported by its one-based line
        // number, and nothing changes.
        if (IsOpen(m_periods[i]) && m_periods[i].from == hire) {
            emit message(Texts::CurrentJobOpenMessage.toString().arg(i + 1));
            return;
        }
    }
    // A job entered with an end of its own, the day it was typed in most likely, runs on from now.
    for (size_t i = m_periods.size(); i-- > 0;) {
        if (m_periods[i].from == hire) {
            // The earlier loop returned on any open period with this start, so this one is closed.
            // ToggleOpen therefore marks it open with today as its end, and the empty end text is
            // never read.
            ToggleOpen(static_cast<int>(i), QString());
            return;
        }
    }
    // The start is the hire day rewritten by StoredDateText, not the typed text, so it is in the
    // stored form.
    Interval job(ToAnsi(Texts::CurrentJobPeriodName.toString()), MDate(StoredDateText(*hireDay)), Today());
    job.marks = WithMark(job.marks, Mark::Open);
    ChangeWorkingList(m_periods.size(), 0, {std::move(job)});
}

void Worksheet::DeletePeriod(int row)
{
    // Out of range is silent here, unlike CorrectPeriod and ToggleOpen.
    if (row < 0 || static_cast<size_t>(row) >= m_periods.size())
        return;
    ChangeWorkingList(static_cast<size_t>(row), 1, {});
}

// The empty name clears the record name. Because that is a name change, even clearing an empty
// list of a named record is a step for undo.
void Worksheet::ClearPeriods()
{
    // A cleared list is the start of another person's: it is of no record.
    ChangeWorkingList(0, m_periods.size(), {}, QString());
}

bool Worksheet::SaveRecord(const QString& name)
{
    // A blank name is refused before the character check, so it gets its own message.
    if (IsBlankName(name)) {
        emit message(Texts::EnterNameMessage.toString());
        return false;
    }
    // The untrimmed text is the key, so a line end at either end counts as well.
    if (!CheckName(name))
        return false;
    // Stamping comes before m_periods is copied into change.after, so the stored record carries
    // today's ends. The stamping itself is in no step.
    StampOpenPeriods();
    RecordChange change;
    change.line = name;
    change.key = ToAnsi(name);
    // A new record's line goes at the end, and lineAfter lets the step's replay put it in or take
    // it out. An existing record keeps its line and only records its old periods in `before`.
    if (const std::optional<RecordView> found = Records().Find(change.key); !found) {
        change.row = m_savedLines->rowCount();
        change.lineAfter = true;
        m_savedLines->InsertLine(change.row, change.line);
        emit message(Texts::RecordAddedMessage.toString());
    } else {
        change.before = PeriodsOf(*found);
        emit message(Texts::RecordChangedMessage.toString());
    }
    change.after = m_periods;
    // The store and the file write come before the step is recorded. The record name is set after,
    // outside the step.
    PutRecord(change.key, change.after);
    Record(std::move(change));
    SetRecordName(name);
    return true;
}

void Worksheet::OpenRecord(int line)
{
    if (line < 0 || line >= m_savedLines->rowCount())
        return;
    // The line's text is the record key.
    const AnsiString name = ToAnsi(m_savedLines->Line(line));
    std::optional<IntervalList> periods;
    if (const std::optional<RecordView> found = Records().Find(name))
        periods = PeriodsOf(*found);
    // A missing record gives nullopt, and OpenPeriods then empties both the list and the record
    // name.
    OpenPeriods(name, std::move(periods));
}

void Worksheet::OpenRecordNamed(const QString& name)
{
    const AnsiString key = ToAnsi(name);
    // Another window's record becomes this window's as that window left it, so that a save of it
    // after an edit is a change of that version, not a conflict with it.
    m_book.Adopt(key);
    OpenPeriods(key, m_book.PeriodsInFile(key));
}

void Worksheet::RefreshFromFile()
{
    if (m_book.Refresh())
        emit recordsChanged();
}

void Worksheet::FollowFile()
{
    if (m_look) {
        m_lookAgain = true;
        return;
    }
    const FileLookStart start = m_book.LookStart();
    // An empty path means there is no file to look at, so no thread starts.
    if (start.path.isEmpty())
        return;
    // The result is shared so that both the thread's lambda and the finished handler own it,
    // whichever ends last.
    auto look = std::make_shared<FileLook>();
    m_look.reset(QThread::create([start, look] { *look = LookAtDataFile(start); }));
    // Queued to this object's thread: the records are touched there only.
    connect(m_look.get(), &QThread::finished, this, [this, look] {
        // finished may arrive just before the thread has fully returned, so wait before reset
        // deletes the QThread.
        m_look->wait();
        m_look.reset();
        if (m_book.TakeLook(std::move(*look)))
            emit recordsChanged();
        // The flag is cleared before the follow-up look, so any number of requests during a look
        // give exactly one more.
        if (std::exchange(m_lookAgain, false))
            FollowFile();
    });
    m_look->start();
}

void Worksheet::OpenPeriods(const AnsiString& name, std::optional<IntervalList> periods)
{
    QString opened; // an open that finds no record leaves a list of none
    if (periods) {
        opened = FromAnsi(name);
        emit recordOpened(opened);
    } else {
        emit message(Texts::RecordNotFoundMessage.toString());
    }
    // The name is always passed, so the record name becomes the opened name, or empty when nothing
    // was found.
    ChangeWorkingList(0, m_periods.size(), periods ? std::move(*periods) : IntervalList(), opened);
}

void Worksheet::DeleteRecord(int line)
{
    if (line < 0 || line >= m_savedLines->rowCount())
        return;
    RecordChange change;
    change.line = m_savedLines->Line(line);
    change.key = ToAnsi(change.line);
    // The step knows the line was there and is gone (lineBefore without lineAfter), with `before`
    // holding the periods. A replay with lineAfter set puts the line back at `row`.
    change.row = line;
    change.lineBefore = true;
    if (const std::optional<RecordView> found = Records().Find(change.key))
        change.before = PeriodsOf(*found);
    // With nullopt the record is erased only if it exists, and the file is written only then. The
    // line is removed either way.
    PutRecord(change.key, std::nullopt);
    m_savedLines->RemoveLine(line);
    Record(std::move(change));
}

void Worksheet::AppendPeriods(IntervalList periods)
{
    // Every text of every period is checked before anything is appended. The first separator found
    // stops the whole append and is reported as one character.
    for (const Interval& period : periods) {
        for (const AnsiString* text : {&period.name, &period.from.text, &period.to.text, &period.marks.text}) {
            if (const size_t at = text->find_first_of(RecordLineSeparators); at != AnsiString::npos) {
                emit message(RefusedCharacterMessage(FromAnsi(std::string_view(*text).substr(at, 1)).at(0).unicode()));
                return;
            }
        }
    }
    // The empty check comes after the scan, so an empty list returns without a message.
    if (periods.empty())
        return;
    ChangeWorkingList(m_periods.size(), 0, std::move(periods));
}

std::vector<ImportedRecord> Worksheet::PlanRecordImport(const RecordTable& other)
{
    // The book is refreshed first, so the plan compares against other windows' latest writes.
    m_book.Refresh();
    return ::PlanRecordImport(other, m_book);
}

std::vector<ImportedRecord> Worksheet::ImportRecords(const RecordTable& other, const QString& path)
{
    std::vector<ImportedRecord> plan = PlanRecordImport(other);
    RecordsChange step;
    // The whole plan is staged at once, and ApplyRecordImport stores all of it from index 0.
    StageRecordImport(plan, 0, plan.size(), other, step);
    ApplyRecordImport(std::move(step), plan, path);
    return plan;
}

void Worksheet::StageRecordImport(const std::vector<ImportedRecord>& plan, size_t from, size_t count,
    const RecordTable& other, RecordsChange& step) const
{
    const size_t end = std::min(plan.size(), from + count);
    for (size_t at = from; at < end; ++at) {
        const ImportedRecord& imported = plan[at];
        // Records planned as Same add no change and no line.
        if (imported.outcome == ImportedRecord::Outcome::Same)
            continue;
        RecordChange change;
        change.key = imported.savedAs;
        change.line = FromAnsi(change.key);
        // With no record under the saved name, the change is a new line. Its `before` stays empty,
        // and its row is set in ApplyRecordImport.
        if (const std::optional<RecordView> found = Records().Find(change.key))
            change.before = PeriodsOf(*found);
        else
            change.lineAfter = true;
        // Precondition: every planned name is present in `other`, since the found record is
        // dereferenced unchecked.
        change.after = PeriodsOf(*other.Find(imported.name));
        step.changes.push_back(std::move(change));
    }
}

void Worksheet::StoreRecordImport(const RecordsChange& step, size_t from, size_t count)
{
    // `count` is clamped, so a final part may ask for more than remains.
    const size_t end = std::min(step.changes.size(), from + count);
    for (size_t at = from; at < end; ++at)
        StoreRecord(step.changes[at].key, step.changes[at].after);
}

void Worksheet::ApplyRecordImport(
    RecordsChange step, const std::vector<ImportedRecord>& plan, const QString& path, size_t stored)
{
    if (!step.changes.empty()) {
        // The new lines go at the end of the saved list as it is now, in one insertion.
        const int first = m_savedLines->rowCount();
        QStringList lines;
        for (RecordChange& change : step.changes) {
            if (change.lineAfter) {
                change.row = first + static_cast<int>(lines.size());
                lines.append(change.line);
            }
        }
        m_savedLines->InsertLines(first, lines);
        // Parts before `stored` were stored by StoreRecordImport; the rest are stored here, and
        // then the file is written once.
        StoreRecordImport(step, stored, step.changes.size());
        WriteRecords();
        Record(std::move(step));
    }
    // The message is sent even when the plan changed nothing.
    emit message(RecordImportMessage(plan, path));
}

void Worksheet::VisitRecordsInFile(const std::function<void(const RecordView& record)>& visit)
{
    RefreshFromFile();
    m_book.ForEachRecordInFile(visit);
}

void Worksheet::Undo()
{
    // Null when there is nothing to take back; historyChanged is emitted either way.
    if (const EditStep* step = m_history.Undo())
        ApplyStep(*step);
    emit historyChanged();
}

void Worksheet::Redo()
{
    if (const EditStep* step = m_history.Redo())
        ApplyStep(*step);
    emit historyChanged();
}

bool Worksheet::IsRecord(const QString& name) const
{
    const std::optional<RecordView> found = Records().Find(ToAnsi(name));
    // False when no such record exists, as well as when it differs from the list.
    return found && SameRecord(*found, m_periods);
}

bool Worksheet::CheckName(const QString& name)
{
    if (const auto refused = FirstRefusedCharacter(name)) {
        emit message(RefusedCharacterMessage(*refused));
        return false;
    }
    return true;
}

void Worksheet::PutRecord(const AnsiString& key, const std::optional<IntervalList>& periods)
{
    // A record command ends with the write of the data file, as the close would write it.
    if (StoreRecord(key, periods))
        WriteRecords();
}

bool Worksheet::StoreRecord(const AnsiString& key, const std::optional<IntervalList>& periods)
{
    // Removing a record that does not exist returns false, so PutRecord writes nothing.
    if (periods)
        m_book.Save(key, *periods);
    else if (Records().Contains(key))
        m_book.Erase(key);
    else
        return false;
    return true;
}

PeriodsChange Worksheet::SplicePeriods(size_t index, size_t count, IntervalList inserted)
{
    PeriodsChange change;
    change.index = index;
    // index + count must lie within the list. For five periods, index 1 and count 2 with one
    // inserted, periods 1 and 2 are moved into `removed` and the list ends with four.
    const auto first = m_periods.begin() + static_cast<std::ptrdiff_t>(index);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    change.removed.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    const auto at = m_periods.erase(first, last);
    m_periods.insert(at, inserted.begin(), inserted.end());
    change.inserted = std::move(inserted);
    return change;
}

void Worksheet::ChangeWorkingList(size_t index, size_t count, IntervalList inserted, const std::optional<QString>& name)
{
    PeriodsChange change = SplicePeriods(index, count, std::move(inserted));
    // The name goes into the step only when it differs, so reopening the same record adds no name
    // change.
    if (name && *name != m_recordName) {
        change.nameBefore = m_recordName;
        change.nameAfter = name;
        SetRecordName(*name);
    }
    // An empty change is not recorded, but periodsChanged is still emitted.
    if (!change.removed.empty() || !change.inserted.empty() || change.nameAfter)
        Record(std::move(change));
    emit periodsChanged();
}

void Worksheet::SetRecordName(const QString& name)
{
    // Setting the same name emits nothing.
    if (name == m_recordName)
        return;
    m_recordName = name;
    emit recordNameChanged(m_recordName);
}

void Worksheet::Record(EditStep step)
{
    m_history.Record(std::move(step));
    emit historyChanged();
}

void Worksheet::ApplyStep(const EditStep& step)
{
    if (const auto* periods = std::get_if<PeriodsChange>(&step)) {
        // The step is applied as it stands: removed.size() periods at `index` give way to
        // `inserted`.
        SplicePeriods(periods->index, periods->removed.size(), periods->inserted);
        if (periods->nameAfter)
            SetRecordName(*periods->nameAfter);
        emit periodsChanged();
        return;
    }
    if (const auto* records = std::get_if<RecordsChange>(&step)) {
        if (ApplyRecordChanges(records->changes))
            WriteRecords();
        return;
    }
    // Every other alternative of the variant is handled above, so std::get takes a single
    // RecordChange.
    if (ApplyRecordChange(std::get<RecordChange>(step)))
        WriteRecords();
}

bool Worksheet::ApplyRecordChange(const RecordChange& record)
{
    // The saved list changes only when the line's presence differs before and after; a replaced
    // record keeps its line.
    if (record.lineBefore && !record.lineAfter)
        m_savedLines->RemoveLine(record.row);
    else if (!record.lineBefore && record.lineAfter)
        m_savedLines->InsertLine(record.row, record.line);
    return StoreRecord(record.key, record.after);
}

bool Worksheet::ApplyRecordChanges(const std::vector<RecordChange>& records)
{
    bool changed = false;
    for (size_t at = 0; at < records.size();) {
        const RecordChange& first = records[at];
        const bool inserts = !first.lineBefore && first.lineAfter;
        const bool removes = first.lineBefore && !first.lineAfter;
        // A run of lines put in one below another, or taken out one above another (an undo).
        size_t end = at + 1;
        const auto continues = [&](const RecordChange& next) {
            const int step = static_cast<int>(end - at);
            return next.lineBefore == first.lineBefore && next.lineAfter == first.lineAfter
                && next.row == (inserts ? first.row + step : first.row - step);
        };
        // A change that neither inserts nor removes forms a run of one and is only stored.
        if (inserts || removes) {
            while (end < records.size() && continues(records[end]))
                ++end;
        }
        if (inserts) {
            QStringList lines;
            for (size_t line = at; line < end; ++line)
                lines.append(records[line].line);
            m_savedLines->InsertLines(first.row, lines);
        } else if (removes) {
            m_savedLines->RemoveLines(records[end - 1].row, static_cast<int>(end - at));
        }
        for (; at < end; ++at)
            changed = StoreRecord(records[at].key, records[at].after) || changed;
    }
    return changed;
}

void Worksheet::WriteRecords()
{
    // A busy file keeps the changes in memory and asks through dataFileBusy. recordsChanged
    // follows in both cases.
    if (std::optional<FileQuestion> busy = m_session.WriteChanges())
        emit dataFileBusy(busy->text);
    emit recordsChanged();
}

MDate Worksheet::Today() const
{
    // The day comes from m_today, so SetToday controls every stamped and opened end.
    return MDate(StoredDateText(ToCalendarDay(m_today())));
}

void Worksheet::StampOpenPeriods()
{
    const MDate today = Today();
    bool stamped = false;
    for (Interval& period : m_periods) {
        // The stored text is compared, so periods already ending today are not counted. The signal
        // fires only when one changed, and no step is recorded.
        if (IsOpen(period) && period.to.text != today.text) {
            period.to = today;
            stamped = true;
        }
    }
    if (stamped)
        emit periodsChanged();
}
