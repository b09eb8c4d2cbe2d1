#pragma once

#include "MDate.h"
#include "RecordTable.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

// A version of a record: its periods, or none where the record does not exist.
using RecordVersion = std::optional<IntervalList>;

// Versions of records by name.
using VersionMap = std::map<AnsiString, RecordVersion, std::less<>>;

// Whether two versions stand in the data file as the same bytes, or both do not exist.
bool SameVersion(const RecordVersion& a, const RecordVersion& b);

// The version a window's records hold of that name.
RecordVersion VersionOf(const RecordTable& records, std::string_view name);

// A record that this window and another both changed: this window's version stands under the
// name, the other's was kept under a name of its own.
struct KeptVersion {
    AnsiString name;
    AnsiString keptAs; // "name (2)", or the next number that is free
};

// The first name "name (N)", N from 2, that is not taken: where a version of a record is kept
// beside another of the same name.
AnsiString FreeCopyName(const AnsiString& name, const std::function<bool(std::string_view name)>& taken);

// What a window writes when the data file holds other windows' work beside its own.
struct MergedRecords {
    // Laid over the window's records, this is the new file: a name with a version is written
    // with it, a name with none is left out. Every entry differs from the window's own records.
    VersionMap over;
    std::vector<KeptVersion> kept; // in key order of the names
    // Names another window deleted that this window's change brings back, in key order.
    std::vector<AnsiString> revived;
};

// Merges one window's work with what the data file holds now. It takes:
//   mine     the window's records, with its changes;
//   changed  each name the window changed since it last wrote, with the version its change was
//            made on (what the window held before: its own, not what it knew of the file);
//   file     each name where the data file now differs from `mine`, with the file's version.
// A name the window did not change takes the file's version: other windows' saves and deletes
// stand. A name it changed takes the window's version. Where the file holds a version of it that
// is neither the one the change was made on nor the window's own, another window changed it too,
// and that version is kept under the first free name "name (N)", N from 2: a name free in the
// result, which may be one the window or another deleted. A version only leaves the file when
// the window replaced or deleted it knowingly, and nothing another window deleted comes back
// unless this window changed it (then it is reported as revived). Never fails.
MergedRecords MergeRecords(const RecordTable& mine, const VersionMap& changed, const VersionMap& file);
