#include "PrintedDocument.h"

#include "Texts.h"

#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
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
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
