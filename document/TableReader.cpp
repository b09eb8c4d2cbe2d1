/*
 * Splits a text into a TextTable of rows and cells a slice at a time. The constructor drops a
 * byte-order mark, notes the last quote and picks the separator from the first lines; Read then
 * calls ReadRow until the position passes the requested count, and ReadRow calls ReadCell until a
 * cell ends at a line end rather than a separator. Cells are stored as spans into the table's
 * text, or into m_unquoted when doubled quotes had to be collapsed, so a cell's text is copied
 * only in that case. Rows whose cells are all empty are dropped once read.
 */
#include "TableReader.h"

#include <algorithm>
#include <array>

namespace {

// The lines looked at to choose the separator.
constexpr int SampleLines = 100;

bool IsLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

// Blanks trimmed from the end of an unquoted cell. The leading skip in ReadCell takes only space
// and no-break space, since a tab there may be the separator.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\t';
}

// The separator most lines at the start of the text hold; quoted parts do not count.
char16_t ChooseSeparator(QStringView text)
{
    constexpr std::array<char16_t, 3> candidates{u'\t', u';', u','};
    std::array<int, 3> lines{};
    std::array<bool, 3> inLine{};
    bool quoted = false;
    int lineCount = 0;
    const auto endLine = [&] {
        for (size_t i = 0; i < candidates.size(); ++i) {
            lines[i] += inLine[i] ? 1 : 0;
            inLine[i] = false;
        }
        ++lineCount;
    };
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && IsLineEnd(c)) {
            endLine();
            if (lineCount >= SampleLines)
                break;
        } else if (!quoted) {
            for (size_t i = 0; i < candidates.size(); ++i)
                inLine[i] = inLine[i] || c == candidates[i];
        }
    }
    // Counts the last line, which need not end with a line end.
    endLine();
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i) {
        if (lines[i] > lines[best])
            best = i;
    }
    return candidates[best];
}

} // namespace

QStringView TextTable::Cell(size_t row, size_t column) const
{
    // row must be below RowCount; a column past the row's cells gives an empty view, the same as
    // an empty cell.
    if (column >= CellCount(row))
        return {};
    const auto& cell = m_cells[m_rowStarts[row] + column];
    const QString& text = cell.unquoted ? m_unquoted : m_text;
    return QStringView(text).sliced(cell.start, cell.size);
}

TableReader::TableReader(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    m_table.m_text = std::move(text);
    // An opening quote at or after the last quote can have no closing one, so ReadCell reads it as
    // text without scanning the rest of the text for one.
    m_lastQuote = m_table.m_text.lastIndexOf(u'"');
    m_separator = ChooseSeparator(m_table.m_text);
}

bool TableReader::Read(qsizetype chars)
{
    // The target is counted from the position at the call and only whole rows are read, so the
    // position may pass it; zero chars reads nothing.
    const qsizetype until = m_position + chars;
    while (!Done() && m_position < until)
        ReadRow();
    return Done();
}

void TableReader::ReadRow()
{
    // The line is taken before the cells, since a quoted cell moves m_line past the line ends
    // inside it.
    const size_t line = m_line;
    const size_t firstCell = m_table.m_cells.size();
    while (ReadCell()) { }
    // The line end, CR LF as one.
    const QStringView text(m_table.m_text);
    if (m_position < text.size()) {
        const bool cr = text[m_position] == u'\r';
        ++m_position;
        if (cr && m_position < text.size() && text[m_position] == u'\n')
            ++m_position;
        ++m_line;
    }
    const auto begin = m_table.m_cells.begin() + static_cast<std::ptrdiff_t>(firstCell);
    // A row whose cells are all empty, an empty line or one of separators only, is erased from
    // m_cells; m_line has already moved on, so later rows keep their true lines.
    if (std::all_of(begin, m_table.m_cells.end(), [](const TextTable::CellSpan& cell) { return cell.size == 0; })) {
        m_table.m_cells.erase(begin, m_table.m_cells.end());
        return;
    }
    m_table.m_columns = std::max(m_table.m_columns, m_table.m_cells.size() - firstCell);
    // The end of this row is also the start of the next, which keeps m_rowStarts one longer than
    // the row count.
    m_table.m_rowStarts.push_back(static_cast<uint32_t>(m_table.m_cells.size()));
    m_table.m_rowLines.push_back(static_cast<uint32_t>(line));
}

bool TableReader::ReadCell()
{
    const QString& source = m_table.m_text;
    const char16_t* const text = reinterpret_cast<const char16_t*>(source.utf16());
    const qsizetype size = source.size();
    qsizetype at = m_position;
    while (at < size && (text[at] == u' ' || text[at] == u'\u00A0'))
        ++at;
    // at < m_lastQuote holds only when some quote follows, so a closing one may exist.
    if (at < size && text[at] == u'"' && at < m_lastQuote) {
        // Quoted: to the quote that is not doubled, if only blanks stand between it and the
        // separator or the line end; otherwise the quotes are part of the text.
        const qsizetype open = at;
        qsizetype close = -1;
        bool doubled = false;
        size_t lineEnds = 0;
        for (qsizetype i = open + 1; i < size; ++i) {
            if (text[i] == u'"') {
                // A doubled quote is text, not a close; the flag sends the cell to be copied
                // without the doubling.
                if (i + 1 < size && text[i + 1] == u'"') {
                    doubled = true;
                    ++i;
                    continue;
                }
                close = i;
                break;
            }
            // Line ends inside the quotes are counted, CR LF as one, so m_line is right once the
            // cell is taken.
            if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= size || text[i + 1] != u'\n')))
                ++lineEnds;
        }
        qsizetype after = close + 1;
        while (close >= 0 && after < size && text[after] == u' ')
            ++after;
        // If the closing quote is not followed by spaces and then a separator, a line end or the
        // text's end, the code below reads the cell as unquoted from at, quotes kept: "a"b;c gives
        // the cell "a"b.
        if (close >= 0 && (after >= size || text[after] == m_separator || IsLineEnd(text[after]))) {
            // Without doubled quotes the cell is a span of the source; with them its characters
            // are copied into m_unquoted, each "" as one quote.
            if (!doubled) {
                AddCell(open + 1, close - open - 1, false);
            } else {
                const qsizetype start = m_table.m_unquoted.size();
                for (qsizetype i = open + 1; i < close; ++i) {
                    m_table.m_unquoted.append(QChar(text[i]));
                    if (text[i] == u'"')
                        ++i;
                }
                AddCell(start, m_table.m_unquoted.size() - start, true);
            }
            m_line += lineEnds;
            m_position = after;
            if (m_position < size && text[m_position] == m_separator) {
                ++m_position;
                return true;
            }
            return false;
        }
    }
    // An unquoted cell runs to the separator or a line end; trailing space, no-break space and tab
    // are dropped.
    qsizetype end = at;
    while (end < size && text[end] != m_separator && !IsLineEnd(text[end]))
        ++end;
    qsizetype last = end;
    while (last > at && IsBlank(text[last - 1]))
        --last;
    AddCell(at, last - at, false);
    m_position = end;
    if (end < size && text[end] == m_separator) {
        ++m_position;
        return true;
    }
    return false;
}

void TableReader::AddCell(qsizetype start, qsizetype size, bool unquoted)
{
    TextTable::CellSpan cell;
    cell.start = static_cast<uint32_t>(start);
    // The size keeps the 31 bits its field holds; texts up to MaxChars fit in them.
    cell.size = static_cast<uint32_t>(size) & 0x7FFFFFFFu;
    cell.unquoted = unquoted ? 1u : 0u;
    m_table.m_cells.push_back(cell);
}
