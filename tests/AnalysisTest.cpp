/*
 * Checks AnalysePeriods against hand-counted examples and against slower by-hand reckonings.
 * AnalysePeriods takes a list of work periods, a hire date and an "as of" day, and gives per-row
 * findings, overlaps, gaps and insurance lengths plus list totals. The Text and Describe helpers
 * turn results into strings, so a mismatch prints readably and two analyses compare as one string.
 * Fixed cases pin one rule at a time: unreal, early, reversed and partial dates, open periods,
 * overlaps, gaps, the sick-leave percentage and threshold dates. Seeded random lists compare the
 * whole analysis with StretchesByHand, JoinByHand and ReckonByHand, and an analysis renewed in
 * place with a fresh one.
 */
#include "Analysis.h"
#include "Coverage.h"
#include "InsuranceByHand.h"
#include "InsuranceLength.h"
#include "OpenMarks.h"
#include "Totals.h"
#include "Win1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace {

// The lengths' words of the support, beside this file's own overloads, which would hide them.
using ::Text;

using namespace std::chrono;

// The date mask as it stands when nothing was typed. As a hire date it means no current job is
// counted. As a period's end it is an untouched end, which raises the toNotReal finding.
const AnsiString NoHire = "  .  .    ";
// Passed as the last argument to every CalculateTotals call here. This builds the main window's
// totals the same way each time they are compared with an analysis.
const AnsiString OpenEnd = Win1251("н.в.");

// Formats a month as zero-padded year-month, so August 1975 gives 1975-08, the form the expected
// insurance lines use.
std::string Text(const year_month& month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(month.year()), static_cast<unsigned>(month.month()));
    return text;
}

// Writes an insurance line as whole months with their first and last month, then the summed
// partial days with each partial month's days, then the resulting length. For
// 30.07.1975-20.10.1975 it gives "2 whole 1975-08..1975-09, 22 partial 1975-07:2 1975-10:20 = 0 y
// 2 m 22 d". A period that counts nowhere gives "none".
std::string Text(const std::optional<InsuranceLine>& line)
{
    if (!line)
        return "none";
    std::string text = std::to_string(line->wholeMonths) + " whole";
    // The span of whole months is written only when both ends are set, so a period without a whole
    // month shows just its partial days.
    if (line->firstWholeMonth && line->lastWholeMonth)
        text += " " + Text(*line->firstWholeMonth) + ".." + Text(*line->lastWholeMonth);
    text += ", " + std::to_string(line->partialDays) + " partial";
    for (const PartialMonth& partial : line->partialMonths)
        text += " " + Text(partial.month) + ":" + std::to_string(partial.days);
    return text + " = " + Text(line->length);
}

// A gap is written as the day before it, the day after it and the days strictly between. For
// 20.10.1975 to 02.11.1975 that is 21 to 31 October plus 1 November, 12 days.
std::string Text(const Gap& gap)
{
    return DayText(gap.after) + "-" + DayText(gap.before) + ":" + std::to_string(gap.days);
}

std::string Text(const std::optional<Gap>& gap)
{
    return gap ? Text(*gap) : "none";
}

// Joins the gaps with single spaces. An empty list gives an empty string, which is what lists of
// touching periods, or no periods, expect.
std::string GapsText(const std::vector<Gap>& gaps)
{
    std::string text;
    for (const Gap& gap : gaps)
        text += (text.empty() ? "" : " ") + Text(gap);
    return text;
}

// Lists a row's overlaps as other:days in the order the row holds them, for example "1:6 2:6". The
// row's overlapCount is not part of this text and is checked separately.
std::string OverlapsText(const PeriodRow& row)
{
    std::string text;
    for (const Overlap& overlap : row.overlaps)
        text += (text.empty() ? "" : " ") + std::to_string(overlap.other) + ":" + std::to_string(overlap.days);
    return text;
}

// A threshold date, prefixed when the years were already reached before the hire date. With no
// date it gives "none".
std::string Text(const ThresholdDate& threshold)
{
    std::string text = threshold.reachedBeforeHire ? "before hire, " : "";
    return text + (threshold.date ? DayText(*threshold.date) : "none");
}

// Everything an analysis holds, as one text: two analyses are the same when their texts are.
std::string Describe(const PeriodAnalysis& analysis)
{
    // Each bool is written as a bare 0 or 1, so a row's flags read as one run of digits. Each
    // row's findings, overlaps, gap and lengths go on their own line, then the list totals and
    // each threshold follow. A stale value left in any of these fields by an earlier call
    // therefore changes the text.
    std::string text;
    for (const PeriodRow& row : analysis.rows) {
        text += Text(row.designedLength) + " '" + row.designedText + "' " + std::to_string(row.fromNotReal)
            + std::to_string(row.toNotReal) + std::to_string(row.fromEarly) + std::to_string(row.toEarly)
            + std::to_string(row.endBeforeStart) + std::to_string(row.afterAsOf) + std::to_string(row.openNotStarted)
            + std::to_string(row.marksNotCounted) + " open with "
            + (row.openAtSameEmployer ? std::to_string(*row.openAtSameEmployer) : "none") + " " + Text(row.insurance)
            + " " + std::to_string(row.calendarDays) + " [" + OverlapsText(row) + "] of "
            + std::to_string(row.overlapCount) + " gap " + Text(row.gapBefore) + "\n";
    }
    text += Text(analysis.designedTotal) + " '" + analysis.designedTotalText + "' " + Text(analysis.insuranceTotal)
        + " " + std::to_string(analysis.calendarDays) + " " + std::to_string(analysis.overlapDays) + " ["
        + GapsText(analysis.gaps) + "] " + std::to_string(analysis.currentJobCounted) + " "
        + Text(analysis.insuranceAsOf) + " " + std::to_string(analysis.sickLeavePercent) + " "
        + std::to_string(analysis.underSixMonths);
    for (const ThresholdDate& threshold : analysis.thresholds)
        text += " " + std::to_string(threshold.years) + ": " + Text(threshold);
    return text;
}

// Six periods, with gaps before the second, third and sixth. The third, fourth and fifth follow
// one another day after day (03.08.1988 then 04.08.1988, 31.12.1990 then 01.01.1991), so no gap
// lies between them.
IntervalList FundPrintout()
{
    return {Period("30.07.1975", "20.10.1975"), Period("02.11.1975", "04.11.1977"), Period("05.08.1983", "03.08.1988"),
        Period("04.08.1988", "31.12.1990"), Period("01.01.1991", "13.03.1992"), Period("18.10.1999", "08.09.2000")};
}

