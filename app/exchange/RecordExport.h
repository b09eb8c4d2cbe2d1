#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RecordTable.h"
#endif

#include "CsvWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

class QWidget;
class Worksheet;
struct UserDialogs;

// Saved records as a CSV table that a Russian spreadsheet opens in columns and "Импорт периодов
// из файла..." reads back to the same periods (CsvWriter: a cell a spreadsheet would take for a
// formula neutralised), the header "Запись;Период;Начало;Конец;Отметки", then one row per period
// with its record's name, its name, its two date texts and its marks' text as stored (an open
// period's end is the day it was last saved). A record without periods gives no row.
class CsvExport {
public:
    CsvExport();

    void Add(const RecordView& record);

    const QByteArray& Bytes() const { return m_csv.Bytes(); }
    // The records that gave rows.
    size_t RecordCount() const { return m_records; }
    size_t PeriodCount() const { return m_periods; }

private:
    CsvWriter m_csv;
    size_t m_records = 0;
    size_t m_periods = 0;
};

// Writes the bytes as the whole file at `path`, replacing it only once they are all written, never
// through a link the user did not make (SaveChosenFile). Gives why it failed, in a message naming
// the file; empty when it was written.
QString WriteExportFile(const QString& path, const QByteArray& bytes);

// Whether a file the user chose is to be an Excel workbook: its name ends in ".xlsx", letter case aside.
bool IsWorkbookName(const QString& path);

// "Экспорт записей...": every record as the data file will hold it, or only the record `only`,
// into a file the user chooses, a CSV table (CsvExport) or, when its name ends in ".xlsx", an Excel
// workbook (RecordWorkbook); then a message of how many records and periods went there; a message
// instead when there is nothing to write or the file cannot be written.
void ExportRecords(
    Worksheet& worksheet, const UserDialogs& dialogs, QWidget* parent, const std::optional<QString>& only);
