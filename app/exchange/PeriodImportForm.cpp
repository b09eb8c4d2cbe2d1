/*
 * A dialog that previews periods to import, from one of two sources. A text source is read in
 * slices by a zero-interval timer that calls PeriodImport::Work; a statement source is ready at
 * once. Both constructors share Build, which creates the controls and a table over
 * PeriodImportModel. For a text, the column and date-order lists stay disabled while reading. They
 * are filled with the guessed layout when reading ends and enabled by ShowReady. Any later choice
 * is handed to the import and restarts the timer. Add is enabled only when the source is ready and
 * at least one row is ticked. AddClick hides the window, hands over the ticked periods, then
 * accepts.
 */
#include "PeriodImportForm.h"

#include "AnalysisText.h"
#include "DateField.h"
#include "PeriodImportModel.h"
#include "StandardDialogs.h"
#include "Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// Sizing the columns to their contents looks at this many rows, not at every one of a long table.
constexpr int ColumnSizingRows = 100;
// Resolution of the progress bar: the import's fraction done times 1000.
constexpr int ProgressSteps = 1000;
// The widest a column of cells grows by itself, in characters.
constexpr int WidestColumnCharacters = 22;

// Returns the same pointer, so a control can be created and named in one expression.
template <typename Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel* Caption(QStringView text, QWidget* buddy)
{
    auto* label = new QLabel(text.toString());
    // The buddy lets the label's key mark move focus to the control.
    label->setBuddy(buddy);
    return label;
}

// A caption as a name for assistive technology: without its key mark and its colon.
QString CaptionName(QStringView caption)
{
    // Example: "&Name:" becomes "Name".
    QString name = caption.toString().remove(u'&');
    if (name.endsWith(u':'))
        name.chop(1);
    return name;
}

} // namespace

PeriodImportForm::PeriodImportForm(
    QString text, const QDate& today, AddPeriods add, ImportPacing pacing, QWidget* parent, UserDialogs dialogs)
    : QDialog(parent)
    , m_import(std::make_unique<PeriodImport>(std::move(text)))
    , m_today(today)
    , m_add(std::move(add))
    , m_pacing(pacing)
    , m_dialogs(WithStandardDialogs(std::move(dialogs)))
    , m_work(new QTimer(this))
{
    // The initial reading (open, today) matches Build's defaults: EmptyEndChoice's first item and
    // PresentDate set to today.
    m_model = new PeriodImportModel(*m_import, EmptyEndReading{true, ToCalendarDay(today)}, this);
    Build(Texts::PeriodImportCaption, today);
    // Interval 0: WorkSlice runs once per turn of the event loop, between user events.
    m_work->setInterval(0);
    connect(m_work, &QTimer::timeout, this, &PeriodImportForm::WorkSlice);
    m_work->start();
    // After progressDelay, the bar and status show only if reading is still under way. Until then,
    // WorkSlice skips its costly status updates.
    QTimer::singleShot(m_pacing.progressDelay, this, [this] {
        if (IsReady())
            return;
        Progress->setVisible(true);
        ShowStatus();
    });
    // Before reading is done, the count is 0, so Add starts disabled.
    ShowTickedCount();
    ShowStatus();
}

PeriodImportForm::PeriodImportForm(
    StatementImport statement, const QDate& today, AddStatementPeriods add, QWidget* parent, UserDialogs dialogs)
    : QDialog(parent)
    , m_statement(std::make_unique<StatementImport>(std::move(statement)))
    , m_today(today)
    , m_addStatement(std::move(add))
    , m_dialogs(WithStandardDialogs(std::move(dialogs)))
    , m_work(new QTimer(this))
{
    // The timer is never started here and m_import stays null. IsReady is true because m_statement
    // is set.
    m_model = new PeriodImportModel(*m_statement, this);
    Build(Texts::StatementImportCaption, today);
    // The column and reading choices work on m_import, which this window lacks; hiding Choices
    // keeps them out of reach.
    Choices->setVisible(false);
    // Offered, not imposed: the name goes into the record's name field, saved only as the user saves.
    if (const QString person = m_statement->PersonName(); !person.isEmpty()) {
        RecordNameOffer->setText(Texts::StatementNameOfferText.toString().arg(person));
        RecordNameOffer->setChecked(true);
        RecordNameOffer->setVisible(true);
    }
    // The statement's rows are ready at once, so the table is sized and the count shown
    // immediately.
    ShowReady();
}

