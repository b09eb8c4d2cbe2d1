#include "TableDate.h"

namespace {

using namespace std::chrono;

// The spreadsheets' day 0. Their day 60 is 29.02.1900, a day the calendar never had: the days
// before it count from one day later.
constexpr CalendarDay DayNumberEpoch{year{1899} / December / 30};
constexpr int MissingLeapDay = 60;
constexpr long LastDayNumber = DayNumber(LastCalendarDay) - DayNumber(DayNumberEpoch);

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\xA0';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Leaves out a time of day after the date: a blank or "T", then digits and ":" ("0:00:00").
std::string_view WithoutTime(std::string_view text)
{
    const size_t cut = text.find_first_of(" T");
    if (cut == std::string_view::npos)
        return text;
    const std::string_view time = Trimmed(text.substr(cut + 1));
    if (time.empty() || time.find_first_not_of("0123456789:.") != std::string_view::npos
        || time.find(':') == std::string_view::npos)
        return text;
    return Trimmed(text.substr(0, cut));
}

// The digits at the start of the text, at most `most` of them: the number and how many digits
// it had (0: none).
struct Digits {
    int value = 0;
    size_t count = 0;
};

Digits ReadDigits(std::string_view text, size_t most)
{
    Digits digits;
    while (digits.count < text.size() && digits.count < most && IsDigit(text[digits.count])) {
        digits.value = digits.value * 10 + (text[digits.count] - '0');
        ++digits.count;
    }
    return digits;
}

std::optional<CalendarDay> RealDay(int y, int m, int d)
{
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31 || !date.ok())
        return std::nullopt;
    return CalendarDay{date};
}

// Three numbers, each followed by the one separator but the last: day.month.year or
// year-month-day.
std::optional<TableDate> ReadSeparated(std::string_view text)
{
    const size_t first = text.find_first_of("./-");
    if (first == std::string_view::npos)
        return std::nullopt;
    const char separator = text[first];
    const size_t second = text.find(separator, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view pieces[3]
        = {text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
    Digits numbers[3];
    for (int i = 0; i < 3; ++i) {
        numbers[i] = ReadDigits(pieces[i], 4);
        if (numbers[i].count == 0 || numbers[i].count != pieces[i].size())
            return std::nullopt;
    }
    if (numbers[0].count == 4) {
        if (numbers[1].count > 2 || numbers[2].count > 2)
            return std::nullopt;
        if (const auto day = RealDay(numbers[0].value, numbers[1].value, numbers[2].value))
            return TableDate{*day, TableDateForm::YearMonthDay};
        return std::nullopt;
    }
    if (numbers[0].count > 2 || numbers[1].count > 2 || (numbers[2].count != 2 && numbers[2].count != 4))
        return std::nullopt;
    int fullYear = numbers[2].value;
    TableDateForm form = TableDateForm::DayMonthYear;
    if (numbers[2].count == 2) {
        fullYear += fullYear <= LastTwoDigitYearOf2000s ? 2000 : 1900;
        form = TableDateForm::TwoDigitYear;
    }
    if (const auto day = RealDay(fullYear, numbers[1].value, numbers[0].value))
        return TableDate{*day, form};
    return std::nullopt;
}

std::optional<TableDate> ReadDayNumber(std::string_view text)
{
    const Digits number = ReadDigits(text, 7);
    if (number.count == 0 || number.count != text.size() || number.value < 1 || number.value > LastDayNumber
        || number.value == MissingLeapDay)
        return std::nullopt;
    const int shift = number.value < MissingLeapDay ? 1 : 0;
    return TableDate{DayNumberEpoch + days{number.value + shift}, TableDateForm::DayNumber};
}

} // namespace

std::optional<TableDate> ReadTableDate(std::string_view text)
{
    text = WithoutTime(Trimmed(text));
    if (text.empty())
        return std::nullopt;
    if (text.find_first_not_of("0123456789") == std::string_view::npos)
        return ReadDayNumber(text);
    return ReadSeparated(text);
}

std::string StoredDateText(CalendarDay day)
{
    const year_month_day date{day};
    const unsigned d = static_cast<unsigned>(date.day());
    const unsigned m = static_cast<unsigned>(date.month());
    const int y = static_cast<int>(date.year());
    std::string text(10, '.');
    text[0] = static_cast<char>('0' + d / 10);
    text[1] = static_cast<char>('0' + d % 10);
    text[3] = static_cast<char>('0' + m / 10);
    text[4] = static_cast<char>('0' + m % 10);
    text[6] = static_cast<char>('0' + y / 1000);
    text[7] = static_cast<char>('0' + y / 100 % 10);
    text[8] = static_cast<char>('0' + y / 10 % 10);
    text[9] = static_cast<char>('0' + y % 10);
    return text;
}
