#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RecordImport.h"
#endif

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

class RecordTable;

// The largest file an import reads: 256 MB, a data file of more than a million records. A larger
// file is refused before a byte of it is read.
constexpr qint64 MaxOtherDataFileBytes = qint64{256} << 20;

// How a read of another data file ended.
struct OtherFileRead {
    bool cancelled = false; // the steps asked to stop: nothing was read
    // Why it cannot be brought in, in a message naming the file; empty when it was read or cancelled.
    QString failure;

    bool ok() const { return !cancelled && failure.isEmpty(); }
};

// Told after each piece of a read how many of the file's bytes are read; false stops the read.
using ReadSteps = std::function<bool(qint64 read, qint64 size)>;

// Reads another data file for an import into `table`, which it empties first: the store's reader,
// text in UTF-8 recognised as for the window's own file. The file is read in pieces of a
// megabyte, each checked as it comes, so that what is no data file of this program (a zero byte,
// a line that is no record) is refused at its first such piece, and a file above
// MaxOtherDataFileBytes before any. Refused too: a file missing or unreadable, or one that holds
// no record. The table is empty unless the read is ok. Runs on any thread.
OtherFileRead ReadOtherDataFile(const QString& path, RecordTable& table, const ReadSteps& steps = {});

// What becomes of a record, as the preview shows it: added, skipped, or kept as "name (N)".
QString OutcomeText(const ImportedRecord& record);

// How many records of each outcome the plan has, in one line.
QString PlanSummary(const std::vector<ImportedRecord>& plan);

// The message after an import from the file at `path`: the records added and the ones kept
// beside those here (with their new names), at most a few named and the rest counted, and how
// many were skipped as the same.
QString RecordImportMessage(const std::vector<ImportedRecord>& plan, const QString& path);