TEST(AnalysePeriods, RowsShowBothCountsOfEveryPeriod)
{
    // Per row in list order: the insurance line, the calendar days and the gap before the row. Row
    // 1 shows partial days pooling: 29 days of November 1975 and 4 of November 1977 make 33, which
    // is one month and 3 days. Added to 23 whole months, that gives 2 y 0 m 3 d.
    const struct {
        const char* line;
        int64_t calendarDays;
        const char* gapBefore;
    } expected[] = {
        {"2 whole 1975-08..1975-09, 22 partial 1975-07:2 1975-10:20 = 0 y 2 m 22 d", 83, "none"},
        {"23 whole 1975-12..1977-10, 33 partial 1975-11:29 1977-11:4 = 2 y 0 m 3 d", 734, "20.10.1975-02.11.1975:12"},
        {"59 whole 1983-09..1988-07, 30 partial 1983-08:27 1988-08:3 = 5 y 0 m 0 d", 1826,
            "04.11.1977-05.08.1983:2099"},
        {"28 whole 1988-09..1990-12, 28 partial 1988-08:28 = 2 y 4 m 28 d", 880, "none"}, // touches the one before
        {"14 whole 1991-01..1992-02, 13 partial 1992-03:13 = 1 y 2 m 13 d", 438, "none"},
        {"10 whole 1999-11..2000-08, 22 partial 1999-10:14 2000-09:8 = 0 y 10 m 22 d", 327,
            "13.03.1992-18.10.1999:2774"},
    };
    const IntervalList periods = FundPrintout();
    // NoHire leaves the current job out. The as-of day lies after every period, so no period is
    // cut or flagged afterAsOf.
    const PeriodAnalysis analysis = AnalysePeriods(periods, NoHire, Day("01.01.2024"));
    ASSERT_EQ(analysis.rows.size(), std::size(expected));
    for (size_t i = 0; i < analysis.rows.size(); ++i) {
        const PeriodRow& row = analysis.rows[i];
        // A row's designed figures must be what IntervalLength and LengthText give for that period
        // alone.
        ServiceLength designed = IntervalLength(periods[i].from, periods[i].to);
        const AnsiString designedText = LengthText(designed);
        EXPECT_EQ(row.designedText, designedText) << "row " << i;
        EXPECT_EQ(Text(row.designedLength), Text(designed)) << "row " << i;
        EXPECT_EQ(Text(row.insurance), expected[i].line) << "row " << i;
        EXPECT_EQ(row.calendarDays, expected[i].calendarDays) << "row " << i;
        EXPECT_EQ(Text(row.gapBefore), expected[i].gapBefore) << "row " << i;
        // None of these dates is unreal, reversed or after 01.01.2024, so every row counts.
        EXPECT_FALSE(row.fromNotReal || row.toNotReal || row.endBeforeStart || row.afterAsOf) << "row " << i;
        EXPECT_TRUE(row.overlaps.empty()) << "row " << i;
    }
    EXPECT_EQ(analysis.designedTotalText, Win1251("11 л., 8 мес., 25 дн."));
    EXPECT_EQ(Text(analysis.designedTotal), "11 y 8 m 25 d");
    EXPECT_EQ(Text(analysis.insuranceTotal), "11 y 8 m 28 d");
    // With no overlaps, the list's calendar days are the plain sum of the rows' days.
    EXPECT_EQ(analysis.calendarDays, 83 + 734 + 1826 + 880 + 438 + 327);
    EXPECT_EQ(analysis.overlapDays, 0);
    EXPECT_EQ(
        GapsText(analysis.gaps), "20.10.1975-02.11.1975:12 04.11.1977-05.08.1983:2099 13.03.1992-18.10.1999:2774");
}

TEST(AnalysePeriods, TheDesignedTotalIsTheMainWindowsTotal)
{
    // The list holds a blank start, a period across 29.02.2012 and a two-day period. The designed
    // total must still match the main window's own CalculateTotals result.
    const IntervalList periods{Period("01.01.2000", "31.12.2000"), Period("01.03.2011", "29.02.2012"),
        Period("  .  .    ", "15.03.2010"), Period("31.01.2011", "01.02.2011")};
    const PeriodAnalysis analysis = AnalysePeriods(periods, "15.06.2020", Day("01.01.2024"));
    const Totals totals = CalculateTotals(periods, "15.06.2020", Day("01.01.2024"), OpenEnd);
    EXPECT_EQ(analysis.designedTotalText, totals.totalText);
    EXPECT_EQ(Text(analysis.designedTotal), Text(totals.total));
}

// A window that shows CalculateTotals hands its totals over, and the analysis takes the designed
// total from them as they are instead of summing the periods again.
TEST(AnalysePeriods, TheWindowsTotalsGiveTheDesignedTotalOfAnAnalysisRenewedInPlace)
{
    const IntervalList periods{Period("01.01.2000", "31.12.2000"), Period("01.03.2011", "29.02.2012")};
    Totals given = CalculateTotals(periods, "15.06.2020", Day("01.01.2024"), OpenEnd);
    // These values could not come from summing these two periods, so equal results can only come
    // from passing the given totals through.
    given.total = ServiceLength{7, 1, 2};
    given.totalText = "given";
    PeriodAnalysis analysis;
    // This overload fills an existing analysis and takes the designed total from the Totals it is
    // handed.
    AnalysePeriods(periods, "15.06.2020", Day("01.01.2024"), {}, given, analysis);
    EXPECT_EQ(analysis.designedTotalText, "given");
    EXPECT_EQ(Text(analysis.designedTotal), "7 y 1 m 2 d");
    // The rows keep their own designed lengths.
    ASSERT_EQ(analysis.rows.size(), 2u);
    EXPECT_EQ(analysis.rows[0].designedText, Win1251("1 л., 0 мес., 0 дн."));
    EXPECT_EQ(analysis.rows[1].designedText, Win1251("11 мес., 29 дн."));
}

TEST(AnalysePeriods, FindingsNameWhatIsWrongWithAPeriod)
{
    // A period flagged as not real, untouched or reversed gets no insurance line and no calendar
    // days. The afterAsOf finding alone keeps both, as "ends after the day" with its 366 days
    // shows.
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* asOf;
        const char* findings; // from not real, to not real, end before start, after "as of"
        const char* insurance; // the period's insurance length, or "none"
        int64_t calendarDays;
    } cases[] = {
        {"a good period", "01.01.2020", "31.12.2020", "31.12.2020", "0000", "1 y 0 m 0 d", 366},
        {"one day", "15.06.2020", "15.06.2020", "01.01.2024", "0000", "0 y 0 m 1 d", 1},
        {"one day, the day itself", "01.01.2024", "01.01.2024", "01.01.2024", "0000", "0 y 0 m 1 d", 1},
        {"31 February", "31.02.2020", "31.12.2020", "01.01.2024", "1000", "none", 0},
        {"an untouched end", "01.01.2020", "  .  .    ", "01.01.2024", "0100", "none", 0},
        {"both untouched", "  .  .    ", "  .  .    ", "01.01.2024", "1100", "none", 0},
        {"reversed", "31.12.2020", "01.01.2020", "01.01.2024", "0010", "none", 0},
        {"ends after the day", "01.01.2020", "31.12.2020", "15.06.2020", "0001", "1 y 0 m 0 d", 366},
        {"wholly after the day", "01.01.2025", "31.01.2025", "15.06.2020", "0001", "0 y 1 m 0 d", 31},
        {"an unreal start, a real end after the day", "31.02.2030", "01.03.2030", "01.01.2024", "1001", "none", 0},
        {"reversed and an unreal start", "30.02.2021", "01.01.2020", "01.01.2024", "1000", "none", 0},
    };
    for (const auto& c : cases) {
        // Each case is a list of one period, so the list's insurance total is that row's own
        // length, or zero when the row counts nowhere.
        const PeriodAnalysis analysis = AnalysePeriods({Period(c.from, c.to)}, NoHire, Day(c.asOf));
        ASSERT_EQ(analysis.rows.size(), 1u) << c.name;
        const PeriodRow& row = analysis.rows[0];
        const std::string findings = std::to_string(row.fromNotReal) + std::to_string(row.toNotReal)
            + std::to_string(row.endBeforeStart) + std::to_string(row.afterAsOf);
        EXPECT_EQ(findings, c.findings) << c.name;
        EXPECT_EQ(row.insurance ? Text(row.insurance->length) : "none", c.insurance) << c.name;
        EXPECT_EQ(row.calendarDays, c.calendarDays) << c.name;
        // Periods after the day are still counted in the list's total.
        EXPECT_EQ(Text(analysis.insuranceTotal), row.insurance ? c.insurance : "0 y 0 m 0 d") << c.name;
    }
}

