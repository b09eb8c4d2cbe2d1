#include "TableDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::chrono;

struct DateCase {
    const char* text;
    const char* stored; // nullptr: no date
    TableDateForm form;
};

// Every form a spreadsheet or a document writes a date in, and texts that are none.
TEST(TableDate, ReadsEachForm)
{
    constexpr auto DMY = TableDateForm::DayMonthYear;
    constexpr auto Two = TableDateForm::TwoDigitYear;
    constexpr auto YMD = TableDateForm::YearMonthDay;
    constexpr auto Number = TableDateForm::DayNumber;
    constexpr auto Month = TableDateForm::MonthYear;
    constexpr auto Year = TableDateForm::YearAlone;
    const DateCase cases[] = {
        {"01.09.1995", "01.09.1995", DMY},
        {"1.9.1995", "01.09.1995", DMY},
        {"01/09/1995", "01.09.1995", DMY},
        {"01-09-1995", "01.09.1995", DMY},
        {"1995-09-01", "01.09.1995", YMD},
        {"1995-9-1", "01.09.1995", YMD},
        {"  01.09.1995\t", "01.09.1995", DMY},
        // A no-break space of Windows-1251, as a spreadsheet's copy leaves it, is a blank too.
        {"\xA0" "01.09.1995\xA0", "01.09.1995", DMY},
        {"01.09\xA0" "1995", nullptr, DMY},
        {"01.09.1995 0:00:00", "01.09.1995", DMY},
        {"1995-09-01T00:00:00", "01.09.1995", YMD},
        {"29.02.2000", "29.02.2000", DMY},
        // Two-digit years: 00-29 are 20xx, 30-99 19xx.
        {"01.09.95", "01.09.1995", Two},
        {"1.9.30", "01.09.1930", Two},
        {"31.12.29", "31.12.2029", Two},
        {"01.01.00", "01.01.2000", Two},
        {"15/06/05", "15.06.2005", Two},
        // Spreadsheet day numbers: 34943 is 01.09.1995; day 60 is the 29.02.1900 that never was.
        {"34943", "01.09.1995", Number},
        {"1", "01.01.1900", Number},
        {"59", "28.02.1900", Number},
        {"61", "01.03.1900", Number},
        {"2958465", "31.12.9999", Number},
        {"60", nullptr, Number},
        {"0", nullptr, Number},
        {"2958466", nullptr, Number},
        // No date.
        {"", nullptr, DMY},
        {"   ", nullptr, DMY},
        {"31.02.1995", nullptr, DMY},
        {"01.13.1995", nullptr, DMY},
        {"00.01.1995", nullptr, DMY},
        {"01.09.195", nullptr, DMY},
        {"01.09-1995", nullptr, DMY},
        {"001.09.1995", nullptr, DMY},
        {"01.09.1995.", nullptr, DMY},
        {"1995-09-01-02", nullptr, DMY},
        {"0000-01-01", nullptr, DMY},
        {"01.09.1995 12", nullptr, DMY},
        {"Завод", nullptr, DMY},
        // A month and a year: the 15th is taken, and the date is stored without its day.
        {"03.2015", "  .03.2015", Month},
        {"3.2015", "  .03.2015", Month},
        {"3/2015", "  .03.2015", Month},
        {"03-2015", "  .03.2015", Month},
        {"2015-03", "  .03.2015", Month},
        {"2015-3", "  .03.2015", Month},
        {" 12.1999 0:00:00", "  .12.1999", Month},
        {"13.2015", nullptr, DMY},
        {"00.2015", nullptr, DMY},
        {"2015.03", nullptr, DMY},
        {"2015/03", nullptr, DMY},
        {"03.15", nullptr, DMY},
        {"1.2500", nullptr, DMY},
        {"3.1415", nullptr, DMY},
        {"003.2015", nullptr, DMY},
        // A number 1900..2100 alone is a year: 1 July is taken. Others stay day numbers.
        {"1995", "  .  .1995", Year},
        {"1900", "  .  .1900", Year},
        {"2100", "  .  .2100", Year},
        {"1899", "13.03.1905", Number},
        {"2101", "01.10.1905", Number},
        {"02015", "07.07.1905", Number},
        {"-5", nullptr, DMY},
        {"1,5", nullptr, DMY},
    };
    for (const DateCase& c : cases) {
        const std::optional<TableDate> date = ReadTableDate(c.text);
        ASSERT_EQ(date.has_value(), c.stored != nullptr) << c.text;
        if (!date)
            continue;
        EXPECT_EQ(StoredDateText(*date), c.stored) << c.text;
        EXPECT_EQ(date->form, c.form) << c.text;
    }
}

