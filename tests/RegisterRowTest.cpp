#include "Analysis.h"
#include "FundPrintout.h"
#include "InsuranceByHand.h"
#include "InsuranceLength.h"
#include "OpenMarks.h"
#include "Totals.h"
#include "Win1251.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

namespace {

// The lengths' words of the support, beside this file's own overloads, which would hide them.
using ::Text;

using namespace std::chrono;

const AnsiString NoHire = "  .  .    ";

std::string Text(const std::optional<ThresholdDate>& threshold)
{
    if (!threshold)
        return "all reached";
    const std::string before = threshold->reachedBeforeHire ? "before hire, " : "";
    return std::to_string(threshold->years) + ": " + before + (threshold->date ? DayText(*threshold->date) : "none");
}

// The designed total as the main window shows it, of periods typed in by hand.
AnsiString DesignedText(const IntervalList& periods)
{
    return CalculateTotals(periods, NoHire, Day("01.01.2024"), "").totalText;
}

// A period that runs on ("по н.в."), its stored end the day it was last saved.
Interval Open(const char* from, const char* storedEnd)
{
    return Interval("", MDate(from), MDate(storedEnd), OpenMarks());
}

// The flags and overlaps of the analysis rows, one text per row.
std::string Findings(const PeriodRow& row)
{
    std::string text = std::to_string(row.fromNotReal) + std::to_string(row.toNotReal)
        + std::to_string(row.endBeforeStart) + std::to_string(row.afterAsOf) + std::to_string(row.openNotStarted)
        + std::to_string(row.marksNotCounted) + " open with "
        + (row.openAtSameEmployer ? std::to_string(*row.openAtSameEmployer) : "none") + " of "
        + std::to_string(row.overlapCount);
    for (const Overlap& overlap : row.overlaps)
        text += " " + std::to_string(overlap.other) + ":" + std::to_string(overlap.days);
    return text;
}

} // namespace

