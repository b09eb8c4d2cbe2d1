/*
 * Shows a dialog that analyses a list of service periods as of a chosen date: a table of the
 * periods, an explanation of the selected row, totals with gaps and threshold dates, and a table
 * of service kinds with their own explanation. OpenFor or SetPeriods store the periods and the
 * hire text, then Analyse hands them to PeriodTableModel together with the result of
 * AnalysePeriods. ShowSelectedPeriod, ShowTotals and ShowKinds then read back from the model and
 * from m_kindsAnalysis. Edits to either date or to the current-job box re-run Analyse, while a
 * change of selection refills only the matching explanation. Printing, the PDF and copying all
 * build their output from what the model holds, with the ticked kinds added to the certificate.
 */
#include "AnalysisForm.h"

#include "AnalysisText.h"
#include "CertificateDocument.h"
#include "CsvWriter.h"
#include "DateField.h"
#include "KindText.h"
#include "Mnemonics.h"
#include "PeriodTableModel.h"
#include "StandardDialogs.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// The years whose threshold dates are worked out and shown, in this order; the constructor makes
// one value label for each, and ShowTotals pairs labels with the analysis's thresholds by index.
constexpr int32_t ThresholdYears[] = {5, 8, 15};
// Sizing the columns to their contents looks at this many rows, not at every one of a long list.
constexpr int ColumnSizingRows = 200;

// Sets the object name and hands back the same control, so that creating and naming fit in one
// expression.
template <typename Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The table's header, its captions broken between words onto as many lines as they have, so that
// a column of numbers is no wider than its number: "Страховой:" above "лет".
class WordWrappingHeader : public QHeaderView {
public:
    WordWrappingHeader()
        : QHeaderView(Qt::Horizontal)
    {
        // The style draws the caption with these flags, the line breaks among them.
        setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // With no model the text is empty; the advances are then zero and the size comes back
        // unchanged.
        const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        const QFontMetrics& metrics = fontMetrics();
        int longestWord = 0;
        // Skipping empty parts keeps double spaces from adding words of no width.
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
        // A rectangle as wide as the longest word makes every break fall between words; two short
        // words still share a line when they fit.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, longestWord, 0), Qt::TextWordWrap, text);
        size.setWidth(size.width() - metrics.horizontalAdvance(text) + wrapped.width());
        // The max keeps at least the base height, even where the base is taller than the wrapped
        // text needs.
        size.setHeight(std::max(size.height(), size.height() - metrics.height() + wrapped.height()));
        return size;
    }
};

