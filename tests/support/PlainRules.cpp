/*
 * Gives the reference readings of dates and record lines: every step splits the text with
 * SplitText and converts the pieces one at a time. UpToZero cuts a piece at a zero byte.
 * PlainNumber reads a signed decimal number modulo 65536, skipping leading whitespace as strtol
 * does.
 */
#include "PlainRules.h"

#include <cstring>

namespace {

AnsiString UpToZero(const AnsiString& piece)
{
    // Building from c_str keeps only the bytes before the first zero byte.
    return AnsiString(piece.c_str());
}

uint16_t PlainNumber(const AnsiString& piece)
{
    size_t i = 0;
    // strchr also matches the terminator, so without the zero check a zero byte would be skipped
    // as whitespace.
    while (i < piece.size() && std::strchr(" \t\n\v\f\r", piece[i]) && piece[i] != '\0')
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-'))
        negative = piece[i++] == '-';
    unsigned value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
        value = (value * 10u + static_cast<unsigned>(piece[i] - '0')) % 65536u;
    // A minus sign negates modulo 65536: -1 gives 65535 and -0 gives 0.
    return static_cast<uint16_t>(negative ? (65536u - value) % 65536u : value);
}

} // namespace

PlainDate PlainDateRule(const AnsiString& text)
{
    char separator = 0;
    // The slash wins over the comma and the comma over the dot, wherever each stands: "01.02/2003"
    // splits on the slash into two pieces and is invalid.
    for (char candidate : {'/', ',', '.'}) {
        if (text.find(candidate) != AnsiString::npos) {
            separator = candidate;
            break;
        }
    }
    const std::vector<AnsiString> pieces = separator ? SplitText(text, separator) : std::vector<AnsiString>{};
    PlainDate date;
    if (pieces.size() < 3) {
        date.invalid = true;
        return date;
    }
    date.day = PlainNumber(pieces[0]);
    date.month = PlainNumber(pieces[1]);
    date.year = PlainNumber(pieces[2]);
    return date;
}

std::pair<AnsiString, IntervalList> PlainRecordLine(const AnsiString& line)
{
    if (line.empty())
        return {};
    const std::vector<AnsiString> parts = SplitText(line, '|');
    if (parts.size() < 2)
        return {};
    IntervalList periods;
    for (const AnsiString& candidate : SplitText(parts[1], '&')) {
        const std::vector<AnsiString> fields = SplitText(candidate, ',');
        // A piece with fewer than three fields is skipped, not turned into an empty period.
        if (fields.size() < 3)
            continue;
        AnsiString marks;
        for (size_t i = 3; i < fields.size(); ++i)
            marks += (i > 3 ? "," : "") + fields[i];
        periods.emplace_back(UpToZero(fields[0]), MDate(UpToZero(fields[1])), MDate(UpToZero(fields[2])),
            PeriodMarks{{}, UpToZero(marks)});
    }
    AnsiString name = UpToZero(parts[0]);
    // The name is cut at a zero byte before this check, so a line whose name starts with one is no
    // record.
    if (name.empty())
        return {};
    return {name, periods};
}
