/*
 * Turns a table model into a clipboard text, a CSV file and a paged register that is printed or
 * saved as a PDF. RegisterDocument copies the header cells when it is built and the rows in timed
 * slices through Prepare, keeping each cell's text, its one-line width and each column's widest
 * need; LayOut then shares the page width in proportion to those needs. PaintPage lays out one
 * page, painting it or only measuring it for PageCount. BeginPages, through BeginPrint or
 * BeginPdf, must come before PaintPages, and FinishPrint or FinishPdf ends the painting.
 */
#include "RegisterDocument.h"

#include "CsvWriter.h"
#include "FailureText.h"
#include "PlainTextGlyphs.h"
#include "PrintedDocument.h"
#include "SavePath.h"
#include "Texts.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The pages are laid out in units of this many a inch, and scaled to the device they are painted on.
constexpr qreal LayoutDpi = 300;
constexpr qreal PageMarginMillimetres = 15;
constexpr qreal TitlePoints = 12;
constexpr qreal TextPoints = 9;
constexpr qreal TablePoints = 8;
// Inside a cell, around its text; and between the parts of a page.
constexpr qreal PaddingPoints = 2.5;
constexpr qreal GapPoints = 8;
constexpr qreal GridPoints = 0.5;
// Rows taken between two looks at the clock.
constexpr int RowsPerLook = 32;

// Points are 1/72 inch: 9 points give 9 × 300 / 72 = 37.5 layout units.
qreal Units(qreal points)
{
    return points * LayoutDpi / 72;
}

// The print font at a size in layout units, so that what is measured is what is painted on any device.
QFont LayoutFont(qreal points, bool bold = false)
{
    QFont font = PrintFont(points);
    // The pixel size is rounded to whole layout units: 8 points give 33.33, so 33.
    font.setPixelSize(qRound(Units(points)));
    font.setBold(bold);
    return font;
}

QPageLayout RegisterPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(PageMarginMillimetres, PageMarginMillimetres, PageMarginMillimetres, PageMarginMillimetres),
        QPageLayout::Millimeter);
}

// The page's printable area in layout units.
QSizeF PageArea()
{
    // The inch-sized rectangle times 300: A4 landscape less 15 mm margins is 267 × 180 mm, about
    // 3154 × 2126 units.
    return RegisterPageLayout().paintRect(QPageLayout::Inch).size() * LayoutDpi;
}

QString Header(const QAbstractItemModel& model, int column)
{
    return model.headerData(column, Qt::Horizontal).toString();
}

QString Cell(const QAbstractItemModel& model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Every row of the model with its header row first, each as its cells.
template <typename Line> void ForEachLine(const QAbstractItemModel& model, const Line& line)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells.append(Header(model, column));
    // The header row is always handed to `line`, even when the model has no rows.
    line(cells);
    for (int row = 0; row < model.rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(Cell(model, row, column));
        line(cells);
    }
}

// The widest word of the text.
qreal WidestWord(const QFontMetricsF& metrics, const QString& text)
{
    qreal widest = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

QString RegisterClipboardText(const QAbstractItemModel& model)
{
    QString text;
    ForEachLine(model, [&text](QStringList& cells) {
        for (QString& cell : cells)
            cell = NeutralisedCell(cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' '));
        text += cells.join(u'\t') + u'\n';
    });
    return text;
}

QByteArray RegisterCsv(const QAbstractItemModel& model)
{
    CsvWriter csv;
    ForEachLine(model, [&csv](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            csv.AddField(cells[i], i + 1 == cells.size());
    });
    return csv.Bytes();
}

bool SaveRegisterCsv(const QAbstractItemModel& model, const QString& path, QString* error)
{
    const DataFileResult saved = SaveChosenFile(path, RegisterCsv(model));
    // `error` is written whenever the save fails, so it must point somewhere.
    if (!saved.ok())
        *error = FailureText(saved.failure);
    return saved.ok();
}

struct RegisterDocument::Pages {
    QPagedPaintDevice* device = nullptr; // none while the pages are only counted
    QSizeF area;
    // The rows' plain cells go to the page as one run of glyphs a row: a PDF file takes them as
    // they are, where a print preview would draw each glyph's outline.
    bool glyphRuns = false;
    int next = 0; // the next row to paint
    // Pages begun so far; 0 means the next page is the first, which carries the title and the
    // heading.
    int painted = 0;
    // Set once the counts paragraph is placed or found empty; the pages are not done until then.
    bool countsPainted = false;
};