// A value of the totals: reached by Tab and read by keyboard, and named to assistive technology
// by its caption with its value (ShowValue).
QLabel* ValueLabel(const char* name)
{
    // Plain text, so a value holding "<" is never read as markup; strong focus lets Tab stop on
    // the value.
    auto* label = Named(new QLabel, name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setWordWrap(true);
    return label;
}

// An explanation: read and selected by keyboard, never edited; Tab goes on to the next control.
QPlainTextEdit* ExplanationText(const char* name, QStringView title, QStringView prompt)
{
    // The title becomes the accessible name; the prompt shows whenever the text is cleared, as the
    // Show methods do when nothing is selected.
    auto* text = Named(new QPlainTextEdit, name);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setTabChangesFocus(true);
    text->setAccessibleName(title.toString());
    text->setPlaceholderText(prompt.toString());
    return text;
}

// The label is tied to the control it names through setBuddy.
MnemonicLabel* Caption(QStringView text, QWidget* buddy, QChar letter)
{
    auto* label = new MnemonicLabel(text.toString());
    label->setBuddy(buddy);
    label->SetMnemonic(letter);
    return label;
}

MnemonicButton* Button(QStringView text, const char* name, QChar letter)
{
    auto* button = Named(new MnemonicButton(text.toString()), name);
    button->SetMnemonic(letter);
    // Without auto-default, a button that last had focus is not pressed by Enter in the dialog's
    // fields.
    button->setAutoDefault(false);
    return button;
}

// A cell of the copied text: tabs and line ends inside it would break the columns, and a
// spreadsheet would take a cell that starts as a formula for one.
QString CellText(const QVariant& value)
{
    QString text = value.toString();
    // Each of the three becomes one space, so "a\r\nb" becomes "a  b" with two spaces.
    text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return NeutralisedCell(text);
}

// A cell of the copied HTML table: escaped, and marked as text for a spreadsheet where it starts as
// a formula would.
QString HtmlCell(QStringView tag, const QString& text)
{
    // The check runs on the unescaped text; only the visible text is escaped into the cell.
    const QString style = NeedsNeutralising(text) ? u" style=\"mso-number-format:'\\@'\""_s : QString();
    return u"<%1%2>%3</%1>"_s.arg(tag, style, text.toHtmlEscaped());
}

// The table's header row and the rows given as an HTML table.
QString RowsHtml(const QAbstractItemModel& model, const std::vector<int>& rows)
{
    // One th per column from the model's header, then one td per column for each given row, in the
    // order given.
    QString html = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>"_s;
    for (int column = 0; column < model.columnCount(); ++column)
        html += HtmlCell(u"th", model.headerData(column, Qt::Horizontal).toString());
    html += u"</tr></thead><tbody>"_s;
    for (const int row : rows) {
        html += u"<tr>"_s;
        for (int column = 0; column < model.columnCount(); ++column)
            html += HtmlCell(u"td", model.data(model.index(row, column)).toString());
        html += u"</tr>"_s;
    }
    return html + u"</tbody></table>"_s;
}

// Drops one trailing colon only: "Total:" becomes "Total", and a caption without one is returned
// as it is.
QString CaptionWithoutColon(QStringView caption)
{
    return caption.endsWith(u':') ? caption.chopped(1).toString() : caption.toString();
}

// The accessible name is Texts::ReadOutName formatted with the caption, without its colon, and the
// value, so that a reader announces both together.
void ShowValue(QLabel* label, QStringView caption, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(Texts::ReadOutName.toString().arg(CaptionWithoutColon(caption), text));
}

// The cells of the table's header row, and of the rows given, separated by tabs.
QString RowsText(const QAbstractItemModel& model, const std::vector<int>& rows)
{
    // The header comes first, then the rows in the order given, joined by "\n" with no newline at
    // the end: two columns and one row give "A\tB\n1\t2". Callers add the final newline.
    QStringList lines;
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells.append(CellText(model.headerData(column, Qt::Horizontal)));
    lines.append(cells.join(u'\t'));
    for (const int row : rows) {
        cells.clear();
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(CellText(model.data(model.index(row, column))));
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

// Rows 0 to rowCount − 1; an empty model gives an empty list, so only the header is copied.
std::vector<int> AllRows(const QAbstractItemModel& model)
{
    std::vector<int> rows(static_cast<std::size_t>(model.rowCount()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i);
    return rows;
}

// A name as part of a file name: the characters that no file name on Windows or Linux can hold,
// and control characters, become "_".
QString FileNamePart(const QString& name)
{
    // Trimmed first, then each character is checked: " A/B " becomes "A_B". An empty or blank name
    // gives an empty part, which PdfFileName treats as no name.
    QString part = name.trimmed();
    for (QChar& c : part) {
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    return part;
}

} // namespace

// Fixes "today" to the given date by forwarding to the other constructor with a function that
// always returns it.
AnalysisForm::AnalysisForm(UserDialogs dialogs, const QDate& today, QWidget* parent)
    : AnalysisForm(
        std::move(dialogs), [today] { return today; }, parent)
{
}

// Builds the controls, the layouts, the tab order and the connections, then runs Analyse once so
// that every value shows something for the empty list.
AnalysisForm::AnalysisForm(UserDialogs dialogs, std::function<QDate()> today, QWidget* parent)
    : QDialog(parent)
    , m_dialogs(WithStandardDialogs(std::move(dialogs)))
    , m_today(std::move(today))
    , m_model(new PeriodTableModel(this))
    , m_kinds(BuiltInKinds())
{
    setObjectName(u"AnalysisForm"_s);
    setWindowTitle(Texts::AnalysisCaption.toString());
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    EmployeeName = Named(new QLineEdit, "EmployeeName");
    EmployeeName->setAccessibleName(CaptionWithoutColon(Texts::EmployeeLabelText));
    AsOfDate = Named(new DateField, "AsOfDate");
    // Set before dateChanged is connected below, so this does not start an analysis.
    AsOfDate->setDate(m_today());
    // The main window's hire date, as typed there: any text, the empty field included.
    HireDate = Named(new DateField(true), "HireDate");
    CurrentJob = Named(new MnemonicCheckBox(Texts::CurrentJobText.toString()), "CurrentJob");
    CurrentJob->SetMnemonic(Texts::CurrentJobKey);
    // Checked by default: Analyse passes the hire date only while this box is ticked.
    CurrentJob->setChecked(true);
    CurrentJobNote = Named(new QLabel(Texts::CurrentJobNotUsableText.toString()), "CurrentJobNote");
    // Hidden until ShowTotals finds the current job asked for but not counted.
    CurrentJobNote->setVisible(false);
    MakeCurrentJobButton = Button(Texts::MakeCurrentJobText, "MakeCurrentJobButton", Texts::MakeCurrentJobKey);
    auto* makeCurrentJob = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    // Ctrl+N presses the button; a disabled button ignores click(), and MakeCurrentJobClick checks
    // again.
    connect(makeCurrentJob, &QShortcut::activated, MakeCurrentJobButton, &QPushButton::click);
    auto* employee = new QHBoxLayout;
    employee->addWidget(Caption(Texts::EmployeeLabelText, EmployeeName, Texts::EmployeeLabelKey));
    employee->addWidget(EmployeeName, 1);
    auto* dates = new QHBoxLayout;
    for (QWidget* control :
        std::initializer_list<QWidget*>{Caption(Texts::AsOfLabelText, AsOfDate, Texts::AsOfLabelKey), AsOfDate,
            Caption(Texts::HireDateLabelText, HireDate, Texts::HireDateLabelKey), HireDate, CurrentJob,
            MakeCurrentJobButton})
        dates->addWidget(control);
    dates->addWidget(CurrentJobNote, 1);

    PeriodTable = Named(new QTableView, "PeriodTable");
    // The view takes over the header; its word-wrapped captions keep the numeric columns narrow.
    PeriodTable->setHorizontalHeader(new WordWrappingHeader);
    PeriodTable->setModel(m_model);
    PeriodTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    PeriodTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab goes on to the next control, as everywhere else; the arrows move between the cells.
    PeriodTable->setTabKeyNavigation(false);
    // The filter catches the Copy key on the table, so that it copies whole rows as text
    // (eventFilter).
    PeriodTable->installEventFilter(this);
    PeriodTable->verticalHeader()->hide();
    PeriodTable->horizontalHeader()->setStretchLastSection(true);
    PeriodTable->horizontalHeader()->setResizeContentsPrecision(ColumnSizingRows);
    PeriodTable->setAccessibleName(Texts::CertificatePeriodsTitle.toString());

    Explanation = ExplanationText("Explanation", Texts::ExplanationTitle, Texts::ExplanationPrompt);
    auto* explanationBox = new QGroupBox(Texts::ExplanationTitle.toString());
    (new QVBoxLayout(explanationBox))->addWidget(Explanation);

    // Five columns: name, total, next threshold, its date and percent, filled in this order by
    // ShowKinds.
    KindsTable = Named(new QTableWidget(0, 5), "KindsTable");
    KindsTable->setHorizontalHeaderLabels(
        {Texts::KindColumn.toString(), Texts::KindTotalColumn.toString(), Texts::KindNextThresholdColumn.toString(),
            Texts::KindThresholdDateColumn.toString(), Texts::KindPercentColumn.toString()});
    KindsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    KindsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // No cell is edited, but the name column's check box still toggles, and the itemChanged
    // handler below records it.
    KindsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KindsTable->setTabKeyNavigation(false);
    KindsTable->verticalHeader()->hide();
    KindsTable->horizontalHeader()->setStretchLastSection(true);
    KindsTable->setAccessibleName(Texts::KindsTableName.toString());
    KindsTable->setToolTip(Texts::KindsTableTip.toString());
    KindExplanation = ExplanationText("KindExplanation", Texts::KindExplanationTitle, Texts::KindExplanationPrompt);
    auto* kindsBox = new QGroupBox(Texts::KindsTableName.toString());
    auto* kindsLayout = new QHBoxLayout(kindsBox);
    kindsLayout->addWidget(KindsTable, 3);
    kindsLayout->addWidget(KindExplanation, 2);

    DesignedTotalValue = ValueLabel("DesignedTotalValue");
    InsuranceTotalValue = ValueLabel("InsuranceTotalValue");
    CalendarDaysValue = ValueLabel("CalendarDaysValue");
    OverlapDaysValue = ValueLabel("OverlapDaysValue");
    GapsList = Named(new QListWidget, "GapsList");
    // All gap lines are one line high, so the list need not measure each one.
    GapsList->setUniformItemSizes(true);
    GapsList->setAccessibleName(CaptionWithoutColon(Texts::GapsCaption));
    InsuranceAsOfCaption = Named(new QLabel, "InsuranceAsOfCaption");
    InsuranceAsOfValue = ValueLabel("InsuranceAsOfValue");
    SickLeaveValue = ValueLabel("SickLeaveValue");
    SickLeaveValue->setToolTip(Texts::SickLeaveMethodText.toString());
    auto* totalsBox = new QGroupBox(Texts::TotalsTitle.toString());
    auto* totals = new QFormLayout(totalsBox);
    totals->addRow(Texts::DesignedTotalCaption.toString(), DesignedTotalValue);
    totals->addRow(Texts::InsuranceTotalCaption.toString(), InsuranceTotalValue);
    totals->addRow(Texts::CalendarDaysCaption.toString(), CalendarDaysValue);
    totals->addRow(Texts::OverlapDaysCaption.toString(), OverlapDaysValue);
    // The gaps take the whole width of the box: a line holds two dates and the days.
    totals->addRow(new QLabel(Texts::GapsCaption.toString()));
    totals->addRow(GapsList);
    // The caption is a label because its text carries the as-of date, set by ShowTotals on each
    // analysis.
    totals->addRow(InsuranceAsOfCaption, InsuranceAsOfValue);
    totals->addRow(Texts::SickLeaveCaption.toString(), SickLeaveValue);
    // One row per threshold year; each label is renamed after its year, for example
    // "Threshold5Value", replacing the name given just before.
    for (const int32_t years : ThresholdYears) {
        auto* value = ValueLabel("ThresholdValue");
        value->setObjectName(u"Threshold%1Value"_s.arg(years));
        totals->addRow(Texts::ThresholdCaption.toString().arg(years).arg(YearsWord(years)), value);
        // Kept in the order of ThresholdYears, which is the order in which ShowTotals fills them.
        m_thresholdValues.push_back(value);
    }
    InsuranceTotalValue->setToolTip(
        Texts::InsuranceMethodText.toString() + u'\n' + Texts::InsuranceBasisText.toString());
    DesignedTotalValue->setToolTip(Texts::DesignedMethodText.toString());

    auto* below = new QWidget;
    auto* belowLayout = new QHBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    belowLayout->addWidget(explanationBox, 1);
    belowLayout->addWidget(totalsBox, 1);
    auto* splitter = Named(new QSplitter(Qt::Vertical), "AnalysisSplitter");
    splitter->addWidget(PeriodTable);
    splitter->addWidget(below);
    splitter->addWidget(kindsBox);
    // Extra height is shared 3:2:2, so the table gets three sevenths; none of the three can be
    // dragged down to nothing.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setStretchFactor(2, 2);
    splitter->setChildrenCollapsible(false);

    PrintButton = Button(Texts::PrintButtonText, "PrintButton", Texts::PrintButtonKey);
    SavePdfButton = Button(Texts::SavePdfButtonText, "SavePdfButton", Texts::SavePdfButtonKey);
    CopyButton = Button(Texts::CopyButtonText, "CopyButton", Texts::CopyButtonKey);
    CloseButton = Button(Texts::CloseButtonText, "CloseButton", Texts::CloseButtonKey);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {PrintButton, SavePdfButton, CopyButton, CloseButton})
        buttons->addWidget(button);
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &AnalysisForm::PrintClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(employee);
    layout->addLayout(dates);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    // The starting size; FitToScreen may widen it and bound it to the screen each time the program
    // shows the form.
    resize(1100, 680);

    // Down the window as it reads: the person and the dates, the table, the explanation, the
    // totals one by one, then the buttons.
    std::vector<QWidget*> order{EmployeeName, AsOfDate, HireDate, CurrentJob, MakeCurrentJobButton, PeriodTable,
        Explanation, DesignedTotalValue, InsuranceTotalValue, CalendarDaysValue, OverlapDaysValue, GapsList,
        InsuranceAsOfValue, SickLeaveValue};
    order.insert(order.end(), m_thresholdValues.begin(), m_thresholdValues.end());
    order.insert(order.end(), {KindsTable, KindExplanation});
    order.insert(order.end(), {PrintButton, SavePdfButton, CopyButton, CloseButton});
    // Chaining neighbouring pairs sets the whole order: order[0] then order[1], order[1] then
    // order[2], and so on.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Each date edit recounts; SetPeriods blocks HireDate so that a new list is not counted twice.
    connect(AsOfDate, &DateField::dateChanged, this, &AnalysisForm::Analyse);
    connect(HireDate, &DateField::dateChanged, this, &AnalysisForm::Analyse);
    for (DateField* field : {AsOfDate, HireDate})
        connect(
            field, &DateField::refused, this, [this](const QString& message) { m_dialogs.showMessage(this, message); });
    connect(CurrentJob, &QCheckBox::toggled, this, &AnalysisForm::Analyse);
    // The selection model exists only once setModel has run, so this connection must follow it.
    connect(PeriodTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &AnalysisForm::ShowSelectedPeriod);
    connect(KindsTable, &QTableWidget::currentCellChanged, this, &AnalysisForm::ShowSelectedKind);
    // Only the name column carries the tick. Removing every copy before appending keeps each name
    // at most once, and since ShowKinds blocks this signal while rebuilding rows, the ticks
    // survive by name across rebuilds.
    connect(KindsTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 0)
            return;
        m_tickedKinds.removeAll(item->text());
        if (item->checkState() == Qt::Checked)
            m_tickedKinds.append(item->text());
    });
    connect(PrintButton, &QPushButton::clicked, this, &AnalysisForm::PrintClick);
    connect(SavePdfButton, &QPushButton::clicked, this, &AnalysisForm::SavePdfClick);
    connect(CopyButton, &QPushButton::clicked, this, &AnalysisForm::CopyClick);
    connect(MakeCurrentJobButton, &QPushButton::clicked, this, &AnalysisForm::MakeCurrentJobClick);
    connect(CloseButton, &QPushButton::clicked, this, &AnalysisForm::close);

    // The periods are still empty here; OpenFor or SetPeriods supply them later.
    Analyse();
}

AnalysisForm::~AnalysisForm() = default;

// Compares with the last name set, not with the field: an unchanged name leaves whatever has been
// typed into the field in place.
void AnalysisForm::SetEmployee(const QString& name)
{
    if (name == m_employee)
        return;
    m_employee = name;
    EmployeeName->setText(name);
}

// The as-of date goes back to today, and the name is replaced, only when the list or the employee
// differs; reopening for the same list keeps a date the user chose. The blocker stops that date
// change from analysing the old list, and SetPeriods then analyses once.
void AnalysisForm::OpenFor(
    const IntervalList& periods, const QString& hireText, const QString& recordName, const QString& employee)
{
    if (!SamePeriods(periods, m_periods) || employee != m_employee) {
        const QSignalBlocker quiet(AsOfDate);
        AsOfDate->setDate(m_today());
        m_employee = employee;
        EmployeeName->setText(employee);
    }
    SetPeriods(periods, hireText, recordName);
}

// Stores the list and the record's name, puts the hire text into the field without a signal, and
// recounts once.
void AnalysisForm::SetPeriods(const IntervalList& periods, const QString& hireText, const QString& recordName)
{
    m_periods = periods;
    m_recordName = recordName;
    {
        // One recount for the whole change, not one for the hire date and another for the list.
        const QSignalBlocker quiet(HireDate);
        HireDate->setText(hireText);
    }
    Analyse();
}

CalendarDay AnalysisForm::AsOf() const
{
    // Every count, explanation and heading uses the date shown in AsOfDate at the moment of the
    // call.
    return ToCalendarDay(AsOfDate->date());
}

void AnalysisForm::Analyse()
{
    // The row is remembered before the model changes, so it can be selected again afterwards if it
    // still exists.
    const int selected = PeriodTable->currentIndex().row();
    // With the box unticked an empty hire date is passed, and the current job is left out of the
    // count.
    const AnsiString hire = CurrentJob->isChecked() ? ToAnsi(HireDate->takenText()) : AnsiString();
    std::vector<int32_t> thresholds(std::begin(ThresholdYears), std::end(ThresholdYears));
    // A keystroke in a date keeps the rows and their columns' widths: only a new list is measured.
    if (m_model->SetAnalysis(m_periods, AnalysePeriods(m_periods, hire, AsOf(), thresholds), AsOf())) {
        PeriodTable->resizeColumnsToContents();
        if (selected >= 0 && selected < m_model->rowCount())
            PeriodTable->selectRow(selected);
    }
    // ShowTotals reads the analysis just stored in the model; ShowKinds runs its own kind
    // analysis.
    ShowSelectedPeriod();
    ShowTotals();
    ShowKinds();
}

void AnalysisForm::SetKinds(std::vector<ServiceKind> kinds)
{
    // Replaces the kinds and rebuilds their table; ticks follow kind names, so a kind keeps its
    // tick if its name is unchanged.
    m_kinds = std::move(kinds);
    ShowKinds();
}

// Read from the table's boxes, so only kinds now listed count, unlike m_tickedKinds, which also
// keeps names of kinds that have no rows.
QStringList AnalysisForm::TickedKinds() const
{
    QStringList ticked;
    for (int row = 0; row < KindsTable->rowCount(); ++row) {
        if (KindsTable->item(row, 0)->checkState() == Qt::Checked)
            ticked.append(KindsTable->item(row, 0)->text());
    }
    return ticked;
}

void AnalysisForm::ShowKinds()
{
    // Fills m_kindsAnalysis, whose kinds are read below by the same index as m_kinds.
    AnalyseKinds(m_periods, m_kinds, AsOf(), m_kindsAnalysis);
    const int selected = KindsTable->currentRow();
    // Kept by name, because rows shift when kinds appear or drop out.
    const QString selectedName = selected >= 0 ? KindsTable->item(selected, 0)->text() : QString();
    // Without the blocker every setItem would fire itemChanged and currentCellChanged while the
    // table is only half built.
    const QSignalBlocker quiet(KindsTable);
    m_kindRows.clear();
    // Maps table rows to kinds that have some service: with only kinds 1 and 3 having any,
    // m_kindRows is {1, 3} and table row 1 shows kind 3.
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        if (m_kindsAnalysis.kinds[i].any)
            m_kindRows.push_back(i);
    }
    KindsTable->setRowCount(static_cast<int>(m_kindRows.size()));
    int current = -1;
    for (int row = 0; row < KindsTable->rowCount(); ++row) {
        const ServiceKind& kind = m_kinds[m_kindRows[static_cast<size_t>(row)]];
        const KindResult& result = m_kindsAnalysis.kinds[m_kindRows[static_cast<size_t>(row)]];
        const QString name = KindName(kind);
        auto* nameItem = new QTableWidgetItem(name);
        // Selectable and checkable but not editable; the tick comes from the remembered names.
        nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        nameItem->setCheckState(m_tickedKinds.contains(name) ? Qt::Checked : Qt::Unchecked);
        KindsTable->setItem(row, 0, nameItem);
        const QString cells[] = {LengthString(result.total), NextThresholdText(kind, result),
            NextThresholdDateText(result), KindPercentText(result)};
        for (int column = 1; column <= 4; ++column)
            KindsTable->setItem(row, column, new QTableWidgetItem(cells[column - 1]));
        if (name == selectedName)
            current = row;
    }
    KindsTable->resizeColumnsToContents();
    // If the kind that was selected is no longer listed, no row is made current here.
    if (current >= 0)
        KindsTable->setCurrentCell(current, 0);
    // Called directly, since the blocked signal would not call it.
    ShowSelectedKind();
}

