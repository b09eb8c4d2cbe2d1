#pragma once

#include "MDate.h"

#include <string_view>
#include <utility>

// One line of the data file: a record name, "|", then for each period its name "," start date
// "," end date "&", the dates as their texts; a period with marks has a fourth piece before the
// "&": "," and the marks' text (Marks.h). Nothing is escaped.

// The bytes that a record name or a period name cannot hold: the separators ",", "&" and "|"
// and the zero byte, at which the reader ends a field, would make its line read back otherwise;
// LF would end the line, and CR, which comes with it from pasted text, is a line end too.
// Nothing is escaped, so names holding them must be refused before they enter the records.
inline constexpr std::string_view RecordLineSeparators{",&|\r\n\0", 6};

// One data-file line (without its line end) as a record name and its periods.
// Never fails: a line without "|" or with an empty name gives an empty name (no record);
// a period piece with fewer than three ","-fields is skipped; whatever follows the third ","
// of a period is its marks' text, kept verbatim, read by ParseMarks.
std::pair<AnsiString, IntervalList> ParseRecordLine(std::string_view line);

// The periods of the text after "|" of a line that IsCanonicalRecordLine accepts.
IntervalList ParseCanonicalPeriods(std::string_view rest);

// The data-file line of one record, without its line end. A period with an empty marks' text
// is written as three pieces, as the designed program writes it.
AnsiString FormatRecordLine(AnsiString name, IntervalList periods);

// Appends the same bytes as FormatRecordLine to `line`, without copying the record.
void AppendRecordLine(AnsiString& line, std::string_view name, const IntervalList& periods);

// Whether two period lists stand in the data file as the same bytes, marks included.
bool SameRecord(const IntervalList& a, const IntervalList& b);

// Whether the text after "|" of a line whose name is `name` is exactly what FormatRecordLine
// makes of its parse: the name is not empty and holds no zero byte; the rest holds no "|", zero
// byte, CR or LF and is a run of periods, each three ","-fields ending in "&", both date fields
// not empty (an empty date text is written as 0.0.0), or three fields and a fourth piece that is
// not empty (an empty one is not written).
bool IsCanonicalRecordLine(std::string_view name, std::string_view rest);
