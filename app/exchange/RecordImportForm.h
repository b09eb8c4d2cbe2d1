#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "EditHistory.h"
#include "RecordImport.h"
#include "RecordTable.h"
#endif

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class Worksheet;

// The preview of records from another data file, "Импорт записей": each record of the file with
// its number of periods and what becomes of it here (added, skipped as the same, or kept beside
// the one here as "name (N)"). "Импортировать" brings them in through the worksheet, which writes
// the data file once and tells what was added and kept, and closes the window; the records are
// made ready and stored in parts between events, with a progress bar after half a second.
// "Отмена", before or while they are made ready, changes nothing; once they are being stored,
// the import goes to its end and "Отмена" waits.
class RecordImportForm : public QDialog {
    Q_OBJECT

public:
    // The records `other` were read from the file at `path`; `worksheet` must outlive the window.
    RecordImportForm(
        const QString& path, std::unique_ptr<RecordTable> other, Worksheet& worksheet, QWidget* parent = nullptr);
    ~RecordImportForm() override;

    const std::vector<ImportedRecord>& Plan() const { return m_plan; }
    void ImportClick();
    // How long a part of the preparation works before the event loop has its turn (10 ms unless
    // set); a part makes a few records ready at least.
    void SetPartBudget(std::chrono::nanoseconds budget) { m_partBudget = budget; }
    // The records of the plan made ready so far, and of the changes stored so far.
    size_t Prepared() const { return m_prepared; }
    size_t Stored() const { return m_stored; }

    // Gives the import up, unless its records are being stored.
    void reject() override;

private:
    void PreparePart();
    void ShowProgress();

    QString m_path;
    std::unique_ptr<RecordTable> m_other;
    Worksheet& m_worksheet;
    std::vector<ImportedRecord> m_plan;
    RecordsChange m_step;
    size_t m_prepared = 0;
    size_t m_stored = 0;
    bool m_storing = false;
    bool m_finished = false;
    std::chrono::nanoseconds m_partBudget;
    QTimer m_work;
    QElapsedTimer m_clock;
    QLabel* FileLabel;
    QLabel* Summary;
    QTableView* Records;
    QProgressBar* Progress;
    QPushButton* ImportButton;
    QPushButton* CancelButton;
};
