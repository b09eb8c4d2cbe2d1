#pragma once

#include "Calendar.h"
#include "Coverage.h"
#include "Kinds.h"
#include "MDate.h"
#include "ServiceLength.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A kind of service (Kinds.h) counted over a list of periods as of a day, by the Fund's calendar
// rule (InsuranceLength.h):
// - The kind takes a period that carries one of its marks (every period, for a kind that takes
//   every period), at the highest coefficient among the marks it carries. A period that carries a
//   mark the kind takes out is leave for the kind, never a job: its days are taken out of the
//   jobs', unless the kind counts such leave because it began before the kind's day for it.
// - The jobs cover time together, each day once, at the highest coefficient of the jobs that
//   share it (the person's choice); the days of leave are taken out. What is left falls into
//   pieces: a piece is a stretch of days at one coefficient, and ends where the coefficient
//   changes, where leave cuts it, and where no job covers the next day; pieces that only touch
//   stay two, as touching periods do.
// - Each piece is one period of the calendar rule: its whole calendar months at 30 days, its
//   partial days as days. Its reckoned days times its coefficient are added exactly, in
//   CoefficientScale parts; the sum's fraction of a day is dropped once, at the end, and the days
//   become months and years at 30 and 12.
// - A figure as of a day counts the periods cut to end on the day, an open period running to it.
//   A threshold's date is the first day the total of the periods, each cut to end on that day,
//   reaches the threshold, open periods running on: the total never falls as the day goes on, so
//   the day is found by halving.
// Only periods whose dates count (Coverage.h CountedSpan, from the first year of a working life
// on) take part. Never fails.

enum class KindFindingCode : uint8_t {
    // Two marks of the kind at different coefficients on one period (РКС and МКС; мед. and мед.
    // село): it is counted at the highest.
    ContradictingMarks,
    // The period carries a mark the kind takes or takes out, but its dates do not count (not real,
    // or before the first year of a working life): it takes no part in the kind.
    DatesDoNotCount,
    // Leave the kind takes out lies inside none of the kind's jobs: it takes nothing out. Said of
    // leave that carries a mark the kind takes, or for a kind that takes every period; other leave
    // outside the kind's jobs belongs to other work.
    LeaveOutsideJobs,
    // Some days of leave lie outside the kind's jobs: only the days inside them are taken out.
    LeavePartlyOutsideJobs,
    // An open period starts after the day: it counts nothing as of the day, and from its start on
    // towards a threshold.
    OpenNotBegun,
};

struct KindFinding {
    uint32_t period = 0; // its place in the list
    KindFindingCode code = KindFindingCode::ContradictingMarks;
};

// How a kind took a period.
enum class KindRole : uint8_t {
    Job, // counted at its coefficient
    TakenOut, // leave: its days inside the jobs are taken out
    // Leave that began before the kind's day for it (parental leave before 06.10.1992): it counts
    // as the job around it does, and at its own coefficient where it carries a mark the kind takes.
    LeaveCounted,
    NotCounted, // its dates do not count
};

struct KindPeriod {
    uint32_t period = 0; // its place in the list
    KindRole role = KindRole::Job;
    // The mark it is taken (or taken out) by; Mark::Count for a job taken as one of every period,
    // and for counted leave that carries no mark the kind takes.
    Mark mark = Mark::Count;
    Coefficient coefficient; // a job's, and counted leave's that carries a mark the kind takes
    // For leave, the rule it is taken out or counted on; for a job, UserTable, which says nothing.
    KindBasis basis = KindBasis::UserTable;
};

// Leave taken out, as of the day.
struct KindLeave {
    uint32_t period = 0; // its place in the list
    CalendarDay first;
    CalendarDay last; // cut to end on the day
    int64_t days = 0; // the calendar days from first to last that lie inside the kind's jobs
    KindBasis basis = KindBasis::UserTable;
};

// A stretch of days counted as one period of the calendar rule, at one coefficient, as of the day.
struct KindPiece {
    CalendarDay first;
    CalendarDay last;
    Coefficient coefficient;
    int64_t reckonedDays = 0; // by the calendar rule, before the coefficient
};

// The pieces at one coefficient together: for the northern kind, the РКС and the МКС calendar
// totals.
struct KindPart {
    Coefficient coefficient;
    MarkSet marks; // the marks that periods counted at it are taken by
    int64_t reckonedDays = 0; // calendar: InsuranceService gives it as years, months and days
    int64_t countedParts = 0; // reckonedDays times the coefficient, in CoefficientScale parts
};

