/*
 * Turns the analysis of a period list into the Qt strings the windows and the certificate show,
 * filling Texts templates with arg. The helpers convert between chrono CalendarDay and QDate,
 * write dates and month names, and choose the Russian plural form for a number. FindingTexts
 * builds a period's findings in a fixed order, and HasFinding tests the same flags without writing
 * anything. ExplanationText lays out the insurance-line arithmetic of one PeriodRow step by step.
 * AppendTakenDates is shared by both, so partial dates read the same way in each.
 */
#include "AnalysisText.h"

#include "InsuranceLength.h"
#include "MarkWords.h"
#include "Plausibility.h"
#include "TextConversion.h"
#include "Texts.h"

#include <algorithm>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

// The overlaps a finding names one by one; a period that shares days with many says how many more.
constexpr std::size_t NamedOverlaps = 3;

// The stored date text as it is, including any blanks that a masked field leaves after a two-digit
// year.
QString DateOf(const MDate& date)
{
    return FromAnsi(DateText(date));
}

// The finding on a date that keeps its period out of the insurance figures: not real, or before
// the first year of a working life. Where the date likely meant another, the finding says what
// was read and what was likely meant.
QString UncountedDateFinding(const MDate& date, bool notReal, QStringView notRealFinding, QStringView earlyFinding,
    QStringView earlyMeantFinding, CalendarDay asOf)
{
    const QString text = DateOf(date);
    // A real date stands without the blanks a masked field leaves after a two-digit year.
    const QString found = notReal ? notRealFinding.toString().arg(text)
                                  : earlyFinding.toString().arg(text.trimmed(), QString::number(date.year));
    const std::optional<CalendarDay> meant = MeantDate(date, asOf);
    // When MeantDate finds nothing to offer, the finding just says that the date is not counted.
    if (!meant)
        return found + u", "_s + Texts::NotCountedFinding.toString();
    QString read;
    if (notReal) {
        // The read day, month and year go in as separate numbers, so the finding can show what was
        // parsed beside the day that was likely meant.
        read = Texts::NotRealMeantFinding.toString().arg(
            found, QString::number(date.day), QString::number(date.month), QString::number(date.year), DayText(*meant));
    } else {
        // Only the century was missing: the year says it all.
        const year_month_day meantDate{*meant};
        // When the meant day and month match the stored ones, only the century differed, so the
        // meant text is just the year number. Otherwise it is the full DayText.
        const bool sameDay = static_cast<unsigned>(meantDate.day()) == date.day
            && static_cast<unsigned>(meantDate.month()) == date.month;
        const QString meantText = sameDay ? QString::number(static_cast<int>(meantDate.year())) : DayText(*meant);
        read = earlyMeantFinding.toString().arg(text.trimmed(), QString::number(date.year), meantText);
    }
    return read + u' ' + Texts::NotCountedSentence.toString();
}

// The findings on the partial dates of a period that count as the days taken for them.
void AppendTakenDates(const PeriodRow& row, QStringList& lines)
{
    if (row.fromTaken)
        lines.append(
            Texts::FromTakenFinding.toString().arg(PartialDateShown(*row.fromTaken), TakenDateText(*row.fromTaken)));
    if (row.toTaken)
        lines.append(Texts::ToTakenFinding.toString().arg(PartialDateShown(*row.toTaken), TakenDateText(*row.toTaken)));
}

// A period's marks as a finding names them: a text of any length is cut short.
QString MarksShown(const AnsiString& marks)
{
    // The cut is made on the first 60 bytes of the ANSI text, before conversion, and an ellipsis
    // is added to show that text was dropped.
    constexpr std::size_t Longest = 60;
    if (marks.size() <= Longest)
        return FromAnsi(marks);
    return FromAnsi(std::string_view(marks).substr(0, Longest)) + u'…';
}

} // namespace

QString PartialDateShown(const CountedDate& date)
{
    const QDate day = ToQDate(date.day);
    // Only a missing day and month shows the year alone; a missing day shows month and year, so
    // 15.03.2015 taken for a missing day prints "03.2015".
    return day.toString(date.missing == MissingPart::DayAndMonth ? QStringLiteral("yyyy") : QStringLiteral("MM.yyyy"));
}

QString TakenDateText(const CountedDate& date)
{
    const QStringView text
        = date.missing == MissingPart::DayAndMonth ? Texts::NoDayAndMonthTakenText : Texts::NoDayTakenText;
    return text.toString().arg(DayText(date.day));
}

CalendarDay ToCalendarDay(const QDate& date)
{
    // QDate accepts years outside 1..9999 that year_month_day here is not meant to hold, so they
    // are clamped to the first or last CalendarDay. An invalid QDate maps to the first.
    if (!date.isValid() || date.year() < 1)
        return FirstCalendarDay;
    if (date.year() > 9999)
        return LastCalendarDay;
    return sys_days{year{date.year()} / static_cast<unsigned>(date.month()) / static_cast<unsigned>(date.day())};
}

