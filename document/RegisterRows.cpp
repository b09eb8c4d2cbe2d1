/*
 * Computes the register's rows in timed parts. Begin counts the records and resets the pass. Each
 * Continue walks records in key order from where the last part stopped, until its budget runs out,
 * and Add turns each record into a RegisterEntry whose name sits in a shared byte buffer. A pass
 * that keeps the rows writes into the m_next buffers while the old rows stay readable, and reuses
 * an old row whose name and line hash match. At the end Finish swaps the two sets, and the former
 * rows remain readable through FormerName until ForgetFormerRows.
 */
#include "RegisterRows.h"

#include "AnalysisText.h"
#include "RecordLine.h"

#include <algorithm>
#include <functional>

namespace {

// The clock is read once in this many records: reading it costs more than a short record.
constexpr std::size_t RecordsBetweenClockReads = 32;

} // namespace

uint32_t RegisterFindingCount(const IntervalList& periods, const PeriodAnalysis& analysis, CalendarDay asOf)
{
    uint32_t count = 0;
    // Stops at the shorter of the two lists, so a period without an analysis row, or the reverse,
    // adds nothing.
    for (std::size_t i = 0; i < analysis.rows.size() && i < periods.size(); ++i) {
        // The words are made only for the few periods that have something to say.
        if (HasFinding(analysis.rows[i]))
            count += static_cast<uint32_t>(FindingTexts(periods[i], analysis.rows[i], asOf).size());
    }
    return count;
}

bool operator==(const RegisterQuery& a, const RegisterQuery& b)
{
    // Two queries without a kind are equal on date and thresholds alone.
    if (a.asOf != b.asOf || a.thresholds != b.thresholds || a.kind.has_value() != b.kind.has_value())
        return false;
    if (!a.kind)
        return true;
    // Kinds are compared by builtIn and by the texts KindTextsOf gives, not as ServiceKind values.
    const KindTexts x = KindTextsOf(*a.kind);
    const KindTexts y = KindTextsOf(*b.kind);
    return a.kind->builtIn == b.kind->builtIn && x.name == y.name && x.marks == y.marks && x.takenOut == y.takenOut
        && x.thresholds == y.thresholds;
}

RegisterRows::RegisterRows() = default;

void RegisterRows::Begin(const RecordBook& book, const RegisterQuery& query, bool keep)
{
    m_total = 0;
    // Walks the whole file once only to count it, so Total is known before the first part runs.
    book.ForEachRecordInFile([this](const RecordView&) { ++m_total; });
    m_running = true;
    m_walked = 0;
    m_from.clear();
    m_nextEntries.clear();
    m_nextNames.clear();
    m_reuse = 0;
    // Keeps is asked before any field below changes, as it reads m_complete and m_query; a keeping
    // pass leaves m_query as it was, which equals the new query.
    m_keep = keep && Keeps(query);
    if (!m_keep) {
        m_entries.clear();
        m_names.clear();
        m_withFindings = 0;
        m_query = query;
        m_complete = false;
    }
    // One row per record: room for all of them at once, and none spare.
    (m_keep ? m_nextEntries : m_entries).reserve(m_total);
}

std::optional<std::size_t> RegisterRows::Find(std::string_view name) const
{
    // Binary search over the rows in key order for the first name not less than `name`; nothing is
    // found when that is past the end or is a different name.
    const auto found = std::partition_point(
        m_entries.begin(), m_entries.end(), [&](const RegisterEntry& entry) { return NameIn(m_names, entry) < name; });
    if (found == m_entries.end() || NameIn(m_names, *found) != name)
        return std::nullopt;
    return static_cast<std::size_t>(found - m_entries.begin());
}

RegisterRows::Change RegisterRows::Continue(const RecordBook& book, std::chrono::nanoseconds budget)
{
    if (!m_running)
        return Change::None;
    const auto until = std::chrono::steady_clock::now() + budget;
    // Measured on m_entries: a keeping pass adds only to m_nextEntries, so its parts report None
    // until it ends.
    const std::size_t before = m_entries.size();
    std::vector<RegisterEntry>& entries = m_keep ? m_nextEntries : m_entries;
    AnsiString& names = m_keep ? m_nextNames : m_names;
    bool ended = true;
    std::size_t sinceClock = 0;
    book.ForEachRecordInFileFrom(m_from, [&](const RecordView& record) {
        // The clock is first read after 32 records, so a part walks at least that many when the
        // book has them, and it overruns the budget by at most 32 records.
        if (sinceClock == RecordsBetweenClockReads) {
            sinceClock = 0;
            if (std::chrono::steady_clock::now() >= until) {
                ended = false;
                return false;
            }
        }
        ++sinceClock;
        Add(record, entries, names);
        ++m_walked;
        return true;
    });
    if (!entries.empty())
        m_from.assign(NameIn(names, entries.back())).push_back('\0');
    const Change counted = m_entries.size() == before ? Change::None : Change::Appended;
    if (!ended)
        return counted;
    Finish();
    // A keeping pass reports Replaced only here, once Finish has swapped the new rows in.
    return m_keep ? Change::Replaced : counted;
}

