/*
 * Merges a window's changed records with the data file's current versions into an overlay from
 * name to version. MergeRecords first takes the file's version for each name the window left
 * alone. It then weighs each changed name's file version against the version the change was made
 * on and against the window's own. Conflicting versions are gathered first and only then named
 * through FreeCopyName, with Present reading the overlay built so far ahead of the window's
 * records.
 */
#include "RecordMerge.h"

#include "RecordLine.h"

#include <string>
#include <utility>

namespace {

// Whether the merged file holds a record of that name.
bool Present(const RecordTable& mine, const VersionMap& over, std::string_view name)
{
    const auto found = over.find(name);
    // An overlay entry wins: a name mapped to no version counts as absent even where mine still
    // holds it.
    return found != over.end() ? found->second.has_value() : mine.Contains(name);
}

} // namespace

bool SameVersion(const RecordVersion& a, const RecordVersion& b)
{
    if (!a || !b)
        return !a && !b;
    return SameRecord(*a, *b);
}

RecordVersion VersionOf(const RecordTable& records, std::string_view name)
{
    const std::optional<RecordView> found = records.Find(name);
    return found ? RecordVersion(PeriodsOf(*found)) : RecordVersion();
}

AnsiString FreeCopyName(const AnsiString& name, const std::function<bool(std::string_view name)>& taken)
{
    for (int number = 2;; ++number) {
        // For "Plan", with "Plan (2)" taken and "Plan (3)" free, the loop returns "Plan (3)".
        AnsiString candidate = name + " (" + std::to_string(number) + ")";
        if (!taken(candidate))
            return candidate;
    }
}

MergedRecords MergeRecords(const RecordTable& mine, const VersionMap& changed, const VersionMap& file)
{
    MergedRecords merged;
    for (const auto& [name, version] : file) {
        if (!changed.contains(name))
            merged.over.emplace(name, version);
    }

    // These are pointers into `changed` and `file`, which this call never alters.
    std::vector<std::pair<const AnsiString*, const IntervalList*>> others;
    for (const auto& [name, base] : changed) {
        const auto inFile = file.find(name);
        if (inFile == file.end())
            continue; // the file holds the window's own version
        const RecordVersion& theirs = inFile->second;
        if (SameVersion(theirs, base))
            continue; // nobody else changed it
        const RecordVersion own = VersionOf(mine, name);
        if (SameVersion(theirs, own))
            continue;
        if (!theirs) {
            merged.revived.push_back(name);
            continue;
        }
        others.emplace_back(&name, &*theirs);
    }

    // Every decision above is made before a copy takes a name, so that no name is taken twice.
    for (const auto& [name, theirs] : others) {
        AnsiString keptAs
            = FreeCopyName(*name, [&](std::string_view candidate) { return Present(mine, merged.over, candidate); });
        // Present treats an overlay entry without a version as free, so the copy may overwrite
        // such an entry here.
        merged.over.insert_or_assign(keptAs, RecordVersion(*theirs));
        merged.kept.push_back({*name, std::move(keptAs)});
    }
    return merged;
}
