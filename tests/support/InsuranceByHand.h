#pragma once

#include "Calendar.h"
#include "MDate.h"
#include "ServiceLength.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The insurance-service rule done the slow way, as a person with a calendar does it, for the tests
// to hold the program's closed forms against: day by day through the calendar months.

// The day a date text of a test names; a text that names none fails the test.
CalendarDay Day(const char* text);

// A length as the tests write it, "1 y 2 m 3 d".
std::string Text(const ServiceLength& length);

// A stretch of days, first not after last.
struct Stretch {
    CalendarDay first;
    CalendarDay last;
};

// The date as a calendar day when it is a real date in years 1..9999, checked without the
// program's own calendar code.
std::optional<CalendarDay> CalendarDayByHand(const MDate& date);

// The periods with two real dates from 1900 on, the end not before the start, in list order; an
// open period (IsOpen) with a real start from 1900 on runs from it to `openEnd`, and is left out
// when it starts after that day.
std::vector<Stretch> StretchesByHand(const IntervalList& periods, CalendarDay openEnd);

// Joins stretches that share a day until no two do; stretches that only touch stay apart.
std::vector<Stretch> JoinByHand(std::vector<Stretch> stretches);

// The stretches cut to end on `day`; those that start after it are dropped.
std::vector<Stretch> CutByHand(const std::vector<Stretch>& stretches, CalendarDay day);

// Walks every day of every stretch: a calendar month whose days all lie in one stretch counts 30,
// every other covered day counts 1.
int64_t ReckonByHand(const std::vector<Stretch>& stretches);

// Reckoned days as years, months and days: 30 days a month, 12 months a year.
ServiceLength ServiceByHand(int64_t reckoned);

// The insurance total of the list, day by day, open periods ending on `openEnd`.
ServiceLength InsuranceTotalByHand(const IntervalList& periods, CalendarDay openEnd);

// The day as dd.mm.yyyy.
AnsiString DayText(CalendarDay day);

// A period without a name.
Interval Period(const AnsiString& from, const AnsiString& to);

// Up to maxCount periods within a few years from December 2019, a few days to four months long:
// overlapping, touching (one starts the day after the one before ends), reversed, now and then
// with a start that is not a real date or is in year 19, and now and then open ("по н.в.", its
// stored end a few months on or before its start).
IntervalList RandomDatedPeriods(std::mt19937& random, int maxCount);
