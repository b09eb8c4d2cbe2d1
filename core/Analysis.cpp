#include "Analysis.h"

#include "Coverage.h"
#include "InsuranceLength.h"
#include "MarkWords.h"
#include "NameKey.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <tuple>

using namespace std::chrono;

namespace {

constexpr int32_t FirstDay = DayNumber(FirstCalendarDay);
constexpr int32_t LastDay = DayNumber(LastCalendarDay);

// The line of one period from its split; a line kept from an earlier analysis keeps the storage
// of its partial months.
void FillInsuranceLine(const MonthSplit& split, InsuranceLine& line)
{
    line.wholeMonths = split.wholeMonths;
    line.partialDays = split.firstMonthDays + split.lastMonthDays;
    line.partialMonths.clear();
    if (split.firstMonthDays > 0)
        line.partialMonths.push_back({split.firstMonth, split.firstMonthDays});
    if (split.lastMonthDays > 0)
        line.partialMonths.push_back({split.lastMonth, split.lastMonthDays});
    if (split.wholeMonths > 0) {
        line.firstWholeMonth = split.firstMonthDays > 0 ? split.firstMonth + months{1} : split.firstMonth;
        line.lastWholeMonth = split.lastMonthDays > 0 ? split.lastMonth - months{1} : split.lastMonth;
    } else {
        line.firstWholeMonth.reset();
        line.lastWholeMonth.reset();
    }
    line.length = InsuranceService(ReckonedDays(split));
}

int64_t SharedDays(const DaySpan& a, const DaySpan& b)
{
    return int64_t{std::min(a.last, b.last)} - std::max(a.first, b.first) + 1;
}

bool ByOther(const Overlap& a, const Overlap& b)
{
    return a.other < b.other;
}

// Every pair of spans that share days, from the spans sorted by first day: the spans that share
// days with one and start no earlier are those right after it that start by its last day. On a
// list of periods that mostly follow each other that is about one look per span. Gives up, false,
// once the pairs pass `budget`.
bool ListAllOverlaps(const std::vector<DaySpan>& sorted, std::vector<PeriodRow>& rows, size_t budget)
{
    size_t pairs = 0;
    std::vector<uint32_t> overlapping; // the rows that share days with another, once each or more
    for (size_t r = 0; r < sorted.size(); ++r) {
        const DaySpan& a = sorted[r];
        for (size_t q = r + 1; q < sorted.size() && sorted[q].first <= a.last; ++q) {
            if (++pairs > budget)
                return false;
            const DaySpan& b = sorted[q];
            const int64_t days = SharedDays(a, b);
            rows[a.index].overlaps.push_back({b.index, days});
            rows[b.index].overlaps.push_back({a.index, days});
            overlapping.push_back(a.index);
            overlapping.push_back(b.index);
        }
    }
    for (const uint32_t index : overlapping) {
        PeriodRow& row = rows[index];
        std::vector<Overlap>& overlaps = row.overlaps;
        if (row.overlapCount != 0)
            continue; // already put in order
        row.overlapCount = overlaps.size();
        if (overlaps.size() > MaxListedOverlaps) {
            std::partial_sort(overlaps.begin(), overlaps.begin() + MaxListedOverlaps, overlaps.end(), ByOther);
            overlaps.resize(MaxListedOverlaps);
        } else if (overlaps.size() > 1) {
            std::sort(overlaps.begin(), overlaps.end(), ByOther);
        }
    }
    return true;
}

// The first MaxListedOverlaps overlaps of every span, for lists where many spans share days with
// many. The spans offer themselves in list order to the spans they share days with that still list
// fewer; a tree over the sorted spans keeps the latest last day of those, so each offer costs
// O(log n) and a span that is full drops out of the search.
class FirstOverlaps {
public:
    FirstOverlaps(const std::vector<DaySpan>& sorted, std::vector<PeriodRow>& rows)
        : m_sorted(sorted)
        , m_rows(rows)
        , m_leaves(std::bit_ceil(std::max<size_t>(sorted.size(), 1)))
        , m_latest(2 * m_leaves, INT32_MIN)
    {
        for (size_t p = 0; p < sorted.size(); ++p)
            m_latest[m_leaves + p] = sorted[p].last;
        for (size_t node = m_leaves - 1; node > 0; --node)
            m_latest[node] = std::max(m_latest[2 * node], m_latest[2 * node + 1]);
    }