void PeriodImportForm::Build(QStringView caption, const QDate& today)
{
    setObjectName(u"PeriodImportForm"_s);
    setWindowTitle(caption.toString());
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    Status = Named(new QLabel, "Status");
    Status->setWordWrap(true);
    Status->setTextFormat(Qt::PlainText);
    Progress = Named(new QProgressBar, "Progress");
    Progress->setRange(0, ProgressSteps);
    Progress->setVisible(false);
    RecordNameOffer = Named(new QCheckBox, "RecordNameOffer");
    RecordNameOffer->setVisible(false);

    NameColumn = Named(new QComboBox, "NameColumn");
    FromColumn = Named(new QComboBox, "FromColumn");
    ToColumn = Named(new QComboBox, "ToColumn");
    MarksColumn = Named(new QComboBox, "MarksColumn");
    // An empty end is read either way: the period runs on, or it ends on the date beside.
    EmptyEndChoice = Named(new QComboBox, "EmptyEndChoice");
    // The item data is read by EmptyEnd with toBool: true means the period runs on, false means it
    // ends on PresentDate.
    EmptyEndChoice->addItem(Texts::EmptyEndOpenText.toString(), true);
    EmptyEndChoice->addItem(Texts::EmptyEndDateText.toString(), false);
    DateOrderBox = Named(new QComboBox, "DateOrder");
    // The data holds the DateOrder value, so WorkSlice can select the import's guessed order with
    // findData.
    DateOrderBox->addItem(Texts::DayFirstOrderText.toString(), static_cast<int>(DateOrder::DayFirst));
    DateOrderBox->addItem(Texts::MonthFirstOrderText.toString(), static_cast<int>(DateOrder::MonthFirst));
    PresentDate = Named(new DateField, "PresentDate");
    PresentDate->setDate(today);
    // Disabled while the first choice, an open end, is selected; EmptyEndChosen enables it.
    PresentDate->setEnabled(false);
    auto* columns = new QHBoxLayout;
    auto* dates = new QHBoxLayout;
    const struct {
        QStringView caption;
        QWidget* control;
        QHBoxLayout* row;
        int stretch;
    } choices[] = {
        {Texts::ImportNameLabelText, NameColumn, columns, 1},
        {Texts::ImportFromLabelText, FromColumn, columns, 1},
        {Texts::ImportToLabelText, ToColumn, columns, 1},
        {Texts::ImportMarksLabelText, MarksColumn, columns, 1},
        {Texts::DateOrderLabelText, DateOrderBox, dates, 0},
        {Texts::ImportEmptyEndLabelText, EmptyEndChoice, dates, 0},
    };
    for (const auto& choice : choices) {
        choice.row->addWidget(Caption(choice.caption, choice.control));
        choice.row->addWidget(choice.control, choice.stretch);
        // A screen reader names each list by its caption, not by the column it shows.
        choice.control->setAccessibleName(CaptionName(choice.caption));
    }
    // The date an empty end stands for, beside the choice that enables it.
    dates->addWidget(PresentDate);
    PresentDate->setAccessibleName(Texts::EmptyEndDateName.toString());
    dates->addStretch(1);

    Rows = Named(new QTableView, "Rows");
    Rows->setModel(m_model);
    Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rows->setSelectionMode(QAbstractItemView::SingleSelection);
    Rows->verticalHeader()->hide();
    Rows->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row heights (font height plus 6 pixels), so long tables need no per-row measuring.
    Rows->verticalHeader()->setDefaultSectionSize(Rows->fontMetrics().height() + 6);
    Rows->horizontalHeader()->setStretchLastSection(true);
    Rows->horizontalHeader()->setResizeContentsPrecision(ColumnSizingRows);
    Rows->setWordWrap(false);
    Rows->setAccessibleName(caption.toString());
    // Tab, Shift+Tab and Ctrl+Tab leave the table, as in the other windows; the arrows move in it.
    Rows->setTabKeyNavigation(false);
    // Routes the table's key presses through eventFilter for Ctrl+Tab.
    Rows->installEventFilter(this);

    auto* buttons = new QDialogButtonBox;
    // The caption stays empty until ShowTickedCount sets it with the count.
    AddButton = Named(buttons->addButton(QString(), QDialogButtonBox::AcceptRole), "AddButton");
    CancelButton
        = Named(buttons->addButton(Texts::CancelText.toString(), QDialogButtonBox::RejectRole), "CancelButton");
    AddButton->setEnabled(false);
    AddButton->setDefault(true);

    // The choices of a table, which a statement has none of, hide as one.
    Choices = Named(new QWidget, "Choices");
    auto* choicesLayout = new QVBoxLayout(Choices);
    choicesLayout->setContentsMargins(0, 0, 0, 0);
    choicesLayout->addLayout(columns);
    choicesLayout->addLayout(dates);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Status);
    layout->addWidget(Progress);
    layout->addWidget(Choices);
    layout->addWidget(RecordNameOffer);
    layout->addWidget(Rows, 1);
    layout->addWidget(buttons);

    connect(AddButton, &QPushButton::clicked, this, &PeriodImportForm::AddClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_model, &PeriodImportModel::tickedChanged, this, &PeriodImportForm::ShowTickedCount);
    connect(PresentDate, &DateField::dateChanged, this, &PeriodImportForm::EmptyEndChosen);
    connect(PresentDate, &DateField::refused, this, [this](const QString& message) { m_dialogs.showMessage(this, message); });
    // currentIndexChanged also fires on programmatic changes. The column lists use activated
    // instead, so refilling them in WorkSlice does not call ColumnChosen.
    connect(EmptyEndChoice, &QComboBox::currentIndexChanged, this, &PeriodImportForm::EmptyEndChosen);
    for (QComboBox* box : {NameColumn, FromColumn, ToColumn, MarksColumn})
        connect(box, &QComboBox::activated, this, &PeriodImportForm::ColumnChosen);
    connect(DateOrderBox, &QComboBox::activated, this, &PeriodImportForm::DateOrderChosen);
    // Nothing to choose while the text is read.
    for (QWidget* control : std::initializer_list<QWidget*>{NameColumn, FromColumn, ToColumn, MarksColumn, DateOrderBox})
        control->setEnabled(false);
    // Closing the dialog by any means stops reading. Otherwise, only finishing the work stops the
    // timer.
    connect(this, &QDialog::finished, m_work, &QTimer::stop);
    resize(900, 520);
}

