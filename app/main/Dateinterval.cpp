/*
 * The main window's logic: it connects the controls that CreateControls makes to a Worksheet,
 * which holds the working list of periods, the saved records and the data file. Buttons, menu
 * actions and keys reach slots that each call a Worksheet method. The worksheet answers with
 * signals (periodsChanged, historyChanged, recordOpened, message, dataFileBusy) that drive
 * Recalculate, the undo items and the dialogs. Construction runs in a fixed order: controls, then
 * bindings, then the data file, the income date and the working list. Import, marks and kinds
 * dialogs are window-modal and delete themselves on close; the analysis and register windows are
 * made on first use and kept.
 */
#include "Dateinterval.h"

#include "About.h"
#include "AnalysisForm.h"
#include "KindSettings.h"
#include "KindsDialog.h"
#include "NameCheck.h"
#include "PeriodImport.h"
#include "PeriodImportForm.h"
#include "PeriodListModel.h"
#include "PeriodMarksDialog.h"
#include "RecordExport.h"
#include "RecordFileReading.h"
#include "RecordImportForm.h"
#include "RegisterForm.h"
#include "RegisterSettings.h"
#include "SavedListModel.h"
#include "StatementImport.h"
#include "TextConversion.h"
#include "Texts.h"
#include "WorkProgress.h"
#include "Worksheet.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <initializer_list>

TMainForm* MainForm = nullptr;