    void List()
    {
        std::vector<int32_t> firsts(m_sorted.size());
        std::vector<int32_t> lasts(m_sorted.size());
        for (size_t p = 0; p < m_sorted.size(); ++p) {
            firsts[p] = m_sorted[p].first;
            lasts[p] = m_sorted[p].last;
        }
        std::sort(lasts.begin(), lasts.end());
        // The spans that share days with one: all that start by its last day, less those that end
        // before its first day (which start by then too), less itself.
        for (const DaySpan& span : m_sorted) {
            const auto startedBy = std::upper_bound(firsts.begin(), firsts.end(), span.last) - firsts.begin();
            const auto endedBefore = std::lower_bound(lasts.begin(), lasts.end(), span.first) - lasts.begin();
            m_rows[span.index].overlapCount = static_cast<size_t>(startedBy - endedBefore - 1);
        }

        std::vector<size_t> inListOrder(m_sorted.size());
        for (size_t p = 0; p < inListOrder.size(); ++p)
            inListOrder[p] = p;
        std::sort(inListOrder.begin(), inListOrder.end(),
            [&](size_t a, size_t b) { return m_sorted[a].index < m_sorted[b].index; });
        for (const size_t p : inListOrder) {
            m_offer = p;
            m_startedBy = static_cast<size_t>(
                std::upper_bound(firsts.begin(), firsts.end(), m_sorted[p].last) - firsts.begin());
            Offer(1, 0, m_leaves);
        }
    }

private:
    // Offers span m_offer to the open spans under `node`, which holds positions lo..hi-1.
    void Offer(size_t node, size_t lo, size_t hi)
    {
        const DaySpan& offered = m_sorted[m_offer];
        if (lo >= m_startedBy || m_latest[node] < offered.first)
            return;
        if (hi - lo == 1) {
            if (lo != m_offer)
                Take(lo);
            return;
        }
        const size_t mid = lo + (hi - lo) / 2;
        Offer(2 * node, lo, mid);
        Offer(2 * node + 1, mid, hi);
    }

    void Take(size_t position)
    {
        const DaySpan& offered = m_sorted[m_offer];
        std::vector<Overlap>& overlaps = m_rows[m_sorted[position].index].overlaps;
        overlaps.push_back({offered.index, SharedDays(m_sorted[position], offered)});
        if (overlaps.size() < MaxListedOverlaps)
            return;
        size_t node = m_leaves + position;
        m_latest[node] = INT32_MIN;
        for (node /= 2; node > 0; node /= 2)
            m_latest[node] = std::max(m_latest[2 * node], m_latest[2 * node + 1]);
    }

    const std::vector<DaySpan>& m_sorted;
    std::vector<PeriodRow>& m_rows;
    const size_t m_leaves;
    std::vector<int32_t> m_latest; // per tree node: the latest last day of its open spans
    size_t m_offer = 0;
    size_t m_startedBy = 0;
};

void ListOverlaps(const std::vector<DaySpan>& sorted, std::vector<PeriodRow>& rows)
{
    // Past a few pairs per span the list is no working life, and every pair could be the square of
    // its length: the tree then finds the first MaxListedOverlaps of each span, and counts the rest.
    if (ListAllOverlaps(sorted, rows, 4 * sorted.size() + 1024))
        return;
    for (PeriodRow& row : rows)
        row.overlaps.clear();
    FirstOverlaps(sorted, rows).List();
}

// The gaps between the covered pieces, and on every span that starts a piece after a gap, that gap.
void FindGaps(const std::vector<DaySpan>& sorted, const std::vector<DaySpan>& pieces, std::vector<PeriodRow>& rows,
    std::vector<Gap>& gaps)
{
    gaps.clear();
    size_t piece = 0;
    std::optional<Gap> gapBefore; // the gap before the piece
    for (const DaySpan& span : sorted) {
        // The spans of a piece come together, and a piece begins with the first of them.
        if (span.first > pieces[piece].last) {
            ++piece;
            const int64_t days = int64_t{pieces[piece].first} - pieces[piece - 1].last - 1;
            gapBefore.reset();
            if (days > 0) {
                gapBefore = Gap{DayOf(pieces[piece - 1].last), DayOf(pieces[piece].first), days};
                gaps.push_back(*gapBefore);
            }
        }
        if (gapBefore && span.first == pieces[piece].first)
            rows[span.index].gapBefore = gapBefore;
    }
}

// The covered pieces with the running sums of their reckoned days: sums[k] holds pieces 0..k-1.
struct CoveredTime {
    std::vector<DaySpan> pieces;
    std::vector<int64_t> sums;

