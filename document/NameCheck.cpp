/*
 * Checks names before they go into records, and repairs them. A name is refused at its first
 * character that Windows-1251 lacks or that is a record-line separator, and the refusal message
 * shows that character or its code. StorableName rewrites such a name one character at a time. It
 * uses Replacement, which picks a fixed substitute, a close character from CloseCharacters, the
 * base letter of a decomposed accented letter, or a question mark. The check and the rewrite both
 * decide with IsRecordLineSeparator and AnsiHolds.
 */
#include "NameCheck.h"

#include "RecordLine.h"
#include "TextConversion.h"
#include "Texts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

bool IsRecordLineSeparator(char32_t character)
{
    // Only ASCII can be a separator. The range test keeps the narrowing cast from folding a wider
    // character onto an ASCII byte: U+012C would otherwise become 0x2C, a comma.
    return character < 0x80 && RecordLineSeparators.find(static_cast<char>(character)) != std::string_view::npos;
}

// Letters of the languages written in Cyrillic beside Russian, and typographic characters, that
// Windows-1251 lacks, with the one it holds that reads closest. An empty one is left out.
constexpr std::array<std::pair<char16_t, char16_t>, 56> CloseCharacters{{
    {u'Ә', u'А'},
    {u'ә', u'а'},
    {u'Ғ', u'Г'},
    {u'ғ', u'г'},
    {u'Ҕ', u'Г'},
    {u'ҕ', u'г'},
    {u'Қ', u'К'},
    {u'қ', u'к'},
    {u'Ҡ', u'К'},
    {u'ҡ', u'к'},
    {u'Ң', u'Н'},
    {u'ң', u'н'},
    {u'Ө', u'О'},
    {u'ө', u'о'},
    {u'Ұ', u'У'},
    {u'ұ', u'у'},
    {u'Ү', u'У'},
    {u'ү', u'у'},
    {u'Һ', u'Х'},
    {u'һ', u'х'},
    {u'Ҳ', u'Х'},
    {u'ҳ', u'х'},
    {u'Ҷ', u'Ч'},
    {u'ҷ', u'ч'},
    {u'Ҙ', u'З'},
    {u'ҙ', u'з'},
    {u'Ҫ', u'С'},
    {u'ҫ', u'с'},
    {u'Ӏ', u'І'},
    {u'\u2010', u'-'},
    {u'\u2011', u'-'},
    {u'\u2012', u'-'},
    {u'\u2212', u'-'},
    {u'\u2015', u'\u2014'},
    {u'\u2032', u'\''},
    {u'\u2033', u'"'},
    {u'\u02BC', u'\''},
    {u'\u2000', u' '},
    {u'\u2001', u' '},
    {u'\u2002', u' '},
    {u'\u2003', u' '},
    {u'\u2004', u' '},
    {u'\u2005', u' '},
    {u'\u2006', u' '},
    {u'\u2007', u' '},
    {u'\u2008', u' '},
    {u'\u2009', u' '},
    {u'\u200A', u' '},
    {u'\u202F', u' '},
    {u'\u205F', u' '},
    {u'\u3000', u' '},
    {u'\u200B', 0},
    {u'\u200C', 0},
    {u'\u200D', 0},
    {u'\u2060', 0},
    {u'\uFEFF', 0},
}};

// What stands for a character the name cannot keep.
QString Replacement(char32_t character)
{
    // Characters that split or break a record line get fixed substitutes first, so they never
    // reach the table lookup or the decomposition.
    switch (character) {
    case u',':
        return QStringLiteral(";");
    case u'&':
        return QStringLiteral("+");
    case u'|':
        return QStringLiteral("/");
    case u'\r':
    case u'\n':
    case 0:
        return QStringLiteral(" ");
    default:
        break;
    }
    // A table entry with a zero replacement gives an empty string, so zero-width characters and
    // the byte order mark vanish from the name.
    for (const auto& [lacking, close] : CloseCharacters) {
        if (lacking == character)
            return close ? QString(QChar(close)) : QString();
    }
    // A letter with a mark, as its letter.
    if (character <= 0xFFFF && !QChar::isSurrogate(character)) {
        // Canonical decomposition splits é into e and a combining accent. The first unit is kept
        // only when it differs from the character and Windows-1251 holds it, so a letter that does
        // not decompose falls through.
        const QString parts = QString(QChar(static_cast<char16_t>(character))).normalized(QString::NormalizationForm_D);
        if (!parts.isEmpty() && parts.at(0).unicode() != character && AnsiHolds(parts.at(0).unicode()))
            return parts.first(1);
    }
    // Anything else becomes a question mark, including a character beyond U+FFFF and a lone
    // surrogate.
    return QStringLiteral("?");
}

} // namespace

std::optional<char32_t> FirstRefusedCharacter(QStringView name)
{
    // Finds the first separator. Only the part before it needs the Windows-1251 check, because
    // anything after the separator stands later than the separator itself.
    qsizetype separator = 0;
    while (separator < name.size() && !IsRecordLineSeparator(name.at(separator).unicode()))
        ++separator;
    // The separators are ASCII, so the cut parts no surrogate pair.
    if (const std::optional<char32_t> lacking = FirstCharacterAnsiLacks(name.first(separator)))
        return lacking;
    if (separator < name.size())
        return name.at(separator).unicode();
    return std::nullopt;
}

QString RefusedCharacterMessage(char32_t character)
{
    // A printable character is quoted as itself. Any other is formatted as at least four hex
    // digits, so 10 gives 000A, and the formatted text is upper-cased as a whole.
    const bool visible = QChar::isPrint(character) && !QChar::isSurrogate(character);
    const QString shown = visible
        ? QString::fromUcs4(&character, 1)
        : Texts::CharacterCode.toString().arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    return Texts::RefusedCharacterMessage.toString().arg(Texts::InvalidCharacterMessage, shown);
}

bool IsBlankName(QStringView name)
{
    // An empty name counts as blank, since all_of holds over no characters.
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

QString StorableName(QStringView name, std::vector<NameReplacement>* replaced)
{
    // A name with nothing refused comes back unchanged, and no copy is built character by
    // character.
    if (!FirstRefusedCharacter(name))
        return name.toString();
    QString stored;
    stored.reserve(name.size());
    for (qsizetype at = 0; at < name.size(); ++at) {
        const QChar unit = name.at(at);
        char32_t character = unit.unicode();
        qsizetype units = 1;
        // A surrogate pair is judged as one code point, and when it is replaced it is skipped as
        // two units. A lone surrogate is judged as its own unit.
        if (unit.isHighSurrogate() && at + 1 < name.size() && name.at(at + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(unit, name.at(at + 1));
            units = 2;
        }
        if (!IsRecordLineSeparator(character) && AnsiHolds(character)) {
            stored.append(unit);
            continue;
        }
        // CR LF is one line break, and a CR is told as one.
        if (character == u'\r') {
            // The CR is recorded as a line feed, so CR, LF and CR LF each become one blank and
            // share one entry in replaced. For example, "a\r\nb" gives "a b".
            character = u'\n';
            if (at + 1 < name.size() && name.at(at + 1) == u'\n')
                ++at;
        }
        const QString replacement = Replacement(character);
        stored.append(replacement);
        at += units - 1;
        // Each character enters replaced only at its first occurrence. For example, "a,b,c" gives
        // "a;b;c" with a single entry for the comma.
        if (replaced && std::none_of(replaced->begin(), replaced->end(), [character](const NameReplacement& known) {
                return known.character == character;
            }))
            replaced->push_back({character, replacement});
    }
    return stored;
}
