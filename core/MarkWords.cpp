#include "MarkWords.h"

#include <array>
#include <cstddef>

namespace {

// In the order of Mark, one word each.
constexpr std::array<std::string_view, static_cast<size_t>(Mark::Count)> Words = {
    "\xEF\xEE\x20\xED\x2E\xE2\x2E", // "по н.в."
    "\xD0\xCA\xD1", // "РКС"
    "\xCC\xCA\xD1", // "МКС"
    "\xEC\xE5\xE4\x2E", // "мед."
    "\xEC\xE5\xE4\x2E\x20\xF1\xE5\xEB\xEE", // "мед. село"
    "\xEC\xE5\xE4\x2E\x20\xF5\xE8\xF0\xF3\xF0\xE3\x2E", // "мед. хирург."
    "\xEF\xE5\xE4\x2E", // "пед."
    "\xD1\xEF\xE8\xF1\xEE\xEA\x20\x31", // "Список 1"
    "\xD1\xEF\xE8\xF1\xEE\xEA\x20\x32", // "Список 2"
    "\xE3\xEE\xF1\xF1\xEB\xF3\xE6\xE1\xE0", // "госслужба"
    "\xE2\xEE\xE5\xED\xED\xE0\xFF\x20\xEF\xEE\x20\xEF\xF0\xE8\xE7\xFB\xE2\xF3", // "военная по призыву"
    "\xE1\xE5\xE7\x20\xF1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xFF", // "без сохранения"
    "\xEE\xF2\xEF\xF3\xF1\xEA\x20\xEF\xEE\x20\xF3\xF5\xEE\xE4\xF3", // "отпуск по уходу"
};

// A Windows-1251 letter in lower case: А..Я and Ё become а..я and ё, A..Z become a..z.
unsigned char Lower(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF))
        return static_cast<unsigned char>(c + 0x20);
    if (c == 0xA8)
        return 0xB8;
    return c;
}

} // namespace

std::string_view MarkWord(Mark mark)
{
    const auto index = static_cast<size_t>(mark);
    return index < Words.size() ? Words[index] : std::string_view();
}

std::optional<Mark> MarkOfWord(std::string_view word)
{
    for (size_t i = 0; i < Words.size(); ++i) {
        if (SameWord(word, Words[i]))
            return static_cast<Mark>(i);
    }
    return std::nullopt;
}

std::string_view TrimmedWord(std::string_view text)
{
    // A no-break space (0xA0) comes with words pasted from documents.
    constexpr std::string_view Blanks{" \t\xA0"};
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool SameWord(std::string_view a, std::string_view b)
{
    a = TrimmedWord(a);
    b = TrimmedWord(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::vector<std::string_view> UnknownMarkWords(std::string_view marks)
{
    std::vector<std::string_view> unknown;
    while (!marks.empty()) {
        const size_t end = marks.find(';');
        const std::string_view word = TrimmedWord(marks.substr(0, end));
        if (!word.empty() && !MarkOfWord(word))
            unknown.push_back(word);
        if (end == std::string_view::npos)
            break;
        marks.remove_prefix(end + 1);
    }
    return unknown;
}
