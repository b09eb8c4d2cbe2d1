/*
 * Puts kinds of service and their computed results into Russian words for the window: lengths,
 * coefficients, thresholds with the dates they are reached, the percent, the method and the legal
 * basis. The small helpers each return one piece, and an empty string where there is nothing to
 * say. KindExplanationLines puts them together into the full explanation of one result. It runs in
 * a fixed order: a header, then each period taken with its role, leave days, parts per
 * coefficient, thresholds, percent, findings, method and the bases.
 */
#include "KindText.h"

#include "AnalysisText.h"
#include "InsuranceLength.h"
#include "MarkWords.h"
#include "TextConversion.h"
#include "Texts.h"
#include "Totals.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

} // namespace

// Zero fields are left out, but days are written when nothing else is, so the text is never empty:
// 1 year 0 months 5 days gives "1 л. 5 дн.", all zeros give "0 дн.".
QString ShortLengthText(const ServiceLength& length)
{
    QStringList parts;
    if (length.years != 0)
        parts.append(u"%1 л."_s.arg(length.years));
    if (length.months != 0)
        parts.append(u"%1 мес."_s.arg(length.months));
    if (length.days != 0 || parts.isEmpty())
        parts.append(u"%1 дн."_s.arg(length.days));
    return parts.join(u' ');
}

namespace {

QString ThresholdLengthText(const KindThreshold& threshold)
{
    const QString length = ShortLengthText(threshold.length);
    // A threshold for everyone is the bare length, with no text naming who it is for.
    switch (threshold.who) {
    case ThresholdFor::Men:
        return Texts::KindThresholdForMenText.toString().arg(length);
    case ThresholdFor::Women:
        return Texts::KindThresholdForWomenText.toString().arg(length);
    case ThresholdFor::WomenWithTwoChildren:
        return Texts::KindThresholdForMothersText.toString().arg(length);
    case ThresholdFor::Everyone:
        break;
    }
    return length;
}

QString ThresholdDateText(const KindThresholdDate& date)
{
    // A threshold date with no date is shown with the never-reached text.
    return date.date ? DayText(*date.date) : Texts::KindNeverReachedText.toString();
}

QString FindingText(KindFindingCode code)
{
    switch (code) {
    case KindFindingCode::ContradictingMarks:
        return Texts::KindFindingContradictingText.toString();
    case KindFindingCode::DatesDoNotCount:
        return Texts::KindFindingDatesText.toString();
    case KindFindingCode::LeaveOutsideJobs:
        return Texts::KindFindingLeaveOutsideText.toString();
    case KindFindingCode::LeavePartlyOutsideJobs:
        return Texts::KindFindingLeavePartlyText.toString();
    case KindFindingCode::OpenNotBegun:
        return Texts::KindFindingOpenNotBegunText.toString();
    }
    return {};
}

} // namespace

QString KindName(const ServiceKind& kind)
{
    return FromAnsi(kind.name);
}

QString CoefficientText(const Coefficient& coefficient)
{
    // Equal numerator and denominator (e.g. 1/1 or 2/2) are year for year. A denominator of 1
    // otherwise reads as a day for that many days, e.g. 2/1 gives the day-for-2-days text.
    if (coefficient.numerator == coefficient.denominator)
        return Texts::KindYearForYearText.toString();
    if (coefficient.denominator == 1) {
        const qint64 days = coefficient.numerator;
        return Texts::KindDayForDaysText.toString().arg(u"%1 %2"_s.arg(days).arg(CountWord(days, Texts::DayWords)));
    }
    // A year of 360 reckoned days at the coefficient, as years, months and days.
    const int64_t days = CoefficientParts(coefficient) * 360 / CoefficientScale;
    return Texts::KindYearForText.toString().arg(ShortLengthText(InsuranceService(days)));
}

QString NextThresholdText(const ServiceKind& kind, const KindResult& result)
{
    // A kind without thresholds says nothing; one with thresholds but no next threshold says all
    // are reached.
    if (kind.thresholds.empty())
        return {};
    if (!result.next)
        return Texts::KindAllReachedText.toString();
    return ThresholdLengthText(kind.thresholds[*result.next]);
}

QString NextThresholdDateText(const KindResult& result)
{
    if (!result.next)
        return {};
    // The date is found by matching the next threshold's index; when no date entry matches, the
    // text is empty.
    for (const KindThresholdDate& date : result.thresholds) {
        if (date.threshold == *result.next)
            return ThresholdDateText(date);
    }
    return {};
}

QString KindPercentText(const KindResult& result)
{
    return result.percent ? Texts::KindPercentText.toString().arg(*result.percent) : QString();
}

QString KindBasisText(KindBasis basis)
{
    // The basis value is used as an index into KindBasisTexts, and a value past the table's end
    // gives an empty string.
    const auto i = static_cast<size_t>(basis);
    return i < std::size(Texts::KindBasisTexts) ? Texts::KindBasisTexts[i].toString() : QString();
}