// Records counted by hand, as an HR office would check them against the register.
TEST(RegisterRowOf, GivesTheRowsOfHandCountedRecords)
{
    const IntervalList fund = FundPrintout();
    const struct {
        const char* name;
        IntervalList periods;
        const char* asOf;
        std::vector<int32_t> thresholds;
        const char* designed; // UTF-8
        const char* insurance;
        int32_t percent;
        bool underSixMonths;
        const char* next;
    } cases[] = {
        {"the Fund's printout", fund, "01.01.2024", {5, 8, 15}, "11 л., 8 мес., 25 дн.", "11 y 8 m 28 d", 100, false,
            "15: none"},
        {"the Fund's printout, every threshold behind it", fund, "01.01.2024", {8, 5, 1}, "11 л., 8 мес., 25 дн.",
            "11 y 8 m 28 d", 100, false, "all reached"},
        // 82 + 723 + 1800 + 868 reckoned days up to the end of 1990; the fifth period, which starts
        // on 01.01.1991, adds four whole months and 7 days of May.
        {"the Fund's printout as of the end of 1990", fund, "31.12.1990", {5, 8, 10, 15}, "9 л., 7 мес., 22 дн.",
            "9 y 7 m 23 d", 100, false, "10: 07.05.1991"},
        {"exactly five years", {Period("01.01.2015", "31.12.2019")}, "01.01.2024", {5, 8}, "5 л., 0 мес., 0 дн.",
            "5 y 0 m 0 d", 80, false, "8: none"},
        // On 30 December the 30 partial days of December make the sixtieth month.
        {"five years reached on 30 December", {Period("01.01.2020", "31.12.2030")}, "15.03.2024", {5, 8},
            "4 л., 2 мес., 15 дн.", "4 y 2 m 15 d", 60, false, "5: 30.12.2024"},
        // On 28.02.2024 it is 7 years 11 months and 28 days; February is whole on its 29th.
        {"exactly eight years on a leap day", {Period("01.03.2016", "31.12.2030")}, "01.01.2024", {5, 8, 15},
            "7 л., 10 мес., 1 дн.", "7 y 10 m 1 d", 80, false, "8: 29.02.2024"},
        {"the periods end half a year before the next threshold", {Period("01.01.2018", "30.06.2025")}, "01.01.2024",
            {5, 8}, "6 л., 0 мес., 1 дн.", "6 y 0 m 1 d", 80, false, "8: none"},
        {"the periods end a day before the next threshold", {Period("01.01.2018", "29.12.2025")}, "01.01.2024", {5, 8},
            "6 л., 0 мес., 1 дн.", "6 y 0 m 1 d", 80, false, "8: none"},
        {"the periods reach it on their last day", {Period("01.01.2018", "30.12.2025")}, "01.01.2024", {5, 8},
            "6 л., 0 мес., 1 дн.", "6 y 0 m 1 d", 80, false, "8: 30.12.2025"},
        {"an empty record", {}, "01.01.2024", {5, 8}, "0 дн.", "0 y 0 m 0 d", 60, true, "5: none"},
        {"no thresholds asked", {Period("01.01.2015", "31.12.2019")}, "01.01.2024", {}, "5 л., 0 мес., 0 дн.",
            "5 y 0 m 0 d", 80, false, "all reached"},
        {"under six months", {Period("01.01.2024", "29.06.2024")}, "30.06.2024", {1}, "5 мес., 29 дн.", "0 y 5 m 29 d",
            60, true, "1: none"},
        {"a record that starts after the date", {Period("01.01.2030", "31.12.2040")}, "01.01.2024", {5}, "0 дн.",
            "0 y 0 m 0 d", 60, true, "5: 30.12.2034"},
        {"overlapping periods are counted once by the Fund's rule",
            {Period("01.01.2020", "31.12.2020"), Period("01.06.2020", "31.08.2021")}, "01.01.2024", {1, 2},
            "2 л., 3 мес., 1 дн.", "1 y 8 m 0 d", 60, false, "2: none"},
        // 01.02.2019 to 15.12.2026: 94 whole months and 15 days; running on, the 96th month is
        // made by 30 days of January.
        {"an open period reaches eight years next month", {Open("01.02.2019", "13.12.2026")}, "15.12.2026", {5, 8, 15},
            "7 л., 10 мес., 15 дн.", "7 y 10 m 15 d", 80, false, "8: 30.01.2027"},
        {"the same saved as a closed period that day ends", {Period("01.02.2019", "13.12.2026")}, "15.12.2026",
            {5, 8, 15}, "7 л., 10 мес., 13 дн.", "7 y 10 m 13 d", 80, false, "8: none"},
        {"an open period that starts after the date", {Open("01.01.2027", "13.12.2026")}, "15.12.2026", {5}, "0 дн.",
            "0 y 0 m 0 d", 60, true, "5: 30.12.2031"},
        // Not "все достигнуты", 100 % and ten years: a slip of typing counts nowhere.
        {"a reversed period takes no part in the insurance total", {Period("01.01.2020", "01.01.2010")}, "01.01.2024",
            {5, 8, 15}, "10 л., 0 мес., 1 дн.", "0 y 0 m 0 d", 60, true, "5: none"},
        {"a period with an unreal date takes no part in the insurance total",
            {Period("31.02.2020", "31.12.2020"), Period("01.01.2021", "31.12.2021")}, "01.01.2024", {1, 2},
            "1 л., 10 мес., 1 дн.", "1 y 0 m 0 d", 60, false, "2: none"},
    };
    PeriodAnalysis analysis;
    for (const auto& c : cases) {
        const RegisterRow row = RegisterRowOf(c.periods, Day(c.asOf), c.thresholds, analysis);
        EXPECT_EQ(row.periodCount, c.periods.size()) << c.name;
        ServiceLength designed = row.designedTotal;
        EXPECT_EQ(LengthText(designed), Win1251(c.designed)) << c.name;
        EXPECT_EQ(Text(designed), Text(row.designedTotal)) << c.name << ": normalised";
        EXPECT_EQ(Text(row.insuranceTotal), c.insurance) << c.name;
        EXPECT_EQ(row.sickLeavePercent, c.percent) << c.name;
        EXPECT_EQ(row.underSixMonths, c.underSixMonths) << c.name;
        EXPECT_EQ(Text(row.nextThreshold), c.next) << c.name;
    }
}

