#include "ReadOuts.h"

#include "AnalysisText.h"
#include "MainFormControls.h"
#include "PeriodListModel.h"
#include "Plausibility.h"
#include "ServiceLength.h"
#include "TextConversion.h"
#include "Texts.h"
#include "Totals.h"

#include <QFont>
#include <QLabel>

#include <algorithm>

namespace {

// A read-out is as wide as its text, so no text is cut. Assistive technology reads it under its
// caption, and hears "пусто" rather than nothing.
void SetCaption(QLabel* label, QStringView caption, const QString& text)
{
    label->setText(text);
    label->resize(std::max(label->sizeHint().width(), 1), label->height());
    label->setAccessibleName(
        Texts::ReadOutName.toString().arg(caption, text.isEmpty() ? Texts::EmptyText.toString() : text));
}

// The smallest print an insurance read-out takes to keep within its group.
constexpr int SmallestFitPixels = 9;
// The group's frame line, right of the room a read-out has.
constexpr int GroupFrameWidth = 2;

// An insurance read-out stands in a band of the group "Расчет" that no control of the designed
// window bounds: a text wider than the room left of the group's frame (a long total, the capped
// benefit in a wide font) takes a smaller print rather than run under the frame and be cut.
void FitInGroup(QLabel* label)
{
    const int room = label->parentWidget()->width() - GroupFrameWidth - label->x();
    QFont font = label->font();
    for (int pixels = MainFormControls::ValueFontPixels; pixels >= SmallestFitPixels; --pixels) {
        font.setPixelSize(pixels);
        label->setFont(font);
        if (label->sizeHint().width() <= room)
            break;
    }
    label->resize(std::max(label->sizeHint().width(), 1), label->height());
}

// The end an open period's line shows.
const AnsiString& OpenEndText()
{
    static const AnsiString text = ToAnsi(Texts::OpenEndText.toString());
    return text;
}

} // namespace

ReadOuts::ReadOuts(const MainFormControls& controls)
    : m_controls(controls)
{
}

void ReadOuts::Show(const IntervalList& periods, const QString& hireText, const QDate& today)
{
    const AnsiString hire = ToAnsi(hireText);
    const CalendarDay day = ToCalendarDay(today);
    Totals totals = CalculateTotals(periods, hire, day, OpenEndText());
    AnalysePeriods(periods, hire, day, {}, totals, m_analysis);

    // The line's text stays as it is; an icon marks a period with a finding.
    m_controls.IntervalsLines->Show(std::move(totals.lines), periods, m_analysis, day);
    SetCaption(m_controls.TotalIntervalValue, Texts::TotalDescription, FromAnsi(totals.totalText));
    UpdateUnbrokenDate(totals.unbrokenDate);
    SetCaption(m_controls.SelectedIntervalLabel, Texts::SelectedNameDescription, QString());
    SetCaption(m_controls.SelectedIntervalValue, Texts::SelectedLengthDescription, QString());
    ShowInsuranceReadOuts(day);
    ShowWhyUnbrokenDateIsStale(totals, hire);
}

void ReadOuts::ShowSelected(const Interval& period, const QDate& today)
{
    SetCaption(m_controls.SelectedIntervalLabel, Texts::SelectedNameDescription, FromAnsi(period.name));
    ServiceLength length = DesignedLengths(ToCalendarDay(today)).Of(period).value_or(ServiceLength{});
    SetCaption(m_controls.SelectedIntervalValue, Texts::SelectedLengthDescription, FromAnsi(LengthText(length)));
}

void ReadOuts::UpdateUnbrokenDate(const std::optional<AnsiString>& date)
{
    // No date leaves the read-out as it was.
    if (date)
        SetCaption(m_controls.UnbrokenDate, Texts::UnbrokenDateDescription, FromAnsi(*date));
}

void ReadOuts::ShowInsuranceReadOuts(CalendarDay today)
{
    SetCaption(
        m_controls.InsuranceTotalValue, Texts::InsuranceTotalDescription, LengthString(m_analysis.insuranceTotal));
    SetCaption(m_controls.SickLeaveValue, Texts::SickLeaveDescription,
        Texts::SickLeaveLineText.toString().arg(
            SickLeavePercent(m_analysis.sickLeavePercent, m_analysis.underSixMonths)));
    FitInGroup(m_controls.InsuranceTotalValue);
    FitInGroup(m_controls.SickLeaveValue);
    QString sickLeaveHint = Texts::SickLeaveMethodText.toString() + u' '
        + (m_analysis.currentJobCounted ? Texts::SickLeaveTodayText.toString().arg(DayText(today))
                                        : Texts::SickLeaveWithoutCurrentJobText.toString());
    if (m_analysis.underSixMonths)
        sickLeaveHint += u' ' + Texts::SickLeaveCapText.toString();
    m_controls.SickLeaveValue->setToolTip(sickLeaveHint);
}

void ReadOuts::ShowWhyUnbrokenDateIsStale(const Totals& totals, const AnsiString& hireText)
{
    // UpdateUnbrokenDate left its text as it was: greyed, and the tooltip says why. A hire date
    // of a working life, written whole, is no reason: then the total is too long to be taken off
    // it. A hire date without its day gives no unbroken date at all.
    const bool stale = !totals.unbrokenDate;
    const MDate hire(hireText);
    QString hint;
    if (stale && IsRealDate(hire) && WorkDay(hire))
        hint = Texts::UnbrokenDateTotalHint.toString().arg(FromAnsi(totals.totalText));
    else if (stale)
        hint = Texts::UnbrokenDateStaleHint.toString();
    m_controls.UnbrokenDate->setEnabled(!stale);
    m_controls.UnbrokenDate->setToolTip(hint);
    // A screen reader hears the greyed date's reason as well as a person sees the tooltip.
    m_controls.UnbrokenDate->setAccessibleDescription(stale ? hint : Texts::UnbrokenDateDescription.toString());
}