void RegisterRows::Add(const RecordView& record, std::vector<RegisterEntry>& entries, AnsiString& names)
{
    // The record's line as the file holds it tells whether its row is still true.
    std::string_view line = record.line;
    // A parsed record is written out as its line again, so that it hashes the text the file will
    // hold, as a record kept as its line does.
    if (record.periods) {
        m_line.clear();
        AppendRecordLine(m_line, {}, *record.periods);
        line = m_line;
    }
    const uint64_t hash = std::hash<std::string_view>{}(line);

    RegisterEntry entry;
    bool counted = false;
    if (m_keep) {
        // The old rows are in key order too: the row of the same name is ahead, if anywhere.
        while (m_reuse < m_entries.size() && Name(m_reuse) < record.name)
            ++m_reuse;
        // An old row is reused only when both the name and the line's hash match; otherwise the
        // row is counted afresh.
        if (m_reuse < m_entries.size() && Name(m_reuse) == record.name && m_entries[m_reuse].lineHash == hash) {
            entry = m_entries[m_reuse];
            counted = true;
        }
    }
    if (!counted) {
        const IntervalList* periods = record.periods;
        // Parsed into m_parsed, storage reused from record to record that holds only the current
        // record's periods.
        if (!periods) {
            m_parsed = ParseCanonicalPeriods(record.line);
            periods = &m_parsed;
        }
        // A chosen kind's rows carry its own thresholds: the insurance kind's dates are not sought.
        const std::vector<int32_t> noThresholds;
        const RegisterRow row
            = RegisterRowOf(*periods, m_query.asOf, m_query.kind ? noThresholds : m_query.thresholds, m_analysis);
        entry.periodCount = static_cast<uint32_t>(row.periodCount);
        entry.designedTotal = row.designedTotal;
        entry.insuranceTotal = row.insuranceTotal;
        entry.sickLeavePercent = static_cast<int16_t>(row.sickLeavePercent);
        entry.underSixMonths = row.underSixMonths;
        if (row.nextThreshold) {
            entry.nextYears = row.nextThreshold->years;
            entry.reaches = row.nextThreshold->date.has_value();
            // reachedDay stays 0 when the threshold is not reached; `reaches` tells the two cases
            // apart.
            entry.reachedDay = entry.reaches ? DayNumber(*row.nextThreshold->date) : 0;
        }
        // AddKind overwrites the insurance figures with the chosen kind's.
        if (m_query.kind)
            AddKind(*periods, *m_query.kind, entry);
        entry.findingCount = RegisterFindingCount(*periods, m_analysis, m_query.asOf);
        entry.lineHash = hash;
    }
    // The name is stored as an offset into the buffer, so an append that moves the buffer's bytes
    // leaves the entries valid.
    entry.nameStart = names.size();
    entry.nameSize = static_cast<uint32_t>(record.name.size());
    names.append(record.name);
    entries.push_back(entry);
    // A keeping pass counts the rows with findings in Finish instead, after the swap.
    if (!m_keep && entry.findingCount > 0)
        ++m_withFindings;
}

void RegisterRows::AddKind(const IntervalList& periods, const ServiceKind& kind, RegisterEntry& entry)
{
    AnalyseKind(periods, kind, m_query.asOf, m_kindScratch, m_kindResult);
    entry.insuranceTotal = m_kindResult.total;
    // Reset first, so a kind with no next threshold keeps none of the values that RegisterRowOf
    // gave.
    entry.nextYears = 0;
    entry.nextDays = 0;
    entry.reaches = false;
    entry.reachedDay = 0;
    // -1 when the kind has no percent; the workbook then leaves the cell empty.
    entry.kindPercent = m_kindResult.percent ? static_cast<int16_t>(*m_kindResult.percent) : int16_t{-1};
    if (!m_kindResult.next)
        return;
    // m_kindResult.next is an index into kind.thresholds; the length there is stored as reckoned
    // days.
    entry.nextDays = static_cast<int32_t>(LengthDays(kind.thresholds[*m_kindResult.next].length));
    // Scans for the date of that threshold; when several entries match, the last one found stands.
    for (const KindThresholdDate& date : m_kindResult.thresholds) {
        if (date.threshold == *m_kindResult.next && date.date) {
            entry.reaches = true;
            entry.reachedDay = DayNumber(*date.date);
        }
    }
}

void RegisterRows::Finish()
{
    m_running = false;
    m_complete = true;
    // After the swap, m_nextEntries and m_nextNames hold the former rows, which FormerSize and
    // FormerName read until ForgetFormerRows.
    if (m_keep) {
        m_entries.swap(m_nextEntries);
        m_names.swap(m_nextNames);
        m_withFindings = 0;
        for (const RegisterEntry& entry : m_entries)
            m_withFindings += entry.findingCount > 0;
    }
    // The names' spare room is memory no longer needed; so are the rows of the pass before, once
    // whoever showed them has found its records among the new ones.
    if (!m_keep)
        ForgetFormerRows();
    m_names.shrink_to_fit();
    // No pass goes on from here, so the resume point is cleared.
    m_from.clear();
}

void RegisterRows::ForgetFormerRows()
{
    std::vector<RegisterEntry>().swap(m_nextEntries);
    AnsiString().swap(m_nextNames);
}
