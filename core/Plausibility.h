#pragma once

#include "Calendar.h"
#include "MDate.h"
#include "PartialDate.h"

#include <cstdint>
#include <optional>

// Whether a date can belong to a working life. Every date is read as day, month and year
// whatever was typed, so a slip of typing still gives a date: "01.09.95" reads as year 95, and
// "1995-09-01" typed into a day-first date field as day 19, month 95, year 901. A date before
// FirstWorkYear is taken for such a slip: it takes no part in the insurance figures, and the
// windows say what was read and what was likely meant.

// The first year a date of a working life can have.
inline constexpr uint16_t FirstWorkYear = 1900;

// The day a date counts as (CountedDateOf: a real date, or the day taken for a partial date) when
// its year is `firstYear` or later; else no value.
std::optional<CalendarDay> WorkDay(const MDate& date, uint16_t firstYear = FirstWorkYear);

// The real date from FirstWorkYear on that a date most likely meant, when it is not one itself:
// - a year under 100 with its day and month, in the century that puts the date no later than
//   `asOf` (95 gives 1995; 05.03.05 gives 05.03.2005 as of that day or later, 05.03.1905 before it);
// - else the digits of its text, all of them, read year first as a date typed the ISO way:
//   eight as yyyymmdd ("19.95.0901" gives 01.09.1995), six as yymmdd in the century as above.
// No value for a real date from FirstWorkYear on, and for a date that neither way makes real.
std::optional<CalendarDay> MeantDate(const MDate& date, CalendarDay asOf);
