#include "RecordImport.h"

#include "RecordBook.h"
#include "RecordLine.h"
#include "RecordMerge.h"

#include <algorithm>
#include <functional>
#include <set>

std::vector<ImportedRecord> PlanRecordImport(const RecordTable& other, const RecordBook& book)
{
    std::vector<ImportedRecord> plan;
    plan.reserve(other.Size());
    // A copy name ends in ")": only such names of the file can stand in its way. The views the
    // book hands over do not outlive the walk, so these few are copied.
    std::set<AnsiString, std::less<>> bracketed;
    auto next = other.begin();
    const auto addNewUpTo = [&](std::string_view name, bool all) {
        for (; next != other.end() && (all || next->name < name); ++next)
            plan.push_back({AnsiString(next->name), ImportedRecord::Outcome::New, AnsiString(next->name)});
    };
    book.ForEachRecordInFile([&](const RecordView& here) {
        if (here.name.ends_with(')'))
            bracketed.emplace(here.name);
        addNewUpTo(here.name, false);
        if (next != other.end() && next->name == here.name) {
            const bool same = SameRecord(*next, here);
            plan.push_back({AnsiString(next->name),
                same ? ImportedRecord::Outcome::Same : ImportedRecord::Outcome::Different, {}});
            ++next;
        }
    });
    addNewUpTo({}, true);

    std::set<AnsiString, std::less<>> named;
    const auto taken = [&](std::string_view name) {
        return bracketed.contains(name) || other.Contains(name) || named.contains(name);
    };
    for (ImportedRecord& record : plan) {
        if (record.outcome != ImportedRecord::Outcome::Different)
            continue;
        record.savedAs = FreeCopyName(record.name, taken);
        named.insert(record.savedAs);
    }
    return plan;
}

namespace {

// The lines of a text with no zero byte, numbered on from `number`, which ends as the last one's.
ForeignText CheckLines(std::string_view text, size_t& number)
{
    while (!text.empty()) {
        ++number;
        size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos)
            end = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        text.remove_prefix(std::min(text.size(), end + 1));
        if (line.empty())
            continue;
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos || bar == 0)
            return {ForeignText::Kind::ForeignLine, number, line};
    }
    return {};
}

} // namespace

ForeignText CheckDataFileText(std::string_view text)
{
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos)
        return {ForeignText::Kind::Binary, 0, {}};
    size_t number = 0;
    return CheckLines(text, number);
}

ForeignText ForeignTextCheck::Next(std::string_view text, bool last)
{
    if (text.substr(m_zeroFree).find('\0') != std::string_view::npos)
        return {ForeignText::Kind::Binary, 0, {}};
    m_zeroFree = text.size();
    size_t end = text.size();
    if (!last) {
        // Up to the last LF: a CR there might be the first half of a CR LF.
        const size_t lf = text.rfind('\n');
        end = lf == std::string_view::npos || lf < m_checked ? m_checked : lf + 1;
    }
    const ForeignText found = CheckLines(text.substr(m_checked, end - m_checked), m_lines);
    m_checked = end;
    return found;
}
