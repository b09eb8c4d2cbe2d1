#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

// A table of text as a spreadsheet copies it or a CSV file holds it: rows of cells. A cell is a
// view into the text it was read from, or into the table's own text where its quotes had to go.
class TextTable {
public:
    size_t RowCount() const { return m_rowLines.size(); }
    size_t CellCount(size_t row) const { return m_rowStarts[row + 1] - m_rowStarts[row]; }
    // The cell's text; empty when the row has no such cell.
    QStringView Cell(size_t row, size_t column) const;
    // The most cells a row has.
    size_t ColumnCount() const { return m_columns; }
    // The line of the text (from 1) on which the row begins.
    size_t LineOf(size_t row) const { return m_rowLines[row]; }

private:
    friend class TableReader;
    // `size` units at `start` of the text read, or of m_unquoted when `unquoted` is set.
    struct CellSpan {
        uint32_t start = 0;
        uint32_t size : 31 = 0;
        uint32_t unquoted : 1 = 0;
    };

    QString m_text;
    QString m_unquoted;
    std::vector<CellSpan> m_cells;
    std::vector<uint32_t> m_rowStarts{0}; // row r's cells are m_cells[m_rowStarts[r] .. m_rowStarts[r + 1])
    std::vector<uint32_t> m_rowLines;
    size_t m_columns = 0;
};

// Reads a text into a table, a slice at a time so that a window stays answering while a long one
// is read. Cells are cut at one separator, the one among tab, ";" and "," that the first lines
// hold most often (a tab before ";" before "," where as many lines hold each). Rows end at LF,
// CR LF or CR. A cell in double quotes may hold the separator and line ends, and "" stands for
// one quote; a quote that never closes is read as an ordinary character. Blanks around a cell
// without quotes do not count; rows of empty cells are left out.
class TableReader {
public:
    // The longest text read, in UTF-16 units (64 MB).
    static constexpr qsizetype MaxChars = 32 * 1024 * 1024;

    // Takes the text to read; a byte-order mark at its start is left out. The text must not be
    // longer than MaxChars.
    explicit TableReader(QString text);

    // Reads whole rows until at least `chars` more units of the text were read, or to its end.
    // True when the whole text has been read.
    bool Read(qsizetype chars);
    bool Done() const { return m_position >= Size(); }
    qsizetype Position() const { return m_position; }
    qsizetype Size() const { return m_table.m_text.size(); }
    QChar Separator() const { return m_separator; }
    const TextTable& Table() const { return m_table; }

private:
    void ReadRow();
    // Reads one cell from m_position; true when a separator followed it (another cell of the row).
    bool ReadCell();
    void AddCell(qsizetype start, qsizetype size, bool unquoted);

    TextTable m_table;
    qsizetype m_position = 0;
    qsizetype m_lastQuote = -1; // a quote at or after this one closes nothing
    size_t m_line = 1;
    char16_t m_separator = u'\t';
};
