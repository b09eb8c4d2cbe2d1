/*
 * Splits the stretch between two real dates into whole calendar months and the partial days of its
 * first and last months by arithmetic on the date numbers, with no walk over days. Both
 * SplitIntoMonths overloads feed the same Split. ReckonedDays turns a split into days at 30 per
 * month, and InsuranceService turns those into years, months and days.
 */
#include "InsuranceLength.h"

using namespace std::chrono;

namespace {

// The split on plain numbers of two real dates, the first not after the last. The same steps
// hold when both days lie in one month: there are no months between, and a month covered from
// its first to its last day is the one whole month.
MonthSplit Split(int firstYear, int firstMonth, int firstDay, int lastYear, int lastMonth, int lastDay)
{
    MonthSplit split;
    split.firstMonth = year{firstYear} / month{static_cast<unsigned>(firstMonth)};
    split.lastMonth = year{lastYear} / month{static_cast<unsigned>(lastMonth)};
    const bool fromItsFirst = firstDay == 1;
    const bool toItsLast = lastDay == DaysInMonth(static_cast<uint16_t>(lastYear), static_cast<uint16_t>(lastMonth));
    // Example: 15.01.2020 to 10.03.2020 gives monthsApart 2, so wholeMonths 1 (February only),
    // firstMonthDays 31 - 15 + 1 = 17, lastMonthDays 10, and 57 reckoned days.
    const int32_t monthsApart = (lastYear - firstYear) * 12 + lastMonth - firstMonth;
    if (monthsApart == 0) {
        // Within one month, the month counts as one whole month only when both its first and its
        // last day are covered; otherwise the days are counted inclusive.
        split.wholeMonths = fromItsFirst && toItsLast;
        split.firstMonthDays = split.wholeMonths ? 0 : lastDay - firstDay + 1;
        return split;
    }
    split.wholeMonths = monthsApart - 1 + fromItsFirst + toItsLast;
    split.firstMonthDays = fromItsFirst
        ? 0
        : DaysInMonth(static_cast<uint16_t>(firstYear), static_cast<uint16_t>(firstMonth)) - firstDay + 1;
    split.lastMonthDays = toItsLast ? 0 : lastDay;
    return split;
}

} // namespace

MonthSplit SplitIntoMonths(const year_month_day& first, const year_month_day& last)
{
    return Split(static_cast<int>(first.year()), static_cast<int>(static_cast<unsigned>(first.month())),
        static_cast<int>(static_cast<unsigned>(first.day())), static_cast<int>(last.year()),
        static_cast<int>(static_cast<unsigned>(last.month())), static_cast<int>(static_cast<unsigned>(last.day())));
}

MonthSplit SplitIntoMonths(const MDate& first, const MDate& last)
{
    return Split(first.year, first.month, first.day, last.year, last.month, last.day);
}

int64_t ReckonedDays(const MonthSplit& split)
{
    return split.wholeMonths * MonthDays + split.firstMonthDays + split.lastMonthDays;
}

int64_t ReckonedDays(CalendarDay first, CalendarDay last)
{
    return ReckonedDays(SplitIntoMonths(year_month_day{first}, year_month_day{last}));
}

ServiceLength InsuranceService(int64_t reckonedDays)
{
    // Example: 400 reckoned days give 1 year, 13 % 12 = 1 month and 10 days.
    return ServiceLength{static_cast<int32_t>(reckonedDays / YearDays),
        static_cast<int32_t>(reckonedDays / MonthDays % 12), static_cast<int32_t>(reckonedDays % MonthDays)};
}

std::optional<ServiceLength> InsuranceLength(const MDate& from, const MDate& to)
{
    if (!IsRealDate(from) || !IsRealDate(to))
        return std::nullopt;
    // Split needs the first date not after the last, so dates given in reverse are swapped.
    const bool exchange = to < from;
    return InsuranceService(ReckonedDays(SplitIntoMonths(exchange ? to : from, exchange ? from : to)));
}
