#pragma once

#include "Calendar.h"

#include <optional>
#include <string>
#include <string_view>

// How a date cell of a table was written.
enum class TableDateForm {
    DayMonthYear, // 01.09.1995, 1.9.1995, 01/09/1995, 01-09-1995
    TwoDigitYear, // 01.09.95: years 00-29 read as 20xx, 30-99 as 19xx
    YearMonthDay, // 1995-09-01
    DayNumber, // a spreadsheet's day number: 34943 is 01.09.1995
};

struct TableDate {
    CalendarDay day;
    TableDateForm form;
};

// Which of the first two numbers of a date is the day: 01.09.1995 as Russian tables write it, or
// 09/01/1995 as tables of an English-speaking country do. A year first ("1995-09-01") is always
// followed by the month.
enum class DateOrder {
    DayFirst,
    MonthFirst,
};

// The two-digit years up to this one are read as 20xx, the later ones as 19xx.
inline constexpr int LastTwoDigitYearOf2000s = 29;

// The date a table cell holds, as a spreadsheet or a document writes it: day, month and year
// with one separator ".", "/" or "-" twice (a year of two or four digits), a year first with
// four digits ("1995-09-01"), or a spreadsheet's day number (days from 30.12.1899; 60 is the
// 29.02.1900 that never was). Blanks around it and a time of day after it ("0:00:00") do not
// count. The first two numbers are day and month as `order` says. Nothing when the text is none of
// these or names no real day of years 1..9999. Never fails; reads ASCII only.
std::optional<TableDate> ReadTableDate(std::string_view text, DateOrder order = DateOrder::DayFirst);

// The text a date is stored with, "DD.MM.YYYY": the program reads it exactly as a typed date.
std::string StoredDateText(CalendarDay day);
