#pragma once

#include "Calendar.h"
#include "MDate.h"
#include "PartialDate.h"
#include "Plausibility.h"
#include "ServiceLength.h"
#include "Totals.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The analysis of a list of periods that the main window, the analysis window and the printed
// certificate all read: per period its designed length and its insurance-service line, its
// findings, and for the whole list both totals, the overlaps, the gaps, the sick-leave
// percentage and the threshold dates. Never fails: a period whose dates are not real, or are
// before the first year of a working life (Plausibility.h), or whose end is before its start,
// takes no part in the insurance figures (the totals, the calendar days, overlaps and gaps, the
// percentage, the thresholds) and carries a finding that says so. The designed total counts
// every period as the main window does. A partial date counts as the day taken for it
// (PartialDate.h), and its row says which.
//
// An open period (IsOpen: the person works there still) counts from its start to the "as of"
// date in every figure as of that date, its stored end taking no part (Coverage.h, DesignedLengths);
// one that starts after the date counts nothing yet. The threshold dates let it run on: they are
// the first days the periods reach the threshold with the open ones going on.

// CalendarDay and RealDay, the calendar the analysis works in, come from Calendar.h; the
// insurance-service rule itself from InsuranceLength.h.

// How one period's insurance line came about: the calendar months it covers from the 1st to
// the last day, and the days of the months it covers only in part (at most two: the first
// month and the last; one when the period lies inside one month).
struct PartialMonth {
    std::chrono::year_month month;
    int32_t days = 0;
};
struct InsuranceLine {
    int32_t wholeMonths = 0;
    int32_t partialDays = 0;
    // No value when the period covers no whole calendar month.
    std::optional<std::chrono::year_month> firstWholeMonth;
    std::optional<std::chrono::year_month> lastWholeMonth;
    std::vector<PartialMonth> partialMonths;
    // Whole months plus partial days at 30 days a month and 12 months a year: months 0..11, days 0..29.
    ServiceLength length;
};

// Overlaps listed per period at most; PeriodRow::overlapCount counts them all. A list where many
// periods share days with many others (a hundred copies of one period) would otherwise list a
// number of pairs that grows with the square of its length.
inline constexpr std::size_t MaxListedOverlaps = 16;

// Two periods that share calendar days.
struct Overlap {
    std::size_t other = 0; // index of the other period in list order
    int64_t days = 0; // the days both cover
};

// Days between two periods that no period covers, in calendar order of the covered time.
struct Gap {
    CalendarDay after; // the last covered day before the gap
    CalendarDay before; // the first covered day after it
    int64_t days = 0; // the uncovered days in between: before - after - 1
};

struct PeriodRow {
    // As a selected line shows it: IntervalLength normalised by LengthText, and that text.
    ServiceLength designedLength;
    AnsiString designedText;

    // Findings. A date that is not real is one that neither RealDay nor, for a partial date,
    // CountedDateOf makes a day; an early one counts as a day before the first year of a working life.
    bool fromNotReal = false;
    bool toNotReal = false;
    bool fromEarly = false;
    bool toEarly = false;
    bool endBeforeStart = false; // both dates are real and not early, and the end lies before the start
    bool afterAsOf = false; // a real date of the period lies after the "as of" date
    // A partial date (PartialDate.h) that counts: the day taken for it and what its text left out.
    // None for a date written whole, and for one that does not count.
    std::optional<CountedDate> fromTaken;
    std::optional<CountedDate> toTaken;
    // An open period's findings; its stored end takes part in none of the findings above.
    bool openNotStarted = false; // it starts after the "as of" date: it has not begun
    // The first other open period of the list at the same employer (the same NameKey of the
    // name), in list order: a person works at an employer once at a time.
    std::optional<std::size_t> openAtSameEmployer;
    // The period carries marks, but a date of its that counts (both of a period, the start of an
    // open one) is not real or is early: the period takes no part, and its marks with it.
    bool marksNotCounted = false;
    // The period carries a mark this program does not know (UnknownMarkWords): kept as written,
    // it takes no part in any kind of service.
    bool unknownMarks = false;

    // Both only when both dates count: real, neither early, the end not before the start.
    std::optional<InsuranceLine> insurance;
    int64_t calendarDays = 0; // inclusive; 0 when a date does not count

    // The other periods it shares days with, in list order: all of them up to MaxListedOverlaps,
    // else the first MaxListedOverlaps in list order. Only periods whose dates count overlap.
    std::vector<Overlap> overlaps;
    std::size_t overlapCount = 0; // all the other periods it shares days with, listed or not
    // The gap that ends the day before the period's start, when that start begins a covered
    // piece after uncovered days (every period starting on that day carries it).
    std::optional<Gap> gapBefore;
};

