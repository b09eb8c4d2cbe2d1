#include "Totals.h"
#include "InsuranceByHand.h"
#include "OpenMarks.h"
#include "Win1251.h"

#include <gtest/gtest.h>

namespace {

// The day the totals are counted for; only open periods read it.
const CalendarDay Today = Day("15.06.2020");

TEST(IntervalLine, ShowsTheDateTextsAndTheName)
{
    EXPECT_EQ(IntervalLine(Interval(Win1251("Завод"), MDate("01.09.1995"), MDate("31.08.2001"))),
        Win1251("(01.09.1995-31.08.2001) Завод"));
    EXPECT_EQ(IntervalLine(Interval("", MDate("  .  .    "), MDate("  .  .    "))), "(  .  .    -  .  .    ) ");
    EXPECT_EQ(IntervalLine(Interval(" a ", MDate(""), MDate("1/2/2003"))), "(0.0.0-1/2/2003)  a ");
}

TEST(PeriodLine, ShowsTheMarksBrieflyAfterTheName)
{
    const auto marked = [](const char* text, bool open) {
        PeriodMarks marks;
        marks.text = Win1251(text);
        marks.known.Set(Mark::Open, open);
        return Interval(Win1251("ЦРБ"), MDate("01.09.1995"), MDate("31.08.2001"), marks);
    };
    const struct {
        const char* name;
        const char* marks;
        bool open;
        const char* expected;
    } cases[] = {
        {"none", "", false, "(01.09.1995-31.08.2001) ЦРБ"},
        {"one known", "мед. село", false, "(01.09.1995-31.08.2001) ЦРБ [мед. село]"},
        {"blanks trimmed", "  РКС ; без сохранения;", false, "(01.09.1995-31.08.2001) ЦРБ [РКС; без сохранения]"},
        {"unknown as written", "Вахта;пед.", false, "(01.09.1995-31.08.2001) ЦРБ [Вахта; пед.]"},
        {"open is the end", "по н.в.", true, "(01.09.1995-н.в.) ЦРБ"},
        {"open and a mark", "по н.в.;МКС", true, "(01.09.1995-н.в.) ЦРБ [МКС]"},
        {"only separators", " ; ;", false, "(01.09.1995-31.08.2001) ЦРБ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodLine(marked(c.marks, c.open), Win1251("н.в.")), Win1251(c.expected)) << c.name;
}

TEST(UnbrokenServiceDate, MovesBackByYearsThenByDays)
{
    const struct {
        const char* hire;
        ServiceLength total;
        const char* expected; // nullptr: the read-out stays as it was
    } cases[] = {
        {"15.06.2020", {1, 11, 29}, "17.06.2018"}, // 363 days after the year
        {"15.06.2020", {0, 0, 0}, "15.06.2020"},
        {"15.06.2020", {6, 0, 0}, "15.06.2014"},
        {"29.02.2012", {1, 0, 0}, "28.02.2011"},
        {"29.02.2012", {4, 0, 0}, "29.02.2008"},
        {"29.02.2012", {1, 0, 1}, "27.02.2011"}, // the years go first
        {"01.03.2013", {0, 1, 0}, "30.01.2013"},
        {"01.03.2012", {0, 0, 1}, "29.02.2012"},
        {"31.12.2020", {0, 11, 30}, "02.01.2020"},
        {"1/3/2012", {0, 0, 1}, "29.02.2012"},
        {"01.01.0001", {0, 0, 0}, "01.01.0001"},
        {"31.12.9999", {0, 0, 0}, "31.12.9999"},
        {"15.06.0005", {-9994, 0, 0}, "15.06.9999"},
        {"  .  .    ", {0, 0, 0}, nullptr},
        {"15.06.    ", {0, 0, 0}, nullptr},
        {"", {0, 0, 0}, nullptr},
        {"31.02.2020", {0, 0, 0}, nullptr},
        {"29.02.2011", {0, 0, 0}, nullptr},
        {"15.13.2020", {0, 0, 0}, nullptr},
        {"15.06.10000", {0, 0, 0}, nullptr},
        {"15.06.0005", {10, 0, 0}, nullptr},
        {"15.06.0005", {-9995, 0, 0}, nullptr},
        {"01.01.0001", {0, 0, 1}, nullptr}, // before 1 January of year 1
        {"15.06.2020", {0, 0, 2147483647}, nullptr},
        {"15.06.2020", {0, 0, -2147483647 - 1}, nullptr},
        {"15.06.2020", {-2147483647 - 1, 0, 0}, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<AnsiString> date = UnbrokenServiceDate(c.hire, c.total);
        if (c.expected) {
            ASSERT_TRUE(date.has_value()) << c.hire;
            EXPECT_EQ(*date, c.expected) << c.hire;
        } else {
            EXPECT_FALSE(date.has_value()) << c.hire << " gave " << date.value_or("");
        }
    }
}

TEST(UnbrokenServiceDate, TheNormalisedTotalDrivesTheDate)
{
    ServiceLength total{1, 10, 60};
    LengthText(total);
    EXPECT_EQ(UnbrokenServiceDate("15.06.2020", total), "17.06.2018");
    EXPECT_EQ(UnbrokenServiceDate("15.06.2020", ServiceLength{1, 10, 60}), "16.06.2018");
}

// std::chrono keeps a day and a month in 8 bits: unchecked, day 3612 would become day 28 and
// month 3590 month 6.
TEST(UnbrokenServiceDate, DaysAndMonthsBeyondTheCalendarDoNotWrap)
{
    for (const char* hire : {"3612.11.0057", "17,3590,16", "257.01.2020", "01.257.2020", "65535.65535.65535"})
        EXPECT_FALSE(UnbrokenServiceDate(hire, ServiceLength{}).has_value()) << hire;
}

TEST(CalculateTotals, GivesTheLinesTheTotalAndTheUnbrokenDate)
{
    const IntervalList periods{Interval(Win1251("Завод"), MDate("01.09.1995"), MDate("31.08.2001")),
        Interval("", MDate("  .  .    "), MDate("  .  .    "))};
    const Totals totals = CalculateTotals(periods, "15.06.2020", Today, "");
    EXPECT_EQ(
        totals.lines, (std::vector<AnsiString>{Win1251("(01.09.1995-31.08.2001) Завод"), "(  .  .    -  .  .    ) "}));
    EXPECT_EQ(totals.totalText, Win1251("6 л., 0 мес., 1 дн."));
    EXPECT_EQ(
        std::vector<int>({totals.total.years, totals.total.months, totals.total.days}), std::vector<int>({6, 0, 1}));
    EXPECT_EQ(totals.unbrokenDate, "14.06.2014");
}

TEST(CalculateTotals, TheNormalisedTotalDrivesTheUnbrokenDate)
{
    // The sum is 1, 10, 60; normalised 1, 11, 29: 363 days back after the year, not 364.
    const IntervalList periods{
        Interval("", MDate("01.01.2000"), MDate("31.12.2000")), Interval("", MDate("01.03.2011"), MDate("29.02.2012"))};
    const Totals totals = CalculateTotals(periods, "15.06.2020", Today, "");
    EXPECT_EQ(totals.totalText, Win1251("1 л., 11 мес., 29 дн."));
    EXPECT_EQ(totals.unbrokenDate, "17.06.2018");
}

// The days of the periods become months only as the total is normalised; where those months come
// to whole years exactly, every year is carried and no month is left.
TEST(CalculateTotals, MonthsThatComeToWholeYearsWhileNormalisedLeaveNoMonth)
{
    const struct {
        const char* name;
        int januaries; // periods 01.01.2000-31.01.2000: 0 y 0 m 31 d each
        bool elevenMonths; // and one period 01.01.2000-01.12.2000: 0 y 11 m 1 d
        const char* text;
        std::vector<int> total; // years, months, days
    } cases[] = {
        {"12 months, all from days", 12, false, "1 л., 0 мес., 6 дн.", {1, 0, 6}},
        {"24 months, all from days", 24, false, "2 л., 0 мес., 13 дн.", {2, 0, 13}},
        {"36 months, all from days", 36, false, "3 л., 0 мес., 20 дн.", {3, 0, 20}},
        {"11 months and 1 from days", 1, true, "1 л., 0 мес., 1 дн.", {1, 0, 1}},
        {"11 months and 13 from days", 13, true, "2 л., 0 мес., 8 дн.", {2, 0, 8}},
        {"11 months and 25 from days", 25, true, "3 л., 0 мес., 15 дн.", {3, 0, 15}},
    };
    for (const auto& c : cases) {
        IntervalList periods;
        if (c.elevenMonths)
            periods.emplace_back("", MDate("01.01.2000"), MDate("01.12.2000"));
        for (int i = 0; i < c.januaries; ++i)
            periods.emplace_back("", MDate("01.01.2000"), MDate("31.01.2000"));
        const Totals totals = CalculateTotals(periods, "15.06.2020", Today, "");
        EXPECT_EQ(totals.totalText, Win1251(c.text)) << c.name;
        EXPECT_EQ(std::vector<int>({totals.total.years, totals.total.months, totals.total.days}), c.total) << c.name;
    }
}

TEST(CalculateTotals, NoListAndNoHireDate)
{
    const Totals empty = CalculateTotals({}, "15.06.2020", Today, "");
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.totalText, Win1251("0 дн."));
    EXPECT_EQ(empty.unbrokenDate, "15.06.2020");
    for (const char* hire : {"  .  .    ", "", "31.02.2020", "15.06.0005"}) {
        const Totals totals
            = CalculateTotals({Interval("", MDate("01.01.2000"), MDate("31.12.2009"))}, hire, Today, "");
        EXPECT_EQ(totals.totalText, Win1251("10 л., 0 мес., 0 дн.")) << hire;
        EXPECT_FALSE(totals.unbrokenDate.has_value()) << hire;
    }
}

// An open period ("по н.в.") counts to the day the totals are for, as if that day were its end
// typed in; its stored end counts nowhere, and one that starts after the day counts nothing. Its
// line ends in the text given for it; a closed period's line is the designed one.
TEST(CalculateTotals, AnOpenPeriodCountsToTheDayAndShowsItsOwnEnd)
{
    const Interval school(Win1251("Школа"), MDate("01.09.1995"), MDate("31.08.2001"));
    Interval works(Win1251("Завод"), MDate("01.09.2015"), MDate("01.01.2016"), OpenMarks());
    Interval hired(Win1251("Банк"), MDate("01.07.2020"), MDate("15.06.2020"), OpenMarks());
    const AnsiString openEnd = Win1251("н.в.");

    // 01.09.2015 to 15.06.2020: 4 years to 01.09.2019, 9 months to 01.06.2020, 15 days.
    const Totals alone = CalculateTotals({works}, "15.06.2020", Today, openEnd);
    EXPECT_EQ(alone.totalText, Win1251("4 л., 9 мес., 15 дн."));
    EXPECT_EQ(alone.lines, std::vector<AnsiString>{Win1251("(01.09.2015-н.в.) Завод")});

    const Totals all = CalculateTotals({school, works, hired}, "15.06.2020", Today, openEnd);
    EXPECT_EQ(all.lines,
        (std::vector<AnsiString>{Win1251("(01.09.1995-31.08.2001) Школа"), Win1251("(01.09.2015-н.в.) Завод"),
            Win1251("(01.07.2020-н.в.) Банк")}));
    // The same as with the day typed as the end, and the period not yet begun left out.
    const Totals typed = CalculateTotals(
        {school, Interval(works.name, works.from, MDate("15.06.2020"))}, "15.06.2020", Today, openEnd);
    EXPECT_EQ(all.totalText, typed.totalText);
    EXPECT_EQ(all.unbrokenDate, typed.unbrokenDate);
    EXPECT_EQ(all.totalText, Win1251("10 л., 9 мес., 15 дн."));

    // Another day, another total; the stored end takes no part.
    works.to = MDate("31.12.2099");
    EXPECT_EQ(CalculateTotals({works}, "", Day("31.08.2016"), openEnd).totalText, Win1251("1 л., 0 мес., 0 дн."));
    EXPECT_EQ(CalculateTotals({works}, "", Day("31.08.2015"), openEnd).totalText, Win1251("0 дн."));
}

} // namespace
