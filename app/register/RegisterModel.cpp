/*
 * Shows the register's rows as a Qt table. RegisterRows counts each pass in time-boxed parts run
 * by a zero-interval timer, and RegisterOrder holds the sorted and filtered list of shown row
 * indices over those rows. SetQuery, RecordsChanged and Resume all go through Start, which either
 * resets the model and drops the rows or keeps them until the pass replaces them. Step then turns
 * each part's result into an insertion or a layout change. Sorts, filters, merges and replacements
 * go through Reshow, which keeps the views' persistent indexes on the same records by name.
 */
#include "RegisterModel.h"

#include "AnalysisText.h"
#include "InsuranceLength.h"
#include "KindText.h"
#include "TextConversion.h"
#include "Texts.h"

#include <algorithm>
#include <string>

using namespace std::chrono_literals;

namespace {

// A part of a pass between two looks at the event loop: short enough that a part and the
// window's own work of the turn (a look at another window's write, a repaint) fit in one frame,
// long enough that the loop's own work stays small beside it.
constexpr auto StandardPartBudget = 8ms;

// With a kind chosen in the query, the insurance and sick-leave columns take the kind's length and
// percent headings in place of the usual ones; a column outside the enum gets no text.
QString HeaderText(int column, const RegisterQuery& query)
{
    if (query.kind && column == RegisterModel::InsuranceColumn)
        return Texts::KindLengthColumn.toString().arg(KindName(*query.kind));
    if (query.kind && column == RegisterModel::SickLeaveColumn)
        return Texts::KindPercentColumn.toString();
    switch (column) {
    case RegisterModel::RecordColumn:
        return Texts::RecordColumn.toString();
    case RegisterModel::PeriodCountColumn:
        return Texts::PeriodCountColumn.toString();
    case RegisterModel::DesignedColumn:
        return Texts::DesignedColumn.toString();
    case RegisterModel::InsuranceColumn:
        return Texts::InsuranceColumn.toString();
    case RegisterModel::SickLeaveColumn:
        return Texts::SickLeaveColumn.toString();
    case RegisterModel::NextThresholdColumn:
        return Texts::NextThresholdColumn.toString();
    case RegisterModel::ThresholdDateColumn:
        return Texts::ThresholdDateColumn.toString();
    case RegisterModel::FindingsColumn:
        return Texts::FindingsColumn.toString();
    default:
        return {};
    }
}

// The insurance kind's sick-leave percentage, or the chosen kind's percent where it has tiers.
QString SickLeaveCell(const RegisterEntry& entry, const RegisterQuery& query)
{
    // A negative kindPercent leaves the cell empty, so a record without a percent for the chosen
    // kind shows nothing rather than a number.
    if (query.kind)
        return entry.kindPercent >= 0 ? Texts::KindPercentText.toString().arg(entry.kindPercent) : QString();
    return SickLeavePercent(entry.sickLeavePercent, entry.underSixMonths);
}

// The register's columns sort by the keys of the same number.
static_assert(static_cast<int>(RegisterOrder::Key::Name) == RegisterModel::RecordColumn);
static_assert(static_cast<int>(RegisterOrder::Key::PeriodCount) == RegisterModel::PeriodCountColumn);
static_assert(static_cast<int>(RegisterOrder::Key::DesignedLength) == RegisterModel::DesignedColumn);
static_assert(static_cast<int>(RegisterOrder::Key::InsuranceLength) == RegisterModel::InsuranceColumn);
static_assert(static_cast<int>(RegisterOrder::Key::Percent) == RegisterModel::SickLeaveColumn);
static_assert(static_cast<int>(RegisterOrder::Key::NextThreshold) == RegisterModel::NextThresholdColumn);
static_assert(static_cast<int>(RegisterOrder::Key::ThresholdDate) == RegisterModel::ThresholdDateColumn);
static_assert(static_cast<int>(RegisterOrder::Key::Findings) == RegisterModel::FindingsColumn);

} // namespace

RegisterModel::RegisterModel(const RecordBook& book, QObject* parent)
    : QAbstractTableModel(parent)
    , m_book(book)
    , m_partBudget(StandardPartBudget)
{
    // With a zero interval, Step runs at each turn of the event loop after pending events, so
    // input and repaints get their turn between parts of a pass.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RegisterModel::Step);
}

void RegisterModel::SetQuery(const RegisterQuery& query)
{
    // The same query returns early only while its pass runs or while the rows held are whole for
    // it; a same query whose rows were dropped by an unfinished pass is counted again.
    if (query == m_rows.Query() && (m_rows.Running() || m_rows.Keeps(query)))
        return;
    Start(query, false);
}

void RegisterModel::RecordsChanged()
{
    Start(m_rows.Query(), true);
}

void RegisterModel::Pause()
{
    // The flag is set as well as the timer stopped, so a Start that comes while paused sets the
    // pass up but runs no part and starts no timer.
    m_paused = true;
    m_timer.stop();
}