// The designed total counts the days up to the date as the main window would count the periods
// typed with the date as their end.
TEST(RegisterRowOf, CutsThePeriodsAtTheDateAsTheMainWindowWouldCountThem)
{
    const struct {
        const char* name;
        IntervalList periods;
        IntervalList typedCut;
    } cases[] = {
        {"a period that ends before the date stays", {Period("01.01.2018", "31.12.2019")},
            {Period("01.01.2018", "31.12.2019")}},
        {"a period that ends on the date stays", {Period("01.01.2018", "01.06.2024")},
            {Period("01.01.2018", "01.06.2024")}},
        {"a period that runs past the date ends on it", {Period("01.01.2018", "31.12.2025")},
            {Period("01.01.2018", "01.06.2024")}},
        {"a period that starts on the date is its one day", {Period("01.06.2024", "31.12.2025")},
            {Period("01.06.2024", "01.06.2024")}},
        {"a period that starts after the date is left out",
            {Period("01.01.2018", "31.12.2019"), Period("02.06.2024", "31.12.2025")},
            {Period("01.01.2018", "31.12.2019")}},
        {"a reversed period before the date stays", {Period("31.12.2019", "01.01.2018")},
            {Period("31.12.2019", "01.01.2018")}},
        {"a reversed period across the date ends on it", {Period("31.12.2025", "01.01.2018")},
            {Period("01.01.2018", "01.06.2024")}},
        {"a reversed period after the date is left out", {Period("31.12.2030", "01.01.2026")}, {}},
        {"an unreal end after the date is the date", {Period("01.01.2020", "32.13.2024")},
            {Period("01.01.2020", "01.06.2024")}},
        {"an unreal date before the date stays as typed", {Period("31.02.2020", "31.12.2020")},
            {Period("31.02.2020", "31.12.2020")}},
        {"an untouched start counts from its numbers", {Period("  .  .    ", "31.12.2030")},
            {Period("  .  .    ", "01.06.2024")}},
    };
    PeriodAnalysis analysis;
    for (const auto& c : cases) {
        ServiceLength designed = RegisterRowOf(c.periods, Day("01.06.2024"), {}, analysis).designedTotal;
        EXPECT_EQ(LengthText(designed), DesignedText(c.typedCut)) << c.name;
    }
}

// The register and the analysis window count the same record the same way: the insurance total,
// the percentage and the findings as the analysis window gives them without a hire date, and the
// threshold date as the day the analysis window gives when that day is the hire date.
TEST(RegisterRowOf, AgreesWithTheAnalysisWindowOnRandomRecords)
{
    std::mt19937 random(19);
    std::uniform_int_distribution<int> day(0, 1300);
    const CalendarDay base{year{2019} / 6 / 1};
    const std::vector<int32_t> thresholds{3, 1, 2};
    PeriodAnalysis renewed;
    for (int i = 0; i < 400; ++i) {
        const IntervalList periods = RandomDatedPeriods(random, 12);
        const CalendarDay asOf = base + days{day(random)};
        const std::string name = "record " + std::to_string(i) + " as of " + DayText(asOf);
        const RegisterRow row = RegisterRowOf(periods, asOf, thresholds, renewed);
        const PeriodAnalysis analysis = AnalysePeriods(periods, NoHire, asOf, {});

        EXPECT_EQ(Text(row.insuranceTotal), Text(analysis.insuranceAsOf)) << name;
        EXPECT_EQ(row.sickLeavePercent, analysis.sickLeavePercent) << name;
        EXPECT_EQ(row.underSixMonths, analysis.underSixMonths) << name;
        ASSERT_EQ(renewed.rows.size(), analysis.rows.size()) << name;
        for (size_t r = 0; r < analysis.rows.size(); ++r) {
            PeriodRow expected = analysis.rows[r];
            expected.afterAsOf = false;
            expected.openNotStarted = false;
            EXPECT_EQ(Findings(renewed.rows[r]), Findings(expected)) << name << ", period " << r;
        }

        // Open periods run on towards the thresholds.
        const std::vector<Stretch> stretches = StretchesByHand(periods, LastCalendarDay);
        const int64_t asOfDays = ReckonByHand(JoinByHand(CutByHand(stretches, asOf)));
        std::optional<int32_t> next;
        for (const int32_t years : {1, 2, 3}) {
            if (!next && asOfDays < years * 360)
                next = years;
        }
        ASSERT_EQ(row.nextThreshold.has_value(), next.has_value()) << name;
        if (!next)
            continue;
        EXPECT_EQ(row.nextThreshold->years, *next) << name;
        EXPECT_FALSE(row.nextThreshold->reachedBeforeHire) << name;
        const int64_t target = *next * 360;
        if (!row.nextThreshold->date) {
            EXPECT_LT(ReckonByHand(JoinByHand(stretches)), target) << name;
            continue;
        }
        const CalendarDay reached = *row.nextThreshold->date;
        EXPECT_GE(ReckonByHand(JoinByHand(CutByHand(stretches, reached))), target) << name;
        EXPECT_LT(ReckonByHand(JoinByHand(CutByHand(stretches, reached - days{1}))), target) << name;
        const ThresholdDate hiredThatDay = AnalysePeriods(periods, DayText(reached), asOf, {*next}).thresholds.at(0);
        EXPECT_EQ(Text(hiredThatDay), Text(*row.nextThreshold)) << name;
    }
}

