/*
 * Builds the main window's read-out from a period list: a line of text for each period, the sum of
 * their designed lengths, and the unbroken-service date worked out from the typed hire date.
 * CalculateTotals drives it. Each period goes through PeriodLine and through one shared
 * DesignedLengths, whose lengths AddLength sums. LengthText then normalises that sum in place, and
 * only the normalised sum reaches UnbrokenServiceDate. DesignedLengths keeps the counting day and
 * makes its typed form only when an open period first needs it.
 */
#include "Totals.h"

#include "Calendar.h"
#include "MarkWords.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

namespace {

using namespace std::chrono;

bool InServiceYears(int64_t year)
{
    // Takes int64_t so that a year pushed far outside the range by subtraction is refused here
    // instead of overflowing an int first.
    return year >= 1 && year <= 9999;
}

// More days than the years 1..9999 hold: any offset beyond it leaves them, so it is refused
// before the calendar arithmetic sees it.
constexpr double MaxOffsetDays = 4'000'000;

} // namespace

AnsiString IntervalLine(const Interval& interval)
{
    return '(' + DateText(interval.from) + '-' + DateText(interval.to) + ") " + interval.name;
}

AnsiString MarksShown(const PeriodMarks& marks)
{
    AnsiString shown;
    std::string_view rest = marks.text;
    while (!rest.empty()) {
        // find gives npos when no ";" is left, and the min clamps that to the size, so the last
        // word runs to the end of the text.
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view word = TrimmedWord(rest.substr(0, end));
        // end + 1 steps past the ";" just read; at the last word end equals the size, and the min
        // keeps remove_prefix from going past the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // "по н.в." is the line's end, not a mark beside its name.
        if (word.empty() || MarkOfWord(word) == Mark::Open)
            continue;
        if (!shown.empty())
            shown += "; ";
        shown += word;
    }
    return shown;
}

AnsiString PeriodLine(const Interval& interval, std::string_view openEndText)
{
    AnsiString line = '(' + DateText(interval.from) + '-';
    if (IsOpen(interval))
        line.append(openEndText);
    else
        line += DateText(interval.to);
    line += ") " + interval.name;
    if (interval.marks.text.empty())
        return line;
    // Marks made only of blanks or the open word give an empty text here, so no empty brackets are
    // written.
    if (const AnsiString marks = MarksShown(interval.marks); !marks.empty())
        line += " [" + marks + ']';
    return line;
}

DesignedLengths::DesignedLengths(CalendarDay day)
    : m_date(day)
{
}

std::optional<ServiceLength> DesignedLengths::Of(const Interval& period)
{
    // A closed period counts its stored dates as they are, even when they lie after the counting
    // day.
    if (!IsOpen(period))
        return IntervalLength(period.from, period.to);
    if (After(period.from))
        return std::nullopt;
    return IntervalLength(period.from, Day());
}

std::optional<ServiceLength> DesignedLengths::CutOf(const Interval& period)
{
    if (IsOpen(period))
        return Of(period);
    // The dates are put in order, so a period typed backwards (from 01.09.2030, to 01.01.2020) is
    // cut like 01.01.2020-01.09.2030. With the day 01.06.2025 it counts 01.01.2020 to 01.06.2025.
    const bool exchange = period.to < period.from;
    const MDate& first = exchange ? period.to : period.from;
    const MDate& last = exchange ? period.from : period.to;
    if (After(first))
        return std::nullopt;
    if (!After(last))
        return IntervalLength(first, last);
    return IntervalLength(first, Day());
}

bool DesignedLengths::After(const MDate& date) const
{
    // The comparison is lexicographic on the plain numbers, so an unreal 31.02.2020 still counts
    // as after 29.02.2020.
    return std::tuple(int{date.year}, unsigned{date.month}, unsigned{date.day})
        > std::tuple(static_cast<int>(m_date.year()), static_cast<unsigned>(m_date.month()),
            static_cast<unsigned>(m_date.day()));
}

