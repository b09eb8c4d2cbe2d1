/*
 * Keeps a window's record table with two version maps: m_changed holds each name changed since the
 * last write with its version before the first change, and m_file the names where the file differs
 * from the table. Save, Erase and Adopt keep both maps in step with the table, the walks lay
 * Merged().over over it in key order, and LearnFile, Written and ForgetChanges replace or clear
 * the maps as reads and writes are reported.
 */
#include "BookRecords.h"

#include <utility>

void BookRecords::Save(const AnsiString& name, const IntervalList& periods)
{
    // Only the first change since the last write records the earlier version, since try_emplace
    // keeps an existing entry; afterwards both maps hold the name, so the find below succeeds.
    if (!m_changed.contains(name) || !m_file.contains(name)) {
        const RecordVersion before = VersionOf(m_records, name);
        m_changed.try_emplace(name, before);
        m_file.try_emplace(name, before);
    }
    m_records.Save(name, periods);
    // When the file already holds these periods, it no longer differs from the table, so the entry
    // goes.
    if (const auto known = m_file.find(name); SameVersion(known->second, periods))
        m_file.erase(known);
}

void BookRecords::Erase(const AnsiString& name)
{
    const std::optional<RecordView> found = m_records.Find(name);
    if (!found)
        return;
    if (!m_changed.contains(name) || !m_file.contains(name)) {
        const RecordVersion before = PeriodsOf(*found);
        m_changed.try_emplace(name, before);
        m_file.try_emplace(name, before);
    }
    m_records.Erase(name);
    // An empty version means the file holds no such record, which now matches the table.
    if (const auto known = m_file.find(name); !known->second)
        m_file.erase(known);
}

void BookRecords::Adopt(const AnsiString& name)
{
    if (m_changed.contains(name) || m_records.Contains(name))
        return;
    const auto known = m_file.find(name);
    if (known == m_file.end() || !known->second)
        return;
    m_records.Save(name, *known->second);
    m_file.erase(known);
}

void BookRecords::ForEachRecordInFile(const std::function<void(const RecordView& record)>& visit) const
{
    ForEachRecordInFileFrom({}, [&visit](const RecordView& record) {
        visit(record);
        return true;
    });
}

void BookRecords::ForEachRecordInFileFrom(
    std::string_view from, const std::function<bool(const RecordView& record)>& visit) const
{
    const MergedRecords merged = Merged();
    auto mine = m_records.From(from);
    auto over = merged.over.lower_bound(from);
    while (mine != m_records.end() || over != merged.over.end()) {
        if (over == merged.over.end() || (mine != m_records.end() && mine->name < std::string_view(over->first))) {
            if (!visit(*mine))
                return;
            ++mine;
            continue;
        }
        // On equal names the overlay's entry replaces this window's record, and an empty one, a
        // deleted record, is skipped.
        if (mine != m_records.end() && mine->name == std::string_view(over->first))
            ++mine;
        if (over->second && !visit(RecordView{over->first, &*over->second, {}}))
            return;
        ++over;
    }
}

std::optional<IntervalList> BookRecords::PeriodsInFile(std::string_view name) const
{
    std::optional<IntervalList> periods;
    ForEachRecordInFileFrom(name, [&](const RecordView& record) {
        if (record.name == name)
            periods = PeriodsOf(record);
        // Only the first record from `name` can match, so the walk stops after one visit.
        return false;
    });
    return periods;
}

MergedRecords BookRecords::Merged() const
{
    return MergeRecords(m_records, m_changed, m_file);
}

void BookRecords::LearnFile(VersionMap differences)
{
    m_file = std::move(differences);
}

void BookRecords::Written(VersionMap over)
{
    m_file = std::move(over);
    m_changed.clear();
}

void BookRecords::ForgetChanges()
{
    m_changed.clear();
    m_file.clear();
}
