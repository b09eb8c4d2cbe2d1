/*
 * Checks two readers of typed date fields: WorkDay, which by default accepts only a real calendar
 * date from 1900 on, and MeantDate, which proposes the date a mistyped field most likely means,
 * judged against the calculation day. Each test runs a table of cases and compares the results as
 * text.
 */
#include "Plausibility.h"
#include "InsuranceByHand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An empty optional prints as "none", so a missing day and a found day compare as plain strings.
std::string Text(const std::optional<CalendarDay>& day)
{
    return day ? DayText(*day) : "none";
}

TEST(Plausibility, AWorkDayIsARealDateFrom1900On)
{
    const struct {
        const char* text;
        const char* day;
    } cases[] = {
        {"01.09.1995", "01.09.1995"},
        {"01.01.1900", "01.01.1900"},
        {"31.12.1899", "none"},
        {"01.09.95", "none"},
        {"01.01.0001", "none"},
        {"31.02.2020", "none"},
        {"  .  .    ", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(WorkDay(MDate(c.text))), c.day) << c.text;
    // A second argument of 1 lets through the year-1 date that the table above rejects.
    EXPECT_EQ(Text(WorkDay(MDate("01.01.0001"), 1)), "01.01.0001");
}

TEST(Plausibility, MeantDateReadsATwoDigitYearOrAnIsoDateTypedDayFirst)
{
    // The century of a two-digit year is judged against 15.03.2024: 01.09.24 lies after it and
    // becomes 1924, while 01.03.24 and 15.03.24 stay in 2024.
    const CalendarDay asOf = *WorkDay(MDate("15.03.2024"));
    const struct {
        const char* name;
        const char* text;
        const char* meant;
    } cases[] = {
        {"a two-digit year of the last century", "01.09.95", "01.09.1995"},
        {"as the masked field leaves it", "01.09.95  ", "01.09.1995"},
        {"a two-digit year of this century", "01.09.05", "01.09.2005"},
        {"year 00", "01.09.00", "01.09.2000"},
        {"a two-digit year still ahead of the day goes back a century", "01.09.24", "01.09.1924"},
        {"but not one already here", "01.03.24", "01.03.2024"},
        {"nor one on the day itself", "15.03.24", "15.03.2024"},
        {"29 February of year 96 is 1996's", "29.02.96", "29.02.1996"},
        {"1995-09-01 typed into the masked field", "19.95.0901", "01.09.1995"},
        {"1995-09-01 itself, read as no date", "1995-09-01", "01.09.1995"},
        {"95-09-01 typed into the masked field", "95.09.01  ", "01.09.1995"},
        {"a real early date whose digits make none", "15.03.1895", "none"},
        {"a date that is not real and means nothing else", "31.02.2022", "none"},
        {"an untouched field", "  .  .    ", "none"},
        {"the empty text", "", "none"},
        {"a good date means itself: no suggestion", "01.09.1995", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(MeantDate(MDate(c.text), asOf)), c.meant) << c.name;
}

} // namespace
