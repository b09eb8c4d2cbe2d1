/*
 * Turns a period list and its analysis into the HTML of a printable certificate, held in a
 * QTextDocument for printing or saving as PDF. CertificateHtml lays out, in order: a title; the
 * record name when there is one; the calculation date; the hire date when the current job was
 * counted; the periods table with a totals row; both totals with how each is counted; overlaps and
 * gaps; the sick-leave section with each threshold; and a signature and footer. Each text from the
 * data or from the text table is HTML-escaped before it enters the markup. CertificateDocument
 * renders the HTML once, in its constructor, and Print and SavePdf reuse the finished document.
 */
#include "CertificateDocument.h"

#include "AnalysisText.h"
#include "PrintedDocument.h"
#include "TextConversion.h"
#include "Texts.h"

using namespace Qt::StringLiterals;

namespace {

// The point size of the document's body text. The table is set one point smaller, so its eight
// columns fit across a portrait page.
constexpr qreal FontPoints = 10;
constexpr qreal TablePoints = 9;

// The QStringView form of escaping, used for the fixed texts of the text table.
QString Escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

QString Paragraph(const QString& text)
{
    return u"<p>"_s + text.toHtmlEscaped() + u"</p>"_s;
}

QString Cell(const QString& text, bool number = false)
{
    // Number cells are right-aligned, so figures of different widths line up in the column.
    return (number ? u"<td align=\"right\">"_s : u"<td>"_s) + text.toHtmlEscaped() + u"</td>"_s;
}

// A date keeps to one line.
QString DateCell(const MDate& date)
{
    // The date text is escaped like every other cell, and the nowrap style keeps, for example,
    // "01.09.2015" from breaking at a dot.
    return u"<td style=\"white-space: nowrap\">"_s + FromAnsi(DateText(date)).toHtmlEscaped() + u"</td>"_s;
}

QString HeaderCell(QStringView text, int percent)
{
    // The width is a percentage of the table, for example "<th width=\"13%\">".
    return u"<th width=\"%1%\">"_s.arg(percent) + Escaped(text) + u"</th>"_s;
}

QString PeriodsTable(const IntervalList& periods, const PeriodAnalysis& analysis, CalendarDay asOf)
{
    // A full-width table with single collapsed borders, in the smaller table font.
    QString html = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                   u"style=\"border-collapse: collapse; font-size: %1pt\"><thead><tr>"_s.arg(TablePoints);
    // The dates and lengths keep to one or two lines; names and findings take what is left.
    const std::pair<QStringView, int> columns[] = {{Texts::NumberColumn, 4}, {Texts::NameColumn, 14},
        {Texts::FromColumn, 13}, {Texts::ToColumn, 13}, {Texts::DesignedColumn, 15}, {Texts::InsuranceColumn, 15},
        {Texts::CalendarDaysColumn, 12}, {Texts::FindingsColumn, 14}};
    for (const auto& [header, percent] : columns)
        html += HeaderCell(header, percent);
    html += u"</tr></thead>"_s;
    // Bounded by both sizes, so a period without an analysis row is left out rather than read past
    // the rows.
    for (std::size_t i = 0; i < periods.size() && i < analysis.rows.size(); ++i) {
        const Interval& period = periods[i];
        const PeriodRow& row = analysis.rows[i];
        // A period without an insurance result gets empty insurance and calendar-day cells. Its
        // findings are joined into one cell with "; ".
        html += u"<tr>"_s + Cell(QString::number(i + 1), true) + Cell(FromAnsi(period.name)) + DateCell(period.from)
            + DateCell(period.to) + Cell(FromAnsi(row.designedText))
            + Cell(row.insurance ? LengthString(row.insurance->length) : QString())
            + Cell(row.insurance ? QString::number(row.calendarDays) : QString(), true)
            + Cell(FindingTexts(period, row, asOf).join(u"; "_s)) + u"</tr>"_s;
    }
    // The totals row also has eight columns: an empty number cell, the caption spanning name, from
    // and to (three), then designed, insurance, days and an empty findings cell.
    html += u"<tr><td></td>"_s + u"<td colspan=\"3\"><b>"_s + Escaped(Texts::CertificateTotalRow) + u"</b></td>"_s
        + u"<td><b>"_s + FromAnsi(analysis.designedTotalText).toHtmlEscaped() + u"</b></td>"_s + u"<td><b>"_s
        + LengthString(analysis.insuranceTotal).toHtmlEscaped() + u"</b></td>"_s
        + Cell(QString::number(analysis.calendarDays), true) + u"<td></td></tr>"_s;
    return html + u"</table>"_s;
}

} // namespace

