#pragma once

#include "PeriodMarks.h"

#include <optional>
#include <string_view>
#include <vector>

// The words that name the known marks, as the data file and the settings of kinds hold them
// (Windows-1251 bytes): "РКС", "МКС", "мед.", "мед. село", "мед. хирург.", "пед.", "Список 1",
// "Список 2", "госслужба", "военная по призыву", "без сохранения", "отпуск по уходу", "по н.в.".
// This is the one table of them: the store writes and reads a period's marks with it, a kind's
// settings name its marks with it, and the windows show them, each with its key.

// The word of a known mark; empty for Mark::Count.
std::string_view MarkWord(Mark mark);

// The letter or digit of the word (Windows-1251, in either case) that Alt presses the mark's box
// in the marks dialog with, no other box's; '\0' for "по н.в.", which has no box, and Mark::Count.
char MarkKey(Mark mark);

// The mark a word names: the table's word with its letters in either case and spaces around it.
// No value for any other text. Never fails.
std::optional<Mark> MarkOfWord(std::string_view word);

// The text without the spaces, tabs and no-break spaces at its ends.
std::string_view TrimmedWord(std::string_view text);

// Whether two texts are one word: the same once trimmed, Russian and Latin letters of
// Windows-1251 compared in either case.
bool SameWord(std::string_view a, std::string_view b);

// The words of a period's marks text (words separated by ";", as the data file holds them) that
// name no known mark, trimmed, in their order: a newer program's marks, or a slip. Empty words do
// not count.
std::vector<std::string_view> UnknownMarkWords(std::string_view marks);