    explicit CoveredTime(const std::vector<DaySpan>& sortedSpans)
        : pieces(CoveredPieces(sortedSpans))
    {
        sums.reserve(pieces.size() + 1);
        sums.push_back(0);
        for (const DaySpan& piece : pieces)
            sums.push_back(sums.back() + ReckonedDays(piece));
    }

    // How many pieces start on the day or before it.
    size_t StartedBy(int32_t day) const
    {
        return static_cast<size_t>(std::upper_bound(pieces.begin(), pieces.end(), day,
                                       [](int32_t d, const DaySpan& piece) { return d < piece.first; })
            - pieces.begin());
    }

    // The reckoned days of the periods cut to end on the day.
    int64_t UpTo(int32_t day) const
    {
        const size_t started = StartedBy(day);
        if (started == 0)
            return 0;
        const DaySpan& last = pieces[started - 1];
        return sums[started - 1] + ReckonedDays(DayOf(last.first), DayOf(std::min(last.last, day)));
    }
};

// The periods with the current job from the hire date to a day D on or after it: the pieces that
// end before the job's piece stay as they are, and the job's piece runs from its start to D. The
// job joins the piece that holds the hire date, and covers whatever else starts by D.
struct WithCurrentJob {
    int32_t hire = 0;
    int64_t before = 0; // reckoned days of the pieces before the job's piece
    int32_t start = 0; // the first day of the job's piece

    WithCurrentJob(const CoveredTime& time, int32_t hireDay)
        : hire(hireDay)
    {
        const size_t started = time.StartedBy(hire);
        if (started > 0 && time.pieces[started - 1].last >= hire) {
            before = time.sums[started - 1];
            start = time.pieces[started - 1].first;
        } else {
            before = time.sums[started];
            start = hire;
        }
    }

