/*
 * Serves the main window's period list from a vector of line texts and from pointers to the
 * periods and their analysis, all swapped in by Show inside a model reset. data takes the display
 * text from the lines. For the warning icon and the spoken description it uses RowOf, and only
 * rows whose analysis row has a finding get them. FindingsText builds the text on demand from the
 * period, its analysis row and the as-of day.
 */
#include "PeriodListModel.h"

#include "AnalysisText.h"
#include "TextConversion.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

PeriodListModel::PeriodListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_asOf(ToCalendarDay(QDate()))
    , m_warning(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

void PeriodListModel::Show(
    std::vector<AnsiString> lines, const IntervalList& periods, const PeriodAnalysis& analysis, CalendarDay asOf)
{
    // The reset brackets all four assignments, so a view never reads lines and pointers from two
    // different Shows.
    beginResetModel();
    m_lines = std::move(lines);
    m_periods = &periods;
    m_analysis = &analysis;
    m_asOf = asOf;
    endResetModel();
}

QString PeriodListModel::FindingsText(int row) const
{
    const PeriodRow* analysed = RowOf(row);
    if (!analysed)
        return QString();
    // RowOf has already checked `row` against the periods' size, so indexing them here stays in
    // range.
    return FindingTexts((*m_periods)[static_cast<size_t>(row)], *analysed, m_asOf).join(u'\n');
}

int PeriodListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant PeriodListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return FromAnsi(m_lines[static_cast<size_t>(index.row())]);
    if (role == Qt::DecorationRole) {
        if (const PeriodRow* analysed = RowOf(index.row()); analysed && HasFinding(*analysed))
            return m_warning;
    }
    // A screen reader says the findings after the line, which the icon alone would not tell it.
    if (role == Qt::AccessibleDescriptionRole) {
        if (const PeriodRow* analysed = RowOf(index.row()); analysed && HasFinding(*analysed))
            return FindingsText(index.row());
    }
    return {};
}

const PeriodRow* PeriodListModel::RowOf(int row) const
{
    if (!m_periods || !m_analysis || row < 0)
        return nullptr;
    // A row has an analysis row only where all three lists reach: 5 lines, 5 periods and 4
    // analysis rows give rows 0 to 3 an analysis row and row 4 none, so row 4 shows no icon.
    const size_t lines = std::min({m_lines.size(), m_periods->size(), m_analysis->rows.size()});
    return static_cast<size_t>(row) < lines ? &m_analysis->rows[static_cast<size_t>(row)] : nullptr;
}
