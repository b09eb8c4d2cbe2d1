/*
 * Reads another data file for an import and words the messages about it. ReadOtherDataFile opens
 * the file and refuses one that is too large. It then reads the file a megabyte at a time,
 * checking the growing text with ForeignTextCheck so that a binary or foreign file stops the read
 * early. After each piece it reports progress through the steps callback, which can cancel. Only a
 * fully checked text reaches ReadRecordText. The message functions count the plan's outcomes and
 * name at most NamedRecords records of each kind, counting the rest.
 */
#include "RecordImportText.h"

#include "DataFile.h"
#include "FailureText.h"
#include "RecordTable.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace {

// The records a message names; more are counted.
constexpr qsizetype NamedRecords = 10;
// The start of a foreign line that a message shows.
constexpr size_t ShownLineBytes = 80;
// A read of another data file checks and reports a piece at a time.
constexpr qint64 ReadPieceBytes = qint64{1} << 20;

// The first lines named, the rest of `count` counted.
QString Lines(const QStringList& lines, qsizetype count)
{
    // With count 25, the 10 named lines are followed by a line counting the 15 others.
    if (count <= NamedRecords)
        return lines.join(u'\n');
    return lines.join(u'\n') + u'\n' + Texts::MoreLinesText.toString().arg(count - NamedRecords);
}

qsizetype CountOf(const std::vector<ImportedRecord>& plan, ImportedRecord::Outcome outcome)
{
    return std::count_if(
        plan.begin(), plan.end(), [outcome](const ImportedRecord& record) { return record.outcome == outcome; });
}

// Why the text is no data file, in a message naming the file.
QString ForeignTextMessage(const ForeignText& foreign, const QString& shown)
{
    if (foreign.kind == ForeignText::Kind::Binary)
        return Texts::OtherFileBinaryMessage.toString().arg(shown);
    const std::string_view start = foreign.text.substr(0, ShownLineBytes);
    // The bytes of a file in UTF-8, before they were read as such.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString line = utf8.decode(QByteArrayView(start.data(), qsizetype(start.size())));
    // Bytes that are not valid UTF-8 are shown in the records' code page instead.
    if (utf8.hasError())
        line = FromAnsi(start);
    return Texts::OtherFileForeignLineMessage.toString().arg(shown).arg(foreign.line).arg(line);
}

} // namespace

OtherFileRead ReadOtherDataFile(const QString& path, RecordTable& table, const ReadSteps& steps)
{
    // Emptied first, so that every refusal and a cancel leave an empty table.
    table = RecordTable();
    const QString shown = QDir::toNativeSeparators(path);
    const auto refused = [](QString message) { return OtherFileRead{false, std::move(message)}; };
    QFile file;
    const DataFileResult opened = OpenDataFile(path, file);
    if (opened.state == DataFileResult::State::Missing)
        return refused(Texts::FileMissingMessage.toString().arg(shown));
    if (!opened.ok())
        return refused(Texts::FileReadFailedMessage.toString().arg(shown, FailureText(opened.failure)));
    const qint64 size = file.size();
    // Checked before any byte is read, so a huge file takes no memory.
    if (size > MaxOtherDataFileBytes) {
        return refused(Texts::OtherFileTooLargeMessage.toString().arg(
            shown, MegabytesText(size), MegabytesText(MaxOtherDataFileBytes)));
    }

    ByteBuffer bytes(static_cast<size_t>(size));
    size_t got = 0;
    ForeignTextCheck check;
    ForeignText foreign;
    while (got < bytes.size()) {
        // Each read asks for at most one piece, so the check and the steps run once per megabyte:
        // a 3.5 MB file takes four reads.
        const qint64 read = file.read(bytes.data() + got, std::min<qint64>(ReadPieceBytes, size - qint64(got)));
        if (read < 0) {
            StoreFailure failure(StoreFailure::Kind::ReadFailed);
            failure.systemText = file.errorString();
            return refused(Texts::FileReadFailedMessage.toString().arg(shown, FailureText(failure)));
        }
        if (read == 0)
            break; // the file grew shorter meanwhile: what there is counts
        got += static_cast<size_t>(read);
        // The check sees everything read so far; false tells it that the text may go on.
        foreign = check.Next(std::string_view(bytes.data(), got), false);
        if (foreign.kind != ForeignText::Kind::None)
            break;
        // A cancel returns at once, with cancelled set and nothing read into the table.
        if (steps && !steps(qint64(got), size))
            return {true, {}};
    }
    // Trims the buffer to what was read if the file shrank; the final call, with true, checks the
    // text as complete.
    bytes.Resize(got);
    if (foreign.kind == ForeignText::Kind::None)
        foreign = check.Next(bytes.View(), true);
    if (foreign.kind != ForeignText::Kind::None)
        return refused(ForeignTextMessage(foreign, shown));

    ReadRecordText(std::move(bytes), table);
    // Text in UTF-8 is read as Windows-1251 text now: a line of it is shown as such.
    if (const ForeignText converted = CheckDataFileText(table.Text()); converted.kind != ForeignText::Kind::None) {
        // Emptied again, so that the table stays empty unless the read is ok.
        table = RecordTable();
        return refused(ForeignTextMessage(converted, shown));
    }
    if (table.Size() == 0)
        return refused(Texts::OtherFileEmptyMessage.toString().arg(shown));
    return {};
}

// Only Different needs the name the record will be saved as; the break leads to the one return
// that formats it.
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
    // The counts fill the text's placeholders in the order new, different, same.
    return Texts::RecordImportSummaryText.toString()
        .arg(CountOf(plan, Outcome::New))
        .arg(CountOf(plan, Outcome::Different))
        .arg(CountOf(plan, Outcome::Same));
}

QString RecordImportMessage(const std::vector<ImportedRecord>& plan, const QString& path)
{
    // Only the records a message names are put into words: an import may bring 100k.
    QStringList added;
    QStringList kept;
    qsizetype addedCount = 0;
    qsizetype keptCount = 0;
    for (const ImportedRecord& record : plan) {
        // The post-increment counts every record of the kind, while only the first NamedRecords
        // are put into words: with 12 new ones, addedCount ends at 12 and added holds 10.
        if (record.outcome == ImportedRecord::Outcome::New && addedCount++ < NamedRecords)
            added.append(Texts::ImportedLineText.toString().arg(FromAnsi(record.name)));
        else if (record.outcome == ImportedRecord::Outcome::Different && keptCount++ < NamedRecords)
            kept.append(Texts::KeptLineText.toString().arg(FromAnsi(record.name), FromAnsi(record.savedAs)));
    }
    QStringList parts{Texts::RecordsImportedMessage.toString().arg(QDir::toNativeSeparators(path))};
    if (addedCount > 0)
        parts.append(Texts::RecordsAddedText.toString().arg(addedCount).arg(Lines(added, addedCount)));
    if (keptCount > 0)
        parts.append(Texts::RecordsKeptText.toString().arg(keptCount).arg(Lines(kept, keptCount)));
    if (const qsizetype skipped = CountOf(plan, ImportedRecord::Outcome::Same); skipped > 0)
        parts.append(Texts::RecordsSkippedText.toString().arg(skipped));
    // This line stands when every record was skipped as the same, or when the plan is empty.
    if (addedCount == 0 && keptCount == 0)
        parts.append(Texts::NothingImportedText.toString());
    return parts.join(u"\n\n");
}