PeriodImportForm::~PeriodImportForm()
{
    // Gone with the main window while open, it hides while its import still lives: hiding lays out
    // the table's header, which asks the model, which reads the import.
    hide();
}

bool PeriodImportForm::IsReady() const
{
    return m_statement || m_import->CurrentStage() == PeriodImport::Stage::Ready;
}

void PeriodImportForm::WorkSlice()
{
    // The stage is taken before the slice to detect the step out of Reading that this slice makes.
    const bool wasReading = m_import->CurrentStage() == PeriodImport::Stage::Reading;
    // A true result means the work is done: the timer stops and the final view is built.
    if (m_import->Work(m_pacing.sliceUnits)) {
        m_work->stop();
        ShowReady();
        return;
    }
    if (wasReading && m_import->CurrentStage() != PeriodImport::Stage::Reading) {
        // The columns are known now: the choices show them.
        const TextTable& table = m_import->Table();
        for (QComboBox* box : {NameColumn, FromColumn, ToColumn, MarksColumn}) {
            box->clear();
            // The first item carries None. Each column's item carries its index, so a column's
            // position in the list is its index plus one.
            box->addItem(Texts::NoColumnText.toString(), ImportColumns::None);
            for (size_t column = 0; column < table.ColumnCount(); ++column)
                box->addItem(m_model->SourceColumnName(static_cast<int>(column)), static_cast<int>(column));
        }
        const ImportColumns& guessed = m_import->Layout().columns;
        // Example: a guessed "from" column of 2 selects list position 3.
        NameColumn->setCurrentIndex(guessed.name + 1);
        FromColumn->setCurrentIndex(guessed.from + 1);
        ToColumn->setCurrentIndex(guessed.to + 1);
        MarksColumn->setCurrentIndex(guessed.marks + 1);
        DateOrderBox->setCurrentIndex(DateOrderBox->findData(static_cast<int>(m_import->Layout().order)));
    }
    // What a short reading has to say is said when it ends: a label laid out anew for every slice
    // would cost more than the slice.
    if (Progress->isVisible()) {
        // Progress() is a fraction of the work, scaled to the bar's 0..1000 range.
        Progress->setValue(static_cast<int>(m_import->Progress() * ProgressSteps));
        ShowStatus();
    }
}

void PeriodImportForm::ShowReady()
{
    Progress->setVisible(false);
    // Resets the model so the table shows the final rows before its columns are measured.
    m_model->Reset();
    Rows->resizeColumnsToContents();
    // Long cells do not push the dates as stored and the findings out of sight.
    const int widest = Rows->fontMetrics().averageCharWidth() * WidestColumnCharacters;
    for (int column = 0; column < m_model->FindingsColumn(); ++column)
        Rows->setColumnWidth(column, std::min(Rows->columnWidth(column), widest));
    for (QComboBox* box : {NameColumn, FromColumn, ToColumn, MarksColumn, DateOrderBox})
        box->setEnabled(true);
    ShowTickedCount();
    ShowStatus();
}

