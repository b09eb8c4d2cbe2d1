/*
 * Supplies the platform's modal implementation of each UserDialogs entry: message boxes captioned
 * with the application title, the retry questions asked while writing the data file, file dialogs,
 * print preview and printer choice, and clipboard access. StandardDialogs bundles them in the
 * struct's member order, and WithStandardDialogs fills only the entries a caller left empty, so a
 * caller can replace some and keep the rest. At close, Retry is both the default and the Escape
 * button, so dismissing the box never discards records. At the busy-file question, Escape means
 * "later". WithChosenSuffix is shared with AskSaveFileName.
 */
#include "StandardDialogs.h"

#include "PrintedDocument.h"
#include "Texts.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

void ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, Texts::ApplicationTitleText.toString(), text, QMessageBox::Ok, parent);
    // The Ok button's caption comes from Texts rather than the platform's own label.
    box.button(QMessageBox::Ok)->setText(Texts::OkText.toString());
    box.exec();
}

// A warning with "Повторить" and one other button; true when the user chose to try again.
bool AskRetry(
    QWidget* parent, const QString& text, QStringView other, QMessageBox::ButtonRole otherRole, bool escapeRetries)
{
    // Built with no buttons, so exactly the two added below appear.
    QMessageBox box(QMessageBox::Warning, Texts::ApplicationTitleText.toString(), text, QMessageBox::NoButton, parent);
    QPushButton* retry = box.addButton(Texts::RetryText.toString(), QMessageBox::AcceptRole);
    QPushButton* alternative = box.addButton(other.toString(), otherRole);
    box.setDefaultButton(retry);
    // escapeRetries decides which button Escape and the close box count as, and so which answer
    // they give.
    box.setEscapeButton(escapeRetries ? retry : alternative);
    box.exec();
    // True only for a click on retry. Any other way out, including Escape when it maps to the
    // alternative, gives false.
    return box.clickedButton() == retry;
}

bool AskRetrySave(QWidget* parent, const QString& text)
{
    // Escape or the close box must not throw the run's records away: only the explicit choice does.
    return AskRetry(parent, text, Texts::CloseWithoutSavingText, QMessageBox::DestructiveRole, true);
}

// Three answers. The destructive button needs no pointer, because anything that is neither retry
// nor recover counts as closing without saving.
CloseAnswer AskSaveAtClose(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, Texts::ApplicationTitleText.toString(), text, QMessageBox::NoButton, parent);
    QPushButton* retry = box.addButton(Texts::RetryText.toString(), QMessageBox::AcceptRole);
    QPushButton* recover = box.addButton(Texts::SaveToRecoveryText.toString(), QMessageBox::ActionRole);
    box.addButton(Texts::CloseWithoutSavingText.toString(), QMessageBox::DestructiveRole);
    box.setDefaultButton(retry);
    // Escape or the close box must not throw the run's records away.
    box.setEscapeButton(retry);
    box.exec();
    if (box.clickedButton() == retry)
        return CloseAnswer::Retry;
    return box.clickedButton() == recover ? CloseAnswer::SaveToRecoveryFile : CloseAnswer::CloseWithoutSaving;
}

bool AskRetryLock(QWidget* parent, const QString& text)
{
    // Putting off loses nothing: the record stays in memory for the next write.
    return AskRetry(parent, text, Texts::LaterText, QMessageBox::RejectRole, false);
}

QString AskPdfFileName(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, Texts::SavePdfTitle.toString(), suggested, Texts::PdfFilter.toString());
}

void ShowPrintPreview(QWidget* parent, QTextDocument& document)
{
    // HighResolution and A4 are fixed for every document preview.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The pages stand on paper as in the document's PDF.
    printer.setPageOrientation(PrintOrientation(document));
    const QString title = document.metaInformation(QTextDocument::DocumentTitle);
    // Without a title, the print job is named as the certificate.
    printer.setDocName(title.isEmpty() ? Texts::CertificateTitle.toString() : title);
    QPrintPreviewDialog preview(&printer, parent);
    // The document is captured by reference. This holds because exec below blocks until the
    // preview closes, so the document outlives every paint request.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&document](QPrinter* target) { document.print(target); });
    preview.exec();
}

