#pragma once

#include <QString>
#include <QStringList>

#include <map>

// A workbook's first sheet as its XML says, for the tests of the workbooks the program writes.
struct WorkbookCell {
    QString type; // the cell's t attribute: "inlineStr" or "s" for a string, "" for a number
    QString value; // the string, or the number as written
    QString format; // the number format of its style; "General" without one
};

struct WorkbookSheet {
    QString error; // why it could not be read; empty when it was
    QString name;
    std::map<QString, WorkbookCell> cells; // by reference, "A1"
    std::map<QString, QString> comments; // by reference
    QString dimension; // the range the sheet says it spans, "A1:P9"
    QString frozenAt; // the first cell below and right of a frozen pane; empty without one
    QString filter; // the range with the filter buttons; empty without one
    int rows = 0; // <row> elements

    // The cell at that reference; a default one (no type, no value) where the sheet has none.
    WorkbookCell At(const QString& reference) const;
    // The values of the cells at those references ("A1 B1 C3"), in that order.
    QStringList Values(const QString& references) const;
};

WorkbookSheet ReadWorkbook(const QString& path);

// A cell's reference from its row and column, both from 0: (0, 0) is "A1", (1, 27) "AB2".
QString CellReference(int row, int column);