struct KindThresholdDate {
    size_t threshold = 0; // its place in the kind's thresholds
    // Whether its work condition holds for the periods the kind takes; whom it is for always
    // does: the program does not know the person.
    bool applies = true;
    bool reached = false; // the total as of the day reaches it
    // The first day the total reaches it: no value when the periods end first, or when they reach
    // it only after 31.12.9999.
    std::optional<CalendarDay> date;
};

enum class KindMethod : uint8_t {
    Calendar, // every piece at 1: the calendar rule, overlaps once
    // Some piece at another coefficient: counted exactly, a fraction of a day dropped once, at the
    // end (KindBasis::CoefficientRounding).
    Coefficients,
};

struct KindResult {
    // The kind takes a period of the list as a job, whether its dates count or not (every period,
    // for a kind that takes every period). Leave alone does not make a kind's row.
    bool any = false;
    ServiceLength total; // as of the day: months 0..11, days 0..29
    int64_t countedDays = 0; // the total in reckoned days, the fraction dropped
    int64_t droppedParts = 0; // the fraction of a day dropped, in CoefficientScale parts
    KindMethod method = KindMethod::Calendar;
    std::vector<KindPart> parts; // as of the day, in the order of the kind's marks
    std::vector<KindPiece> pieces; // as of the day, in calendar order
    // In list order, the periods the kind took, took out or counted as leave, and those that carry its
    // marks but whose dates do not count; leave of other work (no mark of the kind, no day inside its
    // jobs) is not among them.
    std::vector<KindPeriod> periods;
    std::vector<KindLeave> takenOut; // leave taken out that began by the day, in list order
    std::vector<KindThresholdDate> thresholds; // one per threshold of the kind, in its order
    // The threshold to reach next: of those that apply and are not reached, the shortest (the
    // first of equal ones). None when every one is reached.
    std::optional<size_t> next;
    // For a kind with tiers: the percent of the longest tier reached as of the day that applies, 0
    // before the first. None for a kind without tiers.
    std::optional<int32_t> percent;
    std::vector<KindFinding> findings; // in list order
};

// Storage that counting keeps from one list to the next, so that counting many lists allocates
// next to nothing; nothing in it is to be read.
struct KindScratch {
    struct Take {
        int32_t first = 0;
        int32_t last = 0;
        int64_t parts = 0; // the job's coefficient in CoefficientScale parts
        KindRole role = KindRole::Job;
        bool taken = false; // the kind took, took out or looked at it
        bool contradicting = false;
        bool takenMark = false; // carries a mark the kind takes
        bool kindMark = false; // carries a mark the kind takes or takes out
        bool open = false; // IsOpen
        Mark mark = Mark::Count;
        int32_t exclusion = -1; // the kind's takenOut entry that it falls under, -1 for none
    };
    struct Stretch {
        int32_t first = 0;
        int32_t last = 0;
        int64_t parts = 0;
        int64_t reckoned = -1; // -1 until known
        int64_t before = 0; // the calendar days (covered) or the parts (counted) of the stretches before
    };
    std::vector<Take> takes; // per period
    std::vector<int64_t> markParts; // per mark of the kind
    std::vector<DaySpan> jobs;
    std::vector<DaySpan> leaves;
    std::vector<std::pair<int32_t, int32_t>> leaveDays; // the leave's days together, in calendar order
    struct Open {
        int64_t parts = 0;
        int32_t last = 0;
        int32_t first = 0;
        int32_t reckoned = -1;
        auto operator<=>(const Open&) const = default;
    };
    std::vector<Open> open; // the jobs that cover the day being counted, highest coefficient on top
    std::vector<Stretch> covered; // the jobs' time at its coefficients
    std::vector<Stretch> counted; // the same less the leave: the pieces
};

// Counts the kind over the periods as of the day (any day; one before year 1 or after year 9999
// acts as the day just outside them), writing `result` in place of what it held: its lists keep
// their storage, as `scratch` does, so that a register counting one record after another
// allocates next to nothing. Cost: n log n at most for a list of n periods, about linear for one
// in calendar order; a threshold about 32 looks of log n each.
void AnalyseKind(
    const IntervalList& periods, const ServiceKind& kind, CalendarDay asOf, KindScratch& scratch, KindResult& result);

struct KindsAnalysis {
    std::vector<KindResult> kinds; // one per kind of the table, in its order
    KindScratch scratch;
};

// Every kind of the table counted over the periods as of the day, renewed in place.
void AnalyseKinds(
    const IntervalList& periods, const std::vector<ServiceKind>& kinds, CalendarDay asOf, KindsAnalysis& analysis);
