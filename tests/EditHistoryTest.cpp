/*
 * These tests drive the undo history through Names, which applies each PeriodsChange to a list of
 * strings and then records it. Undo and Redo hand back a step that Names applies with the same
 * Apply. So a step from Undo must already be turned around, or the list would not return to its
 * earlier state. The tests cover latest-first undo and redo, the dropping of taken-back steps on a
 * new record, the limits on step count and on period count, and Reversed for single and grouped
 * record changes.
 */
#include "EditHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A history over a plain list of names, applied the way the window applies its steps.
struct Names {
    std::vector<std::string> names;
    EditHistory history;

    // One Interval per name, all with the same dates; Apply looks only at the names and at how
    // many periods a change removes.
    static IntervalList Periods(std::initializer_list<const char*> names)
    {
        IntervalList periods;
        for (const char* name : names)
            periods.emplace_back(name, MDate("01.01.2000"), MDate("02.02.2000"));
        return periods;
    }

    // Erases as many names as change.removed holds, starting at change.index, then inserts the
    // inserted names there; the removed names themselves are never compared. For example, {0, {a,
    // c}, {x}} turns [a, c] into [x].
    void Apply(const PeriodsChange& change)
    {
        const auto at = names.begin() + static_cast<std::ptrdiff_t>(change.index);
        names.erase(at, at + static_cast<std::ptrdiff_t>(change.removed.size()));
        std::vector<std::string> inserted;
        for (const Interval& period : change.inserted)
            inserted.push_back(period.name);
        names.insert(names.begin() + static_cast<std::ptrdiff_t>(change.index), inserted.begin(), inserted.end());
    }

    // Applies before recording, so the list already shows the change when the history takes it.
    void Do(PeriodsChange change)
    {
        Apply(change);
        history.Record(std::move(change));
    }

    // A null step means there is nothing left to take back; std::get throws if the step holds
    // anything but a PeriodsChange.
    bool Undo()
    {
        const EditStep* step = history.Undo();
        if (step)
            Apply(std::get<PeriodsChange>(*step));
        return step != nullptr;
    }

    bool Redo()
    {
        const EditStep* step = history.Redo();
        if (step)
            Apply(std::get<PeriodsChange>(*step));
        return step != nullptr;
    }
};

using List = std::vector<std::string>;

TEST(EditHistory, TakesChangesBackLatestFirstAndMakesThemAgain)
{
    Names list;
    EXPECT_FALSE(list.Undo());
    EXPECT_FALSE(list.Redo());
    list.Do({0, {}, Names::Periods({"a", "b", "c"})});
    list.Do({1, Names::Periods({"b"}), {}});
    list.Do({0, Names::Periods({"a", "c"}), Names::Periods({"x"})});
    EXPECT_EQ(list.names, (List{"x"}));

    // Each undo reverses the latest remaining change: [x] becomes [a, c], then [a, b, c], then the
    // empty list.
    const std::vector<List> back{{"a", "c"}, {"a", "b", "c"}, {}};
    for (const List& expected : back) {
        ASSERT_TRUE(list.Undo());
        EXPECT_EQ(list.names, expected);
    }
    EXPECT_FALSE(list.history.CanUndo());
    EXPECT_FALSE(list.Undo());

    // Two redos replay the first two changes in order, [] to [a, b, c] to [a, c], and the undo
    // after them takes back only the second.
    ASSERT_TRUE(list.Redo());
    ASSERT_TRUE(list.Redo());
    EXPECT_EQ(list.names, (List{"a", "c"}));
    ASSERT_TRUE(list.Undo());
    EXPECT_EQ(list.names, (List{"a", "b", "c"}));

    // A new change forgets what was taken back.
    list.Do({3, {}, Names::Periods({"d"})});
    // The list is now [a, b, c, d]; the taken-back {0, {a, c}, {x}} is gone, and one undo removes
    // only d.
    EXPECT_FALSE(list.history.CanRedo());
    EXPECT_FALSE(list.Redo());
    ASSERT_TRUE(list.Undo());
    EXPECT_EQ(list.names, (List{"a", "b", "c"}));
}

TEST(EditHistory, KeepsTheLatestChangesUpToItsLimit)
{
    Names list;
    // Each change inserts one "p", so after Limit undos exactly the five oldest insertions remain,
    // because they could not be taken back.
    for (size_t i = 0; i < EditHistory::Limit + 5; ++i)
        list.Do({i, {}, Names::Periods({"p"})});
    size_t undone = 0;
    while (list.Undo())
        ++undone;
    EXPECT_EQ(undone, EditHistory::Limit);
    EXPECT_EQ(list.names.size(), 5u);
}

