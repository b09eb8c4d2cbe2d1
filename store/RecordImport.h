#pragma once

#include "MDate.h"
#include "RecordTable.h"

#include <cstddef>
#include <string_view>
#include <vector>

class RecordBook;

// What becomes of one record of another data file brought into this window's.
struct ImportedRecord {
    enum class Outcome {
        New, // no record of that name here: added under its name
        Same, // the one here stands as the same bytes: skipped
        Different, // kept beside the one here under a name of its own
    };
    AnsiString name; // in the other file
    Outcome outcome = Outcome::New;
    AnsiString savedAs; // New: the name; Different: the first free "name (N)"; Same: empty
};

// Compares every record of another data file with the records of `book` as its data file will
// hold them (ForEachRecordInFile), in key order. A record of a name that is there in another
// version is kept as "name (N)" (FreeCopyName), N the first that names no record there, in the
// other file or among the names given before. Changes nothing.
std::vector<ImportedRecord> PlanRecordImport(const RecordTable& other, const RecordBook& book);

// Why a text read as a data file is none, as far as the text tells.
struct ForeignText {
    enum class Kind {
        None, // every line is a record line, or empty
        Binary, // it holds a zero byte
        ForeignLine, // the line `line` (from 1) is no record line: no "|", or nothing before it
    };
    Kind kind = Kind::None;
    size_t line = 0;
    std::string_view text; // that line
};

// The first sign that a data file's text is not one: a zero byte, or a line that gives no record.
ForeignText CheckDataFileText(std::string_view text);

// CheckDataFileText of a text that comes in pieces. Each call is given all of the text so far and
// looks only at what came since: its zero bytes, and the lines it ends. With `last`, the text is
// whole and its last line is looked at too. Reports as CheckDataFileText would of the whole text.
class ForeignTextCheck {
public:
    ForeignText Next(std::string_view text, bool last);

private:
    size_t m_zeroFree = 0; // bytes known to hold no zero
    size_t m_checked = 0; // bytes of whole lines looked at
    size_t m_lines = 0; // lines among them
};
