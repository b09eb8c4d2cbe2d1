#include "KindAnalysis.h"

#include "InsuranceLength.h"

#include <algorithm>

using namespace std::chrono;

namespace {

using Take = KindScratch::Take;
using Stretch = KindScratch::Stretch;
using Open = KindScratch::Open;

// CoefficientOfParts, asked again of the same parts without reducing them again: a list's pieces
// and periods come at a few coefficients, mostly in runs.
class CoefficientOf {
public:
    Coefficient operator()(int64_t parts)
    {
        if (parts != m_parts) {
            m_parts = parts;
            m_coefficient = CoefficientOfParts(parts);
        }
        return m_coefficient;
    }

private:
    int64_t m_parts = -1;
    Coefficient m_coefficient;
};

int64_t Reckoned(Stretch& stretch)
{
    if (stretch.reckoned < 0)
        stretch.reckoned = ReckonedDays(DayOf(stretch.first), DayOf(stretch.last));
    return stretch.reckoned;
}

// Which role the kind gives the period, and at which coefficient; the span of a period that takes
// part goes to the jobs or the leave.
void TakePeriod(const Interval& period, uint32_t index, const ServiceKind& kind, KindScratch& scratch, Take& take)
{
    take = Take();
    const MarkSet marks = period.marks.known;
    for (size_t e = 0; e < kind.takenOut.size(); ++e) {
        if (marks.Has(kind.takenOut[e].mark)) {
            take.exclusion = static_cast<int32_t>(e);
            break;
        }
    }
    // The highest coefficient among the kind's marks that the period carries; of equal ones the
    // first, every period's before them all.
    int64_t highest = -1;
    int64_t lowest = -1;
    for (size_t m = 0; m < kind.marks.size(); ++m) {
        if (!marks.Has(kind.marks[m].mark))
            continue;
        const int64_t parts = scratch.markParts[m];
        if (parts > highest) {
            highest = parts;
            take.mark = kind.marks[m].mark;
        }
        lowest = lowest < 0 ? parts : std::min(lowest, parts);
    }
    take.takenMark = highest >= 0;
    take.kindMark = take.takenMark || take.exclusion >= 0;
    take.contradicting = highest != lowest;
    take.parts = highest;
    if (kind.everyPeriod && CoefficientScale >= highest) {
        take.parts = CoefficientScale;
        take.mark = Mark::Count;
    }
    const bool job = take.parts >= 0;
    take.taken = job || take.exclusion >= 0;
    if (!take.taken)
        return;

    const std::optional<DaySpan> span = CountedSpan(period, index, LastCalendarDay);
    if (!span) {
        take.role = KindRole::NotCounted;
        return;
    }
    take.first = span->first;
    take.last = span->last;
    take.open = IsOpen(period);
    if (take.exclusion >= 0) {
        const KindExclusion& exclusion = kind.takenOut[static_cast<size_t>(take.exclusion)];
        if (!exclusion.from || DayOf(span->first) >= *exclusion.from) {
            take.role = KindRole::TakenOut;
            scratch.leaves.push_back(*span);
            return;
        }
        take.role = KindRole::LeaveCounted;
        if (!job)
            return;
    }
    scratch.jobs.push_back(*span);
}

// The jobs' time at its coefficients, from the jobs sorted by first day: each day at the highest
// coefficient of the jobs that cover it, a stretch ending where that changes and where the covered
// time does; time that only touches the time before starts a stretch of its own.
void CoverJobs(const std::vector<DaySpan>& jobs, const std::vector<Take>& takes, std::vector<Open>& open,
    std::vector<Stretch>& covered)
{
    covered.clear();
    size_t next = 0;
    const auto openNext = [&](int32_t day) {
        for (; next < jobs.size() && jobs[next].first <= day; ++next) {
            const DaySpan& job = jobs[next];
            open.push_back({takes[job.index].parts, job.last, job.first, job.reckoned});
            std::push_heap(open.begin(), open.end());
        }
    };
    while (next < jobs.size()) {
        open.clear();
        int32_t day = jobs[next].first;
        const size_t timeStart = covered.size();
        openNext(day);
        for (;;) {
            const Open& top = open.front();
            // Up to the top job's end, or to the next job's start, where a higher coefficient may come.
            const int32_t end = next < jobs.size() ? std::min(top.last, jobs[next].first - 1) : top.last;
            if (covered.size() > timeStart && covered.back().parts == top.parts) {
                covered.back().last = end;
                covered.back().reckoned = -1;
            } else {
                // A stretch that is one job whole keeps the job's reckoned days.
                const bool whole = day == top.first && end == top.last;
                covered.push_back({day, end, top.parts, whole ? top.reckoned : -1, 0});
            }
            day = end + 1;
            while (!open.empty() && open.front().last < day) {
                std::pop_heap(open.begin(), open.end());
                open.pop_back();
            }
            if (open.empty())
                break;
            openNext(day);
        }
    }
    int64_t days = 0;
    for (Stretch& stretch : covered) {
        stretch.before = days;
        days += int64_t{stretch.last} - stretch.first + 1;
    }
}

// The leave's days together: leave that shares or touches days joins.
void JoinLeave(const std::vector<DaySpan>& leaves, std::vector<std::pair<int32_t, int32_t>>& days)
{
    days.clear();
    for (const DaySpan& leave : leaves) {
        if (!days.empty() && int64_t{leave.first} <= int64_t{days.back().second} + 1)
            days.back().second = std::max(days.back().second, leave.last);
        else
            days.emplace_back(leave.first, leave.last);
    }
}

// The pieces: the covered stretches less the leave's days, with the parts of the pieces before each.
void CountPieces(std::vector<Stretch>& covered, const std::vector<std::pair<int32_t, int32_t>>& leaveDays,
    std::vector<Stretch>& counted)
{
    counted.clear();
    int64_t parts = 0;
    const auto piece = [&](int32_t first, int32_t last, int64_t coefficientParts, int64_t reckoned) {
        counted.push_back({first, last, coefficientParts, reckoned, parts});
        parts += Reckoned(counted.back()) * coefficientParts;
    };
    size_t leave = 0;
    for (Stretch& stretch : covered) {
        while (leave < leaveDays.size() && leaveDays[leave].second < stretch.first)
            ++leave;
        if (leave == leaveDays.size() || leaveDays[leave].first > stretch.last) {
            piece(stretch.first, stretch.last, stretch.parts, Reckoned(stretch));
            continue;
        }
        // Leave that runs on past the stretch stays for the next one.
        int32_t day = stretch.first;
        for (size_t l = leave; l < leaveDays.size() && leaveDays[l].first <= stretch.last && day <= stretch.last; ++l) {
            if (leaveDays[l].first > day)
                piece(day, leaveDays[l].first - 1, stretch.parts, -1);
            day = std::max(day, leaveDays[l].second + 1);
        }
        if (day <= stretch.last)
            piece(day, stretch.last, stretch.parts, -1);
    }
}

// The stretch that holds the day or is the last before it, or none.
const Stretch* StretchOf(const std::vector<Stretch>& stretches, int32_t day)
{
    const auto after = std::upper_bound(
        stretches.begin(), stretches.end(), day, [](int32_t d, const Stretch& stretch) { return d < stretch.first; });
    return after == stretches.begin() ? nullptr : &*(after - 1);
}

// The counted parts of the pieces cut to end on the day.
int64_t PartsUpTo(const std::vector<Stretch>& counted, int32_t day)
{
    const Stretch* piece = StretchOf(counted, day);
    if (!piece)
        return 0;
    const int64_t reckoned = day >= piece->last ? piece->reckoned : ReckonedDays(DayOf(piece->first), DayOf(day));
    return piece->before + reckoned * piece->parts;
}

// The calendar days that the covered stretches hold from the first day of time to the day.
int64_t CoveredDaysUpTo(const std::vector<Stretch>& covered, int32_t day)
{
    const Stretch* stretch = StretchOf(covered, day);
    if (!stretch)
        return 0;
    return stretch->before + std::min(stretch->last, day) - stretch->first + 1;
}

int64_t CoveredDays(const std::vector<Stretch>& covered, int32_t first, int32_t last)
{
    return CoveredDaysUpTo(covered, last) - CoveredDaysUpTo(covered, first - 1);
}

void ListPieces(const ServiceKind& kind, const KindScratch& scratch, int32_t asOfDay, KindResult& result)
{
    // The parts in the order of the kind's marks, every period's coefficient first.
    const auto partOf = [&result](int64_t parts) -> KindPart& {
        for (KindPart& part : result.parts) {
            if (CoefficientParts(part.coefficient) == parts)
                return part;
        }
        return result.parts.emplace_back(KindPart{CoefficientOfParts(parts), {}, 0, 0});
    };
    if (kind.everyPeriod)
        partOf(CoefficientScale);
    for (const int64_t parts : scratch.markParts)
        partOf(parts);

    CoefficientOf coefficientOf;
    for (const Stretch& stretch : scratch.counted) {
        if (stretch.first > asOfDay)
            break;
        const int32_t last = std::min(stretch.last, asOfDay);
        const int64_t reckoned
            = last == stretch.last ? stretch.reckoned : ReckonedDays(DayOf(stretch.first), DayOf(last));
        result.pieces.push_back({DayOf(stretch.first), DayOf(last), coefficientOf(stretch.parts), reckoned});
        KindPart& part = partOf(stretch.parts);
        part.reckonedDays += reckoned;
        part.countedParts += reckoned * stretch.parts;
        if (stretch.parts != CoefficientScale)
            result.method = KindMethod::Coefficients;
    }
    for (const Take& take : scratch.takes) {
        if (take.mark != Mark::Count && take.first <= asOfDay
            && (take.role == KindRole::Job || take.role == KindRole::LeaveCounted))
            partOf(take.parts).marks.Set(take.mark);
    }
    std::erase_if(result.parts, [](const KindPart& part) { return part.reckonedDays == 0; });
}

// Each period's role, its findings, and the leave taken out as of the day.
void ExplainPeriods(const ServiceKind& kind, const KindScratch& scratch, int32_t asOfDay, KindResult& result)
{
    CoefficientOf coefficientOf;
    for (size_t i = 0; i < scratch.takes.size(); ++i) {
        const Take& take = scratch.takes[i];
        if (!take.taken)
            continue;
        const auto index = static_cast<uint32_t>(i);
        const auto finding = [&](KindFindingCode code) { result.findings.push_back({index, code}); };
        const KindBasis basis = take.exclusion >= 0 && take.role != KindRole::Job
            ? kind.takenOut[static_cast<size_t>(take.exclusion)].basis
            : KindBasis::UserTable;
        const Mark leaveMark
            = take.exclusion >= 0 ? kind.takenOut[static_cast<size_t>(take.exclusion)].mark : take.mark;
        if (take.role == KindRole::TakenOut) {
            // Open leave is judged as far as it has run: it runs on past any job's end.
            const int32_t judgedLast = take.open ? std::max(take.first, std::min(take.last, asOfDay)) : take.last;
            const int64_t inside = CoveredDays(scratch.covered, take.first, judgedLast);
            // Leave that shares no day with the kind's jobs is another work's, unless it says it is this kind's.
            if (inside == 0 && !kind.everyPeriod && !take.takenMark)
                continue;
            result.periods.push_back({index, take.role, leaveMark, {}, basis});
            if (inside == 0)
                finding(KindFindingCode::LeaveOutsideJobs);
            else if (inside < int64_t{judgedLast} - take.first + 1)
                finding(KindFindingCode::LeavePartlyOutsideJobs);
            if (take.first <= asOfDay) {
                const int32_t last = std::min(take.last, asOfDay);
                result.takenOut.push_back(
                    {index, DayOf(take.first), DayOf(last), CoveredDays(scratch.covered, take.first, last), basis});
            }
        } else if (take.role == KindRole::NotCounted) {
            result.periods.push_back({index, take.role, take.exclusion >= 0 ? leaveMark : take.mark, {}, basis});
            if (take.kindMark)
                finding(KindFindingCode::DatesDoNotCount);
        } else {
            result.periods.push_back(
                {index, take.role, take.mark, take.parts >= 0 ? coefficientOf(take.parts) : Coefficient{}, basis});
        }
        if (take.contradicting)
            finding(KindFindingCode::ContradictingMarks);
        if (take.role != KindRole::NotCounted && take.open && take.first > asOfDay)
            finding(KindFindingCode::OpenNotBegun);
    }
}

// Each threshold's date, the next one, and the percent of the tiers reached.
void FindThresholds(const ServiceKind& kind, const std::vector<Stretch>& counted, MarkSet everyJobCarries,
    int64_t asOfParts, KindResult& result)
{
    std::optional<int64_t> reachedTier; // the longest tier reached
    for (size_t t = 0; t < kind.thresholds.size(); ++t) {
        const KindThreshold& threshold = kind.thresholds[t];
        const int64_t target = LengthDays(threshold.length) * CoefficientScale;
        KindThresholdDate date;
        date.threshold = t;
        if (threshold.work != ThresholdWork::Any)
            date.applies = everyJobCarries.Has(threshold.workMark) == (threshold.work == ThresholdWork::OnlyMark);
        date.reached = asOfParts >= target;
        if (!counted.empty()) {
            const auto day = FirstDayReached(counted.front().first, counted.back().last, target,
                [&counted](int32_t d) { return PartsUpTo(counted, d); });
            if (day)
                date.date = DayOf(*day);
        }
        if (date.applies && !date.reached
            && (!result.next || target < LengthDays(kind.thresholds[*result.next].length) * CoefficientScale))
            result.next = t;
        if (threshold.percent) {
            if (!result.percent)
                result.percent = 0;
            if (date.applies && date.reached && (!reachedTier || target > *reachedTier)) {
                reachedTier = target;
                result.percent = threshold.percent;
            }
        }
        result.thresholds.push_back(date);
    }
}

} // namespace