    // The reckoned days up to D. Never less for a later D: a day more adds a partial day, or
    // completes a month whose 27 to 30 partial days then count 30.
    int64_t UpTo(int32_t day) const { return before + ReckonedDays(DayOf(start), DayOf(day)); }
};

ThresholdDate FindThreshold(const CoveredTime& time, const WithCurrentJob& job, int32_t years)
{
    ThresholdDate threshold;
    threshold.years = years;
    const int64_t target = years * YearDays;
    threshold.reachedBeforeHire = job.hire > FirstDay && time.UpTo(job.hire - 1) >= target;
    if (const auto day = FirstDayReached(job.hire, LastDay, target, [&job](int32_t d) { return job.UpTo(d); }))
        threshold.date = DayOf(*day);
    return threshold;
}

// Any "as of" day is taken; before year 1 or after year 9999 it acts as the day just outside.
int32_t AsOfDay(CalendarDay asOf)
{
    return DayNumber(std::clamp(asOf, FirstCalendarDay - days{1}, LastCalendarDay));
}

// Marks on every open period that another open period of the list is at the same employer. The
// names are keyed only when a list has two open periods or more.
void FindOpenAtSameEmployer(const IntervalList& periods, const std::vector<size_t>& open, std::vector<PeriodRow>& rows)
{
    if (open.size() < 2)
        return;
    std::vector<std::pair<AnsiString, size_t>> keys;
    keys.reserve(open.size());
    for (const size_t i : open)
        keys.emplace_back(NameKey(periods[i].name), i);
    // By key, then in list order: the first of a key is the one the others name.
    std::sort(keys.begin(), keys.end());
    for (size_t k = 0; k < keys.size();) {
        size_t end = k + 1;
        while (end < keys.size() && keys[end].first == keys[k].first)
            ++end;
        if (end - k > 1) {
            for (size_t j = k; j < end; ++j)
                rows[keys[j].second].openAtSameEmployer = j == k ? keys[k + 1].second : keys[k].second;
        }
        k = end;
    }
}

// The day taken for a partial date that counts; none for a date written whole.
std::optional<CountedDate> TakenIfCounted(const std::optional<CountedDate>& date, bool early)
{
    if (!date || early || date->missing == MissingPart::None)
        return std::nullopt;
    return date;
}

// The analysis; the designed total is summed here when no `designed` totals give it. Gives the
// covered time with the open periods running on, which the figures as of the date and the
// thresholds are taken from.
CoveredTime Analyse(const IntervalList& periods, const AnsiString& hireText, CalendarDay asOf,
    const std::vector<int32_t>& thresholdYears, uint16_t firstYear, const Totals* designed, PeriodAnalysis& analysis)
{
    const int32_t asOfDay = AsOfDay(asOf);

    std::vector<MonthSplit> splits;
    std::vector<DaySpan> spans = CountedSpans(periods, DayOf(asOfDay), firstYear, &splits);
    std::vector<PeriodRow>& rows = analysis.rows;
    rows.resize(periods.size());
    DesignedLengths lengths(DayOf(asOfDay));
    ServiceLength designedSum;
    int64_t ownDays = 0;
    std::vector<size_t> open;
    size_t next = 0; // the next span: they come in list order
    for (size_t i = 0; i < periods.size(); ++i) {
        const Interval& period = periods[i];
        PeriodRow& row = rows[i];
        const std::optional<ServiceLength> length = lengths.Of(period);
        if (!designed && length)
            AddLength(designedSum, *length);
        row.designedLength = length.value_or(ServiceLength{});
        WriteLengthText(row.designedLength, row.designedText);

        // An open period's stored end counts nowhere: none of its findings is about it.
        const bool isOpen = IsOpen(period);
        const std::optional<CountedDate> from = CountedDateOf(period.from);
        const std::optional<CountedDate> to = isOpen ? std::nullopt : CountedDateOf(period.to);
        const int32_t fromDay = from ? DayNumber(from->day) : 0;
        const int32_t toDay = to ? DayNumber(to->day) : 0;
        row.fromNotReal = !from;
        row.toNotReal = !isOpen && !to;
        row.fromEarly = from && period.from.year < firstYear;
        row.toEarly = to && period.to.year < firstYear;
        row.fromTaken = TakenIfCounted(from, row.fromEarly);
        row.toTaken = TakenIfCounted(to, row.toEarly);
        row.afterAsOf = !isOpen && ((from && fromDay > asOfDay) || (to && toDay > asOfDay));
        row.openNotStarted = isOpen && from && !row.fromEarly && fromDay > asOfDay;
        row.endBeforeStart = from && to && !row.fromEarly && !row.toEarly && toDay < fromDay;
        row.openAtSameEmployer.reset();
        row.marksNotCounted
            = !period.marks.text.empty() && (row.fromNotReal || row.toNotReal || row.fromEarly || row.toEarly);
        row.unknownMarks = !period.marks.text.empty() && !UnknownMarkWords(period.marks.text).empty();
        row.overlaps.clear();
        row.overlapCount = 0;
        row.gapBefore.reset();
        if (isOpen)
            open.push_back(i);
        if (next == spans.size() || spans[next].index != i) {
            row.insurance.reset();
            row.calendarDays = 0;
            continue;
        }
        if (!row.insurance)
            row.insurance.emplace();
        FillInsuranceLine(splits[next], *row.insurance);
        row.calendarDays = int64_t{spans[next].last} - spans[next].first + 1;
        ownDays += row.calendarDays;
        ++next;
    }
    FindOpenAtSameEmployer(periods, open, rows);
    if (designed) {
        analysis.designedTotal = designed->total;
        analysis.designedTotalText = designed->totalText;
    } else {
        analysis.designedTotal = designedSum;
        WriteLengthText(analysis.designedTotal, analysis.designedTotalText);
    }

    SortByFirstDay(spans);
    CoveredTime time(spans);
    analysis.insuranceTotal = InsuranceService(time.sums.back());
    analysis.calendarDays = 0;
    for (const DaySpan& piece : time.pieces)
        analysis.calendarDays += int64_t{piece.last} - piece.first + 1;
    analysis.overlapDays = ownDays - analysis.calendarDays;
    FindGaps(spans, time.pieces, rows, analysis.gaps);
    ListOverlaps(spans, rows);

    // The figures as of the date are the same either way; the thresholds let the open periods run on.
    if (!open.empty()) {
        std::vector<DaySpan> running = CountedSpans(periods, LastCalendarDay, firstYear);
        SortByFirstDay(running);
        time = CoveredTime(running);
    }

    std::optional<WithCurrentJob> job;
    if (const std::optional<CalendarDay> hire = RealDay(MDate(hireText)))
        job.emplace(time, DayNumber(*hire));
    analysis.currentJobCounted = job && job->hire <= asOfDay;
    const int64_t asOfDays = analysis.currentJobCounted ? job->UpTo(asOfDay) : time.UpTo(asOfDay);
    analysis.insuranceAsOf = InsuranceService(asOfDays);
    analysis.sickLeavePercent = asOfDays >= 8 * YearDays ? 100 : asOfDays >= 5 * YearDays ? 80 : 60;
    analysis.underSixMonths = asOfDays < YearDays / 2;

    analysis.thresholds.clear();
    const bool runsOn = !open.empty() && !time.pieces.empty() && time.pieces.back().last == LastDay;
    for (const int32_t years : thresholdYears) {
        ThresholdDate threshold{years, false, std::nullopt};
        if (job) {
            threshold = FindThreshold(time, *job, years);
        } else if (runsOn) {
            const auto reached = FirstDayReached(
                time.pieces.front().first, LastDay, years * YearDays, [&time](int32_t d) { return time.UpTo(d); });
            if (reached)
                threshold.date = DayOf(*reached);
        }
        analysis.thresholds.push_back(threshold);
    }
    return time;
}

} // namespace

