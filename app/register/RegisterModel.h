#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RegisterRows.h"
#endif

#include <QAbstractTableModel>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The register of records as a table: one row per record as the data file will hold it, counted
// by RegisterRows in parts from the event loop, so that the first rows show at once and the
// window answers input while 100k records are counted. It sorts by any column, lengths and dates
// as lengths and dates, and shows only the records whose name holds the search text (letter case
// aside) and whose threshold date falls in the range asked. Sorting and filtering order an index
// over the rows by keys made from their numbers, never by their texts, and keep the views'
// selection on the records it was on.
class RegisterModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        RecordColumn,
        PeriodCountColumn,
        DesignedColumn,
        InsuranceColumn,
        SickLeaveColumn,
        NextThresholdColumn,
        ThresholdDateColumn,
        FindingsColumn,
        ColumnCount
    };

    // Counts the records of `book`, which must outlive it, once a query is set.
    explicit RegisterModel(const RecordBook& book, QObject* parent = nullptr);

    // Counts the rows as of the query: a pass that drops the rows, the first of them counted
    // before this returns. The same query again changes nothing.
    void SetQuery(const RegisterQuery& query);
    const RegisterQuery& Query() const { return m_rows.Query(); }
    // The records changed: a pass that keeps the rows until it ends, a record whose line did not
    // change keeping its row, counted from the event loop. While a pass that drops the rows runs,
    // that pass starts again.
    void RecordsChanged();
    // Stops counting, as when the window closes. Resume counts again, as the records may have
    // changed meanwhile: with a pass that keeps the rows when they are whole, else from the start.
    void Pause();
    void Resume();
    bool Busy() const { return m_rows.Running(); }
    // Counts the rest of the pass at once.
    void FinishNow();
    // How long a part of a pass counts before the event loop has its turn (8 ms unless set); a
    // part counts a few dozen records at least.
    void SetPartBudget(std::chrono::nanoseconds budget) { m_partBudget = budget; }

    // Only the records whose name holds `text`, letter case aside; every record for an empty text.
    void SetNameFilter(const QString& text);
    // Only the records whose next threshold is reached from `from` to `to`, both days included
    // (either end open when none); every record when both are none.
    void SetReachedFilter(std::optional<CalendarDay> from, std::optional<CalendarDay> to);

    // The rows counted, and those shown, in the order shown: rows of Rows().
    const RegisterRows& Rows() const { return m_rows; }
    const std::vector<uint32_t>& ShownRows() const { return m_shown; }

    int RecordCount() const { return static_cast<int>(m_rows.Size()); }
    int ShownCount() const { return static_cast<int>(m_shown.size()); }
    int WithFindingsCount() const { return static_cast<int>(m_rows.WithFindings()); }
    // The record's name of a shown row; empty for a row out of range.
    QString RecordName(int row) const;
    // What the analysis finds in the periods of a shown row's record, one finding a line, each
    // with its period's number; empty when it finds nothing. The record is read again for it.
    QString FindingsText(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The cell's text for the display role; the findings as the tooltip and the accessible
    // description of the findings cell; counts aligned right.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // A pass began; its first part is counted next.
    void passStarted();
    // The pass walked `walked` of `total` records.
    void progressChanged(qsizetype walked, qsizetype total);
    void passFinished();
    // RecordCount, ShownCount or WithFindingsCount may have changed.
    void countsChanged();

private:
    using Keyed = std::pair<uint64_t, uint32_t>; // a sort key and a row of m_rows

    void Start(const RegisterQuery& query, bool keep);
    void Step();
    void Apply(RegisterRows::Change change);
    // The rows from `first` on came: into the order, and shown where they pass the filters.
    void Appended(std::size_t first);
    // Orders every row again by the sort column.
    void Order();
    // Shows the rows of the order that pass the filters.
    void Filter();
    bool Passes(std::size_t row) const;
    Keyed KeyOf(std::size_t row) const;
    // Runs `change` as one change of the layout: the views' rows stay on the records they were on.
    template <typename Change> void Reshow(const Change& change);

    const RecordBook& m_book;
    RegisterRows m_rows;
    QTimer m_timer;
    std::chrono::nanoseconds m_partBudget;
    bool m_paused = false;

    int m_sortColumn = RecordColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<uint32_t> m_order; // every row, in the sort order
    std::vector<uint32_t> m_shown; // the rows that pass the filters, in the sort order

    std::array<unsigned char, 256> m_fold{}; // a Windows-1251 byte in lower case
    AnsiString m_nameFilter; // folded
    bool m_nameNeverMatches = false; // the search text holds a character no name can hold
    std::optional<CalendarDay> m_reachedFrom;
    std::optional<CalendarDay> m_reachedTo;
};