// A date before 1900 is a slip of typing ("01.09.95" is year 95): like a date that is not real,
// it keeps its period out of every insurance figure, and the period's own line says so.
TEST(AnalysePeriods, AYearBefore1900IsASlipThatCountsNowhere)
{
    // Each slip sits beside one good year, 2000. The list totals then show exactly what the slip
    // adds, which must be nothing.
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* findings; // from not real, to not real, from early, to early
    } cases[] = {
        {"a two-digit start", "01.09.95", "31.08.2001", "0010"},
        {"a two-digit start as the masked field leaves it", "01.09.95  ", "31.08.2001", "0010"},
        {"a two-digit end, which is no end before the start", "01.09.1995", "31.08.01", "0001"},
        {"both two-digit", "01.09.95", "31.08.01", "0011"},
        {"year 1899", "31.12.1899", "31.12.2001", "0010"},
        {"year 1", "01.01.0001", "31.12.2001", "0010"},
        {"an ISO date in the masked field: month 95 is not real", "19.95.0901", "31.08.2001", "1000"},
        {"1900 counts", "01.01.1900", "31.12.1900", "0000"},
    };
    for (const auto& c : cases) {
        const IntervalList periods{Period("01.01.2000", "31.12.2000"), Period(c.from, c.to)};
        const PeriodAnalysis analysis = AnalysePeriods(periods, NoHire, Day("15.03.2024"));
        ASSERT_EQ(analysis.rows.size(), 2u) << c.name;
        const PeriodRow& row = analysis.rows[1];
        const std::string findings = std::to_string(row.fromNotReal) + std::to_string(row.toNotReal)
            + std::to_string(row.fromEarly) + std::to_string(row.toEarly);
        EXPECT_EQ(findings, c.findings) << c.name;
        // A two-digit end such as 31.08.01 is year 1, earlier than the start. Even so it is
        // reported as early, not as a reversed period.
        EXPECT_FALSE(row.endBeforeStart) << c.name;
        if (std::string(c.findings) == "0000") {
            EXPECT_TRUE(row.insurance.has_value()) << c.name;
            continue;
        }
        // Only the good period counts: no line, no days, no overlap with it, no share of the totals.
        EXPECT_EQ(Text(row.insurance), "none") << c.name;
        EXPECT_EQ(row.calendarDays, 0) << c.name;
        EXPECT_TRUE(row.overlaps.empty() && analysis.rows[0].overlaps.empty()) << c.name;
        EXPECT_EQ(Text(analysis.insuranceTotal), "1 y 0 m 0 d") << c.name;
        // InsuranceTotal reckoned to LastCalendarDay must pass over the slip in the same way.
        EXPECT_EQ(Text(analysis.insuranceTotal), Text(InsuranceTotal(periods, LastCalendarDay))) << c.name;
        EXPECT_EQ(analysis.calendarDays, 366) << c.name;
        EXPECT_EQ(Text(analysis.insuranceAsOf), "1 y 0 m 0 d") << c.name;
        // One year of service is under five, so the percentage is the lowest step, 60.
        EXPECT_EQ(analysis.sickLeavePercent, 60) << c.name;
        // The designed total is the designed arithmetic: it counts whatever numbers it gets.
        EXPECT_EQ(analysis.designedTotalText, CalculateTotals(periods, NoHire, Day("15.03.2024"), OpenEnd).totalText)
            << c.name;
    }
}

// Writes a taken day and what was missing from the typed text: the day alone ("no day"), or both
// day and month ("year alone").
std::string Text(const std::optional<CountedDate>& taken)
{
    if (!taken)
        return "none";
    return DayText(taken->day) + (taken->missing == MissingPart::Day ? " no day" : " year alone");
}

// A partial date counts in the Fund's figures as the day taken for it, and its row says which;
// the designed arithmetic reads its text as it reads any.
TEST(AnalysePeriods, APartialDateCountsAsTheDayTakenForIt)
{
    // As the cases show, a missing day is taken as the 15th of its month, and a year alone is
    // taken as 1 July.
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* counted; // the period with the days taken, written whole; nullptr: it does not count
        const char* fromTaken;
        const char* toTaken;
    } cases[] = {
        {"a month and a year at the start", "  .03.2015", "31.12.2016", "15.03.2015-31.12.2016", "15.03.2015 no day",
            "none"},
        {"a year alone at the end", "01.09.1995", "  .  .1999", "01.09.1995-01.07.1999", "none",
            "01.07.1999 year alone"},
        {"both partial", "  .  .2001", "  .02.2004", "01.07.2001-15.02.2004", "01.07.2001 year alone",
            "15.02.2004 no day"},
        {"both in one month", "  .05.2010", "  .05.2010", "15.05.2010-15.05.2010", "15.05.2010 no day",
            "15.05.2010 no day"},
        {"day 00 is no partial date", "00.03.2015", "31.12.2016", nullptr, "none", "none"},
        {"a partial date before 1900 is early", "  .03.1895", "31.12.2016", nullptr, "none", "none"},
    };
    for (const auto& c : cases) {
        const IntervalList periods{Period(c.from, c.to)};
        const PeriodAnalysis analysis = AnalysePeriods(periods, NoHire, Day("15.03.2024"));
        ASSERT_EQ(analysis.rows.size(), 1u) << c.name;
        const PeriodRow& row = analysis.rows[0];
        EXPECT_EQ(Text(row.fromTaken), c.fromTaken) << c.name;
        EXPECT_EQ(Text(row.toTaken), c.toTaken) << c.name;
        // The designed figures are those of the texts as typed.
        EXPECT_EQ(analysis.designedTotalText, CalculateTotals(periods, NoHire, Day("15.03.2024"), OpenEnd).totalText)
            << c.name;
        EXPECT_EQ(Text(analysis.insuranceTotal), Text(InsuranceTotal(periods, LastCalendarDay))) << c.name;
        // Day 00 and a partial date before 1900 are not taken as partial dates, so those periods
        // count nowhere.
        if (!c.counted) {
            EXPECT_EQ(Text(row.insurance), "none") << c.name;
            continue;
        }
        // A partial date that counts is neither unreal nor early.
        EXPECT_FALSE(row.fromNotReal || row.toNotReal || row.fromEarly || row.toEarly) << c.name;
        // The same figures as the period with the days taken written whole.
        const std::string from = row.fromTaken ? DayText(row.fromTaken->day) : c.from;
        const std::string to = row.toTaken ? DayText(row.toTaken->day) : c.to;
        const IntervalList whole{Period(from, to)};
        const PeriodAnalysis expected = AnalysePeriods(whole, NoHire, Day("15.03.2024"));
        EXPECT_EQ(from + "-" + to, c.counted) << c.name;
        EXPECT_EQ(Text(row.insurance), Text(expected.rows[0].insurance)) << c.name;
        EXPECT_EQ(row.calendarDays, expected.rows[0].calendarDays) << c.name;
        // InsuranceTotalByHand over the rebuilt period gives the list total without going through
        // AnalysePeriods.
        EXPECT_EQ(Text(analysis.insuranceTotal), Text(InsuranceTotalByHand(whole, LastCalendarDay))) << c.name;
    }
}

// A partial date overlaps and leaves gaps as the day taken for it does.
TEST(AnalysePeriods, APartialDateOverlapsAsTheDayTakenForIt)
{
    // The first period's end and the second's start are both taken as 15.03.2015, so the two share
    // that one day. The second period's end, a year alone, is taken as 01.07.2016.
    const IntervalList periods{Period("01.01.2015", "  .03.2015"), Period("  .03.2015", "  .  .2016")};
    const PeriodAnalysis analysis = AnalysePeriods(periods, NoHire, Day("15.03.2024"));
    ASSERT_EQ(analysis.rows.size(), 2u);
    EXPECT_EQ(OverlapsText(analysis.rows[0]), "1:1");
    // The covered days run from 01.01.2015 to the taken end 01.07.2016, counting both ends.
    EXPECT_EQ(analysis.calendarDays, (Day("01.07.2016") - Day("01.01.2015")).count() + 1);
    // Cutting at 31.03.2016 leaves one joined stretch from 01.01.2015, whose length the by-hand
    // reckoning gives.
    const PeriodAnalysis cut = AnalysePeriods(periods, NoHire, Day("31.03.2016"));
    EXPECT_EQ(
        Text(cut.insuranceAsOf), Text(InsuranceTotalByHand({Period("01.01.2015", "31.03.2016")}, LastCalendarDay)));
}

