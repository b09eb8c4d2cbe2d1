#include "RecordExport.h"

#include "FailureText.h"
#include "SavePath.h"
#include "TextConversion.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "Worksheet.h"

#include <QDir>

using namespace Qt::StringLiterals;

CsvExport::CsvExport()
{
    m_csv.AddRow({Texts::ExportRecordColumn, Texts::ExportPeriodColumn, Texts::ExportFromColumn, Texts::ExportToColumn});
}

void CsvExport::Add(const RecordView& record)
{
    const QString name = FromAnsi(record.name);
    const IntervalList periods = PeriodsOf(record);
    for (const Interval& period : periods) {
        m_csv.AddRow({name, FromAnsi(period.name), FromAnsi(DateText(period.from)), FromAnsi(DateText(period.to))});
    }
    ++m_records;
    m_periods += periods.size();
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