QDate ToQDate(CalendarDay day)
{
    const year_month_day date{day};
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
        static_cast<int>(static_cast<unsigned>(date.day())));
}

QString DayText(CalendarDay day)
{
    return ToQDate(day).toString(QStringLiteral("dd.MM.yyyy"));
}

QString MonthText(year_month month)
{
    // MonthNames is indexed from 0, so month 1 maps to entry 0 and month 12 to entry 11.
    return Texts::MonthNames[static_cast<unsigned>(month.month()) - 1].toString() + u' '
        + QString::number(static_cast<int>(month.year()));
}

QString LengthString(const ServiceLength& length)
{
    // LengthText is given a copy, so the caller's length is left as it was whatever LengthText
    // does to its argument.
    ServiceLength shown = length;
    return FromAnsi(LengthText(shown));
}

QString YearsWord(int32_t years)
{
    return CountWord(years, Texts::YearWords);
}

QString CountWord(qint64 count, const QStringView (&forms)[3])
{
    // std::abs lets negative counts take the same form as positive ones, so -1 goes with forms[0].
    const qint64 lastTwo = std::abs(count) % 100;
    const qint64 last = lastTwo % 10;
    // The teens come first because they override the last digit. For example, 12 and 111 take
    // forms[2], 21 takes forms[0], 22 takes forms[1], and 25 takes forms[2].
    if (lastTwo >= 11 && lastTwo <= 14)
        return forms[2].toString();
    if (last == 1)
        return forms[0].toString();
    if (last >= 2 && last <= 4)
        return forms[1].toString();
    return forms[2].toString();
}

QStringList FindingTexts(const Interval& period, const PeriodRow& row, CalendarDay asOf)
{
    QStringList findings;
    if (row.fromNotReal || row.fromEarly)
        findings.append(UncountedDateFinding(period.from, row.fromNotReal, Texts::FromNotRealFinding,
            Texts::FromEarlyFinding, Texts::FromEarlyMeantFinding, asOf));
    if (row.toNotReal || row.toEarly)
        findings.append(UncountedDateFinding(period.to, row.toNotReal, Texts::ToNotRealFinding, Texts::ToEarlyFinding,
            Texts::ToEarlyMeantFinding, asOf));
    AppendTakenDates(row, findings);
    if (row.endBeforeStart)
        findings.append(Texts::EndBeforeStartFinding.toString() + u", "_s + Texts::NotCountedFinding.toString());
    if (row.afterAsOf)
        findings.append(Texts::AfterAsOfFinding.toString().arg(DayText(asOf)));
    if (row.openNotStarted)
        findings.append(Texts::OpenNotStartedFinding.toString().arg(DayText(asOf)));
    // openAtSameEmployer holds an index from 0, shown as a list number from 1.
    if (row.openAtSameEmployer)
        findings.append(Texts::OpenAtSameEmployerFinding.toString().arg(*row.openAtSameEmployer + 1));
    if (row.marksNotCounted)
        findings.append(Texts::MarksNotCountedFinding.toString().arg(MarksShown(period.marks.text)));
    if (row.unknownMarks) {
        AnsiString words;
        // The unknown words are joined with "; " first and then cut by MarksShown as one text.
        for (const std::string_view word : UnknownMarkWords(period.marks.text))
            words.append(words.empty() ? "" : "; ").append(word);
        findings.append(Texts::UnknownMarksFinding.toString().arg(MarksShown(words)));
    }
    const std::size_t named = std::min(row.overlaps.size(), NamedOverlaps);
    for (std::size_t i = 0; i < named; ++i) {
        const Overlap& overlap = row.overlaps[i];
        findings.append(Texts::OverlapFinding.toString().arg(overlap.other + 1).arg(overlap.days));
    }
    // The analysis lists a few of the overlaps and counts them all.
    const std::size_t all = std::max(row.overlapCount, row.overlaps.size());
    if (all > named)
        findings.append(Texts::MoreOverlapsFinding.toString().arg(all - named));
    return findings;
}

// Must test exactly the flags that FindingTexts acts on; a finding added there without a matching
// flag here would never be shown.
bool HasFinding(const PeriodRow& row)
{
    return row.fromNotReal || row.toNotReal || row.fromEarly || row.toEarly || row.fromTaken || row.toTaken
        || row.endBeforeStart || row.afterAsOf || row.openNotStarted || row.openAtSameEmployer || row.marksNotCounted || row.unknownMarks
        || !row.overlaps.empty() || row.overlapCount > 0;
}