void AnalysisForm::ShowSelectedKind()
{
    const int row = KindsTable->currentRow();
    // No current row, or one outside the mapped rows, clears the explanation to its prompt.
    if (row < 0 || static_cast<size_t>(row) >= m_kindRows.size()) {
        KindExplanation->clear();
        return;
    }
    const size_t i = m_kindRows[static_cast<size_t>(row)];
    KindExplanation->setPlainText(
        KindExplanationLines(m_kinds[i], m_kindsAnalysis.kinds[i], m_periods, AsOf()).join(u'\n'));
}

void AnalysisForm::ShowTotals()
{
    // Reads the analysis that Analyse stored in the model, so the totals always match the table.
    const PeriodAnalysis& analysis = m_model->analysis();
    ShowValue(DesignedTotalValue, Texts::DesignedTotalCaption, FromAnsi(analysis.designedTotalText));
    ShowValue(InsuranceTotalValue, Texts::InsuranceTotalCaption, LengthString(analysis.insuranceTotal));
    ShowValue(CalendarDaysValue, Texts::CalendarDaysCaption, QString::number(analysis.calendarDays));
    ShowValue(OverlapDaysValue, Texts::OverlapDaysCaption, QString::number(analysis.overlapDays));
    GapsList->clear();
    // An empty list still shows one line, NoGapsText.
    if (analysis.gaps.empty())
        GapsList->addItem(Texts::NoGapsText.toString());
    for (const Gap& gap : analysis.gaps)
        GapsList->addItem(GapText(gap));
    // The caption is set first because the accessible name of its value is built from the
    // caption's text.
    InsuranceAsOfCaption->setText(Texts::InsuranceAsOfCaption.toString().arg(DayText(AsOf())));
    ShowValue(InsuranceAsOfValue, InsuranceAsOfCaption->text(), LengthString(analysis.insuranceAsOf));
    ShowValue(SickLeaveValue, Texts::SickLeaveCaption, SickLeaveText(analysis));
    // The note shows only while the box is ticked and the analysis did not count the current job.
    CurrentJobNote->setVisible(CurrentJob->isChecked() && !analysis.currentJobCounted);
    // Enabled only with the box ticked and when RealDay accepts the date parsed from the hire
    // field's displayed text.
    MakeCurrentJobButton->setEnabled(CurrentJob->isChecked() && RealDay(MDate(ToAnsi(HireDate->displayText()))));
    // Stops at the shorter of labels and thresholds; a label beyond the analysis's thresholds
    // keeps its earlier text.
    for (std::size_t i = 0; i < m_thresholdValues.size() && i < analysis.thresholds.size(); ++i) {
        const ThresholdDate& threshold = analysis.thresholds[i];
        // The caption uses the years from the analysis, so label and value always name the same
        // threshold.
        ShowValue(m_thresholdValues[i],
            Texts::ThresholdCaption.toString().arg(threshold.years).arg(YearsWord(threshold.years)),
            ThresholdText(threshold));
    }
}

