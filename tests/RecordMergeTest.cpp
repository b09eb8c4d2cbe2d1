#include "RecordMerge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

IntervalList Periods(const char* name)
{
    return {Interval(name, MDate("01.01.2000"), MDate("31.12.2000"))};
}

// The versions laid over the window's records, as "name=first period;" or "name deleted;".
std::string Over(const VersionMap& over)
{
    std::string text;
    for (const auto& [name, version] : over)
        text += name + (version ? "=" + version->front().name : std::string(" deleted")) + ";";
    return text;
}

// A record this window changed from version "base" to "own": where the file holds a version that
// is neither, another window changed it too and its version is kept under a free name; the
// version the change was made on, and the very version this window made, are no conflict.
TEST(RecordMerge, OnlyAnotherWindowsOtherVersionOfAChangedRecordIsKept)
{
    const struct {
        const char* what;
        VersionMap file;
        bool ownRecord; // the window saved "own"; else it deleted the record
        const char* over;
        const char* kept;
        const char* revived;
    } cases[] = {
        {"the file holds the version the change was made on", {{"X", Periods("base")}}, true, "", "", ""},
        {"the file holds the window's own version", {{"X", Periods("own")}}, true, "", "", ""},
        {"both deleted it", {{"X", std::nullopt}}, false, "", "", ""},
        {"another window changed it", {{"X", Periods("other")}}, true, "X (3)=other;", "X (3)", ""},
        {"another window changed what this one deleted", {{"X", Periods("other")}}, false, "X (3)=other;", "X (3)", ""},
        {"another window deleted it", {{"X", std::nullopt}}, true, "", "", "X"},
        {"another window's other record", {{"Y", Periods("other")}}, true, "Y=other;", "", ""},
    };
    for (const auto& c : cases) {
        RecordTable mine;
        mine.Save("X (2)", Periods("copy"));
        if (c.ownRecord)
            mine.Save("X", Periods("own"));
        const VersionMap changed{{"X", Periods("base")}};
        const MergedRecords merged = MergeRecords(mine, changed, c.file);
        EXPECT_EQ(Over(merged.over), c.over) << c.what;
        EXPECT_EQ(merged.kept.empty() ? "" : merged.kept.front().name + ">" + merged.kept.front().keptAs,
            *c.kept ? std::string("X>") + c.kept : std::string())
            << c.what;
        EXPECT_EQ(merged.revived.empty() ? "" : merged.revived.front(), c.revived) << c.what;
    }
}

} // namespace