// Month first, as tables of English-speaking countries write dates: the first number is the
// month; a year first stays year-month-day, a day number a day number.
TEST(TableDate, ReadsMonthFirstWhenAsked)
{
    constexpr auto DMY = TableDateForm::DayMonthYear;
    constexpr auto Number = TableDateForm::DayNumber;
    const DateCase cases[] = {
        {"09/01/86", "01.09.1986", TableDateForm::TwoDigitYear},
        {"10/01/19", "01.10.2019", TableDateForm::TwoDigitYear},
        {"12/31/2001", "31.12.2001", DMY},
        {"2/29/2024 0:00:00", "29.02.2024", DMY},
        {"1995-09-01", "01.09.1995", TableDateForm::YearMonthDay},
        {"34943", "01.09.1995", Number},
        {"31/12/2001", nullptr, DMY},
        {"02/29/2023", nullptr, DMY},
    };
    for (const DateCase& c : cases) {
        const std::optional<TableDate> date = ReadTableDate(c.text, DateOrder::MonthFirst);
        ASSERT_EQ(date.has_value(), c.stored != nullptr) << c.text;
        if (!date)
            continue;
        EXPECT_EQ(StoredDateText(date->day), c.stored) << c.text;
        EXPECT_EQ(date->form, c.form) << c.text;
    }
    // Day first as ever by default: 10/01/19 is 10 January.
    EXPECT_EQ(StoredDateText(ReadTableDate("10/01/19")->day), "10.01.2019");
}

// The stored text is what a date field gives: two digits of day and month, four of the year.
TEST(TableDate, StoredTextHasFixedWidth)
{
    EXPECT_EQ(StoredDateText(CalendarDay{year{1} / 1 / 1}), "01.01.0001");
    EXPECT_EQ(StoredDateText(CalendarDay{year{9999} / 12 / 31}), "31.12.9999");
    EXPECT_EQ(StoredDateText(CalendarDay{year{2024} / 2 / 29}), "29.02.2024");
}

// Every day of a span comes back from its stored text and from its day number.
TEST(TableDate, EveryDayComesBack)
{
    const CalendarDay first{year{1899} / 12 / 31};
    for (CalendarDay day = first; day <= CalendarDay{year{2100} / 1 / 1}; day += days{1}) {
        const std::string text = StoredDateText(day);
        const std::optional<TableDate> read = ReadTableDate(text);
        ASSERT_TRUE(read) << text;
        ASSERT_EQ(read->day, day) << text;
        const int number = DayNumber(day) - DayNumber(CalendarDay{year{1899} / 12 / 30});
        // The numbers that are years alone are read as years.
        if (day >= CalendarDay{year{1900} / 3 / 1} && (number < FirstYearAlone || number > LastYearAlone)) {
            ASSERT_EQ(ReadTableDate(std::to_string(number))->day, day) << number;
        }
    }
}

// Every month of the years read alone comes back from its stored text as the same partial date.
TEST(TableDate, EveryMonthComesBackAsAPartialDate)
{
    for (int y = FirstYearAlone; y <= LastYearAlone; ++y) {
        const std::optional<TableDate> alone = ReadTableDate(std::to_string(y));
        ASSERT_TRUE(alone && alone->form == TableDateForm::YearAlone) << y;
        ASSERT_EQ(alone->day, CalendarDay{year{y} / July / 1}) << y;
        for (unsigned m = 1; m <= 12; ++m) {
            const std::string text = std::to_string(m) + "." + std::to_string(y);
            const std::optional<TableDate> read = ReadTableDate(text);
            ASSERT_TRUE(read && read->form == TableDateForm::MonthYear) << text;
            ASSERT_EQ(read->day, CalendarDay{year{y} / month{m} / 15}) << text;
            const std::optional<CountedDate> back = CountedDateOf(MDate(StoredDateText(*read)));
            ASSERT_TRUE(back) << text;
            ASSERT_EQ(back->day, read->day) << text;
            ASSERT_EQ(back->missing, MissingPart::Day) << text;
        }
    }
}

} // namespace
