#include "TableDate.h"

#include "ServiceLength.h"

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

bool IsDateCharacter(char c)
{
    return IsDigit(c) || c == '.' || c == '/' || c == '-';
}

// Whether the text is a time of day: digits, ":" and ".", with at least one ":".
bool IsTime(std::string_view text)
{
    bool colon = false;
    for (const char c : text) {
        if (c == ':')
            colon = true;
        else if (!IsDigit(c) && c != '.')
            return false;
    }
    return colon;
}

// The digits at the start of the text, at most `most` of them: the number and how many digits
// it had (0: none).
struct Digits {
    int value = 0;
    size_t count = 0;
};

Digits ReadDigits(std::string_view text, size_t from, size_t most)
{
    Digits digits;
    while (from + digits.count < text.size() && digits.count < most && IsDigit(text[from + digits.count])) {
        digits.value = digits.value * 10 + (text[from + digits.count] - '0');
        ++digits.count;
    }
    return digits;
}

std::optional<CalendarDay> RealDay(int y, int m, int d)
{
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1
        || d > DaysInMonth(static_cast<uint16_t>(y), static_cast<uint16_t>(m)))
        return std::nullopt;
    return CalendarDay{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
}

std::optional<TableDate> ReadDayNumber(const Digits& number)
{
    if (number.value < 1 || number.value > LastDayNumber || number.value == MissingLeapDay)
        return std::nullopt;
    const int shift = number.value < MissingLeapDay ? 1 : 0;
    return TableDate{DayNumberEpoch + days{number.value + shift}, TableDateForm::DayNumber};
}

bool IsYearAlone(const Digits& number)
{
    return number.count == 4 && number.value >= FirstYearAlone && number.value <= LastYearAlone;
}

// A number alone: a year, or else a day number.
std::optional<TableDate> ReadNumberAlone(const Digits& number)
{
    if (IsYearAlone(number))
        return TableDate{TakenDate(year{number.value}).day, TableDateForm::YearAlone};
    return ReadDayNumber(number);
}

// Two numbers: month and year, or year "-" month. Only the years a number alone is read as: a
// decimal number such as 1.2500 is no month.
std::optional<TableDate> ReadMonthYear(const Digits& first, const Digits& second, char separator)
{
    const bool yearFirst = separator == '-' && IsYearAlone(first) && second.count <= 2;
    const bool yearLast = first.count <= 2 && IsYearAlone(second);
    if (!yearFirst && !yearLast)
        return std::nullopt;
    const Digits& monthNumber = yearFirst ? second : first;
    const Digits& yearNumber = yearFirst ? first : second;
    if (monthNumber.value < 1 || monthNumber.value > 12)
        return std::nullopt;
    const year_month taken = year{yearNumber.value} / month{static_cast<unsigned>(monthNumber.value)};
    return TableDate{TakenDate(taken).day, TableDateForm::MonthYear};
}

// One, two or three numbers with one separator between them, the whole text: a year or a day
// number; a month and a year; day and month in `order`, then the year, or year-month-day.
std::optional<TableDate> ReadDate(std::string_view text, DateOrder order)
{
    Digits numbers[3];
    size_t count = 0;
    size_t at = 0;
    char separator = 0;
    for (;;) {
        numbers[count] = ReadDigits(text, at, count == 0 ? 7 : 4);
        if (numbers[count].count == 0)
            return std::nullopt;
        at += numbers[count].count;
        ++count;
        if (at == text.size())
            break;
        if (count == 3 || (separator && text[at] != separator) || !IsDateCharacter(text[at]) || IsDigit(text[at]))
            return std::nullopt;
        separator = text[at++];
    }
    if (count == 1)
        return ReadNumberAlone(numbers[0]);
    if (count == 2)
        return ReadMonthYear(numbers[0], numbers[1], separator);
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
    const bool monthFirst = order == DateOrder::MonthFirst;
    const int dayNumber = numbers[monthFirst ? 1 : 0].value;
    const int monthNumber = numbers[monthFirst ? 0 : 1].value;
    if (const auto day = RealDay(fullYear, monthNumber, dayNumber))
        return TableDate{*day, form};
    return std::nullopt;
}

} // namespace

MissingPart MissingPartOf(TableDateForm form)
{
    switch (form) {
    case TableDateForm::MonthYear:
        return MissingPart::Day;
    case TableDateForm::YearAlone:
        return MissingPart::DayAndMonth;
    default:
        return MissingPart::None;
    }
}

std::optional<TableDate> ReadTableDate(std::string_view text, DateOrder order)
{
    text = Trimmed(text);
    size_t end = 0;
    while (end < text.size() && IsDateCharacter(text[end]))
        ++end;
    // A time of day after the date does not count.
    if (end < text.size()) {
        if (text[end] != ' ' && text[end] != 'T')
            return std::nullopt;
        if (!IsTime(Trimmed(text.substr(end + 1))))
            return std::nullopt;
    }
    return ReadDate(text.substr(0, end), order);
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

std::string StoredDateText(const TableDate& date)
{
    return StoredDateText(CountedDate{date.day, MissingPartOf(date.form)});
}