void AnalysisForm::ShowSelectedPeriod()
{
    // Table row i is explained as period number i + 1, from the periods and rows the model holds.
    const int row = PeriodTable->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount()) {
        Explanation->clear();
        return;
    }
    const auto i = static_cast<std::size_t>(row);
    Explanation->setPlainText(ExplanationText(i + 1, m_model->periods()[i], m_model->analysis().rows[i], AsOf()));
}

// Joins the heading to the model's periods and analysis. Ticked kinds are added in table order,
// each with its explanation lines worked out against the model's periods as of the shown date.
std::unique_ptr<CertificateDocument> AnalysisForm::Certificate() const
{
    CertificateHeading heading{
        m_recordName, AsOf(), HireDate->takenText(), EmployeeName->text().trimmed(), ToCalendarDay(m_today())};
    const QStringList ticked = TickedKinds();
    for (const size_t i : m_kindRows) {
        if (ticked.contains(KindName(m_kinds[i])))
            heading.kinds.push_back({KindName(m_kinds[i]),
                KindExplanationLines(m_kinds[i], m_kindsAnalysis.kinds[i], m_model->periods(), AsOf())});
    }
    return std::make_unique<CertificateDocument>(m_model->periods(), m_model->analysis(), heading);
}

QString AnalysisForm::PdfFileName() const
{
    // The employee's name comes first, then the record's name with ".pdf", then the default: " A/B
    // " gives PdfNameText with "A_B" and the as-of date.
    if (const QString employee = FileNamePart(EmployeeName->text()); !employee.isEmpty())
        return Texts::PdfNameText.toString().arg(employee, DayText(AsOf()));
    return m_recordName.isEmpty() ? Texts::PdfDefaultName.toString() : FileNamePart(m_recordName) + u".pdf"_s;
}