PeriodAnalysis AnalysePeriods(const IntervalList& periods, const AnsiString& hireText, CalendarDay asOf,
    const std::vector<int32_t>& thresholdYears, uint16_t firstYear)
{
    PeriodAnalysis analysis;
    Analyse(periods, hireText, asOf, thresholdYears, firstYear, nullptr, analysis);
    return analysis;
}

void AnalysePeriods(const IntervalList& periods, const AnsiString& hireText, CalendarDay asOf,
    const std::vector<int32_t>& thresholdYears, const Totals& designed, PeriodAnalysis& analysis)
{
    Analyse(periods, hireText, asOf, thresholdYears, FirstWorkYear, &designed, analysis);
}

RegisterRow RegisterRowOf(
    const IntervalList& periods, CalendarDay asOf, const std::vector<int32_t>& thresholdYears, PeriodAnalysis& analysis)
{
    const CoveredTime time = Analyse(periods, AnsiString(), asOf, {}, FirstWorkYear, nullptr, analysis);
    // The register counts what lies after the date towards the threshold: no finding of its own.
    for (PeriodRow& row : analysis.rows) {
        row.afterAsOf = false;
        row.openNotStarted = false;
    }

    RegisterRow row;
    row.periodCount = periods.size();
    const int32_t asOfDay = AsOfDay(asOf);
    DesignedLengths lengths(DayOf(asOfDay));
    for (const Interval& period : periods) {
        if (const std::optional<ServiceLength> length = lengths.CutOf(period))
            AddLength(row.designedTotal, *length);
    }
    NormaliseLength(row.designedTotal);
    row.insuranceTotal = analysis.insuranceAsOf;
    row.sickLeavePercent = analysis.sickLeavePercent;
    row.underSixMonths = analysis.underSixMonths;

    const int64_t asOfDays = time.UpTo(asOfDay);
    std::optional<int32_t> next;
    for (const int32_t years : thresholdYears) {
        if (years * YearDays > asOfDays && (!next || years < *next))
            next = years;
    }
    if (!next)
        return row;
    ThresholdDate threshold{*next, false, std::nullopt};
    // Not reached by the date, so reached after it if at all, and by the last covered day if at all.
    if (!time.pieces.empty()) {
        const auto reached = FirstDayReached(
            asOfDay + 1, time.pieces.back().last, *next * YearDays, [&time](int32_t d) { return time.UpTo(d); });
        if (reached)
            threshold.date = DayOf(*reached);
    }
    row.nextThreshold = threshold;
    return row;
}
