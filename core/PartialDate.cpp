/*
 * Turns a date's text into a partial date and back. MissingPartOf splits the text at its two dots
 * and sorts each piece with PieceOf; PartialDateOf checks the numbers and takes the day through
 * TakenDate. StoredDateText blanks the digits the text left out.
 */
#include "PartialDate.h"

#include "TableDate.h"

#include <string_view>

using namespace std::chrono;

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

enum class Piece { Blank, Number, Other };

// A piece of blanks or nothing, or digits with blanks around them, or anything else.
Piece PieceOf(std::string_view piece)
{
    size_t at = 0;
    while (at < piece.size() && piece[at] == ' ')
        ++at;
    const size_t digitsFrom = at;
    while (at < piece.size() && IsDigit(piece[at]))
        ++at;
    const bool digits = at > digitsFrom;
    while (at < piece.size() && piece[at] == ' ')
        ++at;
    if (at != piece.size())
        return Piece::Other;
    return digits ? Piece::Number : Piece::Blank;
}

} // namespace

CountedDate TakenDate(year_month month)
{
    return {CalendarDay{month / 15}, MissingPart::Day};
}

CountedDate TakenDate(year y)
{
    return {CalendarDay{y / July / 1}, MissingPart::DayAndMonth};
}

MissingPart MissingPartOf(const MDate& date)
{
    const std::string_view text(date.text);
    if (text.find_first_of("/,") != std::string_view::npos)
        return MissingPart::None;
    const size_t first = text.find('.');
    const size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
    // Exactly two dots are needed. In "  .03.2015", first is 2 and second is 5.
    if (second == std::string_view::npos || text.find('.', second + 1) != std::string_view::npos)
        return MissingPart::None;
    if (PieceOf(text.substr(0, first)) != Piece::Blank || PieceOf(text.substr(second + 1)) != Piece::Number)
        return MissingPart::None;
    switch (PieceOf(text.substr(first + 1, second - first - 1))) {
    case Piece::Number:
        return MissingPart::Day;
    case Piece::Blank:
        return MissingPart::DayAndMonth;
    case Piece::Other:
        break;
    }
    return MissingPart::None;
}

std::optional<CountedDate> PartialDateOf(const MDate& date)
{
    // The year is checked here, before it reaches the calendar types.
    if (date.year < 1 || date.year > 9999)
        return std::nullopt;
    switch (MissingPartOf(date)) {
    case MissingPart::Day:
        // The month is checked only for Day, since a year alone ignores it.
        if (date.month < 1 || date.month > 12)
            return std::nullopt;
        return TakenDate(year{date.year} / month{date.month});
    case MissingPart::DayAndMonth:
        return TakenDate(year{date.year});
    case MissingPart::None:
        break;
    }
    return std::nullopt;
}

std::string StoredDateText(const CountedDate& date)
{
    std::string text = StoredDateText(date.day);
    // "15.03.2015" becomes "  .03.2015". For DayAndMonth, positions 3..4 are blanked too, giving "
    // .  .2015".
    if (date.missing != MissingPart::None)
        text.replace(0, 2, "  ");
    if (date.missing == MissingPart::DayAndMonth)
        text.replace(3, 2, "  ");
    return text;
}