// A period whose end is before its start (01.01.2020 – 01.01.2010) is a slip of typing: like a
// date that is not real, it takes no part in any insurance figure — the totals, the calendar days,
// the percentage, the thresholds — and its finding says so; the designed total counts it as the
// designed arithmetic does.
TEST(AnalysePeriods, AReversedPeriodCountsNowhere)
{
    // The year 2022 alone gives 1 y and 365 days. The reversed period beside it must add nothing
    // to either figure.
    const IntervalList good{Period("01.01.2022", "31.12.2022")};
    IntervalList periods = good;
    periods.push_back(Period("01.01.2020", "01.01.2010"));
    const std::vector<int32_t> thresholds{1, 5, 8, 15};
    // Runs once with no current job and once with a hire date two weeks before the as-of day. This
    // checks the percentage and the thresholds both without the job and with it.
    for (const char* hire : {"  .  .    ", "01.03.2024"}) {
        const PeriodAnalysis analysis = AnalysePeriods(periods, hire, Day("15.03.2024"), thresholds);
        const PeriodAnalysis alone = AnalysePeriods(good, hire, Day("15.03.2024"), thresholds);
        const PeriodRow& reversed = analysis.rows[1];
        EXPECT_TRUE(reversed.endBeforeStart) << hire;
        EXPECT_EQ(Text(reversed.insurance), "none") << hire;
        EXPECT_EQ(reversed.calendarDays, 0) << hire;
        EXPECT_TRUE(reversed.overlaps.empty() && !reversed.gapBefore) << hire;
        EXPECT_EQ(Text(analysis.insuranceTotal), "1 y 0 m 0 d") << hire;
        EXPECT_EQ(Text(analysis.insuranceTotal), Text(InsuranceTotal(periods, LastCalendarDay))) << hire;
        EXPECT_EQ(Text(analysis.insuranceAsOf), Text(alone.insuranceAsOf)) << hire;
        EXPECT_EQ(analysis.calendarDays, 365) << hire;
        EXPECT_EQ(analysis.overlapDays, 0) << hire;
        EXPECT_EQ(analysis.gaps.size(), alone.gaps.size()) << hire;
        EXPECT_EQ(analysis.sickLeavePercent, 60) << hire;
        EXPECT_EQ(analysis.underSixMonths, alone.underSixMonths) << hire;
        ASSERT_EQ(analysis.thresholds.size(), thresholds.size()) << hire;
        for (size_t i = 0; i < thresholds.size(); ++i) {
            EXPECT_EQ(analysis.thresholds[i].date, alone.thresholds[i].date) << hire << ", " << thresholds[i];
            EXPECT_EQ(analysis.thresholds[i].reachedBeforeHire, alone.thresholds[i].reachedBeforeHire) << hire;
        }
        // The designed arithmetic counts what it is given.
        EXPECT_EQ(analysis.designedTotalText, CalculateTotals(periods, hire, Day("15.03.2024"), OpenEnd).totalText) << hire;
        // The designed total does count the reversed period, so it must differ from the total of
        // the good period alone.
        EXPECT_NE(analysis.designedTotalText, alone.designedTotalText) << hire;
    }
}

TEST(AnalysePeriods, OverlapsSayWhichPeriodsShareHowManyDays)
{
    // overlapDays is the sum of the rows' own days less the days covered at least once. In the
    // out-of-order case, 30 + 366 + 11 = 407 own days against 366 covered gives 41. In the chained
    // case, 20 + 27 + 24 = 71 against 59 gives 12.
    const struct {
        const char* name;
        IntervalList periods;
        std::vector<const char*> overlaps; // per row: "other:days ..."
        int64_t calendarDays;
        int64_t overlapDays;
    } cases[] = {
        {"nested", {Period("01.01.2020", "31.12.2020"), Period("01.03.2020", "15.03.2020")}, {"1:15", "0:15"}, 366, 15},
        {"chained",
            {Period("01.01.2021", "20.01.2021"), Period("15.01.2021", "10.02.2021"),
                Period("05.02.2021", "28.02.2021")},
            {"1:6", "0:6 2:6", "1:6"}, 59, 12},
        {"identical", {Period("15.03.2023", "14.04.2023"), Period("15.03.2023", "14.04.2023")}, {"1:31", "0:31"}, 31,
            31},
        {"touching", {Period("01.03.2020", "15.03.2020"), Period("16.03.2020", "31.03.2020")}, {"", ""}, 31, 0},
        {"sharing one day", {Period("01.03.2020", "15.03.2020"), Period("15.03.2020", "31.03.2020")}, {"1:1", "0:1"},
            31, 1},
        {"out of calendar order, listed in list order",
            {Period("01.06.2020", "30.06.2020"), Period("01.01.2020", "31.12.2020"),
                Period("25.06.2020", "05.07.2020")},
            {"1:30 2:6", "0:30 2:11", "0:6 1:11"}, 366, 41},
        {"reversed periods overlap nothing",
            {Period("31.12.2020", "01.01.2020"), Period("01.03.2020", "15.03.2020")}, {"", ""}, 15, 0},
        {"a period with an unreal date overlaps nothing",
            {Period("01.01.2020", "31.12.2020"), Period("31.02.2020", "31.03.2020"),
                Period("01.03.2020", "  .  .    ")},
            {"", "", ""}, 366, 0},
    };
    for (const auto& c : cases) {
        const PeriodAnalysis analysis = AnalysePeriods(c.periods, NoHire, Day("01.01.2024"));
        ASSERT_EQ(analysis.rows.size(), c.overlaps.size()) << c.name;
        for (size_t i = 0; i < c.overlaps.size(); ++i) {
            EXPECT_EQ(OverlapsText(analysis.rows[i]), c.overlaps[i]) << c.name << ", row " << i;
            // No row here overlaps more than two others, so every overlap is listed and the count
            // equals the list's size.
            EXPECT_EQ(analysis.rows[i].overlapCount, analysis.rows[i].overlaps.size()) << c.name << ", row " << i;
        }
        EXPECT_EQ(analysis.calendarDays, c.calendarDays) << c.name;
        EXPECT_EQ(analysis.overlapDays, c.overlapDays) << c.name;
    }
}

