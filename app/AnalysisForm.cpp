/*
 * Builds and runs the detailed-calculation dialog: an as-of date, a hire date and a current-job
 * check box above a splitter that holds the period table, the selected period's explanation and a
 * box of totals, with print, PDF, copy and close buttons below. A change to any of those three
 * inputs, and each SetPeriods call, goes through Analyse. Analyse recounts the stored periods into
 * the PeriodTableModel, then refreshes the explanation and the totals from the model's analysis.
 * The certificate, the PDF and the clipboard text are built from the model's periods and analysis,
 * so they match what the window shows after the last recount. The constructor runs Analyse once,
 * so the window is filled before any periods are given.
 */
#include "AnalysisForm.h"

#include "AnalysisText.h"
#include "CertificateDocument.h"
#include "PeriodTableModel.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The input mask of the hire-date field: two, two and four required digits separated by dots. The
// part after the semicolon makes unfilled positions show as blanks, so an untouched field reads as
// dots and spaces rather than as an empty string.
const QString DateMask = u"99.99.9999; "_s;
// The display format of the as-of date picker, the same day.month.year order as the masked
// hire-date field.
const QString DateFormat = u"dd.MM.yyyy"_s;
// The service lengths, in years, whose reaching dates are reported. Each gets a read-out row named
// after its number (Threshold5Value, Threshold8Value, Threshold15Value). The same list, in this
// order, goes to AnalysePeriods, so m_thresholdValues[i] and analysis.thresholds[i] stand for the
// same number of years.
constexpr int32_t ThresholdYears[] = {5, 8, 15};
// Sizing the columns to their contents looks at this many rows, not at every one of a long list.
constexpr int ColumnSizingRows = 200;
// The frame and margins of a line edit around its text, with room for the cursor.
constexpr int DateFieldPadding = 24;