QString CertificateHtml(const IntervalList& periods, const PeriodAnalysis& analysis, const CertificateHeading& heading)
{
    QString html = u"<html><body>"_s;
    html += u"<h2 align=\"center\">"_s + Escaped(Texts::CertificateTitle) + u"</h2>"_s;
    // The record line appears only for a saved record. An unsaved list gets no such line.
    if (!heading.recordName.isEmpty())
        html += Paragraph(Texts::CertificateRecordText.toString().arg(heading.recordName));
    html += Paragraph(Texts::CertificateDateText.toString().arg(DayText(heading.calculatedOn)));
    // The hire date is printed only when the analysis counted the current job, so a hire date that
    // was not used does not appear.
    if (analysis.currentJobCounted)
        html += Paragraph(Texts::CertificateHireText.toString().arg(heading.hireText));

    html += u"<h3>"_s + Escaped(Texts::CertificatePeriodsTitle) + u"</h3>"_s;
    // An empty list gets a sentence instead of a table holding only its header and a zero totals
    // row.
    if (periods.empty())
        html += Paragraph(Texts::CertificateNoPeriodsText.toString());
    else
        html += PeriodsTable(periods, analysis, heading.calculatedOn);

    html += u"<h3>"_s + Escaped(Texts::CertificateTotalsTitle) + u"</h3>"_s;
    html += u"<p><b>"_s + Escaped(Texts::InsuranceTotalCaption) + u" "_s
        + LengthString(analysis.insuranceTotal).toHtmlEscaped() + u"</b></p>"_s;
    html += Paragraph(Texts::InsuranceMethodText.toString());
    html += Paragraph(Texts::InsuranceBasisText.toString());
    html += u"<p><b>"_s + Escaped(Texts::DesignedTotalCaption) + u" "_s
        + FromAnsi(analysis.designedTotalText).toHtmlEscaped() + u"</b></p>"_s;
    html += Paragraph(Texts::DesignedMethodText.toString());
    html += Paragraph(Texts::CertificateOverlapsText.toString().arg(analysis.calendarDays).arg(analysis.overlapDays));
    html += Paragraph(Texts::CertificateGapsText.toString().arg(GapsText(analysis.gaps)));

    html += u"<h3>"_s + Escaped(Texts::CertificateSickLeaveTitle) + u"</h3>"_s;
    // The as-of sentence changes with whether the current job was counted. Both forms take the
    // same two values: the date and the insurance length on it.
    const QStringView asOfText
        = analysis.currentJobCounted ? Texts::CertificateAsOfText : Texts::CertificateAsOfWithoutJobText;
    html += Paragraph(asOfText.toString().arg(DayText(heading.calculatedOn), LengthString(analysis.insuranceAsOf)));
    html += Paragraph(Texts::CertificateSickLeaveText.toString().arg(SickLeaveText(analysis)));
    html += Paragraph(Texts::SickLeaveMethodText.toString());
    for (const ThresholdDate& threshold : analysis.thresholds)
        html += Paragraph(Texts::CertificateThresholdText.toString()
                              .arg(threshold.years)
                              .arg(YearsWord(threshold.years), ThresholdText(threshold)));

    // The empty paragraph leaves a line of space above the signature.
    html += u"<p></p>"_s + Paragraph(Texts::CertificateSignature.toString());
    html += u"<p><small>"_s + Escaped(Texts::CertificateFooter) + u"</small></p>"_s;
    return html + u"</body></html>"_s;
}

CertificateDocument::CertificateDocument(
    const IntervalList& periods, const PeriodAnalysis& analysis, const CertificateHeading& heading)
{
    // The document gets the print font at FontPoints before the HTML is set, so text without its
    // own size is laid out in it.
    UsePrintFont(m_document, FontPoints);
    m_document.setHtml(CertificateHtml(periods, analysis, heading));
}

void CertificateDocument::Print(QPagedPaintDevice& device) const
{
    m_document.print(&device);
}

bool CertificateDocument::SavePdf(const QString& path, QString* error) const
{
    // Saved under the certificate title, in portrait. On failure the reason goes to *error and
    // false is returned.
    return SaveDocumentPdf(m_document, Texts::CertificateTitle.toString(), QPageLayout::Portrait, path, error);
}