TEST(AnalysePeriods, GapsLieBetweenTheCoveredPiecesInCalendarOrder)
{
    // A gap belongs to each row that starts the covered piece after it, in calendar order, not to
    // the row listed next. A row that starts inside a piece, or in the first piece, has no gap
    // before it. An empty list gives no rows and no gaps.
    const struct {
        const char* name;
        IntervalList periods;
        const char* gaps;
        std::vector<const char*> gapBefore; // per row
    } cases[] = {
        {"one gap", {Period("01.01.2020", "31.01.2020"), Period("10.02.2020", "29.02.2020")}, "31.01.2020-10.02.2020:9",
            {"none", "31.01.2020-10.02.2020:9"}},
        {"out of calendar order", {Period("10.02.2020", "29.02.2020"), Period("01.01.2020", "31.01.2020")},
            "31.01.2020-10.02.2020:9", {"31.01.2020-10.02.2020:9", "none"}},
        {"a one-day gap", {Period("01.01.2020", "30.01.2020"), Period("01.02.2020", "29.02.2020")},
            "30.01.2020-01.02.2020:1", {"none", "30.01.2020-01.02.2020:1"}},
        {"touching periods leave no gap", {Period("01.01.2020", "31.01.2020"), Period("01.02.2020", "29.02.2020")}, "",
            {"none", "none"}},
        {"two periods start the piece after the gap",
            {Period("01.01.2020", "31.01.2020"), Period("10.02.2020", "20.02.2020"),
                Period("10.02.2020", "29.02.2020")},
            "31.01.2020-10.02.2020:9", {"none", "31.01.2020-10.02.2020:9", "31.01.2020-10.02.2020:9"}},
        {"a period inside a piece has no gap before it",
            {Period("01.01.2020", "31.01.2020"), Period("10.02.2020", "29.02.2020"),
                Period("15.02.2020", "20.02.2020")},
            "31.01.2020-10.02.2020:9", {"none", "31.01.2020-10.02.2020:9", "none"}},
        {"a gap is measured to the end of the whole piece",
            {Period("01.01.2020", "31.03.2020"), Period("01.02.2020", "10.02.2020"),
                Period("11.04.2020", "30.04.2020")},
            "31.03.2020-11.04.2020:10", {"none", "none", "31.03.2020-11.04.2020:10"}},
        {"periods with unreal dates are passed over",
            {Period("01.01.2020", "31.01.2020"), Period("31.02.2020", "05.02.2020"),
                Period("10.02.2020", "29.02.2020")},
            "31.01.2020-10.02.2020:9", {"none", "none", "31.01.2020-10.02.2020:9"}},
        {"no periods", {}, "", {}},
    };
    for (const auto& c : cases) {
        const PeriodAnalysis analysis = AnalysePeriods(c.periods, NoHire, Day("01.01.2024"));
        EXPECT_EQ(GapsText(analysis.gaps), c.gaps) << c.name;
        ASSERT_EQ(analysis.rows.size(), c.gapBefore.size()) << c.name;
        for (size_t i = 0; i < c.gapBefore.size(); ++i)
            EXPECT_EQ(Text(analysis.rows[i].gapBefore), c.gapBefore[i]) << c.name << ", row " << i;
    }
}

TEST(AnalysePeriods, SickLeavePercentageFollowsTheServiceAsOfTheDay)
{
    // The percentage steps with service as of the day: 60 below five years, 80 from five, 100 from
    // eight. underSixMonths is set below six months, including when there is no service at all.
    const struct {
        const char* name;
        IntervalList periods;
        const char* hire;
        const char* asOf;
        bool jobCounted;
        const char* asOfTotal;
        int32_t percent;
        bool underSixMonths;
    } cases[] = {
        {"4 y 11 m 29 d", {Period("01.01.2015", "29.12.2019")}, "  .  .    ", "01.01.2024", false, "4 y 11 m 29 d", 60,
            false},
        {"5 y", {Period("01.01.2015", "31.12.2019")}, "  .  .    ", "01.01.2024", false, "5 y 0 m 0 d", 80, false},
        {"7 y 11 m 29 d", {Period("01.01.2012", "29.12.2019")}, "  .  .    ", "01.01.2024", false, "7 y 11 m 29 d", 80,
            false},
        {"8 y", {Period("01.01.2012", "31.12.2019")}, "  .  .    ", "01.01.2024", false, "8 y 0 m 0 d", 100, false},
        {"5 m 29 d", {Period("01.01.2019", "29.06.2019")}, "  .  .    ", "01.01.2024", false, "0 y 5 m 29 d", 60, true},
        {"6 m", {Period("01.01.2019", "30.06.2019")}, "  .  .    ", "01.01.2024", false, "0 y 6 m 0 d", 60, false},
        {"nothing at all", {}, "  .  .    ", "01.01.2024", false, "0 y 0 m 0 d", 60, true},
        {"the current job makes up the eight years", {Period("01.01.2012", "31.12.2016")}, "01.01.2020", "31.12.2022",
            true, "8 y 0 m 0 d", 100, false},
        {"the current job alone, hired on the day", {}, "15.03.2024", "15.03.2024", true, "0 y 0 m 1 d", 60, true},
        {"the current job joins a period that runs past the hire date", {Period("01.01.2019", "31.03.2020")},
            "01.03.2020", "31.12.2020", true, "2 y 0 m 0 d", 60, false},
        {"the current job stays apart from a period that ends the day before", {Period("01.01.2019", "15.03.2020")},
            "16.03.2020", "31.03.2020", true, "1 y 3 m 1 d", 60, false},
        {"a hire date after the day is not counted", {Period("01.01.2015", "31.12.2019")}, "01.01.2025", "01.01.2024",
            false, "5 y 0 m 0 d", 80, false},
        {"a hire date that is not real is not counted", {Period("01.01.2015", "31.12.2019")}, "31.02.2020",
            "01.01.2024", false, "5 y 0 m 0 d", 80, false},
        {"periods are cut at the day", {Period("01.01.2015", "31.12.2025")}, "  .  .    ", "31.12.2019", false,
            "5 y 0 m 0 d", 80, false},
        {"periods after the day do not count", {Period("01.01.2015", "31.12.2019"), Period("01.01.2025", "31.12.2030")},
            "  .  .    ", "31.12.2019", false, "5 y 0 m 0 d", 80, false},
    };
    // In the "stays apart" case the period gives 14 whole months and 15 days of March 2020, and
    // the job from 16 to 31 March adds 16 days. Those 31 partial days make one month and 1 day, so
    // the total is 1 y 3 m 1 d.
    for (const auto& c : cases) {
        const PeriodAnalysis analysis = AnalysePeriods(c.periods, c.hire, Day(c.asOf));
        EXPECT_EQ(analysis.currentJobCounted, c.jobCounted) << c.name;
        EXPECT_EQ(Text(analysis.insuranceAsOf), c.asOfTotal) << c.name;
        EXPECT_EQ(analysis.sickLeavePercent, c.percent) << c.name;
        EXPECT_EQ(analysis.underSixMonths, c.underSixMonths) << c.name;
    }
}

