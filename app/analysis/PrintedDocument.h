#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>

class QTextDocument;

// What the printed documents of the windows share: their print, and their PDF file.

// The print's font: Tahoma where it is installed, else DejaVu Sans, in `points`.
QFont PrintFont(qreal points);
// The document is printed in it.
void UsePrintFont(QTextDocument& document, qreal points);

// Writes the document as an A4 PDF file titled `title`, replacing the file only when the whole of
// it was written, never through a link the user did not make (SaveChosenFile). False with the
// reason when the file cannot be written.
bool SaveDocumentPdf(const QTextDocument& document, const QString& title, QPageLayout::Orientation orientation,
    const QString& path, QString* error);
