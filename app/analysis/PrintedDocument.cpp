#include "PrintedDocument.h"

#include "FailureText.h"
#include "SavePath.h"
#include "Texts.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Fine enough for print; the page is laid out in points all the same.
constexpr int PdfResolution = 300;
// The document itself keeps a margin of 2 cm inside the printable area of the page.
constexpr qreal PageMarginMillimetres = 0;
constexpr qreal DocumentMarginMillimetres = 20;
// What of a page's width the widths of texts are measured against: less a twentieth, which the
// table's borders take and the printer's metrics may add to a text.
constexpr qreal EstimateMargin = 0.95;
// The width a table's columns share on an A4 page, `pageMillimetres` wide, less the document's
// own margins, in the pixels of 96 to the inch that the font metrics and the padding are given in.
constexpr qreal TableWidth(qreal pageMillimetres)
{
    return (pageMillimetres - 2 * DocumentMarginMillimetres) / 25.4 * 96 * EstimateMargin;
}
// What a column takes besides its text: the padding on both sides and the borders.
constexpr qreal CellExtra = 2 * TableCellPadding + 2;

const char* const OrientationProperty = "printOrientation";

// The widths of a cell's text: on one line, and of its longest piece that cannot be broken.
struct TextWidths {
    qreal whole = 0;
    qreal longestWord = 0;
};

TextWidths Measure(const TableCell& cell, const QFontMetricsF& metrics)
{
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

} // namespace

QFont PrintFont(qreal points)
{
    QFont font;
    font.setFamilies({u"Tahoma"_s, u"DejaVu Sans"_s});
    font.setPointSizeF(points);
    return font;
}

void UsePrintFont(QTextDocument& document, qreal points)
{
    document.setDefaultFont(PrintFont(points));
}

void SetPrintOrientation(QTextDocument& document, QPageLayout::Orientation orientation)
{
    document.setProperty(OrientationProperty, static_cast<int>(orientation));
}

QPageLayout::Orientation PrintOrientation(const QTextDocument& document)
{
    const QVariant orientation = document.property(OrientationProperty);
    return orientation.isValid() ? static_cast<QPageLayout::Orientation>(orientation.toInt()) : QPageLayout::Portrait;
}

QString TableCellHtml(const TableCell& cell)
{
    QString html = cell.kind == TableCell::Number ? u"<td align=\"right\""_s : u"<td"_s;
    if (cell.kind == TableCell::OneLine)
        html += u" style=\"white-space: nowrap\""_s;
    const QString text = cell.text.toHtmlEscaped();
    return html + u'>' + (cell.bold ? u"<b>"_s + text + u"</b>"_s : text) + u"</td>"_s;
}

std::vector<qreal> ColumnPercents(
    const std::vector<std::vector<TableCell>>& rows, qreal points, QPageLayout::Orientation orientation)
{
    const qreal available = TableWidth(orientation == QPageLayout::Landscape ? 297 : 210);
    QFont bold = PrintFont(points);
    bold.setBold(true);
    const QFontMetricsF plainMetrics(PrintFont(points));
    const QFontMetricsF boldMetrics(bold);
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    std::vector<qreal> least(columns, 0);
    std::vector<qreal> whole(columns, 0);
    for (const std::vector<TableCell>& row : rows) {
        for (std::size_t c = 0; c < columns && c < row.size(); ++c) {
            const TextWidths widths = Measure(row[c], row[c].bold ? boldMetrics : plainMetrics);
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
    // The longest words do not all fit. Short of them by less than the margin the estimate keeps,
    // every column keeps its share of them, and the words still fit. Short of them by more, some
    // word must break: the columns of short words keep them whole (a header's among them), and
    // those whose longest words are longest share what is left alike.
    qreal cap = available;
    if (leastSum * EstimateMargin > available) {
        std::vector<qreal> ascending = least;
        std::sort(ascending.begin(), ascending.end());
        qreal left = available;
        for (std::size_t i = 0; i < ascending.size(); ++i) {
            cap = left / static_cast<qreal>(ascending.size() - i);
            if (ascending[i] > cap)
                break;
            left -= ascending[i];
        }
    }
    std::vector<qreal> percents(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        qreal width = 0;
        if (wholeSum <= available) // everything on one line: the rest shared out alike
            width = whole[c] * available / wholeSum;
        else if (leastSum <= available) // the longest words fit: the rest to the texts that wrap
            width = least[c] + (available - leastSum) * (whole[c] - least[c]) / (wholeSum - leastSum);
        else if (leastSum * EstimateMargin <= available)
            width = least[c] * available / leastSum;
        else
            width = std::min(least[c], cap);
        percents[c] = 100 * width / available;
    }
    return percents;
}

bool SaveDocumentPdf(const QTextDocument& document, const QString& title, const QString& path, QString* error)
{
    // Nothing is written where the user may not save: the check comes before the document is laid out.
    if (const SavePath checked = CheckSavePath(path); checked.failure.failed()) {
        if (error)
            *error = FailureText(checked.failure);
        return false;
    }
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), PrintOrientation(document),
            QMarginsF(PageMarginMillimetres, PageMarginMillimetres, PageMarginMillimetres, PageMarginMillimetres),
            QPageLayout::Millimeter));
        writer.setTitle(title);
        writer.setCreator(Texts::CaptionText.toString());
        document.print(&writer);
    }
    const DataFileResult saved = SaveChosenFile(path, bytes);
    if (!saved.ok() && error)
        *error = FailureText(saved.failure);
    return saved.ok();
}
