/*
 * Supplies Qt views with one row per period and a fixed set of ten columns, answering alignment,
 * icon, tooltip, accessible-description and display roles from a copy of the periods and their
 * analysis. SetAnalysis uses SamePeriods to choose between a full model reset and a dataChanged
 * over every cell, so a recount of the same list keeps the view's place and selection. The row
 * count is the smaller of the two lists, and every lookup in data stays within it.
 */
#include "PeriodTableModel.h"

#include "AnalysisText.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace {

// ColumnCount and any other number give an empty text; headerData already rejects sections outside
// the columns.
QStringView HeaderText(int column)
{
    switch (column) {
    case PeriodTableModel::NumberColumn:
        return Texts::NumberColumn;
    case PeriodTableModel::NameColumn:
        return Texts::NameColumn;
    case PeriodTableModel::FromColumn:
        return Texts::FromColumn;
    case PeriodTableModel::ToColumn:
        return Texts::ToColumn;
    case PeriodTableModel::DesignedColumn:
        return Texts::DesignedColumn;
    case PeriodTableModel::InsuranceYearsColumn:
        return Texts::InsuranceYearsColumn;
    case PeriodTableModel::InsuranceMonthsColumn:
        return Texts::InsuranceMonthsColumn;
    case PeriodTableModel::InsuranceDaysColumn:
        return Texts::InsuranceDaysColumn;
    case PeriodTableModel::CalendarDaysColumn:
        return Texts::CalendarDaysColumn;
    case PeriodTableModel::FindingsColumn:
        return Texts::FindingsColumn;
    default:
        return {};
    }
}

bool IsNumber(int column)
{
    return column == PeriodTableModel::NumberColumn || column == PeriodTableModel::InsuranceYearsColumn
        || column == PeriodTableModel::InsuranceMonthsColumn || column == PeriodTableModel::InsuranceDaysColumn
        || column == PeriodTableModel::CalendarDaysColumn;
}

} // namespace

// Until SetAnalysis, findings are judged against the day made from an invalid QDate. The warning
// icon is taken once from the application style, so the application object must exist first.
PeriodTableModel::PeriodTableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_asOf(ToCalendarDay(QDate()))
    , m_warning(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

// Compares the dates and marks as typed, not as parsed: "1.1.2020" and "01.01.2020" count as
// different. Lists of different lengths are never the same; two empty lists are.
bool SamePeriods(const IntervalList& a, const IntervalList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Interval& x, const Interval& y) {
        return x.name == y.name && x.from.text == y.from.text && x.to.text == y.to.text && x.marks.text == y.marks.text;
    });
}

bool PeriodTableModel::SetAnalysis(IntervalList periods, PeriodAnalysis analysis, CalendarDay asOf)
{
    // The rows are kept only when the model already has some, so an empty model always resets. The
    // equal row count keeps the dataChanged range valid: with 3 rows it covers (0,0) to (2,9).
    if (SamePeriods(periods, m_periods) && analysis.rows.size() == m_analysis.rows.size() && rowCount() > 0) {
        m_analysis = std::move(analysis);
        m_asOf = asOf;
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return false;
    }
    // Other periods, or another number of analysis rows, rebuild the rows, and the views drop
    // their selection.
    beginResetModel();
    m_periods = std::move(periods);
    m_analysis = std::move(analysis);
    m_asOf = asOf;
    endResetModel();
    return true;
}

int PeriodTableModel::rowCount(const QModelIndex& parent) const
{
    // The minimum keeps data from indexing past either vector when they differ in length.
    return parent.isValid() ? 0 : static_cast<int>(std::min(m_periods.size(), m_analysis.rows.size()));
}

int PeriodTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PeriodTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const auto i = static_cast<std::size_t>(index.row());
    const Interval& period = m_periods[i];
    const PeriodRow& row = m_analysis.rows[i];
    const int column = index.column();

    // Number columns are right-aligned so their digits line up; every other column is
    // left-aligned.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (IsNumber(column) ? Qt::AlignRight : Qt::AlignLeft));
    if (column == FindingsColumn && role == Qt::DecorationRole)
        return HasFinding(row) ? QVariant(m_warning) : QVariant();
    if (column == FindingsColumn && role == Qt::ToolTipRole && HasFinding(row))
        return FindingTexts(period, row, m_asOf).join(u'\n');
    // Whichever cell of the row a screen reader is on, it hears the findings of the period.
    if (role == Qt::AccessibleDescriptionRole)
        return HasFinding(row) ? QVariant(FindingTexts(period, row, m_asOf).join(u"; ")) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case NumberColumn:
        return index.row() + 1;
    case NameColumn:
        return FromAnsi(period.name);
    case FromColumn:
        return FromAnsi(DateText(period.from));
    case ToColumn:
        return IsOpen(period) ? Texts::OpenEndCellText.toString() : FromAnsi(DateText(period.to));
    case DesignedColumn:
        return FromAnsi(row.designedText);
    case InsuranceYearsColumn:
        // A period without an insurance line gives an empty QVariant, so its cell stays blank
        // rather than showing 0.
        return row.insurance ? QVariant(row.insurance->length.years) : QVariant();
    case InsuranceMonthsColumn:
        return row.insurance ? QVariant(row.insurance->length.months) : QVariant();
    case InsuranceDaysColumn:
        return row.insurance ? QVariant(row.insurance->length.days) : QVariant();
    case CalendarDaysColumn:
        return row.insurance ? QVariant(static_cast<qlonglong>(row.calendarDays)) : QVariant();
    case FindingsColumn:
        return FindingTexts(period, row, m_asOf).join(u"; ");
    default:
        return {};
    }
}

QVariant PeriodTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers are left to QAbstractTableModel.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return HeaderText(section).toString();
}
