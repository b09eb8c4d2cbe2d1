#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RecordTable.h"
#include "Workbook.h"
#endif

#include <QString>

#include <cstddef>
#include <cstdint>

// Saved records as an Excel workbook: the sheet "Записи", the header row "Запись", "Период",
// "Начало", "Конец", "Отметки", frozen and with the buttons that sort and filter, then one row per
// period: its record's name, its name, its start and end as dates and its marks as the data file
// holds them, names and marks as text. A date that is no calendar date (or one before 01.03.1900,
// which spreadsheets number differently) stays its text as stored, with a comment saying why. A
// record without periods gives no row.
class RecordWorkbook {
public:
    // A workbook for the file the user chose at `path`; nothing stands under that name before Save.
    explicit RecordWorkbook(const QString& path);

    void Add(const RecordView& record);

    // Writes the whole file, or nothing: empty when written, else why, in words to stand in a
    // message that names the file.
    QString Save();

    // The records that gave rows.
    std::size_t RecordCount() const { return m_records; }
    std::size_t PeriodCount() const { return m_periods; }

private:
    void Date(uint32_t row, uint16_t column, const MDate& date);

    Workbook m_book;
    uint32_t m_row = 0; // the last row written
    std::size_t m_records = 0;
    std::size_t m_periods = 0;
};
