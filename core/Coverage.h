#pragma once

#include "Calendar.h"
#include "InsuranceLength.h"
#include "MDate.h"
#include "Plausibility.h"
#include "ServiceLength.h"

#include <cstdint>
#include <optional>
#include <vector>

// The time that periods cover together, as the insurance-service rule takes it: periods that
// share a day make one covered piece, periods that only touch stay two pieces. Each piece is
// counted by the rule of InsuranceLength.h.

// A period whose dates count (real, from the first year of a working life on: WorkDay, the end
// not before the start) as a stretch of days: `first` is not after `last`.
struct DaySpan {
    int32_t first = 0; // the DayNumber of its first day
    int32_t last = 0;
    uint32_t index = 0; // the period's place in its list
    // ReckonedDays from first to last when known, else -1: a period knows its own, and a covered
    // piece of one period keeps it, so that only pieces that periods share are counted again.
    int32_t reckoned = -1;
};

// The period at `index` of its list as a span when its dates count (WorkDay from `firstYear` on)
// and its end is not before its start, with its reckoned days; no value when they do not. An open
// period (IsOpen) ends on `openEnd` whatever its stored end, which takes no part: the day a figure
// is counted for, or LastCalendarDay for a figure that lets it run on; only its start has to count,
// and one that starts after `openEnd` has not begun and gives no span. `split`, when given, gets
// the span's split into months.
std::optional<DaySpan> CountedSpan(const Interval& period, uint32_t index, CalendarDay openEnd,
    uint16_t firstYear = FirstWorkYear, MonthSplit* split = nullptr);

// The periods of the list whose dates count, in list order: CountedSpan of each. `splits`, when
// given, gets each span's split into months, in the same order.
std::vector<DaySpan> CountedSpans(const IntervalList& periods, CalendarDay openEnd, uint16_t firstYear = FirstWorkYear,
    std::vector<MonthSplit>* splits = nullptr);

// How a period whose two dates count (WorkDay gives `from` and `to`, `to` not before `from`)
// falls into calendar months. A partial date is split at the day taken for it.
MonthSplit SplitPeriod(const Interval& period, CalendarDay from, CalendarDay to);

// Sorts by first day, then by place in the list. Lists are mostly kept in calendar order, so
// spans that are nearly in order are sorted in about linear time; any order costs n log n at most.
void SortByFirstDay(std::vector<DaySpan>& spans);

// The covered pieces of spans sorted by their first day, in calendar order; their `index` is
// that of the piece's first span.
std::vector<DaySpan> CoveredPieces(const std::vector<DaySpan>& sortedSpans);

// The reckoned days of a span or a piece: its own when known, else counted from its days.
int64_t ReckonedDays(const DaySpan& span);

// The first day from `from` to `to` on which `upTo(day)` reaches `target`, or no value when it is
// short of it on `to` (or `to` is before `from`). `upTo` must never fall as the day goes on, as a
// total of periods cut to end on the day never does: the day is found by halving, in about 32 calls.
template <typename UpTo>
std::optional<int32_t> FirstDayReached(int32_t from, int32_t to, int64_t target, const UpTo& upTo)
{
    if (to < from || upTo(to) < target)
        return std::nullopt;
    if (upTo(from) >= target)
        return from;
    int32_t shortOf = from; // the total up to here is short of the target...
    int32_t reaches = to; // ...and up to here it reaches it
    while (reaches - shortOf > 1) {
        const int32_t middle = shortOf + (reaches - shortOf) / 2;
        (upTo(middle) >= target ? reaches : shortOf) = middle;
    }
    return reaches;
}

// The whole list by the rule: only the periods whose two dates count take part; periods that share
// days are counted once, as the time they cover together, while periods that only touch (one ends
// the day before the next begins) stay two; the partial days of all of them are pooled, then
// turned into months and years. Open periods end on `openEnd`, as CountedSpans takes them. Never
// fails.
ServiceLength InsuranceTotal(const IntervalList& periods, CalendarDay openEnd);
