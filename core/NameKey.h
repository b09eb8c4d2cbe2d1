#pragma once

#include "MDate.h"

#include <string_view>

// When two names are taken for one word: "по н.в." and "по Н. В.", "Завод" and "завод ", "Ёлка" and "елка" are;
// "Завод" and "Завод 2" are not. The table import reads its words so, and the analysis takes two periods
// for work at one employer when their names give one key.

// The Windows-1251 text in small letters (Cyrillic and Latin; "ё" as "е"), without blanks
// (the non-breaking one included), dots and slashes. Never fails.
AnsiString NameKey(std::string_view name);