void RegisterModel::Resume()
{
    m_paused = false;
    // What changed while paused is not known, so the same query starts a pass that keeps the rows;
    // Start drops them instead when Keeps says they are not whole.
    Start(m_rows.Query(), true);
}

void RegisterModel::FinishNow()
{
    // Each part runs here rather than from the timer; the last Step stops the timer and emits
    // passFinished, just as a pass run from the event loop ends.
    while (m_rows.Running())
        Step();
}

void RegisterModel::Start(const RegisterQuery& query, bool keep)
{
    // Rows that are not whole (a pass that dropped them had not ended) are counted again.
    if (!keep || !m_rows.Keeps(query)) {
        // Dropping the rows resets the views and clears the order before any row of the new pass
        // is counted, so no view holds an index into rows that are gone.
        beginResetModel();
        m_rows.Begin(m_book, query, false);
        m_order.Clear();
        endResetModel();
        emit countsChanged();
    } else {
        m_rows.Begin(m_book, query, true);
    }
    // A paused model has the pass set up, but no part runs and passStarted is not emitted until
    // Resume.
    if (m_paused)
        return;
    emit passStarted();
    // A pass that keeps the rows has its first part from the event loop too: it follows a write
    // that was just learnt, and the two together would hold the window up longer than a frame.
    if (!keep)
        Step();
    // The timer runs only while parts remain; a pass that ends in its first part never starts it.
    if (m_rows.Running())
        m_timer.start();
}

void RegisterModel::Step()
{
    // Continue counts for at most m_partBudget and reports whether rows were appended, the whole
    // set replaced, or nothing shown changed.
    const RegisterRows::Change change = m_rows.Continue(m_book, m_partBudget);
    if (change == RegisterRows::Change::Appended) {
        // The order holds the rows placed so far, so OrderedCount is the index of the first newly
        // appended row.
        Appended(m_order.OrderedCount());
        emit countsChanged();
    } else if (change == RegisterRows::Change::Replaced) {
        // Every row is new: the records the views' rows were on are named by the former rows.
        Reshow([this] { m_order.Reorder(m_rows); },
            [this](std::size_t row) { return row < m_rows.FormerSize() ? m_rows.FormerName(row) : std::string_view(); });
        // The former rows are forgotten only after Reshow, which needs them to name the records
        // the views were on.
        m_rows.ForgetFormerRows();
        emit countsChanged();
    }
    // Progress goes out after every part, even one that showed nothing new.
    emit progressChanged(static_cast<qsizetype>(m_rows.Walked()), static_cast<qsizetype>(m_rows.Total()));
    if (!m_rows.Running()) {
        m_timer.stop();
        emit passFinished();
    }
}

void RegisterModel::Appended(std::size_t first)
{
    // With a list, the new rows that pass the filters go after the shown ones as a plain
    // insertion; without one, Merge places them inside the order as a layout change, so the views
    // keep their records.
    const std::optional<std::vector<uint32_t>> passing = m_order.AppendAfter(m_rows, first);
    if (!passing) {
        Reshow([&] { m_order.Merge(m_rows, first); });
        return;
    }
    // When no new row passes the filters, nothing is inserted; beginInsertRows with a last row
    // before the first would be invalid.
    if (passing->empty())
        return;
    // For example, 10 rows shown and 3 passing gives an insertion of rows 10 to 12.
    const int at = ShownCount();
    beginInsertRows({}, at, at + static_cast<int>(passing->size()) - 1);
    m_order.Show(*passing);
    endInsertRows();
}

template <typename Change> void RegisterModel::Reshow(const Change& change)
{
    Reshow(change, [this](std::size_t row) { return m_rows.Name(row); });
}

