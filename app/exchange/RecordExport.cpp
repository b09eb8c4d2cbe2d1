#include "RecordExport.h"

#include "FailureText.h"
#include "SavePath.h"
#include "TextConversion.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "Worksheet.h"

#include <QDir>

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
    const QStringView header[]
        = {Texts::ExportRecordColumn, Texts::ExportPeriodColumn, Texts::ExportFromColumn, Texts::ExportToColumn};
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
        AddField(FromAnsi(DateText(period.to)), true);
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
    const DataFileResult saved = SaveChosenFile(path, bytes);
    if (saved.ok())
        return {};
    return Texts::ExportFailedMessage.toString().arg(QDir::toNativeSeparators(path), FailureText(saved.failure));
}

void ExportRecords(
    Worksheet& worksheet, const UserDialogs& dialogs, QWidget* parent, const std::optional<QString>& only)
{
    const AnsiString name = only ? ToAnsi(*only) : AnsiString();
    CsvExport csv;
    worksheet.VisitRecordsInFile([&](const RecordView& record) {
        if (!only || record.name == name)
            csv.Add(record);
    });
    if (csv.RecordCount() == 0) {
        dialogs.showMessage(
            parent, only ? Texts::RecordNotFoundMessage.toString() : Texts::NothingToExportMessage.toString());
        return;
    }
    const QString title
        = only ? Texts::ExportSelectedTitle.toString().arg(*only) : Texts::ExportRecordsTitle.toString();
    const QString suggested = only ? *only + u".csv"_s : Texts::ExportDefaultName.toString();
    const QString path = dialogs.saveFileName(parent, title, suggested, Texts::CsvFilter.toString());
    if (path.isEmpty())
        return;
    if (const QString failure = WriteExportFile(path, csv.Bytes()); !failure.isEmpty()) {
        dialogs.showMessage(parent, failure);
        return;
    }
    dialogs.showMessage(parent,
        Texts::ExportedMessage.toString()
            .arg(csv.RecordCount())
            .arg(csv.PeriodCount())
            .arg(QDir::toNativeSeparators(path)));
}
