#include "MarkWords.h"

#include <array>
#include <cstddef>

namespace {

struct MarkName {
    std::string_view word;
    char key;
};

// In the order of Mark, one word each, and the key of its box (MarkKey): the word's letter or
// digit after it. No box takes "О", which the dialog's buttons may take.
constexpr std::array<MarkName, static_cast<size_t>(Mark::Count)> Names = {{
    {"\xEF\xEE\x20\xED\x2E\xE2\x2E", '\0'}, // "по н.в."
    {"\xD0\xCA\xD1", '\xD0'}, // "РКС", Р
    {"\xCC\xCA\xD1", '\xCC'}, // "МКС", М
    {"\xEC\xE5\xE4\x2E", '\xE5'}, // "мед.", е
    {"\xEC\xE5\xE4\x2E\x20\xF1\xE5\xEB\xEE", '\xF1'}, // "мед. село", с
    {"\xEC\xE5\xE4\x2E\x20\xF5\xE8\xF0\xF3\xF0\xE3\x2E", '\xF5'}, // "мед. хирург.", х
    {"\xEF\xE5\xE4\x2E", '\xEF'}, // "пед.", п
    {"\xD1\xEF\xE8\xF1\xEE\xEA\x20\x31", '1'}, // "Список 1", 1
    {"\xD1\xEF\xE8\xF1\xEE\xEA\x20\x32", '2'}, // "Список 2", 2
    {"\xE3\xEE\xF1\xF1\xEB\xF3\xE6\xE1\xE0", '\xE3'}, // "госслужба", г
    {"\xE2\xEE\xE5\xED\xED\xE0\xFF\x20\xEF\xEE\x20\xEF\xF0\xE8\xE7\xFB\xE2\xF3", '\xE2'}, // "военная по призыву", в
    {"\xE1\xE5\xE7\x20\xF1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xFF", '\xE1'}, // "без сохранения", б
    {"\xEE\xF2\xEF\xF3\xF1\xEA\x20\xEF\xEE\x20\xF3\xF5\xEE\xE4\xF3", '\xF3'}, // "отпуск по уходу", у
}};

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
    return index < Names.size() ? Names[index].word : std::string_view();
}

char MarkKey(Mark mark)
{
    const auto index = static_cast<size_t>(mark);
    return index < Names.size() ? Names[index].key : '\0';
}

std::optional<Mark> MarkOfWord(std::string_view word)
{
    for (size_t i = 0; i < Names.size(); ++i) {
        if (SameWord(word, Names[i].word))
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