namespace {

// How often a long read of another data file shows its progress.
constexpr int ProgressPollMilliseconds = 50;

// The list's selected line, or -1 when none is selected; of several, the current one when it is
// among them, so that the commands of one line act on the line the fields show.
int SelectedRow(const QAbstractItemView* list)
{
    const QItemSelectionModel* selection = list->selectionModel();
    if (selection->isSelected(list->currentIndex()))
        return list->currentIndex().row();
    // No selected current line: the first of the selected indexes as the selection model lists
    // them, which need not be the lowest row. With rows 2 and 5 selected and row 3 current, this
    // gives 2 or 5, never 3.
    const QModelIndexList selected = selection->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Key_Return is the main keyboard's key, Key_Enter the keypad's; both count as Enter everywhere in
// this window.
bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// A packaged program always keeps its data file per user in the writable application data folder.
// Otherwise LocateDataFile makes the choice between the program's folder and that user folder.
DataFileLocation ProgramDataFileLocation(bool packaged)
{
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return packaged ? PerUserDataFile(userFolder) : LocateDataFile(QCoreApplication::applicationDirPath(), userFolder);
}

// The unpackaged location, the standard dialogs and default settings, so the system date is used.
TMainForm::TMainForm(QWidget* parent)
    : TMainForm(ProgramDataFileLocation(false), StandardDialogs(), {}, parent)
{
}

// The given path fills both of the location's path fields; the third is left empty.
TMainForm::TMainForm(const QString& dataFilePath, UserDialogs dialogs, MainFormSettings settings, QWidget* parent)
    : TMainForm(DataFileLocation{dataFilePath, dataFilePath, {}}, std::move(dialogs), std::move(settings), parent)
{
}

TMainForm::TMainForm(const DataFileLocation& location, UserDialogs dialogs, MainFormSettings settings, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(WithStandardDialogs(std::move(dialogs)))
    , m_settings(std::move(settings))
    , m_worksheet(new Worksheet(location, m_settings.lockWait, this))
    , m_readOuts(static_cast<const MainFormControls&>(*this))
{
    // Every date shown, checked or counted below goes through this clock, including the income
    // date and the end of an open period.
    if (!m_settings.today)
        m_settings.today = [] { return QDate::currentDate(); };
    m_worksheet->SetToday(m_settings.today);
    // The saved records' list is built on the worksheet's SavedLines model, so the worksheet's
    // changes to it show without further calls.
    CreateControls(this, m_worksheet->SavedLines());
    // Bound only once the controls exist, since every connection dereferences their pointers.
    BindEvents();
    m_worksheet->LoadDataFile();
    // The bindings are already in place, so filling the income date fires IncomeDateChange and one
    // Recalculate over the periods loaded so far.
    FormCreate();
    // Comes after FormCreate, so that Recalculate, which reads the income date, never counts
    // against an empty field.
    m_worksheet->RestoreWorkingList();
}

TMainForm::~TMainForm()
{
    // Deleted here, before the QObject children (among them the worksheet it was given) are
    // deleted after this body. Deleting a null pointer does nothing.
    delete m_registerForm;
}

const QString& TMainForm::DataFileInUse() const
{
    return m_worksheet->Location().path;
}

void TMainForm::BindEvents()
{
    connect(AddInterval, &QPushButton::clicked, this, &TMainForm::AddIntervalClick);
    // A change of the selection by mouse or arrow keys, and a click on the line already selected.
    connect(IntervalsListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TMainForm::IntervalsListBoxClick);
    connect(IntervalsListBox, &QListView::clicked, this, &TMainForm::IntervalsListBoxClick);
    connect(UpdateInterval, &QPushButton::clicked, this, &TMainForm::UpdateIntervalClick);
    connect(ClearButton, &QPushButton::clicked, this, &TMainForm::ClearButtonClick);
    connect(IncomeDate, &QLineEdit::textChanged, this, &TMainForm::IncomeDateChange);
    connect(UnbrokenDateUpdateButton, &QPushButton::clicked, this, &TMainForm::UnbrokenDateUpdateButtonClick);
    connect(SaveUserButton, &QPushButton::clicked, this, &TMainForm::SaveUserButtonClick);
    connect(SavedListBox, &QListView::doubleClicked, this, &TMainForm::SavedListBoxDblClick);
    connect(About, &QAction::triggered, this, &TMainForm::AboutClick);
    connect(DetailedCalculation, &QAction::triggered, this, &TMainForm::DetailedCalculationClick);
    connect(RegisterItem, &QAction::triggered, this, &TMainForm::RegisterClick);
    connect(Undo, &QAction::triggered, this, &TMainForm::UndoClick);
    connect(Redo, &QAction::triggered, this, &TMainForm::RedoClick);
    connect(CorrectPeriod, &QAction::triggered, this, &TMainForm::UpdateIntervalClick);
    connect(OpenPeriodItem, &QAction::triggered, this, &TMainForm::OpenPeriodClick);
    connect(PeriodMarksItem, &QAction::triggered, this, &TMainForm::PeriodMarksClick);
    connect(KindsItem, &QAction::triggered, this, &TMainForm::KindsClick);
    connect(ClearList, &QAction::triggered, this, &TMainForm::ClearButtonClick);
    connect(GoToSaved, &QAction::triggered, this, &TMainForm::GoToSavedClick);
    connect(SaveRecordItem, &QAction::triggered, this, &TMainForm::SaveRecordItemClick);
    connect(OpenRecordItem, &QAction::triggered, this, &TMainForm::SavedListBoxDblClick);
    connect(DeleteRecordItem, &QAction::triggered, this, &TMainForm::DeleteSelectedRecord);
    connect(PastePeriods, &QAction::triggered, this, &TMainForm::PastePeriodsClick);
    connect(ImportPeriods, &QAction::triggered, this, &TMainForm::ImportPeriodsClick);
    connect(ImportStatement, &QAction::triggered, this, &TMainForm::ImportStatementClick);
    connect(ImportRecords, &QAction::triggered, this, &TMainForm::ImportRecordsClick);
    connect(ExportRecords, &QAction::triggered, this, &TMainForm::ExportRecordsClick);

    // The worksheet's messages and its question while another window holds the data file stand
    // over this window.
    connect(m_worksheet, &Worksheet::message, this, [this](const QString& text) { m_dialogs.showMessage(this, text); });
    // The write is retried only when the user agrees; otherwise nothing more is done here.
    connect(m_worksheet, &Worksheet::dataFileBusy, this, [this](const QString& question) {
        if (m_dialogs.askRetryLock(this, question))
            m_worksheet->RetryWrite();
    });
    // Every change of the working list ends with one full recalculation.
    connect(m_worksheet, &Worksheet::periodsChanged, this, &TMainForm::Recalculate);
    // The record's name goes into the save field, where OpenRecordName and saving read it.
    connect(m_worksheet, &Worksheet::recordOpened, SaveEdit, &QLineEdit::setText);
    // A hidden analysis window is left alone; it gets the name again through OpenFor when it is
    // next opened.
    connect(m_worksheet, &Worksheet::recordNameChanged, this, [this](const QString& name) {
        if (m_analysisForm && m_analysisForm->isVisible())
            m_analysisForm->SetEmployee(name);
    });
    connect(m_worksheet, &Worksheet::historyChanged, this, &TMainForm::UpdateHistoryItems);
    // Sets the undo and redo items at start-up, before any historyChanged has arrived.
    UpdateHistoryItems();

    // Tool tip events go to the list's viewport rather than the list itself, so the filter must
    // sit there too.
    IntervalsListBox->viewport()->installEventFilter(this);
    // The edits and lists take their key handlers from this filter. The buttons get the Enter
    // handling in eventFilter.
    for (QObject* control :
        std::initializer_list<QObject*>{AliasEdit, DateTimePickerFrom, DateTimePickerTo, IncomeDate, IntervalsListBox,
            SavedListBox, SaveEdit, AddInterval, UpdateInterval, ClearButton, UnbrokenDateUpdateButton, SaveUserButton})
        control->installEventFilter(this);
}

void TMainForm::AddIntervalClick()
{
    m_worksheet->AddPeriod(PeriodFields());
}

void TMainForm::IntervalsListBoxClick()
{
    // The bounds check keeps a selection that points past the list from indexing the worksheet's
    // periods.
    const int i = SelectedRow(IntervalsListBox);
    const IntervalList& periods = m_worksheet->Periods();
    if (i < 0 || static_cast<size_t>(i) >= periods.size())
        return;
    const Interval& period = periods[static_cast<size_t>(i)];
    // The read-outs are counted for the selected period alone, up to today.
    m_readOuts.ShowSelected(period, m_settings.today());
    DateTimePickerFrom->setText(FromAnsi(DateText(period.from)));
    // An open period runs to today: "Конец" shows the day it is counted to, not the day it was saved.
    DateTimePickerTo->setText(
        IsOpen(period) ? m_settings.today().toString(QStringLiteral("dd.MM.yyyy")) : FromAnsi(DateText(period.to)));
    AliasEdit->setText(FromAnsi(period.name));
    UpdateOpenPeriodItem();
}

void TMainForm::UpdateIntervalClick()
{
    // With no line selected the row is -1 and is passed on as such; the worksheet decides what
    // that means.
    m_worksheet->CorrectPeriod(SelectedRow(IntervalsListBox), PeriodFields());
}

void TMainForm::IntervalsListBoxKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        m_worksheet->DeletePeriod(SelectedRow(IntervalsListBox));
}

void TMainForm::ClearButtonClick()
{
    m_worksheet->ClearPeriods();
}

void TMainForm::IncomeDateChange()
{
    Recalculate();
}

void TMainForm::UnbrokenDateUpdateButtonClick()
{
    Recalculate();
}

void TMainForm::FormCreate()
{
    // The same dd.MM.yyyy form the end field uses for an open period.
    IncomeDate->setText(m_settings.today().toString(QStringLiteral("dd.MM.yyyy")));
}

void TMainForm::FormClose()
{
    // Each question the worksheet raises is answered, and the answer may bring another. Example: a
    // failed save asks to retry; Retry makes AnswerClose try again and return nothing on success,
    // which ends the loop.
    for (std::optional<FileQuestion> question = m_worksheet->SaveDataFile(); question;
         question = m_worksheet->AnswerClose(AskAtClose(*question))) {
    }
    // Runs whatever the answers were, including closing without saving.
    m_worksheet->KeepWorkingList();
}

CloseAnswer TMainForm::AskAtClose(const FileQuestion& question)
{
    // Only the save-at-close question has a three-way answer. Every other question is a yes/no
    // retry, whose No maps to closing without saving.
    if (question.kind == FileQuestion::Kind::SaveAtClose)
        return m_dialogs.askSaveAtClose(this, question.text);
    return m_dialogs.askRetrySave(this, question.text) ? CloseAnswer::Retry : CloseAnswer::CloseWithoutSaving;
}

void TMainForm::SaveUserButtonClick()
{
    // A name the worksheet rejects stays in the field so it can be corrected.
    if (m_worksheet->SaveRecord(SaveEdit->text()))
        SaveEdit->clear();
}

void TMainForm::SaveEditKeyDown(int key)
{
    if (IsEnter(key))
        SaveUserButtonClick();
}

void TMainForm::SavedListBoxDblClick()
{
    // Shared with the menu's open-record item; with nothing selected nothing opens.
    if (const int i = SelectedRow(SavedListBox); i >= 0)
        m_worksheet->OpenRecord(i);
}

void TMainForm::SavedListBoxKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        DeleteSelectedRecord();
    else if (IsEnter(key))
        SavedListBoxDblClick();
}

void TMainForm::DeleteSelectedRecord()
{
    const int i = SelectedRow(SavedListBox);
    if (i < 0)
        return;
    m_worksheet->DeleteRecord(i);
    // The line is gone, and with it the selection: a second Delete must not take another record.
    SavedListBox->clearSelection();
}

void TMainForm::AboutClick()
{
    // The About window is shown modally only when the application has made it.
    if (AboutForm)
        AboutForm->exec();
}

void TMainForm::DateTimePickerFromKeyDown(int key)
{
    // Used for the alias and the three date edits alike: Enter moves on to the next control, so a
    // period can be typed in field by field.
    if (IsEnter(key))
        focusNextChild();
}

void TMainForm::DetailedCalculationClick()
{
    // Made once and kept. It gets the kinds now, and later only through ShowKinds.
    if (!m_analysisForm) {
        m_analysisForm = new AnalysisForm(m_dialogs, m_settings.today, this);
        connect(m_analysisForm, &AnalysisForm::currentJobRequested, m_worksheet, &Worksheet::MakeCurrentJob);
        m_analysisForm->SetKinds(Kinds());
    }
    // Fed the current periods, income date and record at every opening, since Recalculate updates
    // it only while it is visible.
    m_analysisForm->OpenFor(
        m_worksheet->Periods(), IncomeDate->displayText(), OpenRecordName(), m_worksheet->RecordName());
    m_analysisForm->show();
    m_analysisForm->raise();
    m_analysisForm->activateWindow();
}

void TMainForm::RegisterClick()
{
    if (!m_registerForm) {
        // Today's date is taken once, when the window is first made, and not re-read while it is
        // kept.
        m_registerForm
            = new RegisterForm(*m_worksheet, m_dialogs, m_settings.today(), StandardRegisterSettingsPath(), this);
        // Opening a record from the register brings this window back to the front with that record
        // loaded.
        connect(m_registerForm, &RegisterForm::openRecord, this, [this](const QString& name) {
            m_worksheet->OpenRecordNamed(name);
            raise();
            activateWindow();
        });
        m_registerForm->SetKinds(Kinds());
    }
    m_registerForm->show();
    m_registerForm->raise();
    m_registerForm->activateWindow();
}

void TMainForm::UndoClick()
{
    m_worksheet->Undo();
}

void TMainForm::RedoClick()
{
    m_worksheet->Redo();
}

void TMainForm::OpenPeriodClick()
{
    const int row = SelectedRow(IntervalsListBox);
    const size_t before = m_worksheet->Periods().size();
    // The end field's shown text goes with it, as the end to use when an open period is closed.
    m_worksheet->ToggleOpen(row, DateTimePickerTo->displayText());
    // The same line stays selected, its fields and the mark showing what it became.
    if (row >= 0 && m_worksheet->Periods().size() == before)
        IntervalsListBox->setCurrentIndex(IntervalsLines->index(row));
    UpdateOpenPeriodItem();
}

void TMainForm::PeriodMarksClick()
{
    std::vector<int> rows;
    for (const QModelIndex& index : IntervalsListBox->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    if (rows.empty() && SelectedRow(IntervalsListBox) >= 0)
        rows.push_back(SelectedRow(IntervalsListBox));
    std::sort(rows.begin(), rows.end());
    const IntervalList& periods = m_worksheet->Periods();
    std::vector<MarkSet> marks;
    for (const int row : rows) {
        if (row >= 0 && static_cast<size_t>(row) < periods.size())
            marks.push_back(periods[static_cast<size_t>(row)].marks.known);
    }
    if (marks.empty()) {
        m_dialogs.showMessage(this, Texts::SelectLineMessage.toString());
        return;
    }
    auto* dialog = new PeriodMarksDialog(marks, this);
    // The rows are captured by value when the dialog opens, so the marks go to those lines even if
    // the selection changes while it is open.
    connect(dialog, &QDialog::accepted, this, [this, dialog, rows] {
        // Read before SetMarks, whose change of the list can drop the selection that is restored
        // below.
        const int current = SelectedRow(IntervalsListBox);
        m_worksheet->SetMarks(rows, dialog->MarksOn(), dialog->MarksOff());
        // The same lines stay selected, the current one showing in the fields.
        QItemSelectionModel* selection = IntervalsListBox->selectionModel();
        if (current >= 0)
            selection->setCurrentIndex(IntervalsLines->index(current), QItemSelectionModel::NoUpdate);
        for (const int row : rows)
            selection->select(IntervalsLines->index(row), QItemSelectionModel::Select);
    });
    ShowPreview(dialog);
}

const std::vector<ServiceKind>& TMainForm::Kinds()
{
    if (!m_kinds) {
        // Loaded once and cached in m_kinds. Each problem found in the user's kinds file is shown
        // as its own message, and the kinds that did load are still used.
        const UserKindsLoad load = LoadUserKinds(KindsSettingsPath(StandardRegisterSettingsPath()));
        m_kinds = KindsWithUserKinds(load.kinds);
        for (const QString& problem : load.problems)
            m_dialogs.showMessage(this, problem);
    }
    return *m_kinds;
}

void TMainForm::ShowKinds()
{
    if (m_analysisForm)
        m_analysisForm->SetKinds(Kinds());
    if (m_registerForm)
        m_registerForm->SetKinds(Kinds());
}

void TMainForm::KindsClick()
{
    // Loads the kinds first, so problems with the file are reported before the dialog opens.
    Kinds();
    auto* dialog = new KindsDialog(
        KindsSettingsPath(StandardRegisterSettingsPath()),
        [this](const QString& text) { m_dialogs.showMessage(this, text); }, this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The dialog's kinds replace the cached ones and reach both kept windows that exist.
        m_kinds = KindsWithUserKinds(dialog->Kinds());
        ShowKinds();
    });
    ShowPreview(dialog);
}

void TMainForm::GoToSavedClick()
{
    SavedListBox->setFocus(Qt::ShortcutFocusReason);
    // With nothing selected, the first record becomes current, so Enter or Delete acts at once.
    if (SelectedRow(SavedListBox) < 0 && SavedListBox->model()->rowCount() > 0)
        SavedListBox->setCurrentIndex(SavedListBox->model()->index(0, 0));
}

void TMainForm::SaveRecordItemClick()
{
    // A blank name from outside the field leads the user to the field instead of saving. From
    // inside the field, saving goes ahead and the worksheet gets the blank name.
    if (IsBlankName(SaveEdit->text()) && !SaveEdit->hasFocus()) {
        SaveEdit->setFocus(Qt::ShortcutFocusReason);
        SaveEdit->selectAll();
        return;
    }
    SaveUserButtonClick();
}

void TMainForm::PastePeriodsClick()
{
    QString text = m_dialogs.clipboardText();
    // An empty failure text means the clipboard text can be imported.
    if (const QString failure = PastedTextFailure(text); !failure.isEmpty()) {
        m_dialogs.showMessage(this, failure);
        return;
    }
    OpenPeriodImport(std::move(text));
}

void TMainForm::ImportPeriodsClick()
{
    const QString path
        = m_dialogs.openFileName(this, Texts::ImportPeriodsTitle.toString(), Texts::TableFileFilter.toString());
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    TableFileText table = ReadTableFile(path);
    if (!table.failure.isEmpty()) {
        m_dialogs.showMessage(this, table.failure);
        return;
    }
    OpenPeriodImport(std::move(table.text));
}

void TMainForm::OpenPeriodImport(QString text)
{
    // The accepted periods are appended to the working list, which then recalculates through
    // periodsChanged.
    auto* form = new PeriodImportForm(
        std::move(text), m_settings.today(),
        [this](IntervalList periods) { m_worksheet->AppendPeriods(std::move(periods)); }, {}, this, m_dialogs);
    ShowPreview(form);
}

void TMainForm::ImportStatementClick()
{
    const QString path
        = m_dialogs.openFileName(this, Texts::ImportStatementTitle.toString(), Texts::StatementFileFilter.toString());
    if (path.isEmpty())
        return;
    // A statement is some tens of kilobytes and its reading is bounded: it is read at once.
    StatementRead read = ReadStatementFile(path);
    if (!read.ok()) {
        m_dialogs.showMessage(this, StatementFailureMessage(read.failure, path));
        return;
    }
    // The statement's record name goes into the save field only when the list actually grew, so an
    // import that added nothing leaves the field as it was.
    auto add = [this](IntervalList periods, QString recordName) {
        const std::size_t before = m_worksheet->Periods().size();
        m_worksheet->AppendPeriods(std::move(periods));
        // The name follows the periods only when they came in.
        if (!recordName.isEmpty() && m_worksheet->Periods().size() > before)
            SaveEdit->setText(recordName);
    };
    ShowPreview(new PeriodImportForm(
        StatementImport(std::move(read.statement)), m_settings.today(), std::move(add), this, m_dialogs));
}

void TMainForm::ImportRecordsClick()
{
    const QString path
        = m_dialogs.openFileName(this, Texts::ImportRecordsTitle.toString(), Texts::DataFileFilter.toString());
    if (path.isEmpty())
        return;
    // The file is read on a thread of its own; a long read shows its progress after half a second.
    auto* reading = new RecordFileReading(path, this);
    auto* progress
        = new WorkProgress(Texts::ReadingRecordFileText.toString().arg(QDir::toNativeSeparators(path)), this);
    // Parented to the progress window, the timer stops and goes with it.
    auto* poll = new QTimer(progress);
    connect(poll, &QTimer::timeout, progress, [reading, progress] {
        // A size of zero would divide by zero, so the bar waits for a known size. Example: 2 MB
        // read of 8 MB shows 0.25.
        if (reading->Size() > 0)
            progress->SetProgress(static_cast<double>(reading->BytesRead()) / static_cast<double>(reading->Size()));
    });
    poll->start(ProgressPollMilliseconds);
    // Given up, the read ends after its piece and nothing comes of it.
    connect(progress, &WorkProgress::cancelled, reading, [reading, progress] {
        // The finished handler below is swapped for one that only deletes the reading, so a
        // cancelled read shows no message and no preview.
        reading->Cancel();
        progress->deleteLater();
        QObject::disconnect(reading, &RecordFileReading::finished, nullptr, nullptr);
        connect(reading, &RecordFileReading::finished, reading, &QObject::deleteLater);
    });
    // deleteLater keeps the reading alive until control returns to the event loop, so its result
    // can still be read below.
    connect(reading, &RecordFileReading::finished, this, [this, reading, progress, path] {
        progress->deleteLater();
        reading->deleteLater();
        // A read cancelled without going through the progress window still ends quietly here.
        if (reading->Result().cancelled)
            return;
        if (!reading->Result().ok()) {
            m_dialogs.showMessage(this, reading->Result().failure);
            return;
        }
        // The records move out of the reading into the preview, which works on the worksheet
        // directly.
        ShowPreview(new RecordImportForm(path, reading->TakeRecords(), *m_worksheet, this));
    });
    reading->Start();
}

void TMainForm::ExportRecordsClick()
{
    // The selected saved record's name is offered to the export; with none selected, no name is
    // passed.
    const int line = SelectedRow(SavedListBox);
    ::ExportRecords(*m_worksheet, m_dialogs, this,
        line >= 0 ? std::optional<QString>(m_worksheet->SavedLines()->Line(line)) : std::nullopt);
}

void TMainForm::ShowPreview(QDialog* preview)
{
    // Each preview deletes itself when closed and blocks only this window while it is open.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::WindowModal);
    // The keys go back to this window, whatever the window manager does.
    connect(preview, &QDialog::finished, this, [this] { activateWindow(); });
    preview->show();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The close is always accepted once FormClose has saved or given up.
    FormClose();
    event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the view show its own tool tip when the line has no findings.
    if (event->type() == QEvent::ToolTip && watched == IntervalsListBox->viewport())
        return ShowFindingsToolTip(static_cast<const QHelpEvent&>(*event));
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* keyEvent = static_cast<const QKeyEvent*>(event);
    const int key = keyEvent->key();
    // The key handlers look at the key alone and pass it on.
    if (watched == AliasEdit || watched == DateTimePickerFrom || watched == DateTimePickerTo || watched == IncomeDate)
        DateTimePickerFromKeyDown(key);
    else if (watched == IntervalsListBox)
        IntervalsListBoxKeyDown(key);
    else if (watched == SavedListBox)
        SavedListBoxKeyDown(key);
    else if (watched == SaveEdit)
        SaveEditKeyDown(key);
    else if (auto* button = qobject_cast<QPushButton*>(watched)) {
        // Outside a dialog a Qt button ignores Enter; here a focused button is pressed by Enter
        // without modifiers, so that a period can be entered with the keyboard alone.
        if (IsEnter(key) && (keyEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            return true;
        }
    }
    // Apart from a button pressed by Enter, every key goes on to the control after its handler has
    // run.
    return false;
}

void TMainForm::Recalculate()
{
    m_readOuts.Show(m_worksheet->Periods(), IncomeDate->displayText(), m_settings.today());
    UpdateOpenPeriodItem();
    // A hidden analysis window is not recounted here; it is refreshed by OpenFor when it is next
    // opened.
    if (m_analysisForm && m_analysisForm->isVisible())
        m_analysisForm->SetPeriods(m_worksheet->Periods(), IncomeDate->displayText(), OpenRecordName());
}

void TMainForm::UpdateHistoryItems()
{
    Undo->setEnabled(m_worksheet->CanUndo());
    Redo->setEnabled(m_worksheet->CanRedo());
}

void TMainForm::UpdateOpenPeriodItem()
{
    const int i = SelectedRow(IntervalsListBox);
    const IntervalList& periods = m_worksheet->Periods();
    // Checked only for a selected line within the list whose period is open.
    OpenPeriodItem->setChecked(
        i >= 0 && static_cast<size_t>(i) < periods.size() && IsOpen(periods[static_cast<size_t>(i)]));
}

TypedPeriod TMainForm::PeriodFields() const
{
    return {AliasEdit->text(), DateTimePickerFrom->displayText(), DateTimePickerTo->displayText()};
}

QString TMainForm::OpenRecordName() const
{
    const QString name = SaveEdit->text();
    // A typed name that is not a saved record gives an empty name, so the analysis never ties its
    // counts to a record that does not exist.
    return m_worksheet->IsRecord(name) ? name : QString();
}

bool TMainForm::ShowFindingsToolTip(const QHelpEvent& event)
{
    const QModelIndex line = IntervalsListBox->indexAt(event.pos());
    const QString findings = IntervalsLines->FindingsText(line.row());
    if (findings.isEmpty())
        return false;
    // Passing the line's rectangle makes the tool tip close as soon as the mouse leaves that line.
    QToolTip::showText(event.globalPos(), findings, IntervalsListBox->viewport(), IntervalsListBox->visualRect(line));
    return true;
}