void AnalyseKind(
    const IntervalList& periods, const ServiceKind& kind, CalendarDay asOf, KindScratch& scratch, KindResult& result)
{
    const int32_t asOfDay = DayNumber(std::clamp(asOf, FirstCalendarDay - days{1}, LastCalendarDay));
    result.any = false;
    result.method = KindMethod::Calendar;
    result.parts.clear();
    result.pieces.clear();
    result.periods.clear();
    result.takenOut.clear();
    result.thresholds.clear();
    result.next.reset();
    result.percent.reset();
    result.findings.clear();

    scratch.markParts.clear();
    for (const KindMark& mark : kind.marks)
        scratch.markParts.push_back(CoefficientParts(mark.coefficient));
    scratch.takes.resize(periods.size());
    scratch.jobs.clear();
    scratch.leaves.clear();
    // The marks that every job carries, for thresholds of work in one place only.
    MarkSet everyJobCarries{~0u};
    for (size_t i = 0; i < periods.size(); ++i) {
        Take& take = scratch.takes[i];
        TakePeriod(periods[i], static_cast<uint32_t>(i), kind, scratch, take);
        const bool job = take.parts >= 0 && take.role != KindRole::TakenOut;
        result.any = result.any || job;
        if (job && take.role != KindRole::NotCounted)
            everyJobCarries.bits &= periods[i].marks.known.bits;
    }

    SortByFirstDay(scratch.jobs);
    CoverJobs(scratch.jobs, scratch.takes, scratch.open, scratch.covered);
    SortByFirstDay(scratch.leaves);
    JoinLeave(scratch.leaves, scratch.leaveDays);
    CountPieces(scratch.covered, scratch.leaveDays, scratch.counted);

    const int64_t asOfParts = PartsUpTo(scratch.counted, asOfDay);
    result.countedDays = asOfParts / CoefficientScale;
    result.droppedParts = asOfParts % CoefficientScale;
    result.total = InsuranceService(result.countedDays);
    ListPieces(kind, scratch, asOfDay, result);
    ExplainPeriods(kind, scratch, asOfDay, result);
    FindThresholds(kind, scratch.counted, everyJobCarries, asOfParts, result);
}

void AnalyseKinds(
    const IntervalList& periods, const std::vector<ServiceKind>& kinds, CalendarDay asOf, KindsAnalysis& analysis)
{
    analysis.kinds.resize(kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k)
        AnalyseKind(periods, kinds[k], asOf, analysis.scratch, analysis.kinds[k]);
}