TEST(AnalysePeriods, ThresholdsAreTheFirstDaysTheTotalReachesTheYears)
{
    // Four years and eleven months before hire, so five years are reached once the job adds one
    // month's worth: either a whole calendar month or 30 partial days. Hired 15.03.2021, the job
    // gives 17 days of March and 13 of April, reaching 30 on 13.04.2021.
    const IntervalList elevenMonthsShort{Period("01.01.2010", "30.11.2014")}; // 4 y 11 m
    // In the "ends the day before" case, the period's 15 days of February 2021 stay apart from the
    // job's 13 (16 to 28 February). Two more days of March are then needed, giving 02.03.2021.
    // When the period runs into the hire date the stretches join, February 2021 is whole, and five
    // years are reached on 28.02.2021.
    const struct {
        const char* name;
        IntervalList periods;
        const char* hire;
        std::vector<int32_t> years;
        std::vector<const char*> dates;
    } cases[] = {
        {"on the last day of February", elevenMonthsShort, "01.02.2021", {5}, {"28.02.2021"}},
        {"on 29 February", elevenMonthsShort, "01.02.2024", {5}, {"29.02.2024"}},
        {"on the last day of a 30-day month", elevenMonthsShort, "01.04.2021", {5}, {"30.04.2021"}},
        {"30 partial days make the month before a 31-day month ends", elevenMonthsShort, "01.03.2021", {5},
            {"30.03.2021"}},
        {"partial days across two months", elevenMonthsShort, "15.03.2021", {5}, {"13.04.2021"}},
        {"pooled with a period's partial days", {Period("01.01.2010", "15.12.2014")}, "01.03.2021", {5},
            {"15.03.2021"}},
        {"reached before the hire date", {Period("01.01.2005", "31.12.2014")}, "01.01.2020", {5, 8, 15},
            {"before hire, 01.01.2020", "before hire, 01.01.2020", "30.12.2024"}},
        // On 30 December the 30 partial days of December make the last month.
        {"no periods", {}, "01.01.2020", {5, 8, 15}, {"30.12.2024", "30.12.2027", "30.12.2034"}},
        {"any number of years", {}, "01.01.2020", {1, 0}, {"30.12.2020", "before hire, 01.01.2020"}},
        {"a hire date that is not real", elevenMonthsShort, "31.02.2021", {5, 8}, {"none", "none"}},
        {"an untouched hire date", elevenMonthsShort, "  .  .    ", {5}, {"none"}},
        {"not reached by the end of year 9999", {}, "01.01.9990", {5, 15}, {"30.12.9994", "none"}},
        {"reached on the last day there is", {Period("01.01.9980", "30.11.9994")}, "02.12.9999", {15}, {"31.12.9999"}},
        {"the hire date inside a period: reached the day before", {Period("01.01.2016", "30.06.2021")}, "01.01.2021",
            {5, 8}, {"before hire, 01.01.2021", "30.12.2023"}},
        {"periods after the hire date change nothing",
            {Period("01.01.2010", "30.11.2014"), Period("01.03.2021", "10.03.2021"),
                Period("01.01.2030", "31.12.2035")},
            "01.02.2021", {5}, {"28.02.2021"}},
        {"a period that ends the day before the hire date stays apart", {Period("01.03.2016", "15.02.2021")},
            "16.02.2021", {5}, {"02.03.2021"}},
        {"a period that runs into the hire date joins the current job", {Period("01.03.2016", "16.02.2021")},
            "16.02.2021", {5}, {"28.02.2021"}},
    };
    for (const auto& c : cases) {
        // The as-of day is fixed at 01.01.2021, and thresholds run on past it with the current
        // job, so dates years later can still be found.
        const PeriodAnalysis analysis = AnalysePeriods(c.periods, c.hire, Day("01.01.2021"), c.years);
        ASSERT_EQ(analysis.thresholds.size(), c.years.size()) << c.name;
        for (size_t i = 0; i < c.years.size(); ++i) {
            EXPECT_EQ(analysis.thresholds[i].years, c.years[i]) << c.name;
            EXPECT_EQ(Text(analysis.thresholds[i]), c.dates[i]) << c.name << ", " << c.years[i] << " years";
        }
    }
}

// A period that runs on ("по н.в."), its stored end being only the day it was last saved.
Interval Open(const char* from, const char* storedEnd, const char* name = "")
{
    // OpenMarks() marks the interval as running on. The stored end is given only to show that it
    // counts for nothing.
    return Interval(Win1251(name), MDate(from), MDate(storedEnd), OpenMarks());
}

// Counted by hand: from 01.02.2019 to 15.12.2026 the months February 2019 to November 2026 are
// whole, 94 months, and 15 days of December: 7 y 10 m 15 d. Running on, December makes 95 months
// and 30 days of January the 96th: eight years on 30.01.2027; five on 30.01.2024, fifteen on
// 30.01.2034.
TEST(AnalysePeriods, AnOpenPeriodCountsToTheAsOfDateAndRunsOnToTheThresholds)
{
    const struct {
        const char* name;
        IntervalList periods;
        const char* hire;
        const char* designed; // UTF-8
        const char* insurance;
        const char* insuranceAsOf;
        int percent;
        std::vector<const char*> thresholds; // 5, 8, 15 years
    } cases[] = {
        {"open since 01.02.2019", {Open("01.02.2019", "13.12.2026")}, "  .  .    ", "7 л., 10 мес., 15 дн.",
            "7 y 10 m 15 d", "7 y 10 m 15 d", 80, {"30.01.2024", "30.01.2027", "30.01.2034"}},
        {"its stored end before its start takes no part", {Open("01.02.2019", "01.01.2010")}, "  .  .    ",
            "7 л., 10 мес., 15 дн.", "7 y 10 m 15 d", "7 y 10 m 15 d", 80, {"30.01.2024", "30.01.2027", "30.01.2034"}},
        {"nor an unreal one", {Open("01.02.2019", "31.02.2030")}, "  .  .    ", "7 л., 10 мес., 15 дн.",
            "7 y 10 m 15 d", "7 y 10 m 15 d", 80, {"30.01.2024", "30.01.2027", "30.01.2034"}},
        {"with the current job from the same day, counted once", {Open("01.02.2019", "13.12.2026")}, "01.02.2019",
            "7 л., 10 мес., 15 дн.", "7 y 10 m 15 d", "7 y 10 m 15 d", 80, {"30.01.2024", "30.01.2027", "30.01.2034"}},
        {"the same saved as a closed period that day: it ends", {Period("01.02.2019", "13.12.2026")}, "  .  .    ",
            "7 л., 10 мес., 13 дн.", "7 y 10 m 13 d", "7 y 10 m 13 d", 80, {"none", "none", "none"}},
        // 01.01.2010 to 15.12.2026 covered once: 16 years 11 months and 15 days. The designed
        // arithmetic counts both: 5 y 11 m 31 d and 11 y 6 m 15 d.
        {"an open period overlapping a closed one", {Period("01.01.2010", "31.12.2015"), Open("01.06.2015", "")},
            "  .  .    ", "17 л., 6 мес., 15 дн.", "16 y 11 m 15 d", "16 y 11 m 15 d", 100,
            {"30.12.2014", "30.12.2017", "30.12.2024"}},
        // January 2027 to December 2031 are the first sixty months.
        {"open from after the date: nothing yet", {Open("01.01.2027", "13.12.2026")}, "  .  .    ", "0 дн.",
            "0 y 0 m 0 d", "0 y 0 m 0 d", 60, {"30.12.2031", "30.12.2034", "30.12.2041"}},
    };
    for (const auto& c : cases) {
        // The as-of day 15.12.2026 is two days after the stored end 13.12.2026. An open period
        // therefore reaches 15 days of December, while the same dates saved as a closed period
        // stop at 13.
        const PeriodAnalysis analysis = AnalysePeriods(c.periods, c.hire, Day("15.12.2026"));
        EXPECT_EQ(analysis.designedTotalText, Win1251(c.designed)) << c.name;
        EXPECT_EQ(analysis.designedTotalText, CalculateTotals(c.periods, c.hire, Day("15.12.2026"), OpenEnd).totalText)
            << c.name << ": the main window's total";
        EXPECT_EQ(Text(analysis.insuranceTotal), c.insurance) << c.name;
        EXPECT_EQ(Text(analysis.insuranceTotal), Text(InsuranceTotal(c.periods, Day("15.12.2026")))) << c.name;
        EXPECT_EQ(Text(analysis.insuranceAsOf), c.insuranceAsOf) << c.name;
        EXPECT_EQ(analysis.sickLeavePercent, c.percent) << c.name;
        ASSERT_EQ(analysis.thresholds.size(), 3u) << c.name;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Text(analysis.thresholds[i]), c.thresholds[i]) << c.name << ", threshold " << i;
        for (const PeriodRow& row : analysis.rows) {
            EXPECT_FALSE(row.toNotReal || row.toEarly || row.endBeforeStart || row.afterAsOf)
                << c.name << ": an open period's stored end finds nothing";
        }
    }
}