const MDate& DesignedLengths::Day()
{
    // Written by hand: a formatted print per record costs the register more than its arithmetic.
    if (!m_typed) {
        // Built only on first use and cached in m_typed, so one DesignedLengths formats its day at
        // most once, e.g. 2025-03-07 gives "07.03.2025". A negative year is clamped to 0, and only
        // the last four digits of the year are written.
        const auto dayNumber = static_cast<unsigned>(m_date.day());
        const auto monthNumber = static_cast<unsigned>(m_date.month());
        const auto yearNumber = static_cast<unsigned>(std::max(static_cast<int>(m_date.year()), 0));
        const char text[] = {static_cast<char>('0' + dayNumber / 10), static_cast<char>('0' + dayNumber % 10), '.',
            static_cast<char>('0' + monthNumber / 10), static_cast<char>('0' + monthNumber % 10), '.',
            static_cast<char>('0' + yearNumber / 1000 % 10), static_cast<char>('0' + yearNumber / 100 % 10),
            static_cast<char>('0' + yearNumber / 10 % 10), static_cast<char>('0' + yearNumber % 10)};
        m_typed.emplace(AnsiString(text, sizeof text));
    }
    return *m_typed;
}

std::optional<AnsiString> UnbrokenServiceDate(const AnsiString& hireText, const ServiceLength& normalisedTotal)
{
    const std::optional<year_month_day> hire = RealDate(MDate(hireText));
    if (!hire)
        return std::nullopt;
    const year_month_day hireDate = *hire;

    // Done in int64_t, so a large years count cannot overflow the int before InServiceYears checks
    // the result.
    const int64_t movedYear = int64_t{static_cast<int>(hireDate.year())} - normalisedTotal.years;
    if (!InServiceYears(movedYear))
        return std::nullopt;
    year_month_day moved = year{static_cast<int>(movedYear)} / hireDate.month() / hireDate.day();
    // For example, 29.02.2024 moved back one year would be 29.02.2023, which is not ok(), so the
    // last day of that February, 28.02.2023, is used.
    if (!moved.ok()) // 29 February in a common year
        moved = year{static_cast<int>(movedYear)} / hireDate.month() / last;

    // A positive offset moves the date back, and a negative total moves it forward.
    const double offsetDays = normalisedTotal.months * AverageMonthDays + normalisedTotal.days;
    // Checked while the offset is still a double, so the cast to int64_t and the sys_days
    // arithmetic never see an out-of-range value.
    if (offsetDays < -MaxOffsetDays || offsetDays > MaxOffsetDays)
        return std::nullopt;
    // The cast truncates toward zero, so 10.9 days moves the date by 10.
    const auto offset = static_cast<int64_t>(offsetDays);
    const year_month_day result{sys_days{moved} - days{offset}};
    if (!InServiceYears(static_cast<int>(result.year())))
        return std::nullopt;

    // Sixteen bytes hold "DD.MM.YYYY" and its terminator; the year was checked to be in 1..9999,
    // so %04d always gives four digits.
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(result.day()),
        static_cast<unsigned>(result.month()), static_cast<int>(result.year()));
    return AnsiString(text);
}

Totals CalculateTotals(
    const IntervalList& periods, const AnsiString& hireText, CalendarDay today, std::string_view openEndText)
{
    Totals totals;
    totals.lines.reserve(periods.size());
    // One DesignedLengths serves every period, so today's typed form is made at most once per
    // call. A period that gets no length still gets its line.
    DesignedLengths lengths(today);
    for (const Interval& period : periods) {
        totals.lines.push_back(PeriodLine(period, openEndText));
        if (const std::optional<ServiceLength> length = lengths.Of(period))
            AddLength(totals.total, *length);
    }
    // LengthText normalises totals.total in place, and it must run before the next line, because
    // the unbroken date is computed from that normalised total.
    totals.totalText = LengthText(totals.total);
    // The normalised total, not the sum, moves the hire date back.
    totals.unbrokenDate = UnbrokenServiceDate(hireText, totals.total);
    return totals;
}
