#pragma once

#include "MDate.h"
#include "MarkWords.h"
#include "PeriodMarks.h"

#include <optional>
#include <string_view>

// A period's marks as the data file holds them: the period's fourth piece, after its end date,
// "Завод,01.09.2015,13.12.2026,по н.в.&". The designed reader reads a period's first three pieces
// and ignores the rest, so a file with marks still reads there as periods with dates.
//
// The marks are words separated by ";", each a Windows-1251 text without the bytes of
// MarkRefusedBytes; a word may stand with blanks around it. The words this program knows name a
// Mark (MarkWords.h: MarkWord, MarkOfWord, in either letter case); any other word is kept as it
// stands, so that a newer program's marks survive this one. A period without marks has no fourth piece at all.

// The separator between two marks.
inline constexpr char MarkSeparator = ';';

// The bytes a mark can never hold: the separator of marks, those of the line (",", "&", "|"),
// the zero byte and the line ends.
inline constexpr std::string_view MarkRefusedBytes{";,&|\r\n\0", 7};

// The known marks of a fourth piece.
MarkSet KnownMarks(std::string_view text);

// The marks of a fourth piece: its text verbatim and the known marks it holds. Never fails.
PeriodMarks ParseMarks(std::string_view text);

// The marks with a known mark added: its word after the others, separated from them by ";"
// unless the text already ends in one. A mark they hold already leaves them as they are.
PeriodMarks WithMark(const PeriodMarks& marks, Mark mark);

// The marks without a known mark: every word that names it goes, with one separator beside it;
// the other words stay as they stood, in their order, blanks and all.
PeriodMarks WithoutMark(const PeriodMarks& marks, Mark mark);
