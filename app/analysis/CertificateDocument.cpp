/*
 * Builds the certificate as a single HTML string and loads it into a QTextDocument, which then
 * serves both printing and PDF saving. CertificateHtml lays out the sections in a fixed order:
 * title, person, record, the day the certificate is made, the "as of" day, the hire line, the
 * periods table, the totals, the sick leave and thresholds, the ticked kinds, the signature and
 * the footer. PeriodsTable collects every cell as a TableCell first, so the column widths can be
 * sized from the header, the periods and the totals together before any HTML is written.
 */
#include "CertificateDocument.h"

#include "AnalysisText.h"
#include "PrintedDocument.h"
#include "TextConversion.h"
#include "Texts.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal FontPoints = 10;
// Small enough for the longest words of eight columns to stand side by side on an A4 page.
constexpr qreal TablePoints = 8;

QString Escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

// Escapes its text, so callers pass plain text; a paragraph that needs bold builds its own tags
// instead.
QString Paragraph(const QString& text)
{
    return u"<p>"_s + text.toHtmlEscaped() + u"</p>"_s;
}

// rows holds the header, then one row per period, then the totals row; all of them go to
// ColumnPercents.
QString PeriodsTable(const IntervalList& periods, const PeriodAnalysis& analysis, CalendarDay asOf)
{
    std::vector<std::vector<TableCell>> rows;
    std::vector<TableCell> header;
    for (const QStringView text : {Texts::NumberColumn, Texts::NameColumn, Texts::FromColumn, Texts::ToColumn,
             Texts::DesignedColumn, Texts::InsuranceColumn, Texts::CalendarDaysColumn, Texts::FindingsColumn})
        header.push_back({text.toString(), TableCell::Words, true});
    rows.push_back(header);
    // Stops at the shorter of the two lists, as the window's table does, so a period without an
    // analysis row is left out.
    for (std::size_t i = 0; i < periods.size() && i < analysis.rows.size(); ++i) {
        const Interval& period = periods[i];
        const PeriodRow& row = analysis.rows[i];
        // Eight cells, in the header's order; a period with no insurance line leaves the insurance
        // and calendar-day cells empty.
        rows.push_back({{QString::number(i + 1), TableCell::Number}, {FromAnsi(period.name)},
            {FromAnsi(DateText(period.from)), TableCell::OneLine},
            {IsOpen(period) ? Texts::OpenEndCellText.toString() : FromAnsi(DateText(period.to)), TableCell::OneLine},
            {FromAnsi(row.designedText)}, {row.insurance ? LengthString(row.insurance->length) : QString()},
            {row.insurance ? QString::number(row.calendarDays) : QString(), TableCell::Number},
            {FindingTexts(period, row, asOf).join(u"; "_s)}});
    }
    // The totals row: its first cell spans the name and the dates.
    const std::vector<TableCell> totals{{}, {Texts::CertificateTotalRow.toString(), TableCell::Words, true}, {}, {},
        {FromAnsi(analysis.designedTotalText), TableCell::Words, true},
        {LengthString(analysis.insuranceTotal), TableCell::Words, true},
        {QString::number(analysis.calendarDays), TableCell::Number}, {}};
    rows.push_back(totals);

    // One percentage per column, sized for text at TablePoints on a portrait page.
    const std::vector<qreal> percents = ColumnPercents(rows, TablePoints, QPageLayout::Portrait);
    QString html = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" width=\"100%\" "
                   u"style=\"border-collapse: collapse; font-size: %2pt\"><thead><tr>"_s.arg(TableCellPadding)
                       .arg(TablePoints);
    for (std::size_t c = 0; c < header.size(); ++c)
        html += u"<th width=\"%1%\">"_s.arg(percents[c], 0, 'f', 2) + header[c].text.toHtmlEscaped() + u"</th>"_s;
    html += u"</tr></thead>"_s;
    // Skips rows[0], which the thead already holds, and the last row, the totals, which is written
    // below. For example, three periods make five rows and write r = 1..3.
    for (std::size_t r = 1; r + 1 < rows.size(); ++r) {
        html += u"<tr>"_s;
        for (const TableCell& cell : rows[r])
            html += TableCellHtml(cell);
        html += u"</tr>"_s;
    }
    // The totals caption cell spans columns 1–3, so totals[2] and totals[3] are never written: one
    // cell, the spanning cell and cells 4–7 fill the eight columns.
    html += u"<tr>"_s + TableCellHtml(totals[0]) + u"<td colspan=\"3\">"_s + u"<b>"_s + totals[1].text.toHtmlEscaped()
        + u"</b></td>"_s;
    for (std::size_t c = 4; c < totals.size(); ++c)
        html += TableCellHtml(totals[c]);
    return html + u"</tr></table>"_s;
}

} // namespace