void ShowPagesPreview(
    QWidget* parent, const QString& title, const std::function<void(QPagedPaintDevice& printer)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, parent);
    // paint is captured by reference for the same reason, and the preview may call it many times,
    // once for each repaint.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint](QPrinter* target) {
        paint(*target);
    });
    preview.exec();
}

// The caller owns the returned printer. A null pointer means the dialog was cancelled.
std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent, const QString& title)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)
{
    QString chosen;
    // chosen receives the filter the user picked, which decides the suffix added below.
    const QString path = QFileDialog::getSaveFileName(parent, title, suggested, filter, &chosen);
    // An empty path means the dialog was cancelled, and it is passed through untouched.
    return path.isEmpty() ? path : WithChosenSuffix(path, chosen);
}

QString ClipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Gives an empty string when there is no clipboard data or the data holds no text.
    return data && data->hasText() ? data->text() : QString();
}

void SetClipboard(std::unique_ptr<QMimeData> data)
{
    // The clipboard owns what it holds.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

} // namespace

QString WithChosenSuffix(const QString& path, const QString& chosenFilter)
{
    // Example: "/tmp/report.csv" has the suffix "csv" and is returned as given.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    // Matches a star followed by a dot and a run of characters that are not whitespace, '*', '?'
    // or a parenthesis. Only the first such pattern in the filter is used. Example: "/tmp/report"
    // with "Книга Excel (*.xlsx)" captures ".xlsx" and gives "/tmp/report.xlsx". "All files (*)"
    // has no "*." and leaves the path as it is.
    static const QRegularExpression extension(QStringLiteral(R"(\*(\.[^\s*?()]+))"));
    const QRegularExpressionMatch match = extension.match(chosenFilter);
    return match.hasMatch() ? path + match.captured(1) : path;
}

UserDialogs StandardDialogs()
{
    // Aggregate initialisation, so this order must follow the order of UserDialogs' members.
    return {ShowMessage, AskRetrySave, AskSaveAtClose, AskRetryLock, AskPdfFileName, ShowPrintPreview, ShowPagesPreview,
        ChoosePrinter, AskOpenFileName, AskSaveFileName, ClipboardText, SetClipboard};
}

UserDialogs WithStandardDialogs(UserDialogs dialogs)
{
    // Only entries whose std::function is empty are replaced; the caller's own entries are kept.
    const UserDialogs standard = StandardDialogs();
    if (!dialogs.showMessage)
        dialogs.showMessage = standard.showMessage;
    if (!dialogs.askRetrySave)
        dialogs.askRetrySave = standard.askRetrySave;
    if (!dialogs.askSaveAtClose)
        dialogs.askSaveAtClose = standard.askSaveAtClose;
    if (!dialogs.askRetryLock)
        dialogs.askRetryLock = standard.askRetryLock;
    if (!dialogs.pdfFileName)
        dialogs.pdfFileName = standard.pdfFileName;
    if (!dialogs.printPreview)
        dialogs.printPreview = standard.printPreview;
    if (!dialogs.printPages)
        dialogs.printPages = standard.printPages;
    if (!dialogs.choosePrinter)
        dialogs.choosePrinter = standard.choosePrinter;
    if (!dialogs.openFileName)
        dialogs.openFileName = standard.openFileName;
    if (!dialogs.saveFileName)
        dialogs.saveFileName = standard.saveFileName;
    if (!dialogs.clipboardText)
        dialogs.clipboardText = standard.clipboardText;
    if (!dialogs.setClipboard)
        dialogs.setClipboard = standard.setClipboard;
    return dialogs;
}
