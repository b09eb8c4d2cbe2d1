/*
 * Caches, for each plain character, its glyph index in the font and its advance, and for each
 * character pair the extra space Qt's layout puts between them, so that widths and glyph positions
 * of short texts come from lookups. SlotOf maps a plain character to a fixed slot of a vector, and
 * GlyphOf fills that slot the first time it is asked. Width and Append walk a text adding advances
 * and kerning, and give up at the first character without a glyph.
 */
#include "PlainTextGlyphs.h"

#include <QString>

#include <cmath>

namespace {

// The characters of the few blocks the plain ones come from, each its own slot.
constexpr char16_t GeneralPunctuation = 0x2010;
// Slots 0x0000 to 0x04FF hold ASCII and Cyrillic at their own codes, the next 0x20 hold U+2010 to
// U+202F, and the last one holds №.
constexpr size_t SlotCount = 0x0500 + 0x20 + 1;

// The slot of a plain character; none for any other.
std::optional<size_t> SlotOf(char16_t c)
{
    const bool ascii = (c >= 0x20 && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
    // Cyrillic, without its combining marks.
    const bool cyrillic = c >= 0x0400 && c <= 0x04FF && !(c >= 0x0483 && c <= 0x0489);
    if (ascii || cyrillic || c == u'«' || c == u'»')
        return c;
    // General punctuation lands past the Cyrillic block: U+2014 takes slot 0x0500 + 4 = 0x0504.
    if (c == u'–' || c == u'—' || (c >= u'‘' && c <= u'„') || c == u'…')
        return 0x0500 + (c - GeneralPunctuation);
    if (c == u'№')
        return SlotCount - 1;
    return std::nullopt;
}

} // namespace

PlainTextGlyphs::PlainTextGlyphs(const QFont& font)
    : m_metrics(font)
    , m_raw(QRawFont::fromFont(font))
    , m_glyphs(SlotCount)
    , m_known(SlotCount, false)
{
}

const std::optional<PlainTextGlyphs::Glyph>& PlainTextGlyphs::GlyphOf(char16_t character)
{
    // A shared empty result, so a character without a slot can still be answered by reference.
    static const std::optional<Glyph> none;
    const std::optional<size_t> slot = SlotOf(character);
    if (!slot)
        return none;
    if (!m_known[*slot]) {
        // Marked before the lookup, so a character the font lacks is looked up once and then stays
        // none.
        m_known[*slot] = true;
        const QString alone(QChar{character});
        const QList<quint32> indexes = m_raw.glyphIndexesForString(alone);
        // A glyph the font lacks is shown by another font: Qt's layout finds which.
        if (indexes.size() == 1 && indexes.front() != 0)
            m_glyphs[*slot] = Glyph{indexes.front(), m_metrics.horizontalAdvance(alone)};
    }
    return m_glyphs[*slot];
}

qreal PlainTextGlyphs::Kerning(char16_t left, char16_t right)
{
    // Both UTF-16 units packed into one key, the left one in the high 16 bits.
    const quint32 key = (quint32{left} << 16) | right;
    if (const auto found = m_kerning.find(key); found != m_kerning.end())
        return found->second;
    // What Qt's layout puts between the two beyond their own advances.
    const QChar pair[] = {QChar{left}, QChar{right}};
    // Width and Append call this only after both characters' glyphs were found, so both GlyphOf
    // results hold a value.
    const qreal kerning = m_metrics.horizontalAdvance(QString(pair, 2))
        - GlyphOf(left)->advance - GlyphOf(right)->advance;
    m_kerning.emplace(key, kerning);
    return kerning;
}

std::optional<qreal> PlainTextGlyphs::Width(QStringView text)
{
    qreal width = 0;
    char16_t previous = 0;
    for (const QChar c : text) {
        const std::optional<Glyph>& glyph = GlyphOf(c.unicode());
        if (!glyph)
            return std::nullopt;
        width += glyph->advance;
        if (previous != 0)
            width += Kerning(previous, c.unicode());
        previous = c.unicode();
    }
    return width;
}

bool PlainTextGlyphs::Append(QStringView text, QPointF origin, QList<quint32>& glyphs, QList<QPointF>& positions)
{
    const qsizetype start = glyphs.size();
    qreal x = origin.x();
    char16_t previous = 0;
    for (const QChar c : text) {
        const std::optional<Glyph>& glyph = GlyphOf(c.unicode());
        if (!glyph) {
            // Cuts both lists back to their length before this text, so a refused text leaves
            // nothing behind.
            glyphs.resize(start);
            positions.resize(start);
            return false;
        }
        if (previous != 0)
            x += Kerning(previous, c.unicode());
        glyphs.append(glyph->index);
        // Only the painted position is rounded; x keeps the exact sum, so rounding does not build
        // up along the text.
        positions.append(QPointF(std::round(x), origin.y()));
        x += glyph->advance;
        previous = c.unicode();
    }
    return true;
}
