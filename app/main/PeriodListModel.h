#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "Analysis.h"
#include "MDate.h"
#endif

#include <QAbstractListModel>
#include <QIcon>
#include <QString>

#include <vector>

// The lines of the main window's period list, one per period of the working list in list order:
// the line's text as it is, with a warning icon where the analysis found something wrong with the
// period. What it found is written only when asked for (FindingsText): a long list would
// otherwise build every text on every keystroke.
class PeriodListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit PeriodListModel(QObject* parent = nullptr);

    // Shows `lines` (the line of every period of `periods`), marked from `analysis`, which is
    // AnalysePeriods of `periods` as of `asOf`. The model refers to the periods and the analysis
    // until the next Show: both must stay as they are until then.
    void Show(
        std::vector<AnsiString> lines, const IntervalList& periods, const PeriodAnalysis& analysis, CalendarDay asOf);

    // What is wrong with the period of the line, one finding a line; empty for a line without a
    // finding and for a row out of range.
    QString FindingsText(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The line's text for the display role; for a line with a finding, the warning icon for the
    // decoration role and FindingsText for the accessible description; nothing else.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The analysis row of a line that has one.
    const PeriodRow* RowOf(int row) const;

    std::vector<AnsiString> m_lines;
    const IntervalList* m_periods = nullptr;
    const PeriodAnalysis* m_analysis = nullptr;
    CalendarDay m_asOf;
    QIcon m_warning;
};
