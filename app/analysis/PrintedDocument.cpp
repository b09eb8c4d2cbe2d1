#include "PrintedDocument.h"

#include "FailureText.h"
#include "SavePath.h"
#include "Texts.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Fine enough for print; the page is laid out in points all the same.
constexpr int PdfResolution = 300;
// The document itself keeps a margin of 2 cm inside the printable area of the page.
constexpr qreal PageMarginMillimetres = 0;

} // namespace

QFont PrintFont(qreal points)
{
    QFont font;
    font.setFamilies({u"Tahoma"_s, u"DejaVu Sans"_s});
    font.setPointSizeF(points);
    return font;
}

void UsePrintFont(QTextDocument& document, qreal points)
{
    document.setDefaultFont(PrintFont(points));
}

bool SaveDocumentPdf(const QTextDocument& document, const QString& title, QPageLayout::Orientation orientation,
    const QString& path, QString* error)
{
    // Nothing is written where the user may not save: the check comes before the document is laid out.
    if (const SavePath checked = CheckSavePath(path); checked.failure.failed()) {
        if (error)
            *error = FailureText(checked.failure);
        return false;
    }
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
            QMarginsF(PageMarginMillimetres, PageMarginMillimetres, PageMarginMillimetres, PageMarginMillimetres),
            QPageLayout::Millimeter));
        writer.setTitle(title);
        writer.setCreator(Texts::CaptionText.toString());
        document.print(&writer);
    }
    const DataFileResult saved = SaveChosenFile(path, bytes);
    if (!saved.ok() && error)
        *error = FailureText(saved.failure);
    return saved.ok();
}