// "Отменить" reaches one hundred changes back: after 101 changes the first is forgotten.
TEST(EditHistory, TakesBackOneHundredChangesAndNotTheHundredAndFirst)
{
    Names list;
    for (size_t i = 0; i < 101; ++i)
        list.Do({i, {}, Names::Periods({"p"})});
    for (int i = 1; i <= 100; ++i)
        ASSERT_TRUE(list.Undo()) << "undo " << i;
    EXPECT_FALSE(list.history.CanUndo());
    EXPECT_FALSE(list.Undo()) << "undo 101";
    // The first change's "p" is the one left, since it was the one dropped from the history.
    EXPECT_EQ(list.names, (List{"p"}));
}

TEST(EditHistory, ForgetsTheOldestStepsWhenTheyHoldTooManyPeriods)
{
    // The default room must be at least 200,000 periods.
    EXPECT_GE(EditHistory::DefaultPeriodLimit, 100'000u * 2) << "an open of a long record is kept";
    // Each step counts 5 periods. Three steps make 15, which is more than 10, so the oldest is
    // dropped and two remain.
    EditHistory history(10);
    for (int i = 0; i < 3; ++i)
        history.Record(PeriodsChange{0, Names::Periods({"a", "b", "c", "d", "e"}), {}});
    ASSERT_NE(history.Undo(), nullptr);
    ASSERT_NE(history.Undo(), nullptr);
    EXPECT_EQ(history.Undo(), nullptr) << "the oldest step went";

    // Taken back, the steps still count; a new change drops them, and a step larger than the
    // limit is still kept, alone.
    history.Record(PeriodsChange{0, {}, Names::Periods({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"})});
    // The two taken-back steps are dropped here, and the 11-period step is kept although it alone
    // exceeds 10.
    EXPECT_FALSE(history.CanRedo());
    ASSERT_NE(history.Undo(), nullptr);
    EXPECT_EQ(history.Undo(), nullptr);
    // The 11-period step was taken back, so this record drops it and keeps the 1-period step.
    history.Record(PeriodsChange{0, Names::Periods({"a"}), {}});
    ASSERT_NE(history.Undo(), nullptr);
}

TEST(EditHistory, AReversedRecordChangeSwapsItsSides)
{
    RecordChange change;
    change.key = "k";
    change.before = Names::Periods({"old"});
    change.after = std::nullopt;
    change.row = 2;
    change.line = QStringLiteral("k");
    change.lineBefore = true;

    // The expected result swaps before with after and lineBefore with lineAfter, keeps row and
    // key, and comes back to the original when reversed twice.
    const auto reversed = std::get<RecordChange>(Reversed(change));
    EXPECT_FALSE(reversed.before.has_value());
    ASSERT_TRUE(reversed.after.has_value());
    EXPECT_EQ(reversed.after->front().name, "old");
    EXPECT_FALSE(reversed.lineBefore);
    EXPECT_TRUE(reversed.lineAfter);
    EXPECT_EQ(reversed.row, 2);
    EXPECT_EQ(reversed.key, "k");

    const auto twice = std::get<RecordChange>(Reversed(reversed));
    EXPECT_EQ(twice.before->front().name, "old");
    EXPECT_FALSE(twice.after.has_value());
    EXPECT_TRUE(twice.lineBefore);
    EXPECT_FALSE(twice.lineAfter);
}

// Records brought in together: taken back last first, each turned around, and counted whole
// against the limit of periods.
TEST(EditHistory, RecordsChangedTogetherAreTakenBackLastFirst)
{
    RecordsChange together;
    for (const char* key : {"a", "b", "c"}) {
        RecordChange change;
        change.key = key;
        change.after = Names::Periods({key, key});
        change.lineAfter = true;
        together.changes.push_back(change);
    }
    // Reversing a group also reverses its order, so the last record is taken back first.
    const auto reversed = std::get<RecordsChange>(Reversed(together));
    ASSERT_EQ(reversed.changes.size(), 3u);
    EXPECT_EQ(reversed.changes[0].key, "c");
    EXPECT_EQ(reversed.changes[2].key, "a");
    for (const RecordChange& change : reversed.changes) {
        EXPECT_FALSE(change.after.has_value()) << change.key;
        EXPECT_TRUE(change.lineBefore) << change.key;
        EXPECT_FALSE(change.lineAfter) << change.key;
    }
    const auto twice = std::get<RecordsChange>(Reversed(reversed));
    EXPECT_EQ(twice.changes[0].key, "a");
    EXPECT_TRUE(twice.changes[0].after.has_value());

    // Six periods in all: with room for five, an older step goes; the import itself stays.
    EditHistory history(5);
    // This step counts 1 period and the group counts 6 (three records of two periods each), which
    // is over 5. The single step goes, and the group is kept as one step.
    history.Record(PeriodsChange{0, {}, Names::Periods({"x"})});
    history.Record(together);
    ASSERT_NE(history.Undo(), nullptr);
    // Redo gives back the whole group as a single RecordsChange step.
    EXPECT_TRUE(std::holds_alternative<RecordsChange>(*history.Redo()));
    history.Undo();
    // Only the group was left, so once it is taken back nothing remains.
    EXPECT_FALSE(history.CanUndo());
}

} // namespace
