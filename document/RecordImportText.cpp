#include "RecordImportText.h"

#include "DataFile.h"
#include "FailureText.h"
#include "RecordTable.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {

// The records a message names; more are counted.
constexpr qsizetype NamedRecords = 10;
// The start of a foreign line that a message shows.
constexpr size_t ShownLineBytes = 80;

QString Lines(const QStringList& lines)
{
    if (lines.size() <= NamedRecords)
        return lines.join(u'\n');
    return lines.first(NamedRecords).join(u'\n') + u'\n'
        + Texts::MoreLinesText.toString().arg(lines.size() - NamedRecords);
}

qsizetype CountOf(const std::vector<ImportedRecord>& plan, ImportedRecord::Outcome outcome)
{
    return std::count_if(
        plan.begin(), plan.end(), [outcome](const ImportedRecord& record) { return record.outcome == outcome; });
}

} // namespace

QString ReadOtherDataFile(const QString& path, RecordTable& table)
{
    table = RecordTable();
    const QString shown = QDir::toNativeSeparators(path);
    QFile file;
    const DataFileResult opened = OpenDataFile(path, file);
    if (opened.state == DataFileResult::State::Missing)
        return Texts::FileMissingMessage.toString().arg(shown);
    if (!opened.ok())
        return Texts::FileReadFailedMessage.toString().arg(shown, FailureText(opened.failure));
    const DataFileResult read = ReadRecordTable(file, table);
    if (!read.ok() || read.state == DataFileResult::State::Missing) {
        table = RecordTable();
        return Texts::FileReadFailedMessage.toString().arg(shown, FailureText(read.failure));
    }
    const ForeignText foreign = CheckDataFileText(table.Text());
    QString refused;
    if (foreign.kind == ForeignText::Kind::Binary) {
        refused = Texts::OtherFileBinaryMessage.toString().arg(shown);
    } else if (foreign.kind == ForeignText::Kind::ForeignLine) {
        const std::string_view start = foreign.text.substr(0, ShownLineBytes);
        refused = Texts::OtherFileForeignLineMessage.toString().arg(shown).arg(foreign.line).arg(FromAnsi(start));
    } else if (table.Size() == 0) {
        refused = Texts::OtherFileEmptyMessage.toString().arg(shown);
    }
    if (!refused.isEmpty())
        table = RecordTable();
    return refused;
}

QString OutcomeText(const ImportedRecord& record)
{
    switch (record.outcome) {
    case ImportedRecord::Outcome::New:
        return Texts::RecordNewText.toString();
    case ImportedRecord::Outcome::Same:
        return Texts::RecordSameText.toString();
    case ImportedRecord::Outcome::Different:
        break;
    }
    return Texts::RecordDifferentText.toString().arg(FromAnsi(record.savedAs));
}

QString PlanSummary(const std::vector<ImportedRecord>& plan)
{
    using Outcome = ImportedRecord::Outcome;
    return Texts::RecordImportSummaryText.toString()
        .arg(CountOf(plan, Outcome::New))
        .arg(CountOf(plan, Outcome::Different))
        .arg(CountOf(plan, Outcome::Same));
}

QString RecordImportMessage(const std::vector<ImportedRecord>& plan, const QString& path)
{
    QStringList added;
    QStringList kept;
    for (const ImportedRecord& record : plan) {
        if (record.outcome == ImportedRecord::Outcome::New)
            added.append(Texts::ImportedLineText.toString().arg(FromAnsi(record.name)));
        else if (record.outcome == ImportedRecord::Outcome::Different)
            kept.append(Texts::KeptLineText.toString().arg(FromAnsi(record.name), FromAnsi(record.savedAs)));
    }
    QStringList parts{Texts::RecordsImportedMessage.toString().arg(QDir::toNativeSeparators(path))};
    if (!added.isEmpty())
        parts.append(Texts::RecordsAddedText.toString().arg(added.size()).arg(Lines(added)));
    if (!kept.isEmpty())
        parts.append(Texts::RecordsKeptText.toString().arg(kept.size()).arg(Lines(kept)));
    if (const qsizetype skipped = CountOf(plan, ImportedRecord::Outcome::Same); skipped > 0)
        parts.append(Texts::RecordsSkippedText.toString().arg(skipped));
    if (added.isEmpty() && kept.isEmpty())
        parts.append(Texts::NothingImportedText.toString());
    return parts.join(u"\n\n");
}
