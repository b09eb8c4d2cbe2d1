#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <vector>

class QTextDocument;

// What the printed documents of the windows share: their print, their PDF file, and their tables
// sized so that no word is broken inside.

// The print's font: Tahoma where it is installed, else DejaVu Sans, in `points`.
QFont PrintFont(qreal points);
// The document is printed in it.
void UsePrintFont(QTextDocument& document, qreal points);

// The way the document's pages stand, for the print preview as for the PDF: Portrait unless set.
void SetPrintOrientation(QTextDocument& document, QPageLayout::Orientation orientation);
QPageLayout::Orientation PrintOrientation(const QTextDocument& document);

// Writes the document as an A4 PDF file titled `title`, its pages as PrintOrientation says,
// replacing the file only when the whole of it was written, never through a link the user did not
// make (SaveChosenFile). False with the reason when the file cannot be written.
bool SaveDocumentPdf(const QTextDocument& document, const QString& title, const QString& path, QString* error);

// A cell of a printed table, as written and as measured.
struct TableCell {
    enum Kind {
        Words, // breaks between words, and after a hyphen
        OneLine, // a date: never broken
        Number, // one line, right-aligned
    };
    QString text;
    Kind kind = Words;
    bool bold = false;
};

// The padding of a printed table's cells, in pixels.
inline constexpr int TableCellPadding = 3;

// The cell as a <td> of the table's HTML.
QString TableCellHtml(const TableCell& cell);

// The columns' shares of an A4 page's width, in percent, from the cells of the rows given (the
// header row among them) in the print font of `points`: a column is never narrower than its
// longest word, and the width left over goes to the columns whose texts would wrap, as far as each
// needs it to keep to one line. Where the longest words do not all fit by a little, each column
// keeps its share of them; by more, the columns of shorter longest words keep them whole and the
// others share what is left alike.
std::vector<qreal> ColumnPercents(
    const std::vector<std::vector<TableCell>>& rows, qreal points, QPageLayout::Orientation orientation);
