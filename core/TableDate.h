#pragma once

#include "Calendar.h"
#include "PartialDate.h"

#include <optional>
#include <string>
#include <string_view>

// How a date cell of a table was written.
enum class TableDateForm {
    DayMonthYear, // 01.09.1995, 1.9.1995, 01/09/1995, 01-09-1995
    TwoDigitYear, // 01.09.95: years 00-29 read as 20xx, 30-99 as 19xx
    YearMonthDay, // 1995-09-01
    DayNumber, // a spreadsheet's day number: 34943 is 01.09.1995
    MonthYear, // 03.2015, 3/2015, 03-2015, 2015-03: a partial date, the 15th taken
    YearAlone, // 2015: a partial date, 1 July taken
};

struct TableDate {
    CalendarDay day; // for a partial date, the day taken for it (PartialDate.h)
    TableDateForm form;
};

// What the form leaves out: the day of MonthYear, the day and month of YearAlone.
MissingPart MissingPartOf(TableDateForm form);

// Which of the first two numbers of a date is the day: 01.09.1995 as Russian tables write it, or
// 09/01/1995 as tables of an English-speaking country do. A year first ("1995-09-01") is always
// followed by the month.
enum class DateOrder {
    DayFirst,
    MonthFirst,
};

// The two-digit years up to this one are read as 20xx, the later ones as 19xx.
inline constexpr int LastTwoDigitYearOf2000s = 29;

// The first and the last year that a number alone is read as: a year, not a spreadsheet's day
// number (2015 would be 07.07.1905).
inline constexpr int FirstYearAlone = 1900;
inline constexpr int LastYearAlone = 2100;

// The date a table cell holds, as a spreadsheet or a document writes it: day, month and year
// with one separator ".", "/" or "-" twice (a year of two or four digits), a year first with
// four digits ("1995-09-01"); a month and a four-digit year with one separator (".", "/" or "-"),
// or a four-digit year, "-" and a month ("2015-03"); a number from FirstYearAlone to LastYearAlone
// alone, a year; any other number alone, a spreadsheet's day number (days from 30.12.1899; 60 is
// the 29.02.1900 that never was). Blanks around it (spaces, tabs and the no-break space 0xA0 of
// Windows-1251) and a time of day after it ("0:00:00") do not count. The first two numbers of three
// are day and month as `order` says. Nothing when the text is none of these or names no real day,
// or no month, of years 1..9999. Never fails; no other byte beyond ASCII is part of a date.
std::optional<TableDate> ReadTableDate(std::string_view text, DateOrder order = DateOrder::DayFirst);

// The text a date is stored with, "DD.MM.YYYY": the program reads it exactly as a typed date.
std::string StoredDateText(CalendarDay day);
// The same for a date of a table: a partial one in the form of StoredDateText(CountedDate).
std::string StoredDateText(const TableDate& date);
