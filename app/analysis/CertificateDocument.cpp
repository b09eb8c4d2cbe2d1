#include "CertificateDocument.h"

#include "AnalysisText.h"
#include "PrintedDocument.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal FontPoints = 10;
// Small enough for the longest words of eight columns to stand side by side on an A4 page.
constexpr qreal TablePoints = 8;
// The width the table's columns share on an A4 page: 210 mm less the document's own margins of
// 2 cm, in the pixels of 96 to the inch that the font metrics and the table's padding are given
// in; less a twentieth, which the table's borders take and the printer's metrics may add to a text.
constexpr qreal A4TableWidth = (210.0 - 2 * 20.0) / 25.4 * 96 * 0.95;
constexpr int CellPadding = 3;
// What a column takes besides its text: the padding on both sides and the borders.
constexpr qreal CellExtra = 2 * CellPadding + 2;

QString Escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

QString Paragraph(const QString& text)
{
    return u"<p>"_s + text.toHtmlEscaped() + u"</p>"_s;
}

// A cell of the periods' table, as written and as measured.
struct TableCell {
    enum Kind {
        Words, // breaks between words
        OneLine, // a date: never broken
        Number, // one line, right-aligned
    };
    QString text;
    Kind kind = Words;
    bool bold = false;
};

QString CellHtml(const TableCell& cell)
{
    QString html = cell.kind == TableCell::Number ? u"<td align=\"right\""_s : u"<td"_s;
    if (cell.kind == TableCell::OneLine)
        html += u" style=\"white-space: nowrap\""_s;
    const QString text = cell.text.toHtmlEscaped();
    return html + u'>' + (cell.bold ? u"<b>"_s + text + u"</b>"_s : text) + u"</td>"_s;
}

// The widths of a cell's text: on one line, and of its longest piece that cannot be broken.
struct TextWidths {
    qreal whole = 0;
    qreal longestWord = 0;
};

TextWidths Measure(const TableCell& cell)
{
    QFont font = PrintFont(TablePoints);
    font.setBold(cell.bold);
    const QFontMetricsF metrics(font);
    TextWidths widths{metrics.horizontalAdvance(cell.text), 0};
    if (cell.kind != TableCell::Words) {
        widths.longestWord = widths.whole;
        return widths;
    }
    // A line may break between words and after a hyphen ("Научно-" / "исследовательский").
    for (const QString& word : cell.text.split(u' ', Qt::SkipEmptyParts)) {
        for (qsizetype start = 0; start < word.size();) {
            const qsizetype hyphen = word.indexOf(u'-', start);
            const qsizetype end = hyphen < 0 ? word.size() : hyphen + 1;
            widths.longestWord = std::max(widths.longestWord, metrics.horizontalAdvance(word.mid(start, end - start)));
            start = end;
        }
    }
    return widths;
}

// The columns' shares of the page's width, in percent, from the header row and the body rows: a
// column is never narrower than its longest word, and the width left over goes to the columns
// whose texts would wrap, as far as each needs it to keep to one line.
std::vector<qreal> ColumnPercents(const std::vector<std::vector<TableCell>>& rows)
{
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    std::vector<qreal> least(columns, 0);
    std::vector<qreal> whole(columns, 0);
    for (const std::vector<TableCell>& row : rows) {
        for (std::size_t c = 0; c < columns && c < row.size(); ++c) {
            const TextWidths widths = Measure(row[c]);
            least[c] = std::max(least[c], widths.longestWord + CellExtra);
            whole[c] = std::max(whole[c], widths.whole + CellExtra);
        }
    }
    qreal leastSum = 0;
    qreal wholeSum = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        leastSum += least[c];
        wholeSum += whole[c];
    }
    std::vector<qreal> widths(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        if (wholeSum <= A4TableWidth) // everything on one line: the rest shared out alike
            widths[c] = whole[c] * A4TableWidth / wholeSum;
        else if (leastSum <= A4TableWidth) // the longest words fit: the rest to the texts that wrap
            widths[c] = least[c] + (A4TableWidth - leastSum) * (whole[c] - least[c]) / (wholeSum - leastSum);
        else // some word must break: each column keeps its share of the longest words
            widths[c] = least[c] * A4TableWidth / leastSum;
    }
    std::vector<qreal> percents(columns);
    for (std::size_t c = 0; c < columns; ++c)
        percents[c] = 100 * widths[c] / A4TableWidth;
    return percents;
}

