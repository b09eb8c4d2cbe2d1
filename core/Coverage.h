#pragma once

#include "Calendar.h"
#include "MDate.h"
#include "ServiceLength.h"

#include <cstdint>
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

// The periods of the list whose two dates count, in list order, with their reckoned days. A
// period whose end is before its start gives no span, as one with an unreal date gives none. An
// open period (IsOpen) ends on `openEnd` whatever its stored end, so it is never reversed: the day
// a figure is counted for, or LastCalendarDay for a figure that lets it run on; one that starts
// after `openEnd` has not begun and gives no span.
std::vector<DaySpan> CountedSpans(const IntervalList& periods, CalendarDay openEnd);

// Sorts by first day, then by place in the list. Lists are mostly kept in calendar order, so
// spans that are nearly in order are sorted in about linear time; any order costs n log n at most.
void SortByFirstDay(std::vector<DaySpan>& spans);

// The covered pieces of spans sorted by their first day, in calendar order; their `index` is
// that of the piece's first span.
std::vector<DaySpan> CoveredPieces(const std::vector<DaySpan>& sortedSpans);

// The reckoned days of a span or a piece: its own when known, else counted from its days.
int64_t ReckonedDays(const DaySpan& span);

// The whole list by the rule: only the periods whose two dates count (CountedSpans) take part;
// periods that share days are counted once, as the time they cover together, while periods that
// only touch (one ends the day before the next begins) stay two; the partial days of all of them
// are pooled, then turned into months and years. Open periods end on `openEnd`, as CountedSpans
// takes them. Never fails.
ServiceLength InsuranceTotal(const IntervalList& periods, CalendarDay openEnd);