QString KindMethodText(const KindResult& result)
{
    if (result.method == KindMethod::Calendar)
        return Texts::KindMethodCalendarText.toString();
    return Texts::KindMethodCoefficientsText.toString().arg(result.droppedParts);
}

QStringList KindExplanationLines(
    const ServiceKind& kind, const KindResult& result, const IntervalList& periods, CalendarDay asOf)
{
    QStringList lines;
    lines.append(
        Texts::KindExplainHeaderText.toString().arg(KindName(kind), DayText(asOf), LengthString(result.total)));
    // The open-end text is converted to AnsiString once, for every PeriodLine below.
    const AnsiString openEnd = ToAnsi(Texts::OpenEndText.toString());
    const auto line = [&](uint32_t period) {
        // A period index outside the list gives an empty line instead of reading past its end.
        return period < periods.size() ? FromAnsi(PeriodLine(periods[period], openEnd)) : QString();
    };
    for (const KindPeriod& taken : result.periods) {
        // Periods are counted from 0 in the result and shown from 1.
        const QString number = QString::number(taken.period + 1);
        const QString word = FromAnsi(MarkWord(taken.mark));
        switch (taken.role) {
        case KindRole::Job:
            // A job marked Mark::Count uses the every-job text, which has no mark word; other jobs
            // name their mark.
            lines.append(taken.mark == Mark::Count ? Texts::KindExplainEveryJobText.toString().arg(
                             number, line(taken.period), CoefficientText(taken.coefficient))
                                                   : Texts::KindExplainJobText.toString().arg(number,
                                                       line(taken.period), word, CoefficientText(taken.coefficient)));
            break;
        case KindRole::TakenOut:
            lines.append(Texts::KindExplainTakenOutText.toString().arg(
                number, line(taken.period), word, KindBasisText(taken.basis)));
            break;
        case KindRole::LeaveCounted: {
            QString from;
            // Every matching exclusion that has a start date overwrites the last one found, so the
            // last such exclusion in kind.takenOut gives the date; none gives an empty date.
            for (const KindExclusion& exclusion : kind.takenOut) {
                if (exclusion.mark == taken.mark && exclusion.from)
                    from = DayText(*exclusion.from);
            }
            lines.append(Texts::KindExplainLeaveCountedText.toString().arg(
                number, line(taken.period), from, KindBasisText(taken.basis)));
            break;
        }
        case KindRole::NotCounted:
            lines.append(Texts::KindExplainNotCountedText.toString().arg(number, line(taken.period)));
            break;
        }
    }
    for (const KindLeave& leave : result.takenOut)
        lines.append(Texts::KindExplainLeaveDaysText.toString()
                         .arg(DayText(leave.first), DayText(leave.last),
                             u"%1 %2"_s.arg(leave.days).arg(CountWord(leave.days, Texts::DayWords)))
                         .arg(leave.period + 1));
    // Parts are listed when there is more than one or the coefficient method was used; a single
    // calendar part gets no line.
    if (result.parts.size() > 1 || result.method == KindMethod::Coefficients) {
        for (const KindPart& part : result.parts) {
            // Counted parts are scaled by CoefficientScale, and the integer division drops the
            // fraction of a day.
            const int64_t counted = part.countedParts / CoefficientScale;
            lines.append(Texts::KindExplainPartText.toString().arg(CoefficientText(part.coefficient),
                LengthString(InsuranceService(part.reckonedDays)), LengthString(InsuranceService(counted))));
        }
    }
    for (const KindThresholdDate& date : result.thresholds) {
        // Each date entry's threshold index points into the kind's own thresholds list.
        const QString length = ThresholdLengthText(kind.thresholds[date.threshold]);
        if (!date.applies)
            lines.append(Texts::KindExplainThresholdNotApplyText.toString().arg(length));
        else
            lines.append(Texts::KindExplainThresholdText.toString().arg(length,
                date.reached ? Texts::KindExplainReachedText.toString().arg(ThresholdDateText(date))
                             : ThresholdDateText(date)));
    }
    if (result.percent)
        lines.append(Texts::KindExplainPercentText.toString().arg(KindPercentText(result)));
    for (const KindFinding& finding : result.findings)
        lines.append(Texts::KindExplainFindingText.toString().arg(finding.period + 1).arg(FindingText(finding.code)));
    lines.append(KindMethodText(result));
    // The fund's calendar rule always heads the list of bases, and the kind's own bases follow it,
    // joined with "; ".
    QStringList basis{KindBasisText(KindBasis::FundCalendarRule)};
    for (const KindBasis entry : kind.basis)
        basis.append(KindBasisText(entry));
    lines.append(Texts::KindBasisCaptionText.toString().arg(basis.join(u"; "_s)));
    return lines;
}
