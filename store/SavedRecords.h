#pragma once

#include "MDate.h"

#include <map>

// Saved records by name. std::string compares its bytes as unsigned values, a proper prefix
// first, with no case folding or locale: exactly the byte-wise key order the data file keeps.
using SavedRecordMap = std::map<AnsiString, IntervalList>;
