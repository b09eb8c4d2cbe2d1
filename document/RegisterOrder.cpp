/*
 * Keeps the register's row order and the filtered list of rows shown. Each row gets a 64-bit key
 * from the chosen sort column, paired with its row index, so ties keep the rows' name order.
 * Reorder sorts all rows, Merge folds new rows into the existing order, and AppendAfter appends
 * them only when all of them sort after the last one. Refilter rebuilds the shown rows from the
 * order through Passes, which applies the reached-date range and a case-folded substring search on
 * the name.
 */
#include "RegisterOrder.h"

#include "TextConversion.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr uint64_t Last = std::numeric_limits<uint64_t>::max();

// A signed number as a key that orders as the number does.
uint64_t Biased(int64_t value)
{
    // Flipping the sign bit maps -1 to 0x7FFF…FFFF and 0 to 0x8000…0000, so an unsigned comparison
    // keeps the signed order.
    return static_cast<uint64_t>(value) ^ (uint64_t{1} << 63);
}

// A normalised length as one number that orders as years, then months, then days.
uint64_t LengthKey(const ServiceLength& length)
{
    // Months and days are clamped to 0..65535 to fit 16 bits each; years take the top 32 bits with
    // their sign bit flipped, as in Biased.
    const auto part = [](int32_t value) { return static_cast<uint64_t>(std::clamp(value, 0, 0xFFFF)); };
    const uint64_t years = static_cast<uint32_t>(length.years) ^ 0x8000'0000u;
    return (years << 32) | (part(length.months) << 16) | part(length.days);
}

} // namespace

RegisterOrder::RegisterOrder()
{
    // Letter case by the characters' own rules, byte for byte in the records' code page.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const AnsiString lower = ToAnsi(FromAnsi(std::string_view(&c, 1)).toLower());
        m_fold[static_cast<size_t>(byte)] = static_cast<unsigned char>(lower.size() == 1 ? lower[0] : c);
    }
}

void RegisterOrder::Clear()
{
    m_order.clear();
    m_shown.clear();
}

void RegisterOrder::SetSort(Key key, bool descending)
{
    m_key = key;
    m_descending = descending;
}

bool RegisterOrder::SetNameFilter(const QString& text)
{
    AnsiString folded = ToAnsi(text);
    for (char& c : folded)
        c = static_cast<char>(m_fold[static_cast<unsigned char>(c)]);
    // A filter holding a character the code page cannot carry matches no name.
    const bool never = FirstCharacterAnsiLacks(text).has_value();
    if (folded == m_nameFilter && never == m_nameNeverMatches)
        return false;
    m_nameFilter = std::move(folded);
    m_nameNeverMatches = never;
    return true;
}

bool RegisterOrder::SetReachedFilter(std::optional<CalendarDay> from, std::optional<CalendarDay> to)
{
    if (from == m_reachedFrom && to == m_reachedTo)
        return false;
    m_reachedFrom = from;
    m_reachedTo = to;
    return true;
}

std::optional<std::vector<uint32_t>> RegisterOrder::AppendAfter(const RegisterRows& rows, std::size_t first)
{
    const std::vector<Keyed> added = SortedKeys(rows, first);
    // With no new rows the result is an empty list, not nullopt.
    if (added.empty())
        return std::vector<uint32_t>();
    // Appending keeps the order sorted only when the last key so far is below the smallest new
    // key; otherwise nullopt is returned and m_order is left untouched.
    if (!m_order.empty() && !(KeyOf(rows, m_order.back()) < added.front()))
        return std::nullopt;
    std::vector<uint32_t> passing;
    for (const Keyed& keyed : added) {
        // Every new row joins the order, but only the passing ones are returned; they appear once
        // Show appends them.
        m_order.push_back(keyed.second);
        if (Passes(rows, keyed.second))
            passing.push_back(keyed.second);
    }
    return passing;
}

void RegisterOrder::Show(const std::vector<uint32_t>& passing)
{
    m_shown.insert(m_shown.end(), passing.begin(), passing.end());
}

