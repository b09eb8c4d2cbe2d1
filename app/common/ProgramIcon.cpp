#include "ProgramIcon.h"

#include <QDir>
#include <QImageReader>
#include <QString>

using namespace Qt::StringLiterals;

QIcon ProgramIcon()
{
    // The icon lives in the resources of a static library, which a static link does not register by itself.
    Q_INIT_RESOURCE(resources);
    // The Qt built for Windows may lack Qt SVG, and a QIcon of an SVG it cannot draw is empty.
    if (QImageReader::supportedImageFormats().contains("svg"))
        return QIcon(u":/icons/kalmir.svg"_s);
    QIcon icon;
    const QDir pictures(u":/icons"_s);
    for (const QString& name : pictures.entryList({u"kalmir-*.png"_s}, QDir::Files))
        icon.addFile(pictures.filePath(name));
    return icon;
}
