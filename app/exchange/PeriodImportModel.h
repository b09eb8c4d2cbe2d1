#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "PeriodImport.h"
#include "StatementImport.h"
#endif

#include <QAbstractTableModel>
#include <QIcon>

// The rows of a period import as its preview shows them: the line of the text each row began
// on, with its tick; the cells as read; the name, the dates and the marks as they will be stored
// (the end of a period that runs on as "по н.в."); the row's findings. A row that cannot become a period has no tick to
// set and is greyed, with a warning icon on its findings. Shows the rows of the import's last check: Reset after the
// import finished another one. The rows of a work book's statement come the same way, without cells of a table: the
// period's number, then the name, the dates and the marks as they will be stored, and its findings.
class PeriodImportModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Shows `import`, which must outlive it, empty ends read as `emptyEnd` says.
    PeriodImportModel(PeriodImport& import, EmptyEndReading emptyEnd, QObject* parent = nullptr);
    // Shows the periods of `statement`, which must outlive it.
    PeriodImportModel(StatementImport& statement, QObject* parent = nullptr);

    // The columns after the table's own ones.
    int NameColumn() const { return SourceColumns() + 1; }
    int FromColumn() const { return SourceColumns() + 2; }
    int ToColumn() const { return SourceColumns() + 3; }
    int MarksColumn() const { return SourceColumns() + 4; }
    int FindingsColumn() const { return SourceColumns() + 5; }

    // After a check of the import: every row and column anew.
    void Reset();
    void SetEmptyEnd(EmptyEndReading emptyEnd);
    const EmptyEndReading& EmptyEnd() const { return m_emptyEnd; }
    // The findings of the import's row, one sentence each.
    QStringList Findings(const ImportRow& row) const;
    // "Столбец 2", or "Столбец 2: Начало" under a header row ("2: Начало" when `brief`).
    QString SourceColumnName(int column, bool brief = false) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A row was ticked or unticked.
    void tickedChanged();

private:
    int SourceColumns() const { return m_sourceColumns; }
    QVariant StatementData(const QModelIndex& index, int role) const;

    PeriodImport* m_import = nullptr; // one of the two sources
    StatementImport* m_statement = nullptr;
    EmptyEndReading m_emptyEnd;
    int m_sourceColumns = 0;
    QIcon m_warning;
};
