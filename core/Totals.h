#pragma once

#include "Calendar.h"
#include "MDate.h"
#include "ServiceLength.h"

#include <optional>
#include <string_view>
#include <vector>

// The period list's line: "(" start "-" end ") " name, the dates as their texts.
AnsiString IntervalLine(const Interval& interval);

// The marks of a period as its line shows them, briefly: the words of its marks trimmed, known or
// not, separated by "; ", "по н.в." left out (the line's end shows it). Empty for none.
AnsiString MarksShown(const PeriodMarks& marks);

// The line of a period in the list: IntervalLine, and for an open period (IsOpen)
// "(" start "-" `openEndText` ") " name, its stored end taking no part; then its other marks
// (MarksShown) in brackets: "(01.09.1995-31.08.2001) ЦРБ [мед. село]".
AnsiString PeriodLine(const Interval& interval, std::string_view openEndText);

// The designed lengths of periods counted for a day. A period's length is IntervalLength of its
// dates; an open period's (IsOpen) is IntervalLength of its start and the day, its stored end
// taking no part, and it has none when it starts after the day. Dates compare by their numbers,
// real or not. The day as a typed date ("dd.mm.yyyy") is made only once a period needs it.
class DesignedLengths {
public:
    explicit DesignedLengths(CalendarDay day);

    // The period's length, or none for an open period that starts after the day.
    std::optional<ServiceLength> Of(const Interval& period);
    // The same with every period cut to end on the day: its dates ordered as IntervalLength orders
    // them, a later date after the day replaced by the day, and none when the earlier one lies
    // after the day.
    std::optional<ServiceLength> CutOf(const Interval& period);

private:
    bool After(const MDate& date) const;
    const MDate& Day();

    std::chrono::year_month_day m_date;
    std::optional<MDate> m_typed;
};

// The unbroken-service date: the hire date moved back by the normalised total, first by
// whole calendar years (29 February becomes 28 February), then by the months at the average
// month length plus the days, cut to whole days. Gives "DD.MM.YYYY", or no value when the hire
// text is not a real date in years 1..9999 or the result would leave those years; the window
// then leaves its read-out as it was.
std::optional<AnsiString> UnbrokenServiceDate(const AnsiString& hireText, const ServiceLength& normalisedTotal);

// What the main window shows of its working list and hire date.
struct Totals {
    std::vector<AnsiString> lines; // PeriodLine of every period, in list order
    ServiceLength total; // the sum of the periods' DesignedLengths for the day, normalised by LengthText
    AnsiString totalText; // LengthText of the sum: "Совокупный стаж"
    std::optional<AnsiString> unbrokenDate; // UnbrokenServiceDate of the normalised total
};

// The main window's arithmetic in one go: the lines, the total and the unbroken-service date of
// the periods with the hire date as typed, open periods counted to `today` and shown ending in
// `openEndText`. Never fails.
Totals CalculateTotals(
    const IntervalList& periods, const AnsiString& hireText, CalendarDay today, std::string_view openEndText);
