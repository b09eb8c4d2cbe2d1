#include "TextConversion.h"

#include "CodePage.h"

#include <vector>

namespace {

// Windows-1251 gives exactly one byte for every UTF-16 unit it holds; the converter flags a
// character it lacks, and may drop a lone surrogate without a flag, so a short result tells that too.
QByteArray EncodeWhole(QStringView text, bool& whole)
{
    bool lacking = false;
    QByteArray bytes = EncodeWindows1251(text, lacking);
    whole = !lacking && bytes.size() == text.size();
    return bytes;
}

// Calls `visit(codePoint, units)` for every code point of the text, a lone surrogate counting
// as one of its own; stops early when `visit` returns false.
template <typename Visit> void ForEachCodePoint(QStringView text, Visit visit)
{
    for (qsizetype at = 0; at < text.size();) {
        const QChar unit = text.at(at);
        qsizetype units = 1;
        char32_t codePoint = unit.unicode();
        if (unit.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(unit, text.at(at + 1));
            units = 2;
        }
        if (!visit(codePoint, text.mid(at, units)))
            return;
        at += units;
    }
}

} // namespace

AnsiString ToAnsi(const QString& text)
{
    bool whole = false;
    QByteArray bytes = EncodeWhole(text, whole);
    if (!whole) {
        // Character by character, so that each one Windows-1251 lacks gives exactly one "?".
        bytes.clear();
        ForEachCodePoint(text, [&bytes](char32_t codePoint, QStringView units) {
            if (AnsiHolds(codePoint)) {
                bool lacking = false;
                bytes += EncodeWindows1251(units, lacking);
            } else {
                bytes += '?';
            }
            return true;
        });
    }
    return AnsiString(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString FromAnsi(std::string_view text)
{
    // Windows-1251 gives one UTF-16 unit for every byte: the 256 of them are decoded once, and a
    // text is converted by looking its bytes up. The list of saved records converts names as it
    // shows them, and a search through it converts every one.
    const std::array<char16_t, 256>& units = Windows1251Units();
    QString converted(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* at = converted.data();
    for (const char byte : text)
        *at++ = QChar(units[static_cast<unsigned char>(byte)]);
    return converted;
}

QStringList FromAnsi(const std::vector<AnsiString>& texts)
{
    QStringList converted;
    converted.reserve(static_cast<qsizetype>(texts.size()));
    for (const AnsiString& text : texts)
        converted.append(FromAnsi(text));
    return converted;
}

bool AnsiHolds(char32_t character)
{
    if (character < 0x80)
        return true;
    // Beyond the Basic Multilingual Plane, and the surrogates themselves, nothing is held.
    if (character > 0xFFFF || QChar::isSurrogate(character))
        return false;
    // Every character Windows-1251 holds is one of the 256 its bytes decode to, and comes back as
    // its byte: the names of a long pasted table are checked a character at a time.
    static const std::vector<bool> held = [] {
        std::vector<bool> table(0x10000, false);
        for (const char16_t unit : Windows1251Units()) {
            bool whole = false;
            EncodeWhole(QStringView(&unit, 1), whole);
            table[unit] = whole;
        }
        return table;
    }();
    return held[character];
}

std::optional<char32_t> FirstCharacterAnsiLacks(QStringView text)
{
    std::optional<char32_t> lacking;
    ForEachCodePoint(text, [&lacking](char32_t codePoint, QStringView) {
        if (AnsiHolds(codePoint))
            return true;
        lacking = codePoint;
        return false;
    });
    return lacking;
}