void AnalysisForm::PrintClick()
{
    // The certificate is held in a local for the whole of the preview call.
    const std::unique_ptr<CertificateDocument> certificate = Certificate();
    m_dialogs.printPreview(this, certificate->document());
}

void AnalysisForm::SavePdfClick()
{
    // Suggested in the home folder; an empty path means the choice was cancelled and nothing is
    // written.
    const QString path = m_dialogs.pdfFileName(this, QDir::home().filePath(PdfFileName()));
    if (path.isEmpty())
        return;
    QString error;
    // The certificate is built only once a path is chosen; the failure shows the native path and
    // the error that SavePdf filled in.
    if (!Certificate()->SavePdf(path, &error))
        m_dialogs.showMessage(this, Texts::PdfFailedMessage.toString().arg(QDir::toNativeSeparators(path), error));
}

void AnalysisForm::MakeCurrentJobClick()
{
    // The check covers calls that do not come through the button; the hire text goes out as typed.
    if (MakeCurrentJobButton->isEnabled())
        emit currentJobRequested(HireDate->displayText());
}

void AnalysisForm::CopyClick()
{
    // Text and HTML travel in one mime data, so each paste target takes the form it reads; the
    // data is handed over to setClipboard.
    auto data = std::make_unique<QMimeData>();
    data->setText(ClipboardText());
    data->setHtml(ClipboardHtml());
    m_dialogs.setClipboard(std::move(data));
}

