/*
 * Reckons the insurance service length a second way, with std::chrono calendar types in place of
 * the program's calendar code, and makes test inputs for that comparison. InsuranceTotalByHand
 * chains the steps in a fixed order: periods become stretches of real days, overlapping stretches
 * are merged, every covered day is counted into its calendar month, and the count is turned into
 * years, months and days. RandomDatedPeriods, DayText, Period and Day build the periods and days
 * that tests feed in.
 */
#include "InsuranceByHand.h"

#include "OpenMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace std::chrono;

std::optional<CalendarDay> CalendarDayByHand(const MDate& date)
{
    // Each field is bounded before it goes into a chrono type; ok() then rejects dates such as
    // 31.04 or 29.02 in a year that is not a leap year.
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return std::nullopt;
    const year_month_day real{year{date.year}, month{date.month}, day{date.day}};
    if (!real.ok())
        return std::nullopt;
    return CalendarDay{real};
}

std::vector<Stretch> StretchesByHand(const IntervalList& periods, CalendarDay openEnd)
{
    std::vector<Stretch> stretches;
    for (const Interval& period : periods) {
        const auto from = CalendarDayByHand(period.from);
        if (IsOpen(period)) {
            // An open period keeps only its start; its stored end is ignored and openEnd takes its
            // place.
            if (from && period.from.year >= 1900 && *from <= openEnd)
                stretches.push_back({*from, openEnd});
            continue;
        }
        const auto to = CalendarDayByHand(period.to);
        // A year before 1900 is a slip of typing, not a working life; so is an end before the start.
        if (from && to && period.from.year >= 1900 && period.to.year >= 1900 && *from <= *to)
            stretches.push_back({*from, *to});
    }
    return stretches;
}

std::vector<Stretch> JoinByHand(std::vector<Stretch> stretches)
{
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t a = 0; a < stretches.size() && !joined; ++a) {
            for (size_t b = a + 1; b < stretches.size() && !joined; ++b) {
                Stretch& x = stretches[a];
                const Stretch& y = stretches[b];
                // Two closed ranges overlap when each starts no later than the other ends. Days
                // 1–10 and 10–20 share day 10 and merge; days 1–10 and 11–20 stay apart.
                if (x.first <= y.last && y.first <= x.last) {
                    x = {std::min(x.first, y.first), std::max(x.last, y.last)};
                    stretches.erase(stretches.begin() + static_cast<std::ptrdiff_t>(b));
                    // After each merge the scan starts again from the first pair, because the
                    // widened stretch may now overlap one it was already checked against. The loop
                    // ends after a pass with no merge.
                    joined = true;
                }
            }
        }
    }
    return stretches;
}

std::vector<Stretch> CutByHand(const std::vector<Stretch>& stretches, CalendarDay day)
{
    std::vector<Stretch> cut;
    for (const Stretch& stretch : stretches) {
        if (stretch.first <= day)
            cut.push_back({stretch.first, std::min(stretch.last, day)});
    }
    return cut;
}

int64_t ReckonByHand(const std::vector<Stretch>& stretches)
{
    int64_t reckoned = 0;
    for (const Stretch& stretch : stretches) {
        std::map<year_month, unsigned> daysInMonth;
        // Days are counted per month within each stretch on its own, so a month is full only when
        // a single stretch covers all of it.
        for (CalendarDay d = stretch.first; d <= stretch.last; d += days{1}) {
            const year_month_day date{d};
            ++daysInMonth[date.year() / date.month()];
        }
        for (const auto& [month, covered] : daysInMonth) {
            const unsigned length = static_cast<unsigned>(year_month_day_last{month / last}.day());
            // A full month counts 30 whatever its length. For 1 January to 10 February 2021,
            // January gives 30 and February 10, so 40 in all; all 28 days of February 2021 would
            // also give 30.
            reckoned += covered == length ? 30 : covered;
        }
    }
    return reckoned;
}

ServiceLength ServiceByHand(int64_t reckoned)
{
    ServiceLength service;
    // Example: 400 reckoned days are 13 months and 10 days, which become 1 year, 1 month and 10
    // days.
    service.months = static_cast<int32_t>(reckoned / 30);
    service.days = static_cast<int32_t>(reckoned % 30);
    service.years = service.months / 12;
    service.months %= 12;
    return service;
}

ServiceLength InsuranceTotalByHand(const IntervalList& periods, CalendarDay openEnd)
{
    return ServiceByHand(ReckonByHand(JoinByHand(StretchesByHand(periods, openEnd))));
}

AnsiString DayText(CalendarDay day)
{
    const year_month_day date{day};
    char text[16];
    // Example: 5 March 2021 gives 05.03.2021.
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
        static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

Interval Period(const AnsiString& from, const AnsiString& to)
{
    return Interval("", MDate(from), MDate(to));
}

IntervalList RandomDatedPeriods(std::mt19937& random, int maxCount)
{
    // Every random date is an offset from 1 December 2019: starts up to 900 days on, spans up to
    // 120 days.
    const CalendarDay base{year{2019} / 12 / 1};
    std::uniform_int_distribution<int> start(0, 900);
    std::uniform_int_distribution<int> span(0, 120);
    std::uniform_int_distribution<int> kind(0, 19);
    IntervalList periods;
    for (int n = std::uniform_int_distribution<int>(0, maxCount)(random); n > 0; --n) {
        const CalendarDay first = base + days{start(random)};
        const CalendarDay last = first + days{span(random)};
        // kind picks one of 20 cases. 0 gives a bad start and 1 a reversed period. 2–4 start the
        // day after the previous closed period ends, or make an ordinary period when there is
        // none. 5–6 are open, with the stored end on the last day or the day before the start. The
        // rest are ordinary.
        const int k = kind(random);
        if (k == 0) // a start that is not a real date, or one with a two-digit year
            periods.push_back(Period(first.time_since_epoch().count() % 2 ? "31.02.2021" : "01.12.19", DayText(last)));
        else if (k == 1)
            periods.push_back(Period(DayText(last), DayText(first)));
        else if (k < 5 && !periods.empty() && !IsOpen(periods.back()))
            periods.push_back(Period(DayText(*CalendarDayByHand(periods.back().to) + days{1}), DayText(last)));
        else if (k == 5 || k == 6)
            periods.push_back(
                Interval("", MDate(DayText(first)), MDate(DayText(k == 5 ? last : first - days{1})), OpenMarks()));
        else
            periods.push_back(Period(DayText(first), DayText(last)));
    }
    return periods;
}

CalendarDay Day(const char* text)
{
    const std::optional<CalendarDay> day = CalendarDayByHand(MDate(text));
    if (!day)
        ADD_FAILURE() << "not a real date in a test: " << text;
    // A bad text marks the test failed but lets it go on with a default CalendarDay.
    return day.value_or(CalendarDay{});
}

std::string Text(const ServiceLength& length)
{
    return std::to_string(length.years) + " y " + std::to_string(length.months) + " m " + std::to_string(length.days)
        + " d";
}
