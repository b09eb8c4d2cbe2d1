#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RegisterOrder.h"
#include "RegisterRows.h"
#endif

#include <QAbstractTableModel>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// The register of records as a table: one row per record as the data file will hold it, counted
// by RegisterRows in parts from the event loop, so that the first rows show at once and the
// window answers input while 100k records are counted. It sorts by any column, lengths and dates
// as lengths and dates, and shows only the records whose name holds the search text (letter case
// aside) and whose threshold date falls in the range asked (RegisterOrder), keeping the views'
// selection on the records it was on, through every sort, filter and change of the records.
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
    const std::vector<uint32_t>& ShownRows() const { return m_order.Shown(); }

    int RecordCount() const { return static_cast<int>(m_rows.Size()); }
    int ShownCount() const { return static_cast<int>(m_order.Shown().size()); }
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
    void Start(const RegisterQuery& query, bool keep);
    void Step();
    // The rows from `first` on came: into the order, and shown where they pass the filters.
    void Appended(std::size_t first);
    // Runs `change` as one change of the layout: the views' rows stay on the records they were on,
    // named as `nameOf` names a row of the rows before the change.
    template <typename Change, typename NameOf> void Reshow(const Change& change, const NameOf& nameOf);
    template <typename Change> void Reshow(const Change& change);

    const RecordBook& m_book;
    RegisterRows m_rows;
    QTimer m_timer;
    std::chrono::nanoseconds m_partBudget;
    bool m_paused = false;

    RegisterOrder m_order;
};
