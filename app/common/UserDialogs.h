#pragma once

#include "FileQuestion.h"

#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QMimeData;
class QTextDocument;
class QWidget;

// How the windows speak to the user: every message and question of the windows, those of the
// worksheet and its data file among them (the window asks them for the document), goes through
// here, with the file dialogs and the clipboard. The standard ones are the platform's modal
// dialogs; tests put in their own to record the texts and answer without a modal loop. Each takes
// the window it stands over (none: over no window).
struct UserDialogs {
    // A message with one OK button; returns when the user has closed it.
    std::function<void(QWidget* parent, const QString& text)> showMessage;
    // The data file could not be written at close: true to try again, false to close without
    // saving.
    std::function<bool(QWidget* parent, const QString& text)> askRetrySave;
    // The same, when the records can be kept in a recovery file instead.
    std::function<CloseAnswer(QWidget* parent, const QString& text)> askSaveAtClose;
    // Another window held the data file too long while a record was written: true to try again,
    // false to leave the record in memory for the next write.
    std::function<bool(QWidget* parent, const QString& text)> askRetryLock;
    // The path to save the certificate to, starting from a suggested one; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> pdfFileName;
    // Shows a document in a print preview, from which the user prints it. The print is named by
    // the document's title (QTextDocument::DocumentTitle), or as the certificate without one.
    std::function<void(QWidget* parent, QTextDocument& document)> printPreview;
    // The same for pages that `paint` paints onto the printer it is given, whenever the preview
    // asks; the print is named `title`.
    std::function<void(QWidget* parent, const QString& title,
        const std::function<void(QPagedPaintDevice& printer)>& paint)>
        printPages;
    // The printer chosen in the print dialog for a print named `title`; none when the user
    // cancelled. For a print too long to preview.
    std::function<std::unique_ptr<QPrinter>(QWidget* parent, const QString& title)> choosePrinter;
    // The file to read, chosen in a dialog with that title and filter; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)> openFileName;
    // The path to write to, starting from a suggested one; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)>
        saveFileName;
    // The text the clipboard holds; empty when it holds none.
    std::function<QString()> clipboardText;
    // Puts the data on the clipboard, in every form it holds (plain text and HTML, for one).
    std::function<void(std::unique_ptr<QMimeData> data)> setClipboard;
};