RegisterDocument::RegisterDocument(const QAbstractItemModel& model, const RegisterHeading& heading)
    : m_model(model)
    , m_counts(heading.counts)
    , m_columns(model.columnCount())
    , m_rowCount(model.rowCount())
    , m_titleFont(LayoutFont(TitlePoints, true))
    , m_textFont(LayoutFont(TextPoints))
    , m_tableFont(LayoutFont(TablePoints))
    , m_headerFont(LayoutFont(TablePoints, true))
    , m_plain(std::make_unique<PlainTextGlyphs>(m_tableFont))
{
    m_heading = RegisterHeadingLines(heading);

    // One row of cells for the header and one for each model row, stored row by row: cell (r, c)
    // is at r × m_columns + c, with r = 0 for the header.
    m_cells.reserve(static_cast<size_t>(m_columns) * (static_cast<size_t>(m_rowCount) + 1));
    const QFontMetricsF header(m_headerFont);
    const qreal padding = 2 * Units(PaddingPoints);
    for (int column = 0; column < m_columns; ++column) {
        m_cells.push_back(Header(model, column));
        m_advances.push_back(static_cast<float>(header.horizontalAdvance(m_cells.back())));
        // A column needs at least its header's widest word plus padding on both sides, so a header
        // breaks only between words.
        m_headerWord.push_back(WidestWord(header, m_cells.back()) + padding);
        m_natural.push_back(m_headerWord.back());
    }
}

RegisterDocument::~RegisterDocument() = default;

bool RegisterDocument::Prepare(std::chrono::nanoseconds budget)
{
    QElapsedTimer clock;
    clock.start();
    const QFontMetricsF metrics(m_tableFont);
    const qreal padding = 2 * Units(PaddingPoints);
    while (m_taken < m_rowCount) {
        // The clock is read only every 32 rows, so a budget is overrun by at most one slice.
        const int end = std::min(m_rowCount, m_taken + RowsPerLook);
        for (; m_taken < end; ++m_taken) {
            for (int column = 0; column < m_columns; ++column) {
                m_cells.push_back(Cell(m_model, m_taken, column));
                const std::optional<qreal> plain = m_plain->Width(m_cells.back());
                // A plain cell takes the cached glyph widths; any other cell is measured by Qt's
                // metrics.
                m_advances.push_back(static_cast<float>(plain ? *plain : metrics.horizontalAdvance(m_cells.back())));
                m_natural[static_cast<size_t>(column)]
                    = std::max(m_natural[static_cast<size_t>(column)], qreal{m_advances.back()} + padding);
            }
        }
        if (clock.nsecsElapsed() >= budget.count())
            break;
    }
    // False means call again: m_taken keeps the position between calls, and the header cells from
    // the constructor stay first.
    return m_taken == m_rowCount;
}

double RegisterDocument::Progress() const
{
    if (m_rowCount == 0)
        return 1;
    const int painted = m_pages ? m_pages->next : 0;
    // Taking the rows and painting them count for half each: 100 rows all taken with 50 painted
    // give 150 / 200 = 0.75.
    return (m_taken + painted) / (2.0 * m_rowCount);
}

void RegisterDocument::LayOut()
{
    // The columns share the page's width as their widest texts do; a cell longer than its share
    // is broken between words.
    const qreal width = PageArea().width();
    const qreal natural = std::accumulate(m_natural.begin(), m_natural.end(), qreal{0});
    m_widths.clear();
    for (const qreal column : m_natural)
        m_widths.push_back(natural > 0 ? column * width / natural : width / std::max(1, m_columns));
}

qreal RegisterDocument::RowHeight(int row) const
{
    // Cells row 0 is the header, in the bold font; model row r is cells row r + 1.
    const QFontMetricsF metrics(row == 0 ? m_headerFont : m_tableFont);
    const qreal padding = Units(PaddingPoints);
    qreal height = metrics.height();
    for (int column = 0; column < m_columns; ++column) {
        const auto cell = static_cast<size_t>(row * m_columns + column);
        const QString& text = m_cells[cell];
        const qreal room = m_widths[static_cast<size_t>(column)] - 2 * padding;
        // Only a cell wider than its room is wrapped and measured, in a box tall enough not to cut
        // the wrap; any other cell keeps one line's height.
        if (m_advances[cell] > room) {
            height = std::max(
                height, metrics.boundingRect(QRectF(0, 0, room, Units(1000)), Qt::TextWordWrap, text).height());
        }
    }
    return height + 2 * padding;
}