QString AnalysisForm::SelectedRowsText() const
{
    // The selection lists one index per cell; the set turns them into rows in ascending order, so
    // cells from rows 4, 2 and 4 give rows 2 and 4. No selection copies every row.
    std::set<int> selected;
    for (const QModelIndex& index : PeriodTable->selectionModel()->selectedIndexes())
        selected.insert(index.row());
    const std::vector<int> rows
        = selected.empty() ? AllRows(*m_model) : std::vector<int>(selected.begin(), selected.end());
    return RowsText(*m_model, rows) + u'\n';
}

// The same values as ShowTotals, as caption and value pairs; gaps become one text, and every
// threshold of the analysis is listed, whatever the number of labels.
std::vector<std::pair<QString, QString>> AnalysisForm::CopiedTotals() const
{
    const PeriodAnalysis& analysis = m_model->analysis();
    std::vector<std::pair<QString, QString>> totals{
        {CaptionWithoutColon(Texts::DesignedTotalCaption), FromAnsi(analysis.designedTotalText)},
        {CaptionWithoutColon(Texts::InsuranceTotalCaption), LengthString(analysis.insuranceTotal)},
        {CaptionWithoutColon(Texts::CalendarDaysCaption), QString::number(analysis.calendarDays)},
        {CaptionWithoutColon(Texts::OverlapDaysCaption), QString::number(analysis.overlapDays)},
        {CaptionWithoutColon(Texts::GapsCaption), GapsText(analysis.gaps)},
        {CaptionWithoutColon(InsuranceAsOfCaption->text()), LengthString(analysis.insuranceAsOf)},
        {CaptionWithoutColon(Texts::SickLeaveCaption), SickLeaveText(analysis)},
    };
    for (const ThresholdDate& threshold : analysis.thresholds)
        totals.emplace_back(
            CaptionWithoutColon(
                Texts::ThresholdCaption.toString().arg(threshold.years).arg(YearsWord(threshold.years))),
            ThresholdText(threshold));
    return totals;
}

