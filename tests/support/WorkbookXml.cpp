/*
 * Reads back an xlsx workbook for the tests. Member pulls parts out of the zip file with the
 * store's reader, and StyleFormats turns styles.xml into the number format of each style index.
 * ReadWorkbook walks workbook.xml, sheet1.xml and comments1.xml with QXmlStreamReader into a
 * WorkbookSheet. Errors are kept as text in the sheet rather than thrown, and the comments part is
 * optional.
 */
#include "WorkbookXml.h"

#include "ZipReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The workbooks the tests write stay far below this.
constexpr qsizetype MaxMemberBytes = qsizetype{1} << 30;

// A member of the zip file; sets `error` when it cannot be read. Read by the store's zip reader,
// which reads the same on Linux and on Windows, and is tested on archives of its own.
QByteArray Member(const QString& path, const QString& member, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"%1 cannot be read: %2"_s.arg(path, file.errorString());
        return {};
    }
    const QByteArray archive = file.readAll();
    const ZipDirectory directory = ReadZipDirectory(archive);
    if (directory.failure.failed()) {
        error = u"%1 is no zip archive that can be read"_s.arg(path);
        return {};
    }
    // The first entry of exactly that name is read, with at most MaxMemberBytes.
    for (const ZipEntry& entry : directory.entries) {
        if (entry.name != member)
            continue;
        ZipFile read = ReadZipFile(archive, entry, MaxMemberBytes);
        if (read.failure.failed())
            error = u"%1 of %2 cannot be read"_s.arg(member, path);
        return read.bytes;
    }
    error = u"%1 has no %2"_s.arg(path, member);
    return {};
}

QString BuiltInFormat(int id)
{
    // Maps a few ids of the spreadsheet format's built-in table; any other id comes back as
    // "builtin N", which a test can still compare.
    switch (id) {
    case 0:
        return u"General"_s;
    case 1:
        return u"0"_s;
    case 2:
        return u"0.00"_s;
    case 9:
        return u"0%"_s;
    case 10:
        return u"0.00%"_s;
    case 14:
        return u"mm-dd-yy"_s;
    default:
        return u"builtin %1"_s.arg(id);
    }
}

// The number format of each style, by the style's index.
std::vector<QString> StyleFormats(const QByteArray& styles)
{
    std::map<int, QString> custom;
    std::vector<QString> formats;
    QXmlStreamReader xml(styles);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // numFmt elements are stored wherever they stand, but each xf looks its id up when it is
        // met, so only formats read before it count.
        if (xml.isStartElement() && xml.name() == u"numFmt")
            custom[xml.attributes().value(u"numFmtId"_s).toInt()] = xml.attributes().value(u"formatCode"_s).toString();
        else if (xml.isStartElement() && xml.name() == u"cellXfs")
            inCellXfs = true;
        else if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
            // Only xf elements inside cellXfs are taken, since those are what a cell's s attribute
            // indexes. An xf without numFmtId reads as id 0, "General".
            const int id = xml.attributes().value(u"numFmtId"_s).toInt();
            formats.push_back(custom.count(id) ? custom[id] : BuiltInFormat(id));
        }
    }
    return formats;
}

// Every text of the element the reader stands on, its children's included.
QString AllText(QXmlStreamReader& xml)
{
    QString text;
    const QString element = xml.name().toString();
    // The reader stands on a start element, hence depth 1. It stops on the matching end element
    // and leaves the caller's loop there. For <c><v>5</v></c> the texts gather to "5".
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            ++depth;
        else if (xml.isEndElement())
            --depth;
        else if (xml.isCharacters())
            text += xml.text();
    }
    return text;
}

} // namespace

WorkbookCell WorkbookSheet::At(const QString& reference) const
{
    const auto found = cells.find(reference);
    return found == cells.end() ? WorkbookCell{} : found->second;
}

QStringList WorkbookSheet::Values(const QString& references) const
{
    QStringList values;
    // Empty pieces are skipped, so "A1  B1" gives two values.
    for (const QString& reference : references.split(u' ', Qt::SkipEmptyParts))
        values.append(At(reference).value);
    return values;
}

QString CellReference(int row, int column)
{
    QString letters;
    // Bijective base 26 with no zero digit: column 27 gives rest 28 and letter B, then rest 1 and
    // letter A, so "AB".
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters + QString::number(row + 1);
}

WorkbookSheet ReadWorkbook(const QString& path)
{
    WorkbookSheet sheet;
    const QByteArray book = Member(path, u"xl/workbook.xml"_s, sheet.error);
    const QByteArray data = Member(path, u"xl/worksheets/sheet1.xml"_s, sheet.error);
    const QByteArray styles = Member(path, u"xl/styles.xml"_s, sheet.error);
    // Member sets the error only on failure, so a failure in any of the three parts leaves it
    // non-empty, with the last failure's message kept.
    if (!sheet.error.isEmpty())
        return sheet;

    QXmlStreamReader names(book);
    // Stops at the first sheet element with a non-empty name.
    while (!names.atEnd() && sheet.name.isEmpty()) {
        names.readNext();
        if (names.isStartElement() && names.name() == u"sheet")
            sheet.name = names.attributes().value(u"name"_s).toString();
    }

    const std::vector<QString> formats = StyleFormats(styles);
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"dimension") {
            sheet.dimension = attributes.value(u"ref"_s).toString();
        } else if (xml.name() == u"pane" && attributes.value(u"state"_s) == u"frozen") {
            sheet.frozenAt = attributes.value(u"topLeftCell"_s).toString();
        } else if (xml.name() == u"autoFilter") {
            sheet.filter = attributes.value(u"ref"_s).toString();
        } else if (xml.name() == u"row") {
            ++sheet.rows;
        } else if (xml.name() == u"c") {
            WorkbookCell cell;
            cell.type = attributes.value(u"t"_s).toString();
            // A cell without s reads as style 0, and an index beyond the styles gives "General".
            const auto style = static_cast<std::size_t>(attributes.value(u"s"_s).toInt());
            cell.format = style < formats.size() ? formats[style] : u"General"_s;
            const QString reference = attributes.value(u"r"_s).toString();
            // AllText consumes the cell's children, so the outer loop goes on after the cell's
            // end. A second cell with the same reference replaces the first.
            cell.value = AllText(xml);
            sheet.cells[reference] = cell;
        }
    }
    // Cells read before the parse error stay in the sheet.
    if (xml.hasError())
        sheet.error = u"sheet1.xml: "_s + xml.errorString();

    // Uses a separate error string, so without comments1.xml the loop is skipped and comments
    // stays empty without marking the sheet as failed.
    QString noComments;
    const QByteArray comments = Member(path, u"xl/comments1.xml"_s, noComments);
    QXmlStreamReader notes(comments);
    while (noComments.isEmpty() && !notes.atEnd()) {
        notes.readNext();
        if (notes.isStartElement() && notes.name() == u"comment") {
            const QString reference = notes.attributes().value(u"ref"_s).toString();
            sheet.comments[reference] = AllText(notes);
        }
    }
    return sheet;
}
