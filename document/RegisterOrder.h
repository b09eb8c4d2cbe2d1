#pragma once

#include "Calendar.h"
#include "RegisterRows.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The order and the filters of the register's rows, without a widget: an index over the rows of
// RegisterRows, sorted by keys made from their numbers (lengths and dates as lengths and dates,
// never by their texts), and the rows of it that pass the filters: a name that holds the search
// text, letter case aside, and a threshold reached within a range of days.
class RegisterOrder {
public:
    // What the rows are sorted by: the columns of the register.
    enum class Key {
        Name,
        PeriodCount,
        DesignedLength,
        InsuranceLength,
        Percent,
        NextThreshold,
        ThresholdDate,
        Findings,
    };

    RegisterOrder();

    // No rows in the order.
    void Clear();
    // Sorts by `key`; nothing is ordered again until Reorder.
    void SetSort(Key key, bool descending);
    // Only the rows whose name holds `text`, letter case aside; every row for an empty text. A
    // text with a character no name can hold matches none. True when the filter changed; the
    // rows shown change with Refilter.
    bool SetNameFilter(const QString& text);
    // Only the rows whose next threshold is reached from `from` to `to`, both days included
    // (either end open when none). True when the filter changed; the rows shown change with
    // Refilter.
    bool SetReachedFilter(std::optional<CalendarDay> from, std::optional<CalendarDay> to);

    // The rows of `rows` from `first` on came, the rows before them standing in the order. When
    // they all sort after those, they are put at the end of the order and those that pass the
    // filters are given back, to be shown with Show; otherwise none is put in and nothing is
    // given back, and Merge puts them in.
    std::optional<std::vector<uint32_t>> AppendAfter(const RegisterRows& rows, std::size_t first);
    void Show(const std::vector<uint32_t>& passing);
    // Puts the rows from `first` on into the order among the rows before them, and shows anew.
    void Merge(const RegisterRows& rows, std::size_t first);
    // Orders every row of `rows` anew, and shows anew.
    void Reorder(const RegisterRows& rows);
    // Shows anew the rows of the order that pass the filters.
    void Refilter(const RegisterRows& rows);

    // The rows shown, in order: rows of RegisterRows.
    const std::vector<uint32_t>& Shown() const { return m_shown; }
    std::size_t OrderedCount() const { return m_order.size(); }

private:
    using Keyed = std::pair<uint64_t, uint32_t>; // a sort key and a row

    Keyed KeyOf(const RegisterRows& rows, std::size_t row) const;
    // The keys of the rows from `first` on, sorted.
    std::vector<Keyed> SortedKeys(const RegisterRows& rows, std::size_t first) const;
    bool Passes(const RegisterRows& rows, std::size_t row) const;

    Key m_key = Key::Name;
    bool m_descending = false;
    std::vector<uint32_t> m_order; // every row, in the sort order
    std::vector<uint32_t> m_shown; // the rows that pass the filters, in the sort order

    std::array<unsigned char, 256> m_fold{}; // a Windows-1251 byte in lower case
    AnsiString m_nameFilter; // folded
    bool m_nameNeverMatches = false; // the search text holds a character no name can hold
    std::optional<CalendarDay> m_reachedFrom;
    std::optional<CalendarDay> m_reachedTo;
};