// The employee line, with a blank line after it, appears only for a name that is not blank; then
// every row, not just the selection, a blank line, and the totals with their values cleaned by
// CellText.
QString AnalysisForm::ClipboardText() const
{
    QStringList lines;
    if (const QString employee = EmployeeName->text().trimmed(); !employee.isEmpty()) {
        lines.append(CaptionWithoutColon(Texts::EmployeeLabelText) + u'\t' + CellText(employee));
        lines.append(QString());
    }
    lines.append(RowsText(*m_model, AllRows(*m_model)));
    lines.append(QString());
    for (const auto& [caption, value] : CopiedTotals())
        lines.append(caption + u'\t' + CellText(value));
    return lines.join(u'\n') + u'\n';
}

// The same three parts as ClipboardText, as a paragraph, the rows table, and a two-column table of
// totals.
QString AnalysisForm::ClipboardHtml() const
{
    QString html = u"<html><body>"_s;
    if (const QString employee = EmployeeName->text().trimmed(); !employee.isEmpty())
        html += u"<p>"_s + (CaptionWithoutColon(Texts::EmployeeLabelText) + u": "_s + employee).toHtmlEscaped()
            + u"</p>"_s;
    html += RowsHtml(*m_model, AllRows(*m_model));
    html += u"<p></p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"_s;
    for (const auto& [caption, value] : CopiedTotals())
        html += u"<tr>"_s + HtmlCell(u"th", caption) + HtmlCell(u"td", value) + u"</tr>"_s;
    return html + u"</table></body></html>"_s;
}

