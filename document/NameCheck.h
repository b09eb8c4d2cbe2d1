#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Period names and record names enter the records, and through them the data file, which must
// give them back exactly as they were typed.

// The first character of the name that could not come back: one that Windows-1251 lacks, or
// one that a record line cannot carry (RecordLineSeparators). Nothing when the whole name can
// be stored.
std::optional<char32_t> FirstRefusedCharacter(QStringView name);

// The message that refuses a name for that character: "Недопустимый символ в названии" and the
// character in quotes, so that the user learns which one it was. A character that cannot be
// seen (a line end, a control character, a lone surrogate) is named by its code, as U+000A.
QString RefusedCharacterMessage(char32_t character);

// True when the name holds nothing but blanks and control characters (UTF-16 code units up to
// U+0020): a record name that names nothing. A no-break space is a character of the name.
bool IsBlankName(QStringView name);

// A character of a name that the data file could not give back, and what stands for it in the
// stored name (empty: it was left out).
struct NameReplacement {
    char32_t character;
    QString replacement;
};

// The name as the data file can carry it, for names that come from a table rather than from the
// user's typing: "," becomes ";", "&" "+" and "|" "/", a line break (CR LF as one) or a zero
// byte a blank; a character Windows-1251 lacks becomes a close one it holds (Қ as К, é as e, a
// thin space as a blank), an invisible joiner is left out, and any other becomes "?".
// FirstRefusedCharacter finds nothing in the result; a name it finds nothing in comes back as it
// is. `replaced`, when given, gets each character replaced once, in the order they first stand.
QString StorableName(QStringView name, std::vector<NameReplacement>* replaced = nullptr);