QString PeriodsTable(const IntervalList& periods, const PeriodAnalysis& analysis, CalendarDay asOf)
{
    std::vector<std::vector<TableCell>> rows;
    std::vector<TableCell> header;
    for (const QStringView text : {Texts::NumberColumn, Texts::NameColumn, Texts::FromColumn, Texts::ToColumn,
             Texts::DesignedColumn, Texts::InsuranceColumn, Texts::CalendarDaysColumn, Texts::FindingsColumn})
        header.push_back({text.toString(), TableCell::Words, true});
    rows.push_back(header);
    for (std::size_t i = 0; i < periods.size() && i < analysis.rows.size(); ++i) {
        const Interval& period = periods[i];
        const PeriodRow& row = analysis.rows[i];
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

    const std::vector<qreal> percents = ColumnPercents(rows);
    QString html = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" width=\"100%\" "
                   u"style=\"border-collapse: collapse; font-size: %2pt\"><thead><tr>"_s.arg(CellPadding)
                       .arg(TablePoints);
    for (std::size_t c = 0; c < header.size(); ++c)
        html += u"<th width=\"%1%\">"_s.arg(percents[c], 0, 'f', 2) + header[c].text.toHtmlEscaped() + u"</th>"_s;
    html += u"</tr></thead>"_s;
    for (std::size_t r = 1; r + 1 < rows.size(); ++r) {
        html += u"<tr>"_s;
        for (const TableCell& cell : rows[r])
            html += CellHtml(cell);
        html += u"</tr>"_s;
    }
    html += u"<tr>"_s + CellHtml(totals[0]) + u"<td colspan=\"3\">"_s + u"<b>"_s + totals[1].text.toHtmlEscaped()
        + u"</b></td>"_s;
    for (std::size_t c = 4; c < totals.size(); ++c)
        html += CellHtml(totals[c]);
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
    const CalendarDay madeOn = heading.madeOn.value_or(heading.calculatedOn);
    html += Paragraph(Texts::CertificateDateText.toString().arg(DayText(madeOn)));
    if (madeOn != heading.calculatedOn)
        html += Paragraph(Texts::CertificateAsOfDateText.toString().arg(DayText(heading.calculatedOn)));
    if (analysis.currentJobCounted)
        html += Paragraph(Texts::CertificateHireText.toString().arg(heading.hireText));

    html += u"<h3>"_s + Escaped(Texts::CertificatePeriodsTitle) + u"</h3>"_s;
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
    const QStringView asOfText
        = analysis.currentJobCounted ? Texts::CertificateAsOfText : Texts::CertificateAsOfWithoutJobText;
    html += Paragraph(asOfText.toString().arg(DayText(heading.calculatedOn), LengthString(analysis.insuranceAsOf)));
    html += Paragraph(Texts::CertificateSickLeaveText.toString().arg(SickLeaveText(analysis)));
    html += Paragraph(Texts::SickLeaveMethodText.toString());
    for (const ThresholdDate& threshold : analysis.thresholds)
        html += Paragraph(Texts::CertificateThresholdText.toString()
                              .arg(threshold.years)
                              .arg(YearsWord(threshold.years), ThresholdText(threshold)));

    html += u"<p></p>"_s + Paragraph(Texts::CertificateSignature.toString())
        + Paragraph(Texts::CertificateSignatureDate.toString());
    html += u"<p><small>"_s + Escaped(Texts::CertificateFooter) + u"</small></p>"_s;
    return html + u"</body></html>"_s;
}

CertificateDocument::CertificateDocument(
    const IntervalList& periods, const PeriodAnalysis& analysis, const CertificateHeading& heading)
{
    UsePrintFont(m_document, FontPoints);
    m_document.setHtml(CertificateHtml(periods, analysis, heading));
}

void CertificateDocument::Print(QPagedPaintDevice& device) const
{
    m_document.print(&device);
}

bool CertificateDocument::SavePdf(const QString& path, QString* error) const
{
    return SaveDocumentPdf(m_document, Texts::CertificateTitle.toString(), QPageLayout::Portrait, path, error);
}
