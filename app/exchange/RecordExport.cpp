#include "RecordExport.h"

#include "BusyCursor.h"
#include "RecordWorkbook.h"
#include "TextConversion.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "Worksheet.h"

#include <QDir>
#include <QSaveFile>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr char Separator = ';';
constexpr QByteArrayView LineEnd = "\r\n";
constexpr QByteArrayView Utf8Mark = "\xEF\xBB\xBF";

bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20 || c.isSpace();
}

} // namespace

QString CsvField(QStringView field)
{
    const bool quoted = field.contains(u';') || field.contains(u'"') || field.contains(u'\t') || field.contains(u'\r')
        || field.contains(u'\n') || (!field.isEmpty() && (IsBlank(field.front()) || IsBlank(field.back())));
    if (!quoted)
        return field.toString();
    QString text = field.toString();
    text.replace(u'"', u"\"\""_s);
    return u'"' + text + u'"';
}

CsvExport::CsvExport()
{
    m_bytes.append(Utf8Mark);
    const QStringView header[] = {Texts::ExportRecordColumn, Texts::ExportPeriodColumn, Texts::ExportFromColumn,
        Texts::ExportToColumn, Texts::ExportMarksColumn};
    for (size_t i = 0; i < std::size(header); ++i)
        AddField(header[i], i + 1 == std::size(header));
}

void CsvExport::Add(const RecordView& record)
{
    const QString name = FromAnsi(record.name);
    const IntervalList periods = PeriodsOf(record);
    for (const Interval& period : periods) {
        AddField(name, false);
        AddField(FromAnsi(period.name), false);
        AddField(FromAnsi(DateText(period.from)), false);
        AddField(FromAnsi(DateText(period.to)), false);
        AddField(FromAnsi(period.marks.text), true);
    }
    ++m_records;
    m_periods += periods.size();
}

void CsvExport::AddField(QStringView field, bool last)
{
    m_bytes.append(CsvField(field).toUtf8());
    if (last)
        m_bytes.append(LineEnd);
    else
        m_bytes.append(Separator);
}

QString WriteExportFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return Texts::ExportFailedMessage.toString().arg(QDir::toNativeSeparators(path), file.errorString());
}

bool IsWorkbookName(const QString& path)
{
    return path.endsWith(u".xlsx"_s, Qt::CaseInsensitive);
}

void ExportRecords(
    Worksheet& worksheet, const UserDialogs& dialogs, QWidget* parent, const std::optional<QString>& only)
{
    const AnsiString name = only ? ToAnsi(*only) : AnsiString();
    const auto visit = [&](const std::function<void(const RecordView& record)>& add) {
        worksheet.VisitRecordsInFile([&](const RecordView& record) {
            if (!only || record.name == name)
                add(record);
        });
    };
    bool any = false;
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
    if (path.isEmpty())
        return;
    struct Written {
        size_t records = 0;
        size_t periods = 0;
        QString failure;
    };
    const auto write = [&]() -> Written {
        const BusyCursor busy;
        if (IsWorkbookName(path)) {
            RecordWorkbook book(path);
            visit([&book](const RecordView& record) { book.Add(record); });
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
