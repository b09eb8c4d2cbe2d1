#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "Calendar.h"
#endif

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QPagedPaintDevice;

// The register's rows as they leave the window: as text for the clipboard, as a CSV file and as
// a printed list. Each takes the rows a table model shows (the register's own), with their
// header, as the display role gives them.

// What the printed list says beside the rows: as of which date, for which thresholds, and the
// filters that chose the rows shown.
struct RegisterHeading {
    CalendarDay asOf;
    std::vector<int32_t> thresholds;
    std::optional<CalendarDay> reachedFrom;
    std::optional<CalendarDay> reachedTo;
    QString nameSearch;
    QString counts; // the line of counts below the window's table
};

// The header row, then every row, one line each ending in "\n", cells separated by tabs; a tab
// or a line end inside a cell becomes a blank, and a cell a spreadsheet would take for a formula
// is neutralised (NeutralisedCell).
QString RegisterClipboardText(const QAbstractItemModel& model);

// The same as a CSV file that a spreadsheet set up for Russian opens in columns (CsvWriter).
QByteArray RegisterCsv(const QAbstractItemModel& model);

// The printed list's HTML: the title, the date and the thresholds, the filters, the table and
// the counts. The table's columns are sized for an A4 page across, so that no word of the header
// nor of the cells is broken inside where the page has room for every column's longest word.
QString RegisterHtml(const QAbstractItemModel& model, const RegisterHeading& heading);

// The printed list: one HTML document serves the print preview, the printer and the PDF alike,
// each with its pages across (PrintOrientation).
class RegisterDocument {
public:
    RegisterDocument(const QAbstractItemModel& model, const RegisterHeading& heading);

    QTextDocument& document() { return m_document; }

    // Writes the list as an A4 PDF file, pages across, replacing the file only when the whole of
    // it was written. False with the reason when the file cannot be written.
    bool SavePdf(const QString& path, QString* error) const;

private:
    QTextDocument m_document;
};