// The first date on which the insurance total reaches a number of years, the current job
// counted from the hire date to that date: the first day D, from the hire date on, on which the
// total of the listed periods whose dates count, each cut to end at D, together with the hire date
// to D, is that number of years or more. The total never falls as D goes on, so D is found by
// halving, not by walking the days.
struct ThresholdDate {
    int32_t years = 0;
    // The listed periods cut to end the day before the hire date already reach it; the date is
    // then the hire date itself.
    bool reachedBeforeHire = false;
    // None when the hire date is not real, or when the total does not reach it by 31.12.9999.
    // Listed time after the hire date changes nothing: the current job covers it.
    std::optional<CalendarDay> date;
};

struct PeriodAnalysis {
    std::vector<PeriodRow> rows; // one per period, in list order

    ServiceLength designedTotal; // normalised, as "Совокупный стаж" shows it
    AnsiString designedTotalText;
    // The insurance total of the periods whose dates count, periods after the "as of" date included
    // and open ones to that date: InsuranceTotal of the list as of it when the dates count from
    // FirstWorkYear on.
    ServiceLength insuranceTotal;
    int64_t calendarDays = 0; // days covered by the periods whose dates count, each day counted once
    int64_t overlapDays = 0; // days that adding the periods' own calendar days would count more than once
    std::vector<Gap> gaps; // in calendar order

    // The current job counted from the hire date to the "as of" date: only when the hire date
    // is real and not after the "as of" date.
    bool currentJobCounted = false;
    // The insurance total as of the "as of" date: the listed periods cut to end on that date, with
    // the current job when it is counted.
    ServiceLength insuranceAsOf;
    int32_t sickLeavePercent = 60; // 255-ФЗ ст. 7: 100 from 8 years of insuranceAsOf, 80 from 5, else 60
    bool underSixMonths = true; // insuranceAsOf is under 6 months: the benefit is capped at the minimum wage

    // One per requested number of years, in the order asked. Without a current job they are those
    // of the listed periods when an open one lets them run on: the first day they reach it, which
    // may lie before the "as of" date; else none.
    std::vector<ThresholdDate> thresholds;
};

// Analyses the periods with the hire date as typed and the "as of" date (any day; one before year
// 1 or after year 9999 acts as the day just outside them). Thresholds are asked for the given
// numbers of years (5, 8 and 15 by default). The dates of a period count from `firstYear` on: a
// working life's by default, every real date with 1. Never fails.
// Cost: about linear in the list's length when it is nearly in calendar order and its periods
// share days with a few others each, as a working life does; whatever the list, at most
// O(n log n) for the order and O(n · MaxListedOverlaps · log n) for the overlaps, the listing
// switching to a search tree once the pairs pass a few per period.
PeriodAnalysis AnalysePeriods(const IntervalList& periods, const AnsiString& hireText, CalendarDay asOf,
    const std::vector<int32_t>& thresholdYears = {5, 8, 15}, uint16_t firstYear = FirstWorkYear);

// The same analysis written into `analysis` in place of the one it held, for a window that shows
// CalculateTotals beside it, the dates counting from FirstWorkYear on: the designed total and its text are taken from
// `designed`, which is to be CalculateTotals of the same periods and hire text, and are not summed again. The rows keep
// their storage, so a window that keeps one analysis and renews it on every keystroke allocates next to nothing while
// its list stays about as long.
void AnalysePeriods(const IntervalList& periods, const AnsiString& hireText, CalendarDay asOf,
    const std::vector<int32_t>& thresholdYears, const Totals& designed, PeriodAnalysis& analysis);

// One saved record as the register of records shows it as of a date. The register knows no hire
// date: it counts the periods as stored, with no current job, open ones to the date.
struct RegisterRow {
    std::size_t periodCount = 0; // every period of the record
    // The main window's total, normalised, of the periods cut to the "as of" date
    // (DesignedLengths::CutOf).
    ServiceLength designedTotal;
    // As the analysis window gives them with no current job: the insurance total as of the date,
    // the sick-leave percentage and the minimum-wage cap.
    ServiceLength insuranceTotal;
    int32_t sickLeavePercent = 60;
    bool underSixMonths = true;
    // The smallest threshold the insurance total has not reached by the date, and the first day
    // on which the listed periods with real dates, each cut to end on that day, reach it: the
    // rule of ThresholdDate with no current job, so a period that ends after the date counts to
    // its end and an open one runs on (reachedBeforeHire stays false; no date when the periods
    // end first). None when the total has reached every threshold.
    std::optional<ThresholdDate> nextThreshold;
};

// The register's row of a record's periods as of the date, for the thresholds asked (any order,
// any numbers of years). `analysis` is renewed in place, its storage kept for the next record, and
// left holding AnalysePeriods of the periods as of the date with no hire date and no thresholds,
// less the findings of a date after the "as of" date and of an open period that starts after it,
// which the register expects: its rows carry the record's findings. Never fails; costs about what that analysis costs.
RegisterRow RegisterRowOf(const IntervalList& periods, CalendarDay asOf, const std::vector<int32_t>& thresholdYears,
    PeriodAnalysis& analysis);
