/*
 * Holds a window's records in two stores: kept records, which are offsets into one copy of the
 * file's text sorted by name, and saved records, a map from name to parsed periods. Find tries the
 * map first, then a binary search over the kept ones. Erase marks a kept record Erased instead of
 * removing it. The iterator merges both stores by name. Loading runs Reset, then one Add call per
 * line in file order, then FinishLines, which sorts and drops repeated names when the lines came
 * out of order.
 */
#include "RecordTable.h"

#include "RecordLine.h"

#include <algorithm>
#include <numeric>
#include <utility>

IntervalList PeriodsOf(const RecordView& record)
{
    // A kept record is parsed anew on each call; nothing is cached.
    return record.periods ? *record.periods : ParseCanonicalPeriods(record.line);
}

void AppendRecordLine(AnsiString& line, const RecordView& record)
{
    if (record.periods) {
        AppendRecordLine(line, record.name, *record.periods);
        return;
    }
    // The kept rest is already what formatting would give, so it is copied as it stands.
    line.reserve(line.size() + record.name.size() + 1 + record.line.size());
    line += record.name;
    line += '|';
    line += record.line;
}

bool SameRecord(const RecordView& record, const IntervalList& periods)
{
    if (record.periods)
        return SameRecord(*record.periods, periods);
    AnsiString line;
    // With an empty name the result is "|" and the periods' text; dropping the "|" leaves bytes
    // comparable with the kept rest, e.g. "|a,x,y&" is compared as "a,x,y&".
    AppendRecordLine(line, std::string_view(), periods);
    return std::string_view(line).substr(1) == record.line;
}

bool SameRecord(const RecordView& a, const RecordView& b)
{
    if (!a.periods && !b.periods)
        return a.line == b.line;
    if (!a.periods)
        return SameRecord(a, *b.periods);
    return SameRecord(b, *a.periods);
}

RecordTable::Iterator::Iterator(const RecordTable& table, size_t kept, SavedMap::const_iterator saved)
    : m_table(&table)
    , m_kept(kept)
    , m_saved(saved)
{
    // An iterator never rests on an erased kept record, so begin and From land on live ones.
    SkipErased();
}

bool RecordTable::Iterator::KeptFirst() const
{
    if (m_kept == m_table->m_kept.size())
        return false;
    // On equal names the saved record is taken, though no live name stands in both stores.
    return m_saved == m_table->m_saved.end() || m_table->NameOf(m_table->m_kept[m_kept]) < m_saved->first;
}

void RecordTable::Iterator::SkipErased()
{
    while (m_kept < m_table->m_kept.size() && m_table->m_kept[m_kept].restSize == Erased)
        ++m_kept;
}

RecordView RecordTable::Iterator::operator*() const
{
    if (KeptFirst())
        return m_table->ViewOf(m_table->m_kept[m_kept]);
    return RecordView{m_saved->first, &m_saved->second, {}};
}

RecordTable::Iterator& RecordTable::Iterator::operator++()
{
    if (KeptFirst()) {
        ++m_kept;
        SkipErased();
    } else {
        ++m_saved;
    }
    return *this;
}

RecordTable::Iterator RecordTable::begin() const
{
    return Iterator(*this, 0, m_saved.begin());
}

RecordTable::Iterator RecordTable::end() const
{
    return Iterator(*this, m_kept.size(), m_saved.end());
}

RecordTable::Iterator RecordTable::From(std::string_view name) const
{
    // The lower bound may be an erased record; the constructor steps past it.
    const auto kept = std::lower_bound(m_kept.begin(), m_kept.end(), name,
        [this](const Kept& record, std::string_view key) { return NameOf(record) < key; });
    return Iterator(*this, static_cast<size_t>(kept - m_kept.begin()), m_saved.lower_bound(name));
}

RecordView RecordTable::ViewOf(const Kept& kept) const
{
    // The rest begins after the name and its "|", hence the extra byte.
    return RecordView{NameOf(kept), nullptr, {m_text.data() + kept.start + kept.nameSize + 1, kept.restSize}};
}

size_t RecordTable::KeptIndex(std::string_view name) const
{
    const auto found = std::lower_bound(m_kept.begin(), m_kept.end(), name,
        [this](const Kept& kept, std::string_view key) { return NameOf(kept) < key; });
    if (found == m_kept.end() || NameOf(*found) != name)
        return m_kept.size();
    return static_cast<size_t>(found - m_kept.begin());
}

std::optional<RecordView> RecordTable::Find(std::string_view name) const
{
    if (const auto saved = m_saved.find(name); saved != m_saved.end())
        return RecordView{saved->first, &saved->second, {}};
    const size_t kept = KeptIndex(name);
    // KeptIndex also finds erased records, so the marker is checked here.
    if (kept == m_kept.size() || m_kept[kept].restSize == Erased)
        return std::nullopt;
    return ViewOf(m_kept[kept]);
}