TEST(AnalysePeriods, FindingsOfOpenPeriodsAndMarks)
{
    // Gives a closed period a marks text. marksNotCounted then follows whether the period itself
    // counts. The open period with an unreal start shows the same without any text.
    const auto marked = [](const char* from, const char* to, const char* marks) {
        Interval period = Period(from, to);
        period.marks.text = Win1251(marks);
        return period;
    };
    const struct {
        const char* name;
        IntervalList periods;
        // openAtSameEmployer holds the index of another open period whose employer name matches
        // once letter case, a leading space and a trailing dot are set aside. The first such
        // period names the second, later ones name the first, and a closed period with the same
        // name is not matched.
        std::vector<const char*> findings; // per period: not started, open at the same employer, marks not counted
    } cases[] = {
        {"open and begun", {Open("01.02.2019", "13.12.2026")}, {"0 none 0"}},
        {"open and not begun", {Open("01.01.2027", "13.12.2026")}, {"1 none 0"}},
        {"two open periods at one employer, spelt apart",
            {Open("01.01.2010", "", "Завод"), Open("01.01.2020", "", " завод."), Open("01.01.2021", "", "Школа")},
            {"0 1 0", "0 0 0", "0 none 0"}},
        {"three at one employer name the first, the first names the second",
            {Open("01.01.2010", "", "Завод"), Period("01.01.2011", "31.12.2011"), Open("01.01.2020", "", "ЗАВОД"),
                Open("01.01.2021", "", "Завод")},
            {"0 2 0", "0 none 0", "0 0 0", "0 0 0"}},
        {"one open and one closed at one employer",
            {Open("01.01.2020", "", "Завод"), Interval(Win1251("Завод"), MDate("01.01.2010"), MDate("31.12.2015"))},
            {"0 none 0", "0 none 0"}},
        {"an open period with an unreal start", {Open("31.02.2019", "13.12.2026")}, {"0 none 1"}},
        {"marks on a period with an unreal end", {marked("01.01.2019", "31.02.2020", "РКС")}, {"0 none 1"}},
        {"unknown marks on a period before 1900", {marked("01.01.1019", "31.01.2020", "вахта")}, {"0 none 1"}},
        {"marks on a good period", {marked("01.01.2019", "31.01.2020", "вахта")}, {"0 none 0"}},
    };
    for (const auto& c : cases) {
        const PeriodAnalysis analysis = AnalysePeriods(c.periods, NoHire, Day("15.12.2026"));
        ASSERT_EQ(analysis.rows.size(), c.findings.size()) << c.name;
        for (size_t i = 0; i < analysis.rows.size(); ++i) {
            const PeriodRow& row = analysis.rows[i];
            const std::string findings = std::to_string(row.openNotStarted) + " "
                + (row.openAtSameEmployer ? std::to_string(*row.openAtSameEmployer) : "none") + " "
                + std::to_string(row.marksNotCounted);
            EXPECT_EQ(findings, c.findings[i]) << c.name << ", period " << i;
        }
    }
}

TEST(AnalysePeriods, ThresholdsAreAskedFor5And8And15YearsByDefault)
{
    const PeriodAnalysis analysis = AnalysePeriods({}, "01.01.2020", Day("01.01.2021"));
    ASSERT_EQ(analysis.thresholds.size(), 3u);
    EXPECT_EQ(analysis.thresholds[0].years, 5);
    EXPECT_EQ(analysis.thresholds[1].years, 8);
    EXPECT_EQ(analysis.thresholds[2].years, 15);
}

// The overlaps of a list found pair by pair, open periods ending on the "as of" date: per row, the
// first MaxListedOverlaps other periods in list order, and how many there are.
std::vector<std::pair<std::string, size_t>> OverlapsByHand(const IntervalList& periods, CalendarDay asOf)
{
    // Two periods overlap by the days from the later start to the earlier end, both ends counted.
    // For example, 01.03-15.03 and 15.03-31.03 give 15 - 15 + 1 = 1 day. A result of zero or less
    // means the two do not overlap.
    std::vector<std::pair<std::string, size_t>> rows(periods.size());
    for (size_t i = 0; i < periods.size(); ++i) {
        const std::vector<Stretch> a = StretchesByHand({periods[i]}, asOf);
        std::string text;
        size_t count = 0;
        // A period that yields no stretch counts nowhere, so it gets no overlaps of its own and is
        // skipped as the other side too.
        for (size_t j = 0; j < periods.size() && !a.empty(); ++j) {
            const std::vector<Stretch> b = StretchesByHand({periods[j]}, asOf);
            if (j == i || b.empty())
                continue;
            const int64_t shared = (std::min(a[0].last, b[0].last) - std::max(a[0].first, b[0].first)).count() + 1;
            if (shared <= 0)
                continue;
            // Every overlap is counted, but only the first MaxListedOverlaps in list order are
            // written.
            if (++count <= MaxListedOverlaps)
                text += (text.empty() ? "" : " ") + std::to_string(j) + ":" + std::to_string(shared);
        }
        rows[i] = {text, count};
    }
    return rows;
}

void ExpectOverlapsByHand(const IntervalList& periods, const std::string& name)
{
    // The same as-of day, 01.01.2024, is where open periods end for both the analysis and the
    // by-hand count.
    const PeriodAnalysis analysis = AnalysePeriods(periods, NoHire, Day("01.01.2024"));
    const auto expected = OverlapsByHand(periods, Day("01.01.2024"));
    ASSERT_EQ(analysis.rows.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(OverlapsText(analysis.rows[i]), expected[i].first) << name << ", row " << i;
        ASSERT_EQ(analysis.rows[i].overlapCount, expected[i].second) << name << ", row " << i;
    }
}

TEST(AnalysePeriods, ListsTheFirstOverlapsWhenPeriodsShareDaysWithMany)
{
    const IntervalList one{Period("01.01.2020", "31.12.2020")};
    // Identical copies overlap every other copy on all 366 days of 2020. With 17 copies each row
    // already has 16 others, and 120 copies give far more pairs than a row lists.
    for (const size_t copies : {size_t{17}, size_t{40}, size_t{120}}) {
        IntervalList periods;
        for (size_t i = 0; i < copies; ++i)
            periods.push_back(one[0]);
        const PeriodAnalysis analysis = AnalysePeriods(periods, NoHire, Day("01.01.2024"));
        for (size_t i = 0; i < copies; ++i) {
            const PeriodRow& row = analysis.rows[i];
            ASSERT_EQ(row.overlaps.size(), MaxListedOverlaps) << copies << " copies, row " << i;
            EXPECT_EQ(row.overlapCount, copies - 1) << copies << " copies, row " << i;
            // Others are listed in list order, so row 0 lists row 1 first and every other row
            // lists row 0 first.
            EXPECT_EQ(row.overlaps.front().other, i == 0 ? 1u : 0u) << copies << " copies, row " << i;
            EXPECT_EQ(row.overlaps.front().days, 366) << copies << " copies, row " << i;
        }
        ExpectOverlapsByHand(periods, std::to_string(copies) + " copies");
    }
}

// A period that shares days with 20 others lists the first 16 of them in list order and counts
// all 20, whether the pairs are few enough to be listed one by one or the list is searched by
// tree because of a crowd elsewhere.
TEST(AnalysePeriods, ListsSixteenOverlapsOfAPeriodAndCountsThemAll)
{
    // 01.01.2020-31.12.2020, then a period of one day each for 01.01.2020 to 20.01.2020.
    IntervalList shared{Period("01.01.2020", "31.12.2020")};
    // Twenty one-day periods on different days of January, all inside the year. The year overlaps
    // all twenty, and each one-day period overlaps only the year.
    for (int day = 1; day <= 20; ++day) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d.01.2020", day);
        shared.push_back(Period(text, text));
    }
    const struct {
        const char* name;
        int crowd; // copies of 01.01.2022-31.12.2022 after them
    } cases[] = {{"alone", 0}, {"beside a crowd", 60}};
    for (const auto& c : cases) {
        IntervalList periods = shared;
        for (int i = 0; i < c.crowd; ++i)
            periods.push_back(Period("01.01.2022", "31.12.2022"));
        const PeriodAnalysis analysis = AnalysePeriods(periods, NoHire, Day("01.01.2024"));
        ASSERT_EQ(analysis.rows.size(), 21u + c.crowd) << c.name;
        const PeriodRow& year = analysis.rows[0];
        EXPECT_EQ(year.overlaps.size(), 16u) << c.name;
        EXPECT_EQ(year.overlapCount, 20u) << c.name;
        EXPECT_EQ(OverlapsText(year), "1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1 13:1 14:1 15:1 16:1")
            << c.name;
        for (size_t i = 1; i <= 20; ++i) {
            EXPECT_EQ(OverlapsText(analysis.rows[i]), "0:1") << c.name << ", row " << i;
            EXPECT_EQ(analysis.rows[i].overlapCount, 1u) << c.name << ", row " << i;
        }
    }
}

