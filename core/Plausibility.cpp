#include "Plausibility.h"

#include <string>

using namespace std::chrono;

namespace {

// The day when day, month and year make a real date from FirstWorkYear on.
std::optional<CalendarDay> WorkDayOf(int yearNumber, unsigned monthNumber, unsigned dayNumber)
{
    // Checked before the calendar types see them: they keep a day and a month in 8 bits.
    if (yearNumber < FirstWorkYear || yearNumber > 9999 || monthNumber < 1 || monthNumber > 12 || dayNumber < 1
        || dayNumber > 31)
        return std::nullopt;
    const year_month_day date{year{yearNumber}, month{monthNumber}, day{dayNumber}};
    if (!date.ok())
        return std::nullopt;
    return CalendarDay{date};
}

// A two-digit year in the century that puts the date no later than `asOf`.
std::optional<CalendarDay> InCentury(unsigned shortYear, unsigned monthNumber, unsigned dayNumber, CalendarDay asOf)
{
    const auto later = WorkDayOf(2000 + static_cast<int>(shortYear), monthNumber, dayNumber);
    if (later && *later <= asOf)
        return later;
    return WorkDayOf(1900 + static_cast<int>(shortYear), monthNumber, dayNumber);
}

unsigned Number(const std::string& digits, size_t at, size_t count)
{
    return static_cast<unsigned>(std::stoul(digits.substr(at, count)));
}

} // namespace

std::optional<CalendarDay> WorkDay(const MDate& date, uint16_t firstYear)
{
    const std::optional<CountedDate> counted = CountedDateOf(date);
    if (!counted || date.year < firstYear)
        return std::nullopt;
    return counted->day;
}

std::optional<CalendarDay> MeantDate(const MDate& date, CalendarDay asOf)
{
    if (WorkDay(date))
        return std::nullopt;
    if (date.year < 100) {
        if (const auto meant = InCentury(date.year, date.month, date.day, asOf))
            return meant;
    }
    std::string digits;
    for (const char c : date.text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    if (digits.size() == 8)
        return WorkDayOf(static_cast<int>(Number(digits, 0, 4)), Number(digits, 4, 2), Number(digits, 6, 2));
    if (digits.size() == 6)
        return InCentury(Number(digits, 0, 2), Number(digits, 2, 2), Number(digits, 4, 2), asOf);
    return std::nullopt;
}
