#pragma once

#include "Calendar.h"

#include <QString>
#include <QStringView>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Where a file the user chose in a save dialog is written: CheckSavePath (SavePath.h), the check
// every such save passes, which refuses a link unless this user made it, every link after it and
// the file it ends at; then a folder, a device or a file marked read-only (no write permission for
// anyone) at the name is refused too.
struct SaveTarget {
    QString path; // the file to make or replace: the chosen one, or the file its links end at
    QString refusal; // why nothing may be written there, in words for a message naming the file; empty when it may
};
SaveTarget CheckSaveTarget(const QString& chosen);

// An Excel workbook of one sheet, written through libxlsxwriter row by row: a row goes to disk
// once a later row is written, so that 100k rows take little memory, and an earlier row cannot be
// written again. Cells hold strings, numbers and dates, never formulas: a text such as "=2*3" stays
// that text. Nothing stands under the chosen name until Save has written the whole workbook: it is
// made in a private folder beside the target and renamed over it. Numbers are written with a point
// whatever the process's locale.
class Workbook {
public:
    // How a cell is shown.
    enum class Style : uint8_t {
        Plain,
        Title, // bold
        Header, // bold, wrapped, on a grey ground
        Decimal, // two decimals
        Percent, // 0.6 shown as 60%
        Date, // a day's serial number shown as ДД.ММ.ГГГГ
        Count
    };

    // The rows and columns of a sheet of Excel.
    static constexpr uint32_t MaxRows = 1'048'576;
    static constexpr uint16_t MaxColumns = 16'384;
    // The characters a cell of Excel holds.
    static constexpr int MaxCellCharacters = 32'767;

    // A workbook of one sheet named `sheet` (at most 31 characters) for the file the user chose at
    // `path`, checked by CheckSaveTarget first. Writes nothing under that name.
    Workbook(const QString& path, const QString& sheet);
    // A workbook not saved leaves nothing behind: no file under the name, no file beside it.
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Whether a step failed: the rest write nothing, and Save gives the first failure.
    bool Failed() const { return !m_failure.isEmpty(); }

    // A text as a string cell, whatever it holds; an empty text leaves the cell empty.
    void Text(uint32_t row, uint16_t column, QStringView text, Style style = Style::Plain);
    void Number(uint32_t row, uint16_t column, double value, Style style = Style::Plain);
    // The day as a date. A day before 01.03.1900, which spreadsheets number differently, is
    // written as its text "ДД.ММ.ГГГГ" with a comment that says why.
    void Day(uint32_t row, uint16_t column, CalendarDay day);
    // A note on the cell, shown where the pointer rests on it.
    void Comment(uint32_t row, uint16_t column, const QString& text);
    // The width of the columns, in characters of the standard font.
    void ColumnWidth(uint16_t first, uint16_t last, double characters);
    // The height of a row, in lines of the standard font; before any cell of the row is written.
    void RowHeight(uint32_t row, double lines);
    // The rows above `row` stay in view as the sheet scrolls.
    void FreezeAbove(uint32_t row);
    // The header row `header` gets the buttons that sort and filter the rows below it, to `lastRow`.
    void Filter(uint32_t header, uint16_t firstColumn, uint32_t lastRow, uint16_t lastColumn);

    // Writes the workbook and puts it under the chosen name, replacing a file there and keeping
    // its permissions. Empty when done; else why, in words to stand in a message naming the file,
    // and then nothing was put under the name and nothing is left beside it. Once only: cells
    // written after it, and a second Save, write nothing.
    QString Save();

private:
    lxw_format* FormatOf(Style style) const { return m_formats[static_cast<std::size_t>(style)]; }
    // Takes the library's answer to one step: false, with the failure kept, when it failed.
    bool Check(int error, uint32_t row, uint16_t column);
    bool Fits(uint32_t row, uint16_t column);
    // Drops the workbook unwritten, with the folder and what the library put in it.
    void Discard();

    SaveTarget m_target;
    std::unique_ptr<QTemporaryDir> m_folder; // private, beside the target: the workbook and the library's files
    QString m_file;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::array<lxw_format*, static_cast<std::size_t>(Style::Count)> m_formats{};
    struct NumericLocale;
    std::unique_ptr<NumericLocale> m_numbers;
    QString m_failure;
};

// The first day that every spreadsheet numbers alike: Excel counts a 29.02.1900 that never was,
// so the days before it are one off in Excel or in the others.
inline constexpr CalendarDay FirstSerialDay{std::chrono::year{1900} / 3 / 1};

// The number a spreadsheet gives a day from FirstSerialDay on: the days since 30.12.1899.
constexpr double ExcelSerial(CalendarDay day)
{
    constexpr CalendarDay zero{std::chrono::year{1899} / 12 / 30};
    return static_cast<double>((day - zero).count());
}
