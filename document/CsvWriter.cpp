/*
 * Writes table cells as UTF-8 CSV bytes for spreadsheets. Each cell is neutralised against formula
 * starts, then quoted when needed, and a byte-order mark is written first so the encoding is
 * recognised.
 */
#include "CsvWriter.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char Separator = ';';
constexpr QByteArrayView LineEnd = "\r\n";
constexpr QByteArrayView Utf8Mark = "\xEF\xBB\xBF";

bool StartsAFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// The apostrophes the cell starts with, and whether a formula's character follows them.
bool ApostrophesBeforeAFormula(QStringView cell, qsizetype& apostrophes)
{
    // Counts the leading apostrophes; a cell made only of them has no formula character after them
    // and needs no mark. For example, "''=x" gives 2 and true, NeutralisedCell makes it "'''=x",
    // and WithoutNeutralisingMark removes one again.
    apostrophes = 0;
    while (apostrophes < cell.size() && cell[apostrophes] == u'\'')
        ++apostrophes;
    return apostrophes < cell.size() && StartsAFormula(cell[apostrophes]);
}

bool IsBlank(QChar c)
{
    // The code-point check covers control characters, and isSpace adds the Unicode spaces such as
    // the no-break space.
    return c.unicode() <= 0x20 || c.isSpace();
}

} // namespace

bool NeedsNeutralising(QStringView cell)
{
    qsizetype apostrophes = 0;
    return ApostrophesBeforeAFormula(cell, apostrophes);
}

QString NeutralisedCell(QStringView cell)
{
    return NeedsNeutralising(cell) ? u'\'' + cell.toString() : cell.toString();
}

QStringView WithoutNeutralisingMark(QStringView cell)
{
    qsizetype apostrophes = 0;
    // Requires at least one apostrophe, so a cell like "=x", which NeutralisedCell would never
    // have produced, is returned unchanged.
    return ApostrophesBeforeAFormula(cell, apostrophes) && apostrophes > 0 ? cell.sliced(1) : cell;
}

QString CsvField(QStringView cell)
{
    QString text = NeutralisedCell(cell);
    // Quoting is decided on the neutralised text, so an added apostrophe counts as its first
    // character.
    const bool quoted = text.contains(u';') || text.contains(u'"') || text.contains(u'\t') || text.contains(u'\r')
        || text.contains(u'\n') || (!text.isEmpty() && (IsBlank(text.front()) || IsBlank(text.back())));
    if (!quoted)
        return text;
    text.replace(u'"', u"\"\""_s);
    return u'"' + text + u'"';
}

CsvWriter::CsvWriter()
{
    m_bytes.append(Utf8Mark);
}

void CsvWriter::AddRow(std::initializer_list<QStringView> cells)
{
    // Counts down so only the final cell ends the row; an empty list writes nothing, not even a
    // line end.
    qsizetype left = static_cast<qsizetype>(cells.size());
    for (const QStringView cell : cells)
        AddField(cell, --left == 0);
}

void CsvWriter::AddField(QStringView cell, bool last)
{
    m_bytes.append(CsvField(cell).toUtf8());
    if (last)
        m_bytes.append(LineEnd);
    else
        m_bytes.append(Separator);
}