bool RegisterDocument::PaintPage(QPainter* painter, Pages& pages)
{
    // Nothing is left once a page has been done, every row is painted and the counts are placed.
    if (pages.painted > 0 && pages.next == m_rowCount && pages.countsPainted)
        return false;
    // Every page after the first needs a new page on the device; while the pages are only counted
    // there is no device.
    if (pages.painted > 0 && pages.device)
        pages.device->newPage();
    const qreal width = pages.area.width();
    const qreal height = pages.area.height();
    const qreal gap = Units(GapPoints);
    qreal y = 0;
    // The paragraph's height is measured alike whether it is painted or the pages only counted.
    const auto paragraph = [&](const QFont& font, const QString& text, int flags) {
        const QRectF room(0, y, width, height - y);
        if (painter) {
            painter->setFont(font);
            painter->drawText(room, flags | Qt::TextWordWrap, text);
        }
        y += QFontMetricsF(font).boundingRect(room, flags | Qt::TextWordWrap, text).height();
    };
    // Only the first page has the title and the heading.
    if (pages.painted == 0) {
        paragraph(m_titleFont, Texts::RegisterCaption.toString(), Qt::AlignHCenter);
        y += gap;
        for (const QString& line : m_heading)
            paragraph(m_textFont, line, Qt::AlignLeft);
        y += gap;
    }

    const qreal padding = Units(PaddingPoints);
    const qreal ascent = QFontMetricsF(m_tableFont).ascent();
    const qreal tableTop = y;
    const auto paintRow = [&](int cellsRow, qreal rowHeight) {
        qreal x = 0;
        const bool header = cellsRow == 0;
        const bool glyphRuns = pages.glyphRuns && !header;
        painter->setFont(header ? m_headerFont : m_tableFont);
        m_runGlyphs.clear();
        m_runPositions.clear();
        for (int column = 0; column < m_columns; ++column) {
            const auto cell = static_cast<size_t>(cellsRow * m_columns + column);
            const qreal columnWidth = m_widths[static_cast<size_t>(column)];
            const QRectF inside(x + padding, y + padding, columnWidth - 2 * padding, rowHeight - 2 * padding);
            x += columnWidth;
            // A text that fits its cell is put on its line directly, without laying out lines.
            const bool fits = !header && m_advances[cell] <= inside.width();
            const QPointF baseline(inside.left(), inside.top() + ascent);
            // A plain text that fits joins the row's glyph run; when Append refuses it, it is
            // drawn as one line instead.
            if (fits && glyphRuns && m_plain->Append(m_cells[cell], baseline, m_runGlyphs, m_runPositions))
                continue;
            if (fits)
                painter->drawText(baseline, m_cells[cell]);
            else
                painter->drawText(inside, Qt::TextWordWrap | (header ? Qt::AlignHCenter : Qt::AlignLeft), m_cells[cell]);
        }
        if (!m_runGlyphs.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(m_plain->Font());
            run.setGlyphIndexes(m_runGlyphs);
            run.setPositions(m_runPositions);
            painter->drawGlyphRun(QPointF(), run);
        }
        // Each row's bottom line; the top and the sides are drawn once all the page's rows are in.
        painter->drawLine(QPointF(0, y + rowHeight), QPointF(x, y + rowHeight));
    };
    // The table, header repeated, goes on every page that still has rows, and on the first page
    // even with no rows.
    if (pages.next < m_rowCount || pages.painted == 0) {
        const qreal headerHeight = RowHeight(0);
        if (painter)
            paintRow(0, headerHeight);
        y += headerHeight;
        for (bool first = true; pages.next < m_rowCount; first = false) {
            const qreal rowHeight = RowHeight(pages.next + 1);
            // A row taller than a page stands alone on its page.
            if (!first && y + rowHeight > height)
                break;
            if (painter)
                paintRow(pages.next + 1, rowHeight);
            y += rowHeight;
            ++pages.next;
        }
        // The grid's other lines: the table's top and the columns' sides.
        if (painter) {
            qreal x = 0;
            painter->drawLine(QPointF(0, tableTop), QPointF(width, tableTop));
            painter->drawLine(QPointF(0, tableTop), QPointF(0, y));
            for (const qreal column : m_widths) {
                x += column;
                painter->drawLine(QPointF(x, tableTop), QPointF(x, y));
            }
        }
    }
    // The counts go under the last row when they fit. Otherwise this page ends and the next call
    // starts a fresh page, where y == 0 lets them be placed even when taller than a page.
    if (pages.next == m_rowCount && !pages.countsPainted) {
        const QFontMetricsF metrics(m_textFont);
        const qreal needed
            = gap + metrics.boundingRect(QRectF(0, 0, width, height), Qt::TextWordWrap, m_counts).height();
        // Empty counts need no paragraph and no page of their own.
        if (m_counts.isEmpty()) {
            pages.countsPainted = true;
        } else if (y + needed <= height || y == 0) {
            y += gap;
            paragraph(m_textFont, m_counts, Qt::AlignLeft);
            pages.countsPainted = true;
        }
    }
    ++pages.painted;
    return true;
}