bool AnalysisForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the Copy key on the table is taken over: it puts the selected rows' text straight on
    // the application clipboard, and returning true keeps the view's own copy from running.
    if (watched == PeriodTable && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedRowsText());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AnalysisForm::showEvent(QShowEvent* event)
{
    // Only shows the program asks for refit the form, not those the window system sends, such as a
    // restore from minimised.
    if (!event->spontaneous())
        FitToScreen();
    QDialog::showEvent(event);
}

void AnalysisForm::FitToScreen()
{
    // The table as wide as its columns at their sizes from the contents, with room for a scroll bar.
    const QAbstractItemView& view = *PeriodTable; // where the column's size hint is public
    const QHeaderView* header = PeriodTable->horizontalHeader();
    // Both frame edges and a vertical scroll bar's width come before the columns.
    int tableWidth = 2 * PeriodTable->frameWidth() + PeriodTable->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_model->columnCount(); ++column)
        tableWidth += std::max(view.sizeHintForColumn(column), header->sectionSizeHint(column));
    // The last column, stretched to the table's edge, is never narrower than the default section.
    const int last = m_model->columnCount() - 1;
    // A last column hinted at 70 with a default section of 100 adds 30.
    tableWidth += std::max(
        0, header->defaultSectionSize() - std::max(view.sizeHintForColumn(last), header->sectionSizeHint(last)));
    const QMargins margins = layout()->contentsMargins();
    // The form only widens, never narrows, and keeps its height.
    QSize size(std::max(width(), tableWidth + margins.left() + margins.right()), height());

    // The parent window's screen comes first, so the form opens beside its parent; with no screen
    // known nothing is changed.
    const QScreen* shownOn = parentWidget() ? parentWidget()->window()->screen() : screen();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    // The frame of the window, as far as it is known before it is shown, stays on the screen too.
    const QSize frame = frameGeometry().size() - geometry().size();
    size = size.boundedTo(available.size() - frame);
    resize(size);
    QRect placed = frameGeometry();
    // Each edge is pulled back inside the available area: with 1920 pixels from 0 and a window
    // 1200 wide at left 900, the left edge moves to 720.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - placed.height()));
    move(placed.topLeft());
}
