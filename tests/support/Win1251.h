#pragma once

#include "MDate.h"

#include <array>

// Test fixtures are written in UTF-8; the program holds Windows-1251 bytes. Throws when the text
// holds a character that Windows-1251 lacks.
AnsiString Win1251(const char* utf8);

// The characters of the bytes 0x80..0xFF as the code page's published table names them, 0x98
// (unassigned there) as U+0098; the bytes below 0x80 are ASCII. The tests' own record of the code
// page, apart from the converters of the system that they test.
extern const std::array<char16_t, 128> Windows1251UpperHalf;
