#pragma once

#include "DataFileLocation.h"
#include "MDate.h"
#include "StoreFailure.h"

#include <QString>

// The working list kept from one run to the next, which the data file never holds: at close it
// goes to a file for this user alone in the per-user folder, named after the data file
// ("u.ini.worklist"), in the data file's line format, and the next start brings it back. Every
// window that closes writes that one file: the last one closed wins.

// The file; empty without a per-user folder.
QString WorkingListPath(const DataFileLocation& location);

// Keeps the periods in the file (0600, the folder made for this user alone where it is missing,
// replaced as the data file is); an empty list removes the file, so that nothing is brought back.
// Without a per-user folder nothing is kept.
DataFileResult KeepWorkingList(const DataFileLocation& location, const IntervalList& periods);

// The periods kept; none when there is no file, it holds none or it cannot be read.
IntervalList KeptWorkingList(const DataFileLocation& location);
