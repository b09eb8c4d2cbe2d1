#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RegisterHeading.h"
#endif

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QBuffer;
class PlainTextGlyphs;

// The register's rows as they leave the window: as text for the clipboard, as a CSV file and as
// a printed list. Each takes the rows a table model shows (the register's own), with their
// header, as the display role gives them.

// The header row, then every row, one line each ending in "\n", cells separated by tabs; a tab
// or a line end inside a cell becomes a blank, and a cell a spreadsheet would take for a formula
// is neutralised (NeutralisedCell).
QString RegisterClipboardText(const QAbstractItemModel& model);

// The same as a CSV file that a spreadsheet set up for Russian opens in columns (CsvWriter).
QByteArray RegisterCsv(const QAbstractItemModel& model);

// Writes RegisterCsv as the whole file at `path` (SaveChosenFile: never through another's link),
// replacing it only once all of it is written. False with the reason when it cannot be written.
bool SaveRegisterCsv(const QAbstractItemModel& model, const QString& path, QString* error);

// The printed list on A4 pages across: the title, the date and the thresholds, the filters, the
// table with its header on every page, and the counts. Its pages are painted directly, a row a
// line (a cell too long for its column is broken between words), so that a list of 100k rows
// costs time in proportion to its rows. It is made in parts, so that the window answers
// meanwhile: the rows' texts are taken from the model and measured (Prepare), then the pages are
// painted, all at once for a print preview (Print), or a few at a time onto a printer (BeginPrint,
// PaintPages, FinishPrint) or into a PDF file (BeginPdf, PaintPages, FinishPdf). The model must
// not change until the rows are taken.
class RegisterDocument {
public:
    RegisterDocument(const QAbstractItemModel& model, const RegisterHeading& heading);
    ~RegisterDocument();

    // Takes the texts of the next rows for about `budget`, a few dozen rows at least; true when
    // every row is taken.
    bool Prepare(std::chrono::nanoseconds budget);
    // How far Prepare got, and then the pages, from 0 to 1.
    double Progress() const;
    int RowCount() const { return m_rowCount; }
    // The number of pages the print and the PDF have, once every row is taken.
    int PageCount();

    // Paints every page onto the device (a printer), once every row is taken.
    void Print(QPagedPaintDevice& device);

    // Starts painting the pages onto the printer, once every row is taken; false when it cannot
    // be painted on. The printer must outlive the print.
    bool BeginPrint(QPagedPaintDevice& printer);
    // Ends the print: the printer takes the pages painted. False when the printer failed.
    bool FinishPrint();

    // Starts the PDF for the file at `path`, once every row is taken; false with the reason when a
    // link at the name refuses it (CheckSavePath). The pages are made in memory and the file is
    // written only by FinishPdf: a document dropped before it leaves the file as it was.
    bool BeginPdf(const QString& path, QString* error);
    // Writes the file whole with the pages made (SaveChosenFile); false with the reason when it cannot.
    bool FinishPdf(QString* error);
    // All of it at once: every row taken, every page written.
    bool SavePdf(const QString& path, QString* error);

    // Paints the next pages of the print or the PDF begun for about `budget`, one page at least;
    // true when every page is painted.
    bool PaintPages(std::chrono::nanoseconds budget);
    // The pages painted so far.
    int PagesPainted() const;

private:
    struct Pages;

    QString CellText(int row, int column) const { return m_cells[static_cast<size_t>(row * m_columns + column)]; }
    // Lays out the columns across a page, once every row is taken.
    void LayOut();
    qreal RowHeight(int row) const;
    bool BeginPages(QPagedPaintDevice& device, bool glyphRuns);
    // Paints the next page, or only counts it without a painter; false when there was none left.
    bool PaintPage(QPainter* painter, Pages& pages);

    const QAbstractItemModel& m_model;
    QStringList m_heading; // the title's lines below it
    QString m_counts;
    int m_columns = 0;
    int m_rowCount = 0;
    int m_taken = 0;
    std::vector<QString> m_cells; // the header row, then every row
    std::vector<float> m_advances; // each cell's text's width on one line
    std::vector<qreal> m_natural; // each column's widest text, with the cell's padding
    std::vector<qreal> m_headerWord; // each column's longest word of its header, with the padding
    std::vector<qreal> m_widths; // each column's width on the page
    QFont m_titleFont;
    QFont m_textFont;
    QFont m_tableFont;
    QFont m_headerFont;
    std::unique_ptr<PlainTextGlyphs> m_plain; // the table font's glyphs
    QList<quint32> m_runGlyphs; // a row's glyphs while it is painted
    QList<QPointF> m_runPositions;
    // The PDF while it is written, and the pages while they are painted: the painter ends before
    // the writer and its bytes go.
    QString m_path;
    std::unique_ptr<QBuffer> m_bytes;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Pages> m_pages;
};