void RegisterOrder::Merge(const RegisterRows& rows, std::size_t first)
{
    const std::vector<Keyed> added = SortedKeys(rows, first);
    std::vector<uint32_t> merged;
    merged.reserve(m_order.size() + added.size());
    auto next = added.begin();
    for (const uint32_t row : m_order) {
        const Keyed keyed = KeyOf(rows, row);
        // A two-way merge of two sorted sequences: the new rows with smaller keys go before each
        // existing row.
        for (; next != added.end() && *next < keyed; ++next)
            merged.push_back(next->second);
        merged.push_back(row);
    }
    for (; next != added.end(); ++next)
        merged.push_back(next->second);
    m_order.swap(merged);
    Refilter(rows);
}

std::vector<RegisterOrder::Keyed> RegisterOrder::SortedKeys(const RegisterRows& rows, std::size_t first) const
{
    std::vector<Keyed> keyed;
    keyed.reserve(rows.Size() - std::min(first, rows.Size()));
    for (std::size_t row = first; row < rows.Size(); ++row)
        keyed.push_back(KeyOf(rows, row));
    std::sort(keyed.begin(), keyed.end());
    return keyed;
}

void RegisterOrder::Reorder(const RegisterRows& rows)
{
    const std::vector<Keyed> keyed = SortedKeys(rows, 0);
    m_order.resize(keyed.size());
    for (std::size_t at = 0; at < keyed.size(); ++at)
        m_order[at] = keyed[at].second;
    Refilter(rows);
}

void RegisterOrder::Refilter(const RegisterRows& rows)
{
    m_shown.clear();
    for (const uint32_t row : m_order) {
        if (Passes(rows, row))
            m_shown.push_back(row);
    }
}

RegisterOrder::Keyed RegisterOrder::KeyOf(const RegisterRows& rows, std::size_t row) const
{
    const RegisterEntry& entry = rows.At(row);
    uint64_t key = 0;
    switch (m_key) {
    case Key::PeriodCount:
        key = entry.periodCount;
        break;
    case Key::DesignedLength:
        key = LengthKey(entry.designedTotal);
        break;
    case Key::InsuranceLength:
        key = LengthKey(entry.insuranceTotal);
        break;
    case Key::Percent:
        // The capped benefit comes before the same percentage without the cap.
        key = rows.Query().kind
            ? static_cast<uint64_t>(entry.kindPercent + 1)
            : uint64_t(std::max<int>(entry.sickLeavePercent, 0)) * 2 + (entry.underSixMonths ? 0 : 1);
        break;
    case Key::NextThreshold:
        // A record with no next threshold sorts last. A threshold in days keys by its days, one in
        // years by its years times 360, so 2 years (720) sorts after 700 days.
        key = !entry.HasNext()   ? Last
            : entry.nextDays > 0 ? static_cast<uint64_t>(entry.nextDays)
                                 : static_cast<uint64_t>(entry.nextYears) * 360;
        break;
    case Key::ThresholdDate:
        // Dates in calendar order, then "не достигается", then the records past every threshold.
        key = !entry.HasNext() ? Last : entry.reaches ? Biased(entry.reachedDay) : Last - 1;
        break;
    case Key::Findings:
        key = entry.findingCount;
        break;
    case Key::Name:
        // The rows come in the order of the names.
        key = row;
        break;
    }
    // A descending order reverses the keys; rows with one key stay in the order of their names.
    return {m_descending ? ~key : key, static_cast<uint32_t>(row)};
}

bool RegisterOrder::Passes(const RegisterRows& rows, std::size_t row) const
{
    if (m_reachedFrom || m_reachedTo) {
        const RegisterEntry& entry = rows.At(row);
        // With a date range set, a row must have a next threshold that it reaches, on a day within
        // the inclusive range.
        if (!entry.HasNext() || !entry.reaches || (m_reachedFrom && entry.reachedDay < DayNumber(*m_reachedFrom))
            || (m_reachedTo && entry.reachedDay > DayNumber(*m_reachedTo)))
            return false;
    }
    if (m_nameNeverMatches)
        return false;
    if (m_nameFilter.empty())
        return true;
    const std::string_view name = rows.Name(row);
    const std::size_t size = m_nameFilter.size();
    // A plain substring search that compares each name byte, through the fold table, with the
    // already folded filter; a name shorter than the filter never matches.
    for (std::size_t at = 0; at + size <= name.size(); ++at) {
        std::size_t matched = 0;
        while (matched < size
            && m_fold[static_cast<unsigned char>(name[at + matched])]
                == static_cast<unsigned char>(m_nameFilter[matched]))
            ++matched;
        if (matched == size)
            return true;
    }
    return false;
}
