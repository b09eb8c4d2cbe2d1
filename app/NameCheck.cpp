/*
 * Checks a record name before it is stored. FirstRefusedCharacter finds the first character a name
 * may not hold, RefusedCharacterMessage turns that character into a message for the user, and
 * IsBlankName finds names made only of spaces and control characters.
 */
#include "NameCheck.h"

#include "RecordLine.h"
#include "TextConversion.h"
#include "Texts.h"

#include <algorithm>

namespace {

bool IsRecordLineSeparator(char32_t character)
{
    return character < 0x80 && RecordLineSeparators.find(static_cast<char>(character)) != std::string_view::npos;
}

} // namespace

std::optional<char32_t> FirstRefusedCharacter(QStringView name)
{
    qsizetype separator = 0;
    // Only the part before the first separator goes to FirstCharacterAnsiLacks, so a lacking
    // character earlier in the name is reported ahead of the separator.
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
    const bool visible = QChar::isPrint(character) && !QChar::isSurrogate(character);
    const QString shown = visible
        ? QString::fromUcs4(&character, 1)
        : Texts::CharacterCode.toString().arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    // The two-argument arg fills %1 and %2 in one pass, so a refused '%' shown here is never read
    // as a placeholder.
    return Texts::RefusedCharacterMessage.toString().arg(Texts::InvalidCharacterMessage, shown);
}

bool IsBlankName(QStringView name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0x20; });
}
