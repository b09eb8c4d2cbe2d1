#pragma once

#include "Calendar.h"
#include "MDate.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// A partial date: a document gives the month and the year but no day, or the year alone. Its text
// keeps what was written, in the form a masked date field holds a date typed without its day:
// "  .03.2015", or without day and month: "  .  .2015". The designed arithmetic reads it as it
// reads any text (day 0); the Fund's figures count it as the day pension offices take for it: the
// 15th of the month, or 1 July of the year. Only blank pieces make a partial date: "00.03.2015"
// is a slip of typing, a date that is not real.

// What the text of a date leaves out.
enum class MissingPart : uint8_t {
    None, // a date written whole, or no partial date at all
    Day, // the month and the year are written
    DayAndMonth, // the year alone is written
};

// A date as the Fund's figures count it: the day, and what its text left out, for which the day
// was taken.
struct CountedDate {
    CalendarDay day;
    MissingPart missing = MissingPart::None;

    bool operator==(const CountedDate&) const = default;
};

// The 15th of the month, taken for a month and year without a day.
CountedDate TakenDate(std::chrono::year_month month);
// 1 July of the year, taken for a year alone.
CountedDate TakenDate(std::chrono::year year);

// Which pieces of the date's text are blank: with "." between the three pieces (and no "/" or ",",
// which MDate would take for the separator), a day piece of blanks or nothing with a month and a
// year of digits is Day, a day and a month piece of blanks with a year of digits is DayAndMonth.
// Blanks around the digits, which a masked field leaves where fewer were typed, do not count. None
// otherwise.
MissingPart MissingPartOf(const MDate& date);

// The day taken for a partial date whose month (1..12) and year (1..9999) make a month, as
// TakenDate gives it; no value for any other date.
std::optional<CountedDate> PartialDateOf(const MDate& date);

// The day the Fund's figures count a date as: a real date itself, else PartialDateOf. A real date
// costs what RealDay costs: this stands on the path of every recalculation.
inline std::optional<CountedDate> CountedDateOf(const MDate& date)
{
    if (const std::optional<CalendarDay> day = RealDay(date))
        return CountedDate{*day};
    return PartialDateOf(date);
}

// The text a date is stored with: "DD.MM.YYYY", or for a partial date the masked field's form,
// "  .MM.YYYY" or "  .  .YYYY", which every reader of the data file reads as the same date.
std::string StoredDateText(const CountedDate& date);