void PeriodImportForm::ColumnChosen()
{
    ImportColumns columns;
    columns.name = NameColumn->currentData().toInt();
    columns.from = FromColumn->currentData().toInt();
    columns.to = ToColumn->currentData().toInt();
    columns.marks = MarksColumn->currentData().toInt();
    // Once ready, re-choosing the checked columns changes nothing. While work is running, every
    // choice is passed on, so the import holds the latest one.
    if (IsReady() && columns == m_import->CheckedColumns())
        return;
    m_import->SetColumns(columns);
    // Disabled until the restarted work reaches ShowReady, which re-enables it through
    // ShowTickedCount.
    AddButton->setEnabled(false);
    m_work->start();
}

void PeriodImportForm::DateOrderChosen()
{
    const auto order = static_cast<DateOrder>(DateOrderBox->currentData().toInt());
    if (IsReady() && order == m_import->Order())
        return;
    m_import->SetDateOrder(order);
    AddButton->setEnabled(false);
    m_work->start();
}

void PeriodImportForm::ShowTickedCount()
{
    // Counts as zero until the source is ready.
    const qint64 ticked = static_cast<qint64>(!IsReady() ? 0
            : m_statement                                ? m_statement->TickedCount()
                                                         : m_import->TickedCount());
    // CountWord picks the noun's form to match the count.
    AddButton->setText(Texts::AddPeriodsText.toString().arg(ticked).arg(CountWord(ticked, Texts::PeriodWords)));
    AddButton->setEnabled(IsReady() && ticked > 0);
}

void PeriodImportForm::ShowStatus()
{
    if (m_statement) {
        Status->setText(m_statement->Summary().join(u' '));
        return;
    }
    const TextTable& table = m_import->Table();
    switch (m_import->CurrentStage()) {
    case PeriodImport::Stage::Reading:
        // Shows the number of rows read so far while reading goes on.
        Status->setText(Texts::ReadingRowsText.toString().arg(table.RowCount()));
        return;
    case PeriodImport::Stage::Checking:
        Status->setText(Texts::CheckingRowsText.toString());
        return;
    case PeriodImport::Stage::Ready:
        break;
    }
    if (table.RowCount() == 0) {
        Status->setText(Texts::NoRowsText.toString());
        return;
    }
    QStringList lines{Texts::RowsReadText.toString().arg(table.RowCount())};
    if (m_import->Layout().header)
        lines.append(Texts::HeaderSkippedText.toString());
    // A table of fewer than two columns gets the one-column note. Otherwise, a missing start or
    // end column gets the note asking to choose columns.
    if (table.ColumnCount() < 2)
        lines.append(Texts::OneColumnText.toString());
    else if (m_import->CheckedColumns().from == ImportColumns::None
        || m_import->CheckedColumns().to == ImportColumns::None)
        lines.append(Texts::ChooseColumnsText.toString());
    Status->setText(lines.join(u' '));
}

bool PeriodImportForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Rows && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Tab moves forward. Ctrl+Shift+Tab, or Backtab, moves back. Returning true keeps
            // the table from using the key.
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PeriodImportForm::AddClick()
{
    if (m_statement) {
        if (m_statement->TickedCount() == 0)
            return;
        // Hidden first, so anything the callback shows stands over the main window.
        hide();
        if (m_addStatement)
            m_addStatement(m_statement->TickedPeriods(ToCalendarDay(m_today)),
                RecordNameOffer->isChecked() ? m_statement->PersonName() : QString());
        accept();
        return;
    }
    if (!IsReady() || m_import->TickedCount() == 0)
        return;
    // Out of sight first, so that a message of the worksheet stands over the main window.
    hide();
    // With no callback, nothing is handed over, but the dialog still closes as accepted.
    if (m_add)
        m_add(m_import->TickedPeriods(ToCalendarDay(m_today), EmptyEnd()));
    accept();
}

EmptyEndReading PeriodImportForm::EmptyEnd() const
{
    // Built from the list's data and the date field's date.
    return {EmptyEndChoice->currentData().toBool(), ToCalendarDay(PresentDate->date())};
}

void PeriodImportForm::EmptyEndChosen()
{
    const EmptyEndReading reading = EmptyEnd();
    // The date can be edited only when ends fall on a date. The model then recomputes the stored
    // rows.
    PresentDate->setEnabled(!reading.open);
    m_model->SetEmptyEnd(reading);
}