std::vector<RecordView> RecordTable::KeptRecords() const
{
    std::vector<RecordView> kept;
    kept.reserve(m_keptLive);
    for (const Kept& record : m_kept) {
        if (record.restSize != Erased)
            kept.push_back(ViewOf(record));
    }
    return kept;
}

void RecordTable::Save(const AnsiString& name, IntervalList periods)
{
    ++m_changes;
    // Erase drops any earlier record of the name first, so afterwards it stands only in m_saved.
    Erase(name);
    m_saved.emplace(name, std::move(periods));
}

void RecordTable::Erase(std::string_view name)
{
    ++m_changes;
    if (const auto saved = m_saved.find(name); saved != m_saved.end()) {
        m_saved.erase(saved);
        return;
    }
    const size_t kept = KeptIndex(name);
    if (kept != m_kept.size() && m_kept[kept].restSize != Erased) {
        // Marking keeps every other kept record's index unchanged.
        m_kept[kept].restSize = Erased;
        --m_keptLive;
    }
}

void RecordTable::Reset(ByteBuffer text)
{
    const uint64_t changes = m_changes;
    *this = RecordTable();
    m_text = std::move(text);
    // The count carries over Reset and grows by one, so a reload shows as a change.
    m_changes = changes + 1;
}

void RecordTable::AddKeptLine(std::string_view name, std::string_view rest)
{
    // A line too long for a kept record's sizes is held parsed; no real file comes near it.
    if (name.size() >= Erased || rest.size() >= Erased) {
        // Erased is UINT32_MAX, so a size that large could not be stored or told apart from the
        // marker.
        AddParsedLine(name, PeriodsOf(RecordView{name, nullptr, rest}));
        return;
    }
    if (m_lines > 0 && m_ascending && !(m_lastName < name)) {
        m_ascending = false;
        m_keptLines.assign(m_kept.size(), 0);
    }
    m_lastName = name;
    // Only the offset is stored, so `name` must be a view into Text().
    m_kept.push_back({static_cast<size_t>(name.data() - m_text.data()), static_cast<uint32_t>(name.size()),
        static_cast<uint32_t>(rest.size())});
    if (!m_ascending)
        m_keptLines.push_back(m_lines);
    ++m_lines;
}

void RecordTable::AddParsedLine(std::string_view name, IntervalList periods)
{
    if (m_lines > 0 && m_ascending && !(m_lastName < name)) {
        m_ascending = false;
        m_keptLines.assign(m_kept.size(), 0);
    }
    m_lastName = name;
    if (m_ascending) {
        m_saved.emplace_hint(m_saved.end(), AnsiString(name), std::move(periods));
    } else {
        // A later parsed line of the same name replaces the earlier one, and the repeat is noted.
        m_repeatedParsed |= !m_saved.insert_or_assign(AnsiString(name), std::move(periods)).second;
        m_savedLines[name] = m_lines;
    }
    ++m_lines;
}

bool RecordTable::FinishLines()
{
    bool repeated = false;
    // While ascending, all names are distinct and sorted, so there is nothing to do.
    if (!m_ascending) {
        // Stable: of the lines of one name, the last in the file stands last.
        std::vector<size_t> order(m_kept.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(
            order.begin(), order.end(), [this](size_t a, size_t b) { return NameOf(m_kept[a]) < NameOf(m_kept[b]); });
        std::deque<Kept> sorted;
        for (size_t at = 0; at < order.size(); ++at) {
            const Kept& kept = m_kept[order[at]];
            const std::string_view name = NameOf(kept);
            // After the stable sort, lines of one name sit together; only the last of them stands.
            if (at + 1 < order.size() && NameOf(m_kept[order[at + 1]]) == name) {
                repeated = true;
                continue;
            }
            if (const auto saved = m_saved.find(name); saved != m_saved.end()) {
                repeated = true;
                const auto savedLine = m_savedLines.find(name);
                // The later line stands. A parsed line with no noted number came in the ascending
                // phase, so it came before this kept one.
                if (savedLine != m_savedLines.end() && savedLine->second > m_keptLines[order[at]])
                    continue;
                m_saved.erase(saved);
            }
            sorted.push_back(kept);
        }
        m_kept = std::move(sorted);
    }
    repeated |= m_repeatedParsed;
    // No kept record is erased yet, so each one is live.
    m_keptLive = m_kept.size();
    // The loading state is cleared so that the next Reset starts afresh; m_lastName is a view into
    // the text.
    m_keptLines = {};
    m_savedLines = {};
    m_ascending = true;
    m_repeatedParsed = false;
    m_lastName = {};
    m_lines = 0;
    return repeated;
}
