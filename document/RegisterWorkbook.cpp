/*
 * Writes the register as a spreadsheet. Columns builds from the query a list of headers, widths
 * and writer functions. WriteRegisterWorkbook puts the name in column 0 and calls each writer for
 * its own column of every shown row, below a title row and a header row. With a kind chosen there
 * are 13 columns beside the name, and 14 without one. DecimalYears turns each length into a single
 * sortable number.
 */
#include "RegisterWorkbook.h"

#include "InsuranceLength.h"
#include "KindText.h"
#include "TextConversion.h"
#include "Texts.h"
#include "Workbook.h"

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Style = Workbook::Style;

constexpr uint32_t TitleRow = 0;
constexpr uint32_t HeaderRow = 1;

// A length the rows carry, and the name of its columns. The columns follow this list: a length
// the rows come to carry is one more entry.
struct Length {
    QString name;
    // A member pointer, so one set of four writers serves each length.
    ServiceLength RegisterEntry::*of;
};

std::vector<Length> Lengths(const RegisterQuery& query)
{
    // With a kind chosen, the second length is still read from insuranceTotal, where AddKind puts
    // the kind's length.
    const QString chosen = query.kind ? Texts::KindLengthColumn.toString().arg(KindName(*query.kind))
                                      : Texts::InsuranceColumn.toString();
    return {
        {Texts::DesignedColumn.toString(), &RegisterEntry::designedTotal}, {chosen, &RegisterEntry::insuranceTotal}};
}

// A column of the sheet: its header, its width in characters, and what a row puts in it.
struct Column {
    QString header;
    double width;
    std::function<void(Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry)> write;
};

std::vector<Column> Columns(const RegisterQuery& query)
{
    std::vector<Column> columns;
    columns.push_back({Texts::PeriodCountColumn.toString(), 10,
        [](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
            book.Number(row, column, entry.periodCount);
        }});
    for (const Length& length : Lengths(query)) {
        // Copied into the lambdas, which are called after this loop and the list from Lengths are
        // gone.
        const auto of = length.of;
        const QString name = length.name;
        columns.push_back({Texts::WorkbookYearsColumn.toString().arg(name), 13,
            [of](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
                book.Number(row, column, (entry.*of).years);
            }});
        columns.push_back({Texts::WorkbookMonthsColumn.toString().arg(name), 13,
            [of](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
                book.Number(row, column, (entry.*of).months);
            }});
        columns.push_back({Texts::WorkbookDaysColumn.toString().arg(name), 13,
            [of](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
                book.Number(row, column, (entry.*of).days);
            }});
        columns.push_back({Texts::WorkbookDecimalColumn.toString().arg(name), 17,
            [of](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
                book.Number(row, column, DecimalYears(entry.*of), Style::Decimal);
            }});
    }
    if (query.kind) {
        // A chosen kind's percent where it has tiers; the sick-leave cap is the insurance kind's.
        columns.push_back({Texts::KindPercentColumn.toString(), 10,
            [](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
                // A kindPercent of -1 leaves the cell empty.
                if (entry.kindPercent >= 0)
                    book.Number(row, column, entry.kindPercent / 100.0, Style::Percent);
            }});
    } else {
        columns.push_back({Texts::SickLeaveColumn.toString(), 10,
            [](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
                book.Number(row, column, entry.sickLeavePercent / 100.0, Style::Percent);
            }});
        columns.push_back({Texts::WorkbookCapColumn.toString(), 10,
            [](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
                if (entry.underSixMonths)
                    book.Text(row, column, Texts::WorkbookCapText);
            }});
    }
    columns.push_back({Texts::WorkbookThresholdColumn.toString(), 14,
        [](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
            // A kind's threshold in years with a decimal, as its lengths' decimal columns.
            if (entry.nextDays > 0)
                book.Number(row, column, DecimalYears(InsuranceService(entry.nextDays)), Style::Decimal);
            else if (entry.HasNext())
                book.Number(row, column, entry.nextYears);
            else
                book.Text(row, column, Texts::AllThresholdsReachedText);
        }});
    columns.push_back({Texts::ThresholdDateColumn.toString(), 14,
        [](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
            // No date is written when every threshold is reached, matching the text in the
            // threshold column.
            if (!entry.HasNext())
                return;
            if (entry.reaches)
                book.Day(row, column, DayOf(entry.reachedDay));
            else
                book.Text(row, column, Texts::NotReachedText);
        }});
    columns.push_back({Texts::FindingsColumn.toString(), 11,
        [](Workbook& book, uint32_t row, uint16_t column, const RegisterEntry& entry) {
            book.Number(row, column, entry.findingCount);
        }});
    return columns;
}

constexpr double NameWidth = 30;
constexpr double HeaderLines = 4;

} // namespace

double DecimalYears(const ServiceLength& length)
{
    constexpr double Places = 10000;
    // 5 years, 6 months and 15 days: 5 + 0.5 + 0.041667 = 5.541667, rounded to 5.5417.
    return std::round((length.years + length.months / 12.0 + length.days / 360.0) * Places) / Places;
}

QString RegisterWorkbookTitle(const RegisterHeading& heading)
{
    QStringList parts{Texts::RegisterCaption.toString() + u'.'};
    if (!heading.kind.isEmpty())
        parts.append(Texts::RegisterKindText.toString().arg(heading.kind));
    // The kind stands here once, not again among the heading's lines.
    RegisterHeading rest = heading;
    // The kind is put in the title once, so it is cleared from the copy that goes to
    // RegisterHeadingLines.
    rest.kind.clear();
    parts.append(RegisterHeadingLines(rest));
    return parts.join(u' ');
}

QString WriteRegisterWorkbook(
    const QString& path, const RegisterRows& rows, const std::vector<uint32_t>& shown, const RegisterHeading& heading)
{
    const std::vector<Column> columns = Columns(rows.Query());
    // The columns after the name run from 1 to last, and columns[at - 1] writes column at.
    const auto last = static_cast<uint16_t>(columns.size());
    Workbook book(path, Texts::RegisterSheetName.toString());
    book.ColumnWidth(0, 0, NameWidth);
    for (uint16_t at = 1; at <= last; ++at)
        book.ColumnWidth(at, at, columns[at - 1].width);

    book.Text(TitleRow, 0, RegisterWorkbookTitle(heading), Style::Title);
    // Spreadsheets keep a row's height as the file gives it: the wrapped headers need their lines.
    book.RowHeight(HeaderRow, HeaderLines);
    book.Text(HeaderRow, 0, Texts::RecordColumn, Style::Header);
    for (uint16_t at = 1; at <= last; ++at)
        book.Text(HeaderRow, at, columns[at - 1].header, Style::Header);

    uint32_t row = HeaderRow;
    for (const uint32_t shownRow : shown) {
        // Once the book reports a failure, the remaining rows are skipped.
        if (book.Failed())
            break;
        ++row;
        const RegisterEntry& entry = rows.At(shownRow);
        book.Text(row, 0, FromAnsi(rows.Name(shownRow)));
        for (uint16_t at = 1; at <= last; ++at)
            columns[at - 1].write(book, row, at, entry);
    }
    // Freezes the title row and the header row, the rows above HeaderRow + 1.
    book.FreezeAbove(HeaderRow + 1);
    // row is the last row written; with no rows shown it is HeaderRow, and the filter covers the
    // header alone.
    book.Filter(HeaderRow, 0, row, last);
    // Save's text is the result: empty when the file was written.
    return book.Save();
}
