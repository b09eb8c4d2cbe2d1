#include "Coverage.h"

#include "Calendar.h"
#include "InsuranceLength.h"
#include "Plausibility.h"

#include <algorithm>

namespace {

bool Before(const DaySpan& a, const DaySpan& b)
{
    return a.first != b.first ? a.first < b.first : a.index < b.index;
}

} // namespace

std::optional<DaySpan> CountedSpan(
    const Interval& period, uint32_t index, CalendarDay openEnd, uint16_t firstYear, MonthSplit* split)
{
    const auto from = WorkDay(period.from, firstYear);
    if (!from)
        return std::nullopt;
    MonthSplit months;
    DaySpan span{DayNumber(*from), DayNumber(*from), index};
    if (IsOpen(period)) {
        // Its stored end is only the day it was last saved.
        if (*from > openEnd)
            return std::nullopt;
        months = SplitIntoMonths(std::chrono::year_month_day{*from}, std::chrono::year_month_day{openEnd});
        span.last = DayNumber(openEnd);
    } else {
        const auto to = WorkDay(period.to, firstYear);
        // A period that ends before it starts counts no more than one with an unreal date.
        if (!to || *to < *from)
            return std::nullopt;
        months = SplitPeriod(period, *from, *to);
        span.last = DayNumber(*to);
    }
    span.reckoned = static_cast<int32_t>(ReckonedDays(months));
    if (split)
        *split = months;
    return span;
}

std::vector<DaySpan> CountedSpans(
    const IntervalList& periods, CalendarDay openEnd, uint16_t firstYear, std::vector<MonthSplit>* splits)
{
    std::vector<DaySpan> spans;
    spans.reserve(periods.size());
    if (splits) {
        splits->clear();
        splits->reserve(periods.size());
    }
    for (size_t i = 0; i < periods.size(); ++i) {
        MonthSplit split;
        if (const std::optional<DaySpan> span
            = CountedSpan(periods[i], static_cast<uint32_t>(i), openEnd, firstYear, splits ? &split : nullptr)) {
            spans.push_back(*span);
            if (splits)
                splits->push_back(split);
        }
    }
    return spans;
}

MonthSplit SplitPeriod(const Interval& period, CalendarDay from, CalendarDay to)
{
    // A partial date reads day 0: only a date written whole holds its day in its numbers, which
    // split at less cost than the calendar's days.
    if (period.from.day != 0 && period.to.day != 0)
        return SplitIntoMonths(period.from, period.to);
    return SplitIntoMonths(std::chrono::year_month_day{from}, std::chrono::year_month_day{to});
}

void SortByFirstDay(std::vector<DaySpan>& spans)
{
    // Insertion moves each span past the spans it is out of order with: about linear for a list in
    // calendar order with a few exceptions. Past a budget of moves a full sort takes over, so a
    // list in any order costs n log n at most.
    size_t movesLeft = 4 * spans.size() + 64;
    for (size_t i = 1; i < spans.size(); ++i) {
        if (!Before(spans[i], spans[i - 1]))
            continue;
        const DaySpan moving = spans[i];
        size_t j = i;
        for (; j > 0 && Before(moving, spans[j - 1]); --j) {
            if (movesLeft == 0) {
                spans[j] = moving;
                std::sort(spans.begin(), spans.end(), Before);
                return;
            }
            --movesLeft;
            spans[j] = spans[j - 1];
        }
        spans[j] = moving;
    }
}

std::vector<DaySpan> CoveredPieces(const std::vector<DaySpan>& sortedSpans)
{
    std::vector<DaySpan> pieces;
    for (const DaySpan& span : sortedSpans) {
        // Sharing a day joins the piece; starting the day after its end does not.
        if (!pieces.empty() && span.first <= pieces.back().last) {
            if (span.last > pieces.back().last) {
                pieces.back().last = span.last;
                pieces.back().reckoned = -1;
            }
        } else {
            pieces.push_back(span);
        }
    }
    return pieces;
}

int64_t ReckonedDays(const DaySpan& span)
{
    if (span.reckoned >= 0)
        return span.reckoned;
    return ReckonedDays(DayOf(span.first), DayOf(span.last));
}

ServiceLength InsuranceTotal(const IntervalList& periods, CalendarDay openEnd)
{
    std::vector<DaySpan> spans = CountedSpans(periods, openEnd);
    SortByFirstDay(spans);
    int64_t reckoned = 0;
    for (const DaySpan& piece : CoveredPieces(spans))
        reckoned += ReckonedDays(piece);
    return InsuranceService(reckoned);
}
