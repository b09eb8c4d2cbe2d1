#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RecordImport.h"
#include "RecordTable.h"
#endif

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class Worksheet;

// The preview of records from another data file, "Импорт записей": each record of the file with
// its number of periods and what becomes of it here (added, skipped as the same, or kept beside
// the one here as "name (N)"). "Импортировать" brings them in through the worksheet, which writes
// the data file once and tells what was added and kept, and closes the window; "Отмена" changes
// nothing.
class RecordImportForm : public QDialog {
    Q_OBJECT

public:
    // The records `other` were read from the file at `path`; `worksheet` must outlive the window.
    RecordImportForm(
        const QString& path, std::unique_ptr<RecordTable> other, Worksheet& worksheet, QWidget* parent = nullptr);
    ~RecordImportForm() override;

    const std::vector<ImportedRecord>& Plan() const { return m_plan; }
    void ImportClick();

private:
    QString m_path;
    std::unique_ptr<RecordTable> m_other;
    Worksheet& m_worksheet;
    std::vector<ImportedRecord> m_plan;
    QLabel* FileLabel;
    QLabel* Summary;
    QTableView* Records;
    QPushButton* ImportButton;
    QPushButton* CancelButton;
};
