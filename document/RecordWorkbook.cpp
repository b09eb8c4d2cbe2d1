/*
 * Writes saved records into a Workbook sheet. The constructor sets column widths and the header
 * row. Add writes one row per period of a record and counts records and periods. Save freezes the
 * header and sets a filter over the rows written, then writes the file. Dates go in as spreadsheet
 * days where they can; otherwise they go in as their stored text with a comment.
 */
#include "RecordWorkbook.h"

#include "TextConversion.h"
#include "Texts.h"

namespace {

// The columns' order on the sheet; ColumnCount sizes the header array and the filter.
enum Column : uint16_t { RecordColumn, PeriodColumn, FromColumn, ToColumn, MarksColumn, ColumnCount };

constexpr double NameWidth = 30;
constexpr double DateWidth = 12;
constexpr double MarksWidth = 20;

} // namespace

RecordWorkbook::RecordWorkbook(const QString& path)
    : m_book(path, Texts::RecordsSheetName.toString())
{
    m_book.ColumnWidth(RecordColumn, PeriodColumn, NameWidth);
    m_book.ColumnWidth(FromColumn, ToColumn, DateWidth);
    m_book.ColumnWidth(MarksColumn, MarksColumn, MarksWidth);
    const QStringView header[ColumnCount] = {Texts::ExportRecordColumn, Texts::ExportPeriodColumn,
        Texts::ExportFromColumn, Texts::ExportToColumn, Texts::ExportMarksColumn};
    for (uint16_t column = 0; column < ColumnCount; ++column)
        m_book.Text(0, column, header[column], Workbook::Style::Header);
}

void RecordWorkbook::Add(const RecordView& record)
{
    const QString name = FromAnsi(record.name);
    const IntervalList periods = PeriodsOf(record);
    for (const Interval& period : periods) {
        // Row 0 is the header, so the first period lands in row 1.
        ++m_row;
        m_book.Text(m_row, RecordColumn, name);
        m_book.Text(m_row, PeriodColumn, FromAnsi(period.name));
        Date(m_row, FromColumn, period.from);
        Date(m_row, ToColumn, period.to);
        m_book.Text(m_row, MarksColumn, FromAnsi(period.marks.text));
    }
    // A record without periods gives no row: the message counts what the file holds.
    if (!periods.empty())
        ++m_records;
    m_periods += periods.size();
}

void RecordWorkbook::Date(uint32_t row, uint16_t column, const MDate& date)
{
    const std::optional<CalendarDay> day = RealDay(date);
    if (day && *day >= FirstSerialDay) {
        m_book.Day(row, column, *day);
        return;
    }
    // The date as the user typed it, which a day before 1900 would not give back ("01.09.95").
    const QString text = FromAnsi(DateText(date));
    m_book.Text(row, column, text);
    m_book.Comment(row, column,
        day ? Texts::WorkbookEarlyDateComment.toString() : Texts::WorkbookNotADateComment.toString().arg(text));
}

QString RecordWorkbook::Save()
{
    m_book.FreezeAbove(1);
    // The filter spans the header through the last row written; with no periods it covers the
    // header alone.
    m_book.Filter(0, 0, m_row, ColumnCount - 1);
    return m_book.Save();
}
