#pragma once

// moc cannot parse the C++20 library headers that the core uses, and needs none of their types.
#ifndef Q_MOC_RUN
#include "RecordImport.h"
#endif

#include <QString>

#include <vector>

class RecordTable;

// Reads another data file for an import into `table`, which it empties first: the store's reader,
// text in UTF-8 recognised as for the window's own file. Gives why it cannot be brought in, in
// a message naming the file: it is missing or cannot be read, or it is no data file of this
// program (a zero byte, a line that is no record), or it holds no record. Empty when it was read.
QString ReadOtherDataFile(const QString& path, RecordTable& table);

// What becomes of a record, as the preview shows it: added, skipped, or kept as "name (N)".
QString OutcomeText(const ImportedRecord& record);

// How many records of each outcome the plan has, in one line.
QString PlanSummary(const std::vector<ImportedRecord>& plan);

// The message after an import from the file at `path`: the records added and the ones kept
// beside those here (with their new names), at most a few named and the rest counted, and how
// many were skipped as the same.
QString RecordImportMessage(const std::vector<ImportedRecord>& plan, const QString& path);
