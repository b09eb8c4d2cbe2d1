#include "PartialDate.h"
#include "InsuranceByHand.h"
#include "Plausibility.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string MissingText(MissingPart missing)
{
    switch (missing) {
    case MissingPart::None:
        return "whole";
    case MissingPart::Day:
        return "no day";
    case MissingPart::DayAndMonth:
        return "year alone";
    }
    return "?";
}

std::string Text(const std::optional<CountedDate>& date)
{
    return date ? DayText(date->day) + " " + MissingText(date->missing) : "none";
}

// Only blank pieces make a partial date, in the form a masked date field holds one.
TEST(PartialDate, BlankPiecesMakeAPartialDate)
{
    const struct {
        const char* name;
        const char* text;
        const char* counted; // CountedDateOf
    } cases[] = {
        {"a month and a year, as the masked field holds them", "  .03.2015", "15.03.2015 no day"},
        {"a year alone, as the masked field holds it", "  .  .2015", "01.07.2015 year alone"},
        {"the 15th of February of a leap year", "  .02.2024", "15.02.2024 no day"},
        {"the field's text without its blanks", ".03.2015", "15.03.2015 no day"},
        {"a year alone without blanks", "..2015", "01.07.2015 year alone"},
        {"a month of one digit", "  . 3.2015", "15.03.2015 no day"},
        {"a two-digit year with the field's blanks after it", "  .03.15  ", "15.03.0015 no day"},
        {"a date written whole", "01.03.2015", "01.03.2015 whole"},
        {"day 00 is a slip, not a partial date", "00.03.2015", "none"},
        {"day and month 00", "00.00.2015", "none"},
        {"a blank day with month 13", "  .13.2015", "none"},
        {"a blank day with month 00", "  .00.2015", "none"},
        {"a blank day and a blank year", "  .03.    ", "none"},
        {"an untouched field", "  .  .    ", "none"},
        {"a blank month under a written day", "15.  .2015", "none"},
        {"slashes are another separator", "  /03/2015", "none"},
        {"a slash anywhere makes MDate cut at slashes", "  .03.2015/", "none"},
        {"a fourth piece", "  .03.2015.1", "none"},
        {"a letter in the day", " x.03.2015", "none"},
        {"year 0", "  .  .0000", "none"},
        {"a year alone without the pieces", "2015", "none"},
        {"the empty text", "", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(CountedDateOf(MDate(c.text))), c.counted) << c.name;
}

// The designed reader reads a partial date's pieces as it reads any text: the day is 0.
TEST(PartialDate, TheDesignedReaderReadsTheSameNumbers)
{
    const MDate noDay("  .03.2015");
    EXPECT_EQ(noDay.day, 0);
    EXPECT_EQ(noDay.month, 3);
    EXPECT_EQ(noDay.year, 2015);
    EXPECT_EQ(MissingPartOf(noDay), MissingPart::Day);
    const MDate yearAlone("  .  .2015");
    EXPECT_EQ(yearAlone.day, 0);
    EXPECT_EQ(yearAlone.month, 0);
    EXPECT_EQ(yearAlone.year, 2015);
    EXPECT_EQ(MissingPartOf(yearAlone), MissingPart::DayAndMonth);
}

// A partial date is stored in the masked field's form and read back as the same date.
TEST(PartialDate, StoredTextReadsBackAsTheSameDate)
{
    using namespace std::chrono;
    const struct {
        CountedDate date;
        const char* stored;
    } cases[] = {
        {TakenDate(year{2015} / March), "  .03.2015"},
        {TakenDate(year{1999} / December), "  .12.1999"},
        {TakenDate(year{2015}), "  .  .2015"},
        {CountedDate{Day("01.09.1995")}, "01.09.1995"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredDateText(c.date), c.stored) << c.stored;
        EXPECT_EQ(Text(CountedDateOf(MDate(c.stored))), Text(c.date)) << c.stored;
    }
}

// The Fund's figures count a partial date from the first year of a working life on, like any date.
TEST(PartialDate, AWorkDayOfAPartialDateIsTheDayTaken)
{
    const struct {
        const char* text;
        const char* day;
    } cases[] = {
        {"  .03.2015", "15.03.2015"},
        {"  .  .1995", "01.07.1995"},
        {"  .03.1895", "none"},
        {"  .03.95  ", "none"},
        {"00.03.2015", "none"},
    };
    for (const auto& c : cases) {
        const std::optional<CalendarDay> day = WorkDay(MDate(c.text));
        EXPECT_EQ(day ? DayText(*day) : "none", c.day) << c.text;
        // A partial date that counts means itself: no other date is suggested for it.
        if (day) {
            EXPECT_FALSE(MeantDate(MDate(c.text), Day("01.01.2024"))) << c.text;
        }
    }
    EXPECT_EQ(DayText(*WorkDay(MDate("  .03.1895"), 1)), "15.03.1895");
}

} // namespace
