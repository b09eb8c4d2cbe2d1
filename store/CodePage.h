#pragma once

#include <QByteArray>
#include <QStringView>

#include <array>

// Windows-1251, the code page of the data file, through the system's own converter: Qt's (ICU) on
// Linux, the Windows API (code page 1251) on Windows, where Qt built without ICU has no such codec.
// Both give the same bytes and characters; TextConversion and the data file's reader build on
// these two alone.

// The character each byte stands for, one UTF-16 unit a byte. 0x98, which the code page leaves
// unassigned, stands for U+0098, so no byte is lost.
const std::array<char16_t, 256>& Windows1251Units();

// The bytes of the text. `lacking` is set when the text holds a character that Windows-1251 lacks;
// such a character becomes "?" or, a lone surrogate, may give nothing, so only a result without
// `lacking` and of the text's length is the text itself.
QByteArray EncodeWindows1251(QStringView text, bool& lacking);
