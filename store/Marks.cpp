/*
 * Splits a period's marks text at MarkSeparator and rebuilds it: KnownMarks collects the Mark of
 * each recognized word, and WithMark and WithoutMark edit the text, then reparse it through
 * ParseMarks so the known set always matches the text.
 */
#include "Marks.h"

#include <vector>

namespace {

// Calls `visit` with every word of the text, as it stands between its separators.
template <typename Visit> void ForEachWord(std::string_view text, const Visit& visit)
{
    for (;;) {
        const size_t separator = text.find(MarkSeparator);
        // substr(0, npos) takes the rest, so the last word is visited too: "a;;b" gives "a", "",
        // "b", and "a;" ends with an empty word.
        visit(text.substr(0, separator));
        if (separator == std::string_view::npos)
            return;
        text.remove_prefix(separator + 1);
    }
}

} // namespace

MarkSet KnownMarks(std::string_view text)
{
    MarkSet known;
    // Empty text has no words; without this return ForEachWord would still visit one empty word.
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