template <typename Change, typename NameOf> void RegisterModel::Reshow(const Change& change, const NameOf& nameOf)
{
    // VerticalSortHint tells the views that only rows move; the columns stay as they are.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The record under each persistent index is named before the change, because the change
    // reorders or replaces the row numbers; an index past the shown rows gets no name.
    const QModelIndexList before = persistentIndexList();
    std::vector<AnsiString> names;
    names.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) {
        const bool shown = index.isValid() && index.row() < ShownCount();
        names.emplace_back(shown ? nameOf(ShownRows()[static_cast<std::size_t>(index.row())]) : std::string_view());
    }
    change();
    // shownAt maps each counted row to its shown position, -1 for hidden rows; shown rows [4, 1]
    // give shownAt[4] = 0 and shownAt[1] = 1.
    std::vector<int> shownAt(m_rows.Size(), -1);
    for (std::size_t at = 0; at < ShownRows().size(); ++at)
        shownAt[ShownRows()[at]] = static_cast<int>(at);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // A record now hidden by a filter, or no longer among the rows, leaves its view index
        // invalid, so the selection drops it.
        const std::optional<std::size_t> row = m_rows.Find(names[static_cast<std::size_t>(i)]);
        const int at = row ? shownAt[*row] : -1;
        after.append(at >= 0 ? index(at, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RegisterModel::sort(int column, Qt::SortOrder order)
{
    // The column is cast straight to a sort key, which the static_asserts above keep in step;
    // other columns are ignored.
    if (column < 0 || column >= ColumnCount)
        return;
    m_order.SetSort(static_cast<RegisterOrder::Key>(column), order == Qt::DescendingOrder);
    Reshow([this] { m_order.Reorder(m_rows); });
}

void RegisterModel::SetNameFilter(const QString& text)
{
    // When the filter is unchanged, there is no layout change and no countsChanged.
    if (!m_order.SetNameFilter(text))
        return;
    Reshow([this] { m_order.Refilter(m_rows); });
    emit countsChanged();
}

void RegisterModel::SetReachedFilter(std::optional<CalendarDay> from, std::optional<CalendarDay> to)
{
    if (!m_order.SetReachedFilter(from, to))
        return;
    Reshow([this] { m_order.Refilter(m_rows); });
    emit countsChanged();
}

QString RegisterModel::RecordName(int row) const
{
    if (row < 0 || row >= ShownCount())
        return QString();
    return FromAnsi(m_rows.Name(ShownRows()[static_cast<std::size_t>(row)]));
}

QString RegisterModel::FindingsText(int row) const
{
    // A row counted with no findings gives empty text without reading its record again.
    if (row < 0 || row >= ShownCount() || m_rows.At(ShownRows()[static_cast<std::size_t>(row)]).findingCount == 0)
        return QString();
    // The periods are read again from the book; a record no longer there gives empty text.
    const std::optional<IntervalList> periods
        = m_book.PeriodsInFile(m_rows.Name(ShownRows()[static_cast<std::size_t>(row)]));
    if (!periods)
        return QString();
    PeriodAnalysis analysis;
    // The analysis is run again with the current query's as-of date and thresholds, so the texts
    // match the counted row.
    RegisterRowOf(*periods, Query().asOf, Query().thresholds, analysis);
    QStringList lines;
    for (std::size_t i = 0; i < periods->size(); ++i) {
        if (!HasFinding(analysis.rows[i]))
            continue;
        for (const QString& finding : FindingTexts((*periods)[i], analysis.rows[i], Query().asOf))
            lines.append(Texts::RegisterFindingLine.toString().arg(i + 1).arg(finding));
    }
    return lines.join(u'\n');
}

int RegisterModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: an index with a valid parent has no rows.
    return parent.isValid() ? 0 : ShownCount();
}

int RegisterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const
{
    // Views can ask for rows past ShownCount during a change; such rows, and columns past the
    // last, give no data.
    if (!index.isValid() || index.row() >= ShownCount() || index.column() >= ColumnCount)
        return {};
    const std::size_t row = ShownRows()[static_cast<std::size_t>(index.row())];
    const RegisterEntry& entry = m_rows.At(row);
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == PeriodCountColumn || index.column() == FindingsColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // The findings text is built on every tooltip or accessibility request, so the record is read
    // again each time.
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && index.column() == FindingsColumn) {
        const QString findings = FindingsText(index.row());
        return findings.isEmpty() ? QVariant() : QVariant(findings);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case RecordColumn:
        return FromAnsi(m_rows.Name(row));
    case PeriodCountColumn:
        return QString::number(entry.periodCount);
    case DesignedColumn:
        return LengthString(entry.designedTotal);
    case InsuranceColumn:
        return LengthString(entry.insuranceTotal);
    case SickLeaveColumn:
        return SickLeaveCell(entry, m_rows.Query());
    case NextThresholdColumn:
        // A chosen kind with no thresholds leaves this column empty for every row.
        if (m_rows.Query().kind && m_rows.Query().kind->thresholds.empty())
            return QString();
        if (!entry.HasNext())
            return Texts::AllThresholdsReachedText.toString();
        // A positive nextDays is shown as a short length made from those days; otherwise the
        // threshold is shown as years with their word.
        if (entry.nextDays > 0)
            return ShortLengthText(InsuranceService(entry.nextDays));
        return Texts::RegisterThresholdText.toString().arg(entry.nextYears).arg(YearsWord(entry.nextYears));
    case ThresholdDateColumn:
        if (!entry.HasNext())
            return QString();
        // A next threshold the record does not reach shows NotReachedText instead of a day.
        return entry.reaches ? DayText(DayOf(entry.reachedDay)) : Texts::NotReachedText.toString();
    case FindingsColumn:
        return QString::number(entry.findingCount);
    default:
        return {};
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display role is answered here; every other header request goes to the
    // base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return HeaderText(section, m_rows.Query());
}