QString CertificateHtml(const IntervalList& periods, const PeriodAnalysis& analysis, const CertificateHeading& heading)
{
    QString html = u"<html><body>"_s;
    html += u"<h2 align=\"center\">"_s + Escaped(Texts::CertificateTitle) + u"</h2>"_s;
    // Whose it is comes first, as the file it goes into is the person's.
    if (!heading.employee.isEmpty())
        html += u"<p><b>"_s + Texts::CertificateEmployeeText.toString().arg(heading.employee).toHtmlEscaped()
            + u"</b></p>"_s;
    if (!heading.recordName.isEmpty())
        html += Paragraph(Texts::CertificateRecordText.toString().arg(heading.recordName));
    // Without madeOn, the certificate is dated on calculatedOn, and the separate "На дату" line is
    // left out.
    const CalendarDay madeOn = heading.madeOn.value_or(heading.calculatedOn);
    html += Paragraph(Texts::CertificateDateText.toString().arg(DayText(madeOn)));
    if (madeOn != heading.calculatedOn)
        html += Paragraph(Texts::CertificateAsOfDateText.toString().arg(DayText(heading.calculatedOn)));
    // The hire date is only named when the analysis counted the current job.
    if (analysis.currentJobCounted)
        html += Paragraph(Texts::CertificateHireText.toString().arg(heading.hireText));

    html += u"<h3>"_s + Escaped(Texts::CertificatePeriodsTitle) + u"</h3>"_s;
    // An empty list prints a note in place of the table, so no table with only a header and totals
    // is made.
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
    // The "as of" wording says whether the current job is part of the figure.
    const QStringView asOfText
        = analysis.currentJobCounted ? Texts::CertificateAsOfText : Texts::CertificateAsOfWithoutJobText;
    html += Paragraph(asOfText.toString().arg(DayText(heading.calculatedOn), LengthString(analysis.insuranceAsOf)));
    html += Paragraph(Texts::CertificateSickLeaveText.toString().arg(SickLeaveText(analysis)));
    html += Paragraph(Texts::SickLeaveMethodText.toString());
    for (const ThresholdDate& threshold : analysis.thresholds)
        html += Paragraph(Texts::CertificateThresholdText.toString()
                              .arg(threshold.years)
                              .arg(YearsWord(threshold.years), ThresholdText(threshold)));

    // The kinds heading appears once, and only when at least one kind was ticked; each kind then
    // gives its bold name and its lines.
    if (!heading.kinds.empty())
        html += u"<h3>"_s + Escaped(Texts::CertificateKindsTitle) + u"</h3>"_s;
    for (const CertificateKind& kind : heading.kinds) {
        html += u"<p><b>"_s + kind.name.toHtmlEscaped() + u"</b></p>"_s;
        for (const QString& line : kind.lines)
            html += Paragraph(line);
    }
    // The empty paragraph leaves space before the signature lines.
    html += u"<p></p>"_s + Paragraph(Texts::CertificateSignature.toString())
        + Paragraph(Texts::CertificateSignatureDate.toString());
    html += u"<p><small>"_s + Escaped(Texts::CertificateFooter) + u"</small></p>"_s;
    return html + u"</body></html>"_s;
}

CertificateDocument::CertificateDocument(
    const IntervalList& periods, const PeriodAnalysis& analysis, const CertificateHeading& heading)
{
    // The document's print font is set at FontPoints before the HTML is loaded; the table carries
    // its own TablePoints size in its style.
    UsePrintFont(m_document, FontPoints);
    m_document.setHtml(CertificateHtml(periods, analysis, heading));
}

void CertificateDocument::Print(QPagedPaintDevice& device) const
{
    // QTextDocument::print splits the one document into the device's pages.
    m_document.print(&device);
}

bool CertificateDocument::SavePdf(const QString& path, QString* error) const
{
    return SaveDocumentPdf(m_document, Texts::CertificateTitle.toString(), path, error);
}
