#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

#include <optional>
#include <unordered_map>
#include <vector>

// Short plain texts of one font laid out glyph by glyph, as Qt's text layout lays them out, without
// a text layout for each: the register's PDF has tens of thousands of cells, and laying each out
// anew cost most of its time. A text is plain when every character is a Cyrillic letter, a digit,
// a space or a punctuation mark, and the font's own glyph shows it; its glyphs stand at the font's
// advances, moved by the font's kerning between neighbours, which is measured once a pair by Qt's
// own layout. Any other text (a Latin letter that may join a ligature, a combining mark, a
// character another font has to show) is refused, for Qt's layout to draw.
class PlainTextGlyphs {
public:
    explicit PlainTextGlyphs(const QFont& font);

    // The text's width, equal to QFontMetricsF::horizontalAdvance; none when the text is not plain.
    std::optional<qreal> Width(QStringView text);
    // Appends the text's glyphs, and their positions from the text's start at `origin`, to the
    // lists; false, with nothing appended, when the text is not plain. Each glyph stands at the
    // whole pixel of the font nearest to its place: a PDF writes a whole number in a third of the
    // bytes, and at the register's 300 pixels an inch no glyph moves by more than 0.05 mm.
    bool Append(QStringView text, QPointF origin, QList<quint32>& glyphs, QList<QPointF>& positions);
    // The font of the glyphs appended, for a QGlyphRun of them.
    const QRawFont& Font() const { return m_raw; }

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };

    // The character's glyph in the font; none when the character is not plain or the font lacks it.
    const std::optional<Glyph>& GlyphOf(char16_t character);
    qreal Kerning(char16_t left, char16_t right);

    QFontMetricsF m_metrics;
    QRawFont m_raw;
    // By character, filled as they come; a character outside the plain ones is never looked up.
    std::vector<std::optional<Glyph>> m_glyphs;
    std::vector<bool> m_known;
    std::unordered_map<quint32, qreal> m_kerning;
};
