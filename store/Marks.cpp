#include "Marks.h"

#include <array>
#include <vector>

namespace {

// Windows-1251 bytes of the words, in the order of Mark.
constexpr std::array<std::string_view, static_cast<size_t>(Mark::Count)> Words{
    "\xEF\xEE \xED.\xE2.", // по н.в.
    "\xD0\xCA\xD1", // РКС
    "\xCC\xCA\xD1", // МКС
    "\xEC\xE5\xE4.", // мед.
    "\xEC\xE5\xE4. \xF1\xE5\xEB\xEE", // мед. село
    "\xEC\xE5\xE4. \xF5\xE8\xF0\xF3\xF0\xE3.", // мед. хирург.
    "\xEF\xE5\xE4.", // пед.
    "\xD1\xEF\xE8\xF1\xEE\xEA 1", // Список 1
    "\xD1\xEF\xE8\xF1\xEE\xEA 2", // Список 2
    "\xE3\xEE\xF1\xF1\xEB\xF3\xE6\xE1\xE0", // госслужба
    "\xE2\xEE\xE5\xED\xED\xE0\xFF \xEF\xEE \xEF\xF0\xE8\xE7\xFB\xE2\xF3", // военная по призыву
    "\xE1\xE5\xE7 \xF1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xFF", // без сохранения
    "\xEE\xF2\xEF\xF3\xF1\xEA \xEF\xEE \xF3\xF5\xEE\xE4\xF3", // отпуск по уходу
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\xA0';
}

std::string_view Trimmed(std::string_view word)
{
    while (!word.empty() && IsBlank(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && IsBlank(word.back()))
        word.remove_suffix(1);
    return word;
}

// Calls `visit` with every word of the text, as it stands between its separators.
template <typename Visit> void ForEachWord(std::string_view text, const Visit& visit)
{
    for (;;) {
        const size_t separator = text.find(MarkSeparator);
        visit(text.substr(0, separator));
        if (separator == std::string_view::npos)
            return;
        text.remove_prefix(separator + 1);
    }
}

} // namespace

std::string_view MarkWord(Mark mark)
{
    const auto index = static_cast<size_t>(mark);
    return index < Words.size() ? Words[index] : std::string_view();
}

std::optional<Mark> MarkOfWord(std::string_view word)
{
    word = Trimmed(word);
    for (size_t index = 0; index < Words.size(); ++index) {
        if (Words[index] == word)
            return static_cast<Mark>(index);
    }
    return std::nullopt;
}

MarkSet KnownMarks(std::string_view text)
{
    MarkSet known;
    if (text.empty())
        return known;
    ForEachWord(text, [&known](std::string_view word) {
        if (const std::optional<Mark> mark = MarkOfWord(word))
            known.Set(*mark);
    });
    return known;
}

PeriodMarks ParseMarks(std::string_view text)
{
    return PeriodMarks{KnownMarks(text), AnsiString(text)};
}

PeriodMarks WithMark(const PeriodMarks& marks, Mark mark)
{
    if (marks.known.Has(mark))
        return marks;
    AnsiString text = marks.text;
    if (!text.empty() && text.back() != MarkSeparator)
        text += MarkSeparator;
    text += MarkWord(mark);
    return ParseMarks(text);
}

PeriodMarks WithoutMark(const PeriodMarks& marks, Mark mark)
{
    if (!marks.known.Has(mark))
        return marks;
    std::vector<std::string_view> kept;
    ForEachWord(marks.text, [&](std::string_view word) {
        if (MarkOfWord(word) != mark)
            kept.push_back(word);
    });
    AnsiString text;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            text += MarkSeparator;
        text += kept[i];
    }
    return ParseMarks(text);
}