// Returns the control it was given, so a widget can be created, named and stored in one
// expression.
template <typename Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Plain text, so a value holding '<' or '&' shows as it is rather than as markup. Selectable by
// mouse, so a figure can be copied out of the dialog. Wrapped, so a long value grows downward
// instead of widening the totals box.
QLabel* ValueLabel(const char* name)
{
    auto* label = Named(new QLabel, name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

// A cell of the copied text: tabs and line ends inside it would break the columns.
QString CellText(const QVariant& value)
{
    // For example, "a\tb\nc" becomes "a b c", so each value stays in one tab-separated cell on one
    // line.
    QString text = value.toString();
    text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return text;
}

// For example, "Gaps:" becomes "Gaps", and a caption without a trailing colon is returned
// unchanged. Used for the gaps list's accessible name and for the first cell of each copied totals
// line.
QString CaptionWithoutColon(QStringView caption)
{
    return caption.endsWith(u':') ? caption.chopped(1).toString() : caption.toString();
}

} // namespace

// The model is created with the dialog as its parent, so it lives as long as the dialog. The
// controls become children of the dialog through the layouts that take them.
AnalysisForm::AnalysisForm(UserDialogs dialogs, const QDate& today, QWidget* parent)
    : QDialog(parent)
    , m_dialogs(std::move(dialogs))
    , m_model(new PeriodTableModel(this))
{
    setObjectName(u"AnalysisForm"_s);
    setWindowTitle(Texts::AnalysisCaption.toString());
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    AsOfDate = Named(new QDateEdit(today), "AsOfDate");
    AsOfDate->setDisplayFormat(DateFormat);
    AsOfDate->setCalendarPopup(true);
    // Widens the picker to every four-digit year, so an as-of date is not held inside the picker's
    // default limits.
    AsOfDate->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    HireDate = Named(new QLineEdit, "HireDate");
    HireDate->setInputMask(DateMask);
    // Ten characters are exactly dd.MM.yyyy, for example "01.09.2015".
    HireDate->setMaxLength(10);
    // As wide as a date, like the hire-date field of the main window.
    HireDate->setMaximumWidth(HireDate->fontMetrics().horizontalAdvance(u"00.00.0000"_s) + DateFieldPadding);
    CurrentJob = Named(new QCheckBox(Texts::CurrentJobText.toString()), "CurrentJob");
    // Checked at first, so the hire date is passed to the analysis unless the user turns it off.
    CurrentJob->setChecked(true);
    CurrentJobNote = Named(new QLabel(Texts::CurrentJobNotUsableText.toString()), "CurrentJobNote");
    // Hidden at first. ShowTotals shows it only when the box is checked but the analysis reports
    // that the current job was not counted.
    CurrentJobNote->setVisible(false);
    auto* asOfLabel = new QLabel(Texts::AsOfLabelText.toString());
    asOfLabel->setBuddy(AsOfDate);
    auto* hireLabel = new QLabel(Texts::HireDateLabelText.toString());
    hireLabel->setBuddy(HireDate);
    auto* dates = new QHBoxLayout;
    // Left to right: as-of caption, as-of picker, hire caption, hire field, check box.
    for (QWidget* control : std::initializer_list<QWidget*>{asOfLabel, AsOfDate, hireLabel, HireDate, CurrentJob})
        dates->addWidget(control);
    // The note gets stretch 1, so it takes the width left over on the row and the date controls
    // keep their natural sizes.
    dates->addWidget(CurrentJobNote, 1);

    PeriodTable = Named(new QTableView, "PeriodTable");
    PeriodTable->setModel(m_model);
    PeriodTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    PeriodTable->setSelectionMode(QAbstractItemView::SingleSelection);
    PeriodTable->verticalHeader()->hide();
    // The last column (the findings) takes whatever width the sized columns leave.
    PeriodTable->horizontalHeader()->setStretchLastSection(true);
    PeriodTable->horizontalHeader()->setResizeContentsPrecision(ColumnSizingRows);
    PeriodTable->setAccessibleName(Texts::CertificatePeriodsTitle.toString());

    Explanation = Named(new QPlainTextEdit, "Explanation");
    Explanation->setReadOnly(true);
    Explanation->setPlaceholderText(Texts::ExplanationPrompt.toString());
    auto* explanationBox = new QGroupBox(Texts::ExplanationTitle.toString());
    (new QVBoxLayout(explanationBox))->addWidget(Explanation);

    DesignedTotalValue = ValueLabel("DesignedTotalValue");
    InsuranceTotalValue = ValueLabel("InsuranceTotalValue");
    CalendarDaysValue = ValueLabel("CalendarDaysValue");
    OverlapDaysValue = ValueLabel("OverlapDaysValue");
    GapsList = Named(new QListWidget, "GapsList");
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
    totals->addRow(InsuranceAsOfCaption, InsuranceAsOfValue);
    totals->addRow(Texts::SickLeaveCaption.toString(), SickLeaveValue);
    // One row per threshold, in ThresholdYears order. With the number 5 the caption gets 5 and
    // YearsWord(5), and the label is named Threshold5Value. Each label is appended to
    // m_thresholdValues in the same order, which ShowTotals relies on when it matches labels to
    // analysis.thresholds by index.
    for (const int32_t years : ThresholdYears) {
        // The name given here is a placeholder that the next line replaces at once with the
        // year-specific one.
        auto* value = ValueLabel("ThresholdValue");
        value->setObjectName(u"Threshold%1Value"_s.arg(years));
        totals->addRow(Texts::ThresholdCaption.toString().arg(years).arg(YearsWord(years)), value);
        m_thresholdValues.push_back(value);
    }
    // Both texts, one per line, explain how the insurance total is counted and on what basis.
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
    // Of the height the splitter gets, the table takes three parts and the lower pane two, for
    // example 300 and 200 pixels out of 500.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // Neither pane can be dragged down to nothing, so the table and the totals both stay
    // reachable.
    splitter->setChildrenCollapsible(false);

    PrintButton = Named(new QPushButton(Texts::PrintButtonText.toString()), "PrintButton");
    SavePdfButton = Named(new QPushButton(Texts::SavePdfButtonText.toString()), "SavePdfButton");
    CopyButton = Named(new QPushButton(Texts::CopyButtonText.toString()), "CopyButton");
    CloseButton = Named(new QPushButton(Texts::CloseButtonText.toString()), "CloseButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {PrintButton, SavePdfButton, CopyButton, CloseButton}) {
        // In a QDialog an auto-default button becomes the default that Enter presses once it has
        // had focus. With auto-default off, Enter typed in a date field does not trigger print,
        // PDF, copy or close.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    // The starting size only; the size grip and the maximize button let the user change it.
    resize(1100, 680);

    // A change to the as-of date, the hire text or the check box recounts everything at once.
    // Programmatic changes do so too, unless the signals are blocked, as SetPeriods does.
    connect(AsOfDate, &QDateEdit::dateChanged, this, &AnalysisForm::Analyse);
    connect(HireDate, &QLineEdit::textChanged, this, &AnalysisForm::Analyse);
    connect(CurrentJob, &QCheckBox::toggled, this, &AnalysisForm::Analyse);
    // Moving the current row, by mouse or by keys, rewrites the explanation for the new row.
    connect(PeriodTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &AnalysisForm::ShowSelectedPeriod);
    connect(PrintButton, &QPushButton::clicked, this, &AnalysisForm::PrintClick);
    connect(SavePdfButton, &QPushButton::clicked, this, &AnalysisForm::SavePdfClick);
    connect(CopyButton, &QPushButton::clicked, this, &AnalysisForm::CopyClick);
    connect(CloseButton, &QPushButton::clicked, this, &AnalysisForm::close);

    // Fills the table, the totals and the threshold rows from the still-empty period list, so no
    // label starts blank.
    Analyse();
}

AnalysisForm::~AnalysisForm() = default;

void AnalysisForm::SetPeriods(const IntervalList& periods, const QString& hireText, const QString& recordName)
{
    // The dialog keeps its own copy. Later edits in the main window reach it only through another
    // SetPeriods call.
    m_periods = periods;
    m_recordName = recordName;
    {
        // One recount for the whole change, not one for the hire date and another for the list.
        const QSignalBlocker quiet(HireDate);
        HireDate->setText(hireText);
    }
    // Analyse reads the hire field through displayText, so the text it sees is the one just set,
    // with the mask applied.
    Analyse();
}

CalendarDay AnalysisForm::AsOf() const
{
    // Each call reads the picker afresh, so every method that calls it within one recount sees the
    // same date.
    return ToCalendarDay(AsOfDate->date());
}

void AnalysisForm::Analyse()
{
    // The current row is read before the model gets its new analysis. It is selected again only if
    // it still exists. For example, a current row 4 after the list shrinks to three rows is not
    // selected again, and ShowSelectedPeriod then clears the explanation.
    const int selected = PeriodTable->currentIndex().row();
    // An unchecked box passes an empty hire date. displayText keeps the mask's dots and blanks, so
    // a half-typed date reaches the analysis as typed.
    const AnsiString hire = CurrentJob->isChecked() ? ToAnsi(HireDate->displayText()) : AnsiString();
    // The thresholds go to the analysis as a vector in ThresholdYears order.
    std::vector<int32_t> thresholds(std::begin(ThresholdYears), std::end(ThresholdYears));
    m_model->SetAnalysis(m_periods, AnalysePeriods(m_periods, hire, AsOf(), thresholds), AsOf());
    PeriodTable->resizeColumnsToContents();
    if (selected >= 0 && selected < m_model->rowCount())
        PeriodTable->selectRow(selected);
    // The explanation follows the selection just restored, and the totals follow the new analysis.
    // Both read only from the model, so they come after SetAnalysis.
    ShowSelectedPeriod();
    ShowTotals();
}

void AnalysisForm::ShowTotals()
{
    // Every value below comes from the model's last analysis, not from a fresh count.
    const PeriodAnalysis& analysis = m_model->analysis();
    DesignedTotalValue->setText(FromAnsi(analysis.designedTotalText));
    InsuranceTotalValue->setText(LengthString(analysis.insuranceTotal));
    CalendarDaysValue->setText(QString::number(analysis.calendarDays));
    OverlapDaysValue->setText(QString::number(analysis.overlapDays));
    GapsList->clear();
    // An empty gap list shows one line saying there are no gaps rather than an empty box.
    if (analysis.gaps.empty())
        GapsList->addItem(Texts::NoGapsText.toString());
    for (const Gap& gap : analysis.gaps)
        GapsList->addItem(GapText(gap));
    // The caption carries the as-of date, so it changes with the picker. ClipboardText reuses this
    // caption text.
    InsuranceAsOfCaption->setText(Texts::InsuranceAsOfCaption.toString().arg(DayText(AsOf())));
    InsuranceAsOfValue->setText(LengthString(analysis.insuranceAsOf));
    SickLeaveValue->setText(SickLeaveText(analysis));
    // The note appears only when the current job was asked for and the analysis did not count it.
    // It is hidden while the box is unchecked.
    CurrentJobNote->setVisible(CurrentJob->isChecked() && !analysis.currentJobCounted);
    // Bounded by both sizes. If the analysis returns fewer thresholds than there are labels, the
    // extra labels keep their old text.
    for (std::size_t i = 0; i < m_thresholdValues.size() && i < analysis.thresholds.size(); ++i)
        m_thresholdValues[i]->setText(ThresholdText(analysis.thresholds[i]));
}

void AnalysisForm::ShowSelectedPeriod()
{
    const int row = PeriodTable->currentIndex().row();
    // No current row, or a row beyond the model, leaves the explanation empty rather than stale.
    if (row < 0 || row >= m_model->rowCount()) {
        Explanation->clear();
        return;
    }
    const auto i = static_cast<std::size_t>(row);
    // The number passed is one-based, as in the table: row 0 is period 1. The period and its
    // analysis row are taken at the same index.
    Explanation->setPlainText(ExplanationText(i + 1, m_model->periods()[i], m_model->analysis().rows[i]));
}

std::unique_ptr<CertificateDocument> AnalysisForm::Certificate() const
{
    // The heading holds the record name (empty when the list is no saved record), the as-of date
    // and the hire field as displayed.
    const CertificateHeading heading{m_recordName, AsOf(), HireDate->displayText()};
    // The certificate is built from the model's copies, so it shows what the window showed after
    // the last recount.
    return std::make_unique<CertificateDocument>(m_model->periods(), m_model->analysis(), heading);
}

void AnalysisForm::PrintClick()
{
    // The certificate is held in a local variable until printPreview returns, so the document it
    // hands over stays valid while the preview uses it.
    const std::unique_ptr<CertificateDocument> certificate = Certificate();
    m_dialogs.printPreview(this, certificate->document());
}

void AnalysisForm::SavePdfClick()
{
    // With no record name a default file name from the text table is proposed; otherwise the
    // record name plus ".pdf", for example "Team A" gives "Team A.pdf". The file is proposed in
    // the home directory.
    const QString name = m_recordName.isEmpty() ? Texts::PdfDefaultName.toString() : m_recordName + u".pdf"_s;
    const QString path = m_dialogs.pdfFileName(this, QDir::home().filePath(name));
    // An empty path means the user cancelled the file dialog, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // A fresh certificate is built for the save. On failure, SavePdf's reason goes into the
    // message beside the path in the platform's separators.
    if (!Certificate()->SavePdf(path, &error))
        m_dialogs.showMessage(this, Texts::PdfFailedMessage.toString().arg(QDir::toNativeSeparators(path), error));
}

void AnalysisForm::CopyClick()
{
    QApplication::clipboard()->setText(ClipboardText());
}

// Built from the model, not from the widgets, so every row is copied. With 3 columns and 2 periods
// the text holds 1 header line, 2 period lines, 1 blank line and then one line per total.
QString AnalysisForm::ClipboardText() const
{
    QStringList lines;
    QStringList cells;
    for (int column = 0; column < m_model->columnCount(); ++column)
        cells.append(CellText(m_model->headerData(column, Qt::Horizontal)));
    lines.append(cells.join(u'\t'));
    for (int row = 0; row < m_model->rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < m_model->columnCount(); ++column)
            cells.append(CellText(m_model->data(m_model->index(row, column))));
        lines.append(cells.join(u'\t'));
    }
    // The empty line separates the table from the totals when pasted into a spreadsheet.
    lines.append(QString());

    const PeriodAnalysis& analysis = m_model->analysis();
    // Each totals line is a caption without its colon, a tab and the value, with tabs and line
    // ends in the value turned to spaces.
    const auto total = [&](QStringView caption, const QString& value) {
        lines.append(CaptionWithoutColon(caption) + u'\t' + CellText(value));
    };
    total(Texts::DesignedTotalCaption, FromAnsi(analysis.designedTotalText));
    total(Texts::InsuranceTotalCaption, LengthString(analysis.insuranceTotal));
    total(Texts::CalendarDaysCaption, QString::number(analysis.calendarDays));
    total(Texts::OverlapDaysCaption, QString::number(analysis.overlapDays));
    total(Texts::GapsCaption, GapsText(analysis.gaps));
    // The on-screen caption is used here because it already carries the as-of date.
    total(InsuranceAsOfCaption->text(), LengthString(analysis.insuranceAsOf));
    total(Texts::SickLeaveCaption, SickLeaveText(analysis));
    for (const ThresholdDate& threshold : analysis.thresholds)
        total(Texts::ThresholdCaption.toString().arg(threshold.years).arg(YearsWord(threshold.years)),
            ThresholdText(threshold));
    // The final line end makes the last totals line end like all the others.
    return lines.join(u'\n') + u'\n';
}
