#pragma once

#include "Analysis.h"
#include "MDate.h"
#include "Totals.h"

#include <QDate>
#include <QString>

#include <optional>

struct MainFormControls;

// The main window's read-outs of its working list and hire date: the lines of the period list
// with their findings, the total, the unbroken-service date, the insurance total and the
// sick-leave percentage; and the name and length of the selected period. Counts them and shows
// them in the designed labels; changes nothing else.
class ReadOuts {
public:
    // Shows in `controls`, which must be created before the first Show and outlive this.
    explicit ReadOuts(const MainFormControls& controls);

    // Every read-out at once, from the periods and the hire date as typed, counted as of
    // `today`, open periods to that day; the selection read-outs are emptied. When the unbroken-service date cannot be
    // counted, it keeps its last text, greyed, and its tooltip says why: the hire date, or the
    // total when the hire date is a real one from 1900 on. The period lines refer to `periods`
    // until the next Show.
    void Show(const IntervalList& periods, const QString& hireText, const QDate& today);
    // The name and the length of one period in the selection read-outs, an open period counted
    // to `today`.
    void ShowSelected(const Interval& period, const QDate& today);

private:
    void UpdateUnbrokenDate(const std::optional<AnsiString>& date);
    void ShowInsuranceReadOuts(CalendarDay today);
    void ShowWhyUnbrokenDateIsStale(const Totals& totals, const AnsiString& hireText);

    const MainFormControls& m_controls;
    // The analysis behind the insurance read-outs and the findings of the period lines, renewed
    // in place by every Show.
    PeriodAnalysis m_analysis;
};