// A record with every kind of wrong date, with thousands of periods or none, gets its row.
TEST(RegisterRowOf, GivesEveryRecordItsRow)
{
    IntervalList huge;
    for (int i = 0; i < 5000; ++i)
        huge.push_back(i % 5 == 0 ? Period("31.12.2020", "01.01.2020")
                                  : Period(i % 7 == 0 ? "31.02.2020" : "01.01.2020", "31.12.2020"));
    const struct {
        const char* name;
        IntervalList periods;
        std::vector<int32_t> thresholds;
        const char* insurance;
        const char* next;
    } cases[] = {
        {"thousands of copies of one year", huge, {1, 2}, "1 y 0 m 0 d", "2: none"},
        {"nothing but unreal dates", {Period("00.00.0000", "99.99.9999"), Period("31.02.2020", "30.02.2021")}, {1},
            "0 y 0 m 0 d", "1: none"},
        {"thresholds of no years and fewer are always reached", {}, {0, -5}, "0 y 0 m 0 d", "all reached"},
        {"the last day there is", {Period("01.01.9990", "31.12.9999")}, {5, 9}, "5 y 8 m 0 d", "9: 30.12.9998"},
        {"more years than the periods hold", {Period("01.01.9990", "31.12.9999")}, {5, 11}, "5 y 8 m 0 d", "11: none"},
    };
    PeriodAnalysis analysis;
    for (const auto& c : cases) {
        const RegisterRow row = RegisterRowOf(c.periods, Day("31.08.9995"), c.thresholds, analysis);
        EXPECT_EQ(row.periodCount, c.periods.size()) << c.name;
        EXPECT_EQ(Text(row.insuranceTotal), c.insurance) << c.name;
        EXPECT_EQ(Text(row.nextThreshold), c.next) << c.name;
        EXPECT_EQ(analysis.rows.size(), c.periods.size()) << c.name;
    }
    // A date before year 1 or after year 9999 counts as the day just outside them.
    const IntervalList tenYears{Period("01.01.9990", "31.12.9999")};
    EXPECT_EQ(Text(RegisterRowOf(tenYears, FirstCalendarDay - days{400}, {5}, analysis).insuranceTotal), "0 y 0 m 0 d");
    EXPECT_EQ(
        Text(RegisterRowOf(tenYears, FirstCalendarDay - days{400}, {5}, analysis).nextThreshold), "5: 30.12.9994");
    EXPECT_EQ(
        Text(RegisterRowOf(tenYears, LastCalendarDay + days{400}, {5, 11}, analysis).insuranceTotal), "10 y 0 m 0 d");
    EXPECT_EQ(Text(RegisterRowOf(tenYears, LastCalendarDay + days{400}, {5, 11}, analysis).nextThreshold), "11: none");
}