TEST(AnalysePeriods, MatchesTheDayByDayCountOnRandomLists)
{
    // A fixed seed makes the 300 lists the same on every run, so a failure can be replayed from
    // its list number.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> day(0, 1300);
    // Hire and as-of days are drawn independently within 1300 days of 01.06.2019. The hire date is
    // therefore sometimes after the as-of day, and the job is then not counted.
    const CalendarDay base{year{2019} / 6 / 1};
    for (int i = 0; i < 300; ++i) {
        const IntervalList periods = RandomDatedPeriods(random, 10);
        const CalendarDay hire = base + days{day(random)};
        const CalendarDay asOf = base + days{day(random)};
        const std::string name = "list " + std::to_string(i) + ", hire " + DayText(hire) + ", as of " + DayText(asOf);
        const PeriodAnalysis analysis = AnalysePeriods(periods, DayText(hire), asOf, {1, 2, 3});

        // The figures of the list count open periods to the "as of" date; those up to a day, and so
        // the thresholds, let them run on.
        const std::vector<Stretch> stretches = StretchesByHand(periods, asOf);
        // Open periods run to the last calendar day here; the job and threshold figures are cut
        // from these stretches.
        const std::vector<Stretch> running = StretchesByHand(periods, LastCalendarDay);
        const std::vector<Stretch> joined = JoinByHand(stretches);
        EXPECT_EQ(Text(analysis.insuranceTotal), Text(ServiceByHand(ReckonByHand(joined)))) << name;
        int64_t covered = 0;
        int64_t own = 0;
        for (const Stretch& stretch : joined)
            covered += (stretch.last - stretch.first).count() + 1;
        for (const Stretch& stretch : stretches)
            own += (stretch.last - stretch.first).count() + 1;
        EXPECT_EQ(analysis.calendarDays, covered) << name;
        EXPECT_EQ(analysis.overlapDays, own - covered) << name;
        ExpectOverlapsByHand(periods, name);

        // With the current job from the hire date to a day.
        const auto byHandUpTo = [&](CalendarDay d) {
            std::vector<Stretch> withJob = CutByHand(running, d);
            if (hire <= d)
                withJob.push_back({hire, d});
            return ReckonByHand(JoinByHand(withJob));
        };
        EXPECT_EQ(analysis.currentJobCounted, hire <= asOf) << name;
        EXPECT_EQ(Text(analysis.insuranceAsOf), Text(ServiceByHand(byHandUpTo(asOf)))) << name;
        for (const ThresholdDate& threshold : analysis.thresholds) {
            // The target in ReckonByHand's units, 360 per year.
            const int64_t target = threshold.years * 360;
            EXPECT_EQ(
                threshold.reachedBeforeHire, ReckonByHand(JoinByHand(CutByHand(running, hire - days{1}))) >= target)
                << name << ", " << threshold.years << " years";
            ASSERT_TRUE(threshold.date.has_value()) << name << ", " << threshold.years << " years";
            EXPECT_GE(byHandUpTo(*threshold.date), target) << name << ", " << threshold.years << " years";
            // The date must be the first day that reaches the target, so the day before must fall
            // short. The exception is a date not after the hire date, which marks a total already
            // reached before the job.
            if (*threshold.date > hire) {
                EXPECT_LT(byHandUpTo(*threshold.date - days{1}), target) << name << ", " << threshold.years << " years";
            }
        }
    }
}

TEST(AnalysePeriods, MatchesThePairByPairOverlapsOnCrowdedLists)
{
    // Many periods in one year: far more pairs than a working life has.
    std::mt19937 random(9);
    // Up to 400 periods start within 2020, each spanning 1 to 91 days, so most pairs overlap.
    const CalendarDay base{year{2020} / 1 / 1};
    std::uniform_int_distribution<int> start(0, 365);
    std::uniform_int_distribution<int> span(0, 90);
    for (const int count : {30, 200, 400}) {
        IntervalList periods;
        for (int i = 0; i < count; ++i) {
            const CalendarDay first = base + days{start(random)};
            periods.push_back(Period(DayText(first), DayText(first + days{span(random)})));
        }
        // The unreal date at the end must also be passed over by the overlap search.
        periods.push_back(Period("31.02.2020", "01.06.2020"));
        ExpectOverlapsByHand(periods, std::to_string(count) + " periods");
    }
}

TEST(AnalysePeriods, AnAnalysisRenewedInPlaceEqualsAFreshOne)
{
    std::mt19937 random(13);
    // One analysis object is reused across all 50 lists. The lists alternate between 30 and 5
    // periods, with a 60-copy crowd every seventh list, so any rows or totals left from a longer
    // list would show in the comparison.
    PeriodAnalysis renewed;
    for (int i = 0; i < 50; ++i) {
        IntervalList periods = RandomDatedPeriods(random, i % 2 ? 30 : 5);
        if (i % 7 == 0) // a crowded list now and then
            for (int copy = 0; copy < 60; ++copy)
                periods.push_back(Period("01.01.2020", "31.12.2020"));
        const AnsiString hire = i % 3 ? "01.06.2021" : NoHire;
        // The totals handed in are CalculateTotals' own, so the designed total equals what a fresh
        // call computes.
        AnalysePeriods(periods, hire, Day("01.01.2022"), {5, 8, 15},
            CalculateTotals(periods, hire, Day("01.01.2022"), OpenEnd), renewed);
        ASSERT_EQ(Describe(renewed), Describe(AnalysePeriods(periods, hire, Day("01.01.2022")))) << "list " << i;
    }
}

TEST(AnalysePeriods, TheLongestPeriodCostsWhatAMonthCosts)
{
    // Every real date counts here, the years a working life cannot hold included.
    const PeriodAnalysis analysis
        = AnalysePeriods({Period("01.01.0001", "31.12.9999")}, "01.01.0001", Day("31.12.9999"), {5, 9999, 10000}, 1);
    ASSERT_EQ(analysis.rows.size(), 1u);
    EXPECT_EQ(Text(analysis.rows[0].insurance), "119988 whole 0001-01..9999-12, 0 partial = 9999 y 0 m 0 d");
    EXPECT_EQ(analysis.calendarDays, 3652059);
    EXPECT_EQ(Text(analysis.insuranceAsOf), "9999 y 0 m 0 d");
    EXPECT_EQ(analysis.sickLeavePercent, 100);
    // Five years are 59 whole months up to November 0005 plus 30 days of December.
    EXPECT_EQ(Text(analysis.thresholds[0]), "30.12.0005");
    // 9999 years are reached only on 30.12.9999, when December's 30 days count as its month. 10000
    // years are never reached.
    EXPECT_EQ(Text(analysis.thresholds[1]), "30.12.9999");
    EXPECT_EQ(Text(analysis.thresholds[2]), "none");
}

} // namespace
