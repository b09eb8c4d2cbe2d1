#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <initializer_list>

// The cells of tables that the program hands to spreadsheets: CSV files and the clipboard.

// A cell that a spreadsheet would take for a formula (it starts with "=", "+", "-" or "@", or a
// tab or a CR, which spreadsheets skip before one), with an apostrophe in front, which
// spreadsheets take as the mark of a text and do not show: "=2*3" stays "=2*3", not 6. So is a
// cell of apostrophes before such a start ("'-x"), so that NeutralisedCell can be taken back
// exactly. Every other cell as it is. Any name can start so: a period called "-" included.
QString NeutralisedCell(QStringView cell);

// The cell as it was before NeutralisedCell: one apostrophe less in front of apostrophes before
// "=", "+", "-", "@", a tab or a CR; any other cell as it is. The program's own imports read
// cells through it, so that what it wrote comes back as it was.
QStringView WithoutNeutralisingMark(QStringView cell);

// Whether NeutralisedCell puts a mark before the cell.
bool NeedsNeutralising(QStringView cell);

// The cell as a CSV field: NeutralisedCell, then in double quotes, each quote doubled, when it
// holds ";", a quote, a tab or a line end, or blanks at either end (which a reader would take off).
QString CsvField(QStringView cell);

// A CSV table that a spreadsheet set up for Russian opens in columns: UTF-8 with a byte-order
// mark, ";" between fields (CsvField), CR LF after every row.
class CsvWriter {
public:
    CsvWriter();

    void AddRow(std::initializer_list<QStringView> cells);
    // A row cell by cell: `last` ends it.
    void AddField(QStringView cell, bool last);

    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
