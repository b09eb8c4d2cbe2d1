#pragma once

#include "Analysis.h"
#include "KindAnalysis.h"
#include "Kinds.h"
#include "MDate.h"
#include "RecordBook.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What the register counts as of: the date, the thresholds in years, and the kind of service
// whose length, threshold and percent the rows carry: none for the insurance kind, counted with
// `thresholds`; a kind is counted with its own thresholds.
struct RegisterQuery {
    CalendarDay asOf;
    std::vector<int32_t> thresholds;
    std::optional<ServiceKind> kind = std::nullopt;
};
// The same date, thresholds and kind: the kinds the same in name and in their texts (KindTextsOf).
bool operator==(const RegisterQuery& a, const RegisterQuery& b);

// One record's row of the register, kept small, as a register may hold 100k of them: its name
// (bytes in RegisterRows' buffer), the figures of the RegisterRow of its periods, how many
// findings the analysis words for them, and a hash of its line in the data file, by which a row
// is known to be still true after the records changed.
struct RegisterEntry {
    uint64_t lineHash = 0;
    std::size_t nameStart = 0;
    uint32_t nameSize = 0;
    uint32_t periodCount = 0;
    ServiceLength designedTotal;
    ServiceLength insuranceTotal;
    uint32_t findingCount = 0;
    int32_t nextYears = 0; // the next threshold of the insurance kind's years; 0 when every one is reached
    int32_t nextDays = 0; // the next threshold of a chosen kind, in reckoned days (LengthDays); 0 when none
    int32_t reachedDay = 0; // DayNumber of the day the periods reach it, when they do
    int16_t sickLeavePercent = 60;
    int16_t kindPercent = -1; // the chosen kind's percent where it has tiers; -1 for none
    bool underSixMonths = true;
    bool reaches = false; // the periods reach the next threshold, on reachedDay

    // For the insurance kind, the rows carry its length in insuranceTotal and its next threshold
    // in nextYears; for a chosen kind, its length in insuranceTotal, its next threshold in nextDays.
    bool HasNext() const { return nextYears > 0 || nextDays > 0; }
};

// The rows of the register, one per record as the data file will hold it (RecordBook::
// ForEachRecordInFile), in key order, computed by a pass over the records that goes in parts, so
// that a window can compute 100k rows without keeping the user waiting. A record kept as its
// line is parsed for its row and not kept parsed; the names stand in one buffer. Knows no widget.
class RegisterRows {
public:
    // How a part of a pass changed the rows.
    enum class Change {
        None,
        Appended, // rows came after the ones there were (a pass that dropped the rows)
        Replaced, // a pass that kept the rows ended: they are the new ones now
    };

    RegisterRows();

    // Whether a pass as of the query can keep the rows: they are whole, of a pass that ended, and
    // counted as of that query.
    bool Keeps(const RegisterQuery& query) const { return m_complete && query == m_query; }
    // Starts a pass over the book's records as of the query. With `keep` where Keeps, the rows
    // stay as they are until the pass ends, and a record whose line is unchanged keeps its row.
    // Otherwise the rows are dropped and come back as the pass counts them. A pass that was
    // running is dropped.
    void Begin(const RecordBook& book, const RegisterQuery& query, bool keep);
    // Goes on with the pass for about `budget`, at least one record, in key order; nothing when
    // no pass runs. The book must be the one the pass began on, unchanged since: a change of the
    // records calls for a new pass.
    Change Continue(const RecordBook& book, std::chrono::nanoseconds budget);
    bool Running() const { return m_running; }
    // A pass that keeps the rows runs: its end replaces every row at once (Change::Replaced).
    bool Keeping() const { return m_running && m_keep; }
    // The records the pass has walked, and all there are: its progress.
    std::size_t Walked() const { return m_walked; }
    std::size_t Total() const { return m_total; }

    // The query of the rows there are (of the pass, once it dropped the rows).
    const RegisterQuery& Query() const { return m_query; }
    std::size_t Size() const { return m_entries.size(); }
    const RegisterEntry& At(std::size_t row) const { return m_entries[row]; }
    std::string_view Name(std::size_t row) const { return NameIn(m_names, m_entries[row]); }
    // The rows of records with a finding.
    std::size_t WithFindings() const { return m_withFindings; }
    // The row of the record of that name, or none.
    std::optional<std::size_t> Find(std::string_view name) const;
    // Right after the part that replaced the rows (Change::Replaced), until ForgetFormerRows: how
    // many rows there were before, and the name of one of them, so that whoever showed them can
    // find each record among the new rows.
    std::size_t FormerSize() const { return m_nextEntries.size(); }
    std::string_view FormerName(std::size_t row) const { return NameIn(m_nextNames, m_nextEntries[row]); }
    void ForgetFormerRows();

private:
    static std::string_view NameIn(const AnsiString& names, const RegisterEntry& entry)
    {
        return {names.data() + entry.nameStart, entry.nameSize};
    }
    // Appends the record's row to `entries`, its name to `names`: the old row when it is still
    // true, else counted.
    void Add(const RecordView& record, std::vector<RegisterEntry>& entries, AnsiString& names);
    void Finish();
    // Puts the chosen kind's length, next threshold and its day, and percent into the entry.
    void AddKind(const IntervalList& periods, const ServiceKind& kind, RegisterEntry& entry);

    RegisterQuery m_query;
    std::vector<RegisterEntry> m_entries;
    AnsiString m_names;
    std::size_t m_withFindings = 0;

    bool m_complete = false; // the rows are those of a pass that ended
    bool m_running = false;
    bool m_keep = false;
    std::size_t m_walked = 0;
    std::size_t m_total = 0;
    AnsiString m_from; // where the pass goes on: the last name walked and a zero byte
    // A pass that keeps the rows counts into these; the old rows are looked up from m_reuse on.
    // Once it has replaced the rows, they hold the former ones until ForgetFormerRows.
    std::vector<RegisterEntry> m_nextEntries;
    AnsiString m_nextNames;
    std::size_t m_reuse = 0;

    // Storage kept from record to record: the periods parsed, the analysis, a record's line.
    IntervalList m_parsed;
    PeriodAnalysis m_analysis;
    KindScratch m_kindScratch;
    KindResult m_kindResult;
    AnsiString m_line;
};

// The number of findings the analysis words for the periods (FindingTexts), `analysis` being
// RegisterRowOf's of them.
uint32_t RegisterFindingCount(const IntervalList& periods, const PeriodAnalysis& analysis, CalendarDay asOf);