QString ExplanationText(std::size_t number, const Interval& period, const PeriodRow& row, CalendarDay asOf)
{
    QStringList lines;
    // A partial date stands as written, without the blanks of its stored form.
    const QString from = row.fromTaken ? PartialDateShown(*row.fromTaken) : DateOf(period.from);
    if (IsOpen(period)) {
        lines.append(Texts::ExplainOpenPeriodText.toString().arg(number).arg(from, DayText(asOf)));
    } else {
        const QString to = row.toTaken ? PartialDateShown(*row.toTaken) : DateOf(period.to);
        lines.append(Texts::ExplainPeriodText.toString().arg(number).arg(from, to));
    }
    AppendTakenDates(row, lines);
    if (!row.insurance) {
        lines.append(Texts::ExplainNotCountedText.toString());
    } else {
        const InsuranceLine& line = *row.insurance;
        // No first whole month means the period covers no full calendar month. Exactly one names
        // that month alone; more give the range and the count.
        if (!line.firstWholeMonth)
            lines.append(Texts::ExplainNoWholeMonthText.toString());
        else if (line.wholeMonths == 1)
            lines.append(Texts::ExplainOneWholeMonthText.toString().arg(MonthText(*line.firstWholeMonth)));
        else
            lines.append(Texts::ExplainWholeMonthsText.toString()
                             .arg(MonthText(*line.firstWholeMonth), MonthText(*line.lastWholeMonth))
                             .arg(line.wholeMonths));
        if (line.partialMonths.empty()) {
            lines.append(Texts::ExplainNoPartialDaysText.toString());
        } else {
            QStringList partial;
            for (const PartialMonth& month : line.partialMonths)
                partial.append(Texts::ExplainPartialMonthText.toString().arg(MonthText(month.month)).arg(month.days));
            lines.append(Texts::ExplainPartialDaysText.toString().arg(partial.join(u", "_s)).arg(line.partialDays));
        }
        // Whole months are taken out of the partial days by integer division, and the remainder
        // stays as days. The months are then split into years and months, so 26 months gives 2
        // years and 2 months.
        const auto daysAsMonths = static_cast<int32_t>(line.partialDays / MonthDays);
        const int32_t months = line.wholeMonths + daysAsMonths;
        lines.append(Texts::ExplainDaysToMonthsText.toString()
                         .arg(line.partialDays)
                         .arg(daysAsMonths)
                         .arg(static_cast<int32_t>(line.partialDays % MonthDays))
                         .arg(months)
                         .arg(months / 12)
                         .arg(months % 12));
        lines.append(Texts::ExplainLineText.toString().arg(LengthString(line.length)));
    }
    // The designed length is added whether or not the period has an insurance line, so the two can
    // always be compared.
    lines.append(Texts::ExplainDesignedText.toString().arg(FromAnsi(row.designedText)));
    if (row.gapBefore)
        lines.append(Texts::ExplainGapBeforeText.toString().arg(GapText(*row.gapBefore)));
    if (!row.overlaps.empty())
        lines.append(Texts::ExplainOverlapText.toString());
    return lines.join(u'\n');
}

QString GapText(const Gap& gap)
{
    // after and before are the covered days on each side, so the gap runs from the day after one
    // to the day before the other. With after 20.10.1975 and before 02.11.1975, it shows
    // 21.10.1975 to 01.11.1975.
    return Texts::GapText.toString().arg(DayText(gap.after + days{1}), DayText(gap.before - days{1})).arg(gap.days);
}

QString GapsText(const std::vector<Gap>& gaps)
{
    if (gaps.empty())
        return Texts::NoGapsText.toString();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(gaps.size()));
    for (const Gap& gap : gaps)
        texts.append(GapText(gap));
    return texts.join(u"; "_s);
}

QString ThresholdText(const ThresholdDate& threshold)
{
    // Reaching the threshold before hire is checked first and wins even when a date is also set.
    if (threshold.reachedBeforeHire)
        return Texts::ThresholdBeforeHireText.toString();
    if (!threshold.date)
        return Texts::ThresholdNoHireText.toString();
    return DayText(*threshold.date);
}

namespace {

QString Capped(const QString& percent, bool underSixMonths)
{
    // Under six months of service the percentage is wrapped in the minimum-wage cap text;
    // otherwise it is shown as it is.
    return underSixMonths ? Texts::MinimumWageCapText.toString().arg(percent) : percent;
}

} // namespace

QString SickLeaveText(const PeriodAnalysis& analysis)
{
    return Capped(Texts::SickLeaveValueText.toString().arg(analysis.sickLeavePercent), analysis.underSixMonths);
}

QString SickLeavePercent(int32_t percent, bool underSixMonths)
{
    return Capped(Texts::SickLeavePercentText.toString().arg(percent), underSixMonths);
}