int RegisterDocument::PageCount()
{
    LayOut();
    Pages pages;
    pages.area = PageArea();
    // A run without a painter follows the same break rules as painting, so the count matches the
    // pages painted.
    while (PaintPage(nullptr, pages)) { }
    return pages.painted;
}

void RegisterDocument::Print(QPagedPaintDevice& device)
{
    if (!BeginPages(device, false))
        return;
    // An hour's budget lets each call run to the end.
    while (!PaintPages(std::chrono::hours(1))) { }
    m_painter.reset();
}

bool RegisterDocument::BeginPages(QPagedPaintDevice& device, bool glyphRuns)
{
    device.setPageLayout(RegisterPageLayout());
    m_painter = std::make_unique<QPainter>(&device);
    if (!m_painter->isActive()) {
        m_painter.reset();
        return false;
    }
    // Layout units to device units: a 600-dpi printer scales by 2, and the PDF, set to 300 dpi,
    // scales by 1.
    const qreal scale = device.logicalDpiX() / LayoutDpi;
    m_painter->scale(scale, scale);
    m_painter->setPen(QPen(Qt::black, Units(GridPoints)));
    // RowHeight and the painting read every row's cells, so Prepare must have taken all rows
    // before the pages begin.
    LayOut();
    m_pages = std::make_unique<Pages>();
    m_pages->device = &device;
    m_pages->area = PageArea();
    m_pages->glyphRuns = glyphRuns;
    return true;
}

bool RegisterDocument::BeginPrint(QPagedPaintDevice& printer)
{
    return BeginPages(printer, false);
}

bool RegisterDocument::PaintPages(std::chrono::nanoseconds budget)
{
    // Without a begun painter there is nothing to paint, and the work counts as done.
    if (!m_painter)
        return true;
    QElapsedTimer clock;
    clock.start();
    // The budget is checked after each page, so each call paints at least one page.
    while (PaintPage(m_painter.get(), *m_pages)) {
        if (clock.nsecsElapsed() >= budget.count())
            return false;
    }
    return true;
}

int RegisterDocument::PagesPainted() const
{
    return m_pages ? m_pages->painted : 0;
}

bool RegisterDocument::FinishPrint()
{
    if (!m_painter)
        return false;
    const bool ended = m_painter->end();
    m_painter.reset();
    return ended;
}

bool RegisterDocument::BeginPdf(const QString& path, QString* error)
{
    // A link at the name is refused before any page is painted.
    if (const SavePath checked = CheckSavePath(path); checked.failure.failed()) {
        if (error)
            *error = FailureText(checked.failure);
        return false;
    }
    m_path = path;
    m_bytes = std::make_unique<QBuffer>();
    m_bytes->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_bytes.get());
    // With a resolution equal to LayoutDpi, the layout units map one to one onto the PDF's units.
    m_writer->setResolution(static_cast<int>(LayoutDpi));
    m_writer->setTitle(Texts::RegisterCaption.toString());
    m_writer->setCreator(Texts::CaptionText.toString());
    if (!BeginPages(*m_writer, true)) {
        if (error)
            *error = m_bytes->errorString();
        m_writer.reset();
        m_bytes.reset();
        return false;
    }
    return true;
}

bool RegisterDocument::FinishPdf(QString* error)
{
    if (!m_painter || !m_writer)
        return false;
    // Ending the painter completes the PDF in the buffer before its bytes are saved.
    m_painter->end();
    m_painter.reset();
    m_writer.reset();
    // The pages are made in memory and the file is written whole, as every save of the program is.
    const DataFileResult saved = SaveChosenFile(m_path, m_bytes->data());
    m_bytes.reset();
    if (!saved.ok() && error)
        *error = FailureText(saved.failure);
    return saved.ok();
}

bool RegisterDocument::SavePdf(const QString& path, QString* error)
{
    // Takes every row, paints every page and writes the file in one call, each step given an hour.
    while (!Prepare(std::chrono::hours(1))) { }
    if (!BeginPdf(path, error))
        return false;
    while (!PaintPages(std::chrono::hours(1))) { }
    return FinishPdf(error);
}
