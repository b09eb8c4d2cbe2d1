/*
 * Writes saved records to a CSV file or an Excel workbook and reports how many went there.
 * ExportRecords walks the worksheet's records twice through one name filter: first only to learn
 * whether any match, then, once the user has picked a path, to feed each into a CsvExport or a
 * RecordWorkbook, chosen by the file's extension. Both collectors count records and periods as
 * they go, and the counts or a failure text come back in one value that decides the closing
 * message.
 */
#include "RecordExport.h"

#include "BusyCursor.h"
#include "FailureText.h"
#include "RecordWorkbook.h"
#include "SavePath.h"
#include "TextConversion.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "Worksheet.h"

#include <QDir>

#include <functional>

using namespace Qt::StringLiterals;

CsvExport::CsvExport()
{
    // Written at construction, so the header row comes before any row that Add appends.
    m_csv.AddRow({Texts::ExportRecordColumn, Texts::ExportPeriodColumn, Texts::ExportFromColumn, Texts::ExportToColumn,
        Texts::ExportMarksColumn});
}

void CsvExport::Add(const RecordView& record)
{
    const QString name = FromAnsi(record.name);
    // Computed once and used both for the rows and for the counts.
    const IntervalList periods = PeriodsOf(record);
    for (const Interval& period : periods) {
        m_csv.AddRow({name, FromAnsi(period.name), FromAnsi(DateText(period.from)), FromAnsi(DateText(period.to)),
            FromAnsi(period.marks.text)});
    }
    // A record without periods gives no row: the message counts what the file holds.
    if (!periods.empty())
        ++m_records;
    // A record without periods adds zero here.
    m_periods += periods.size();
}

QString WriteExportFile(const QString& path, const QByteArray& bytes)
{
    const DataFileResult saved = SaveChosenFile(path, bytes);
    if (saved.ok())
        return {};
    return Texts::ExportFailedMessage.toString().arg(QDir::toNativeSeparators(path), FailureText(saved.failure));
}

bool IsWorkbookName(const QString& path)
{
    // Case aside, so "DATA.XLSX" also makes a workbook.
    return path.endsWith(u".xlsx"_s, Qt::CaseInsensitive);
}

void ExportRecords(
    Worksheet& worksheet, const UserDialogs& dialogs, QWidget* parent, const std::optional<QString>& only)
{
    // Converted once for the comparisons; when `only` is empty it stays unused.
    const AnsiString name = only ? ToAnsi(*only) : AnsiString();
    const auto visit = [&](const std::function<void(const RecordView& record)>& add) {
        worksheet.VisitRecordsInFile([&](const RecordView& record) {
            if (!only || record.name == name)
                add(record);
        });
    };
    bool any = false;
    // This pass only sets a flag and still visits every record.
    visit([&any](const RecordView&) { any = true; });
    if (!any) {
        dialogs.showMessage(
            parent, only ? Texts::RecordNotFoundMessage.toString() : Texts::NothingToExportMessage.toString());
        return;
    }
    const QString title
        = only ? Texts::ExportSelectedTitle.toString().arg(*only) : Texts::ExportRecordsTitle.toString();
    const QString suggested = only ? *only + u".csv"_s : Texts::ExportDefaultName.toString();
    const QString path = dialogs.saveFileName(
        parent, title, suggested, Texts::CsvFilter.toString() + u";;"_s + Texts::ExcelFilter.toString());
    // An empty path ends the export without any message.
    if (path.isEmpty())
        return;
    struct Written {
        size_t records = 0;
        size_t periods = 0;
        QString failure;
    };
    const auto write = [&]() -> Written {
        // The busy cursor lasts for the whole write and goes when the lambda returns.
        const BusyCursor busy;
        if (IsWorkbookName(path)) {
            RecordWorkbook book(path);
            visit([&book](const RecordView& record) { book.Add(record); });
            // An empty reason means the workbook was saved.
            const QString why = book.Save();
            return {book.RecordCount(), book.PeriodCount(),
                why.isEmpty() ? QString()
                              : Texts::ExportFailedMessage.toString().arg(QDir::toNativeSeparators(path), why)};
        }
        CsvExport csv;
        visit([&csv](const RecordView& record) { csv.Add(record); });
        return {csv.RecordCount(), csv.PeriodCount(), WriteExportFile(path, csv.Bytes())};
    };
    const Written written = write();
    if (!written.failure.isEmpty()) {
        dialogs.showMessage(parent, written.failure);
        return;
    }
    dialogs.showMessage(parent,
        Texts::ExportedMessage.toString()
            .arg(written.records)
            .arg(written.periods)
            .arg(QDir::toNativeSeparators(path)));
}
