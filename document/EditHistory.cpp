/*
 * Keeps the undo and redo sides of the edit history and turns steps around, so one piece of apply
 * code serves both directions. Record pushes onto the done deque, empties the undone vector and
 * trims the oldest steps by count and by the periods the steps hold. Undo and Redo move the last
 * step from one side to the other, reversed, and hand out a pointer into the side it landed on.
 * m_periods counts the periods on both sides, so every push, pop and clear must adjust it.
 */
#include "EditHistory.h"

#include <algorithm>
#include <utility>

namespace {

// Counts the interval entries a step keeps, old and new sides together; a record change with
// neither side holds 0.
size_t PeriodsHeld(const EditStep& step)
{
    if (const auto* periods = std::get_if<PeriodsChange>(&step))
        return periods->removed.size() + periods->inserted.size();
    const auto held = [](const RecordChange& record) {
        return (record.before ? record.before->size() : 0) + (record.after ? record.after->size() : 0);
    };
    if (const auto* records = std::get_if<RecordsChange>(&step)) {
        size_t periods = 0;
        for (const RecordChange& record : records->changes)
            periods += held(record);
        return periods;
    }
    return held(std::get<RecordChange>(step));
}

void Reverse(RecordChange& record)
{
    std::swap(record.before, record.after);
    std::swap(record.lineBefore, record.lineAfter);
}

} // namespace

// A splice is taken back at the same index by swapping what it removed and inserted; the names
// swap the same way.
EditStep Reversed(EditStep step)
{
    if (auto* periods = std::get_if<PeriodsChange>(&step)) {
        std::swap(periods->removed, periods->inserted);
        std::swap(periods->nameBefore, periods->nameAfter);
    } else if (auto* records = std::get_if<RecordsChange>(&step)) {
        // Taken back last first, so that each finds the state the one after it left.
        std::reverse(records->changes.begin(), records->changes.end());
        for (RecordChange& record : records->changes)
            Reverse(record);
    } else {
        Reverse(std::get<RecordChange>(step));
    }
    return step;
}

void EditHistory::Record(EditStep step)
{
    // The dropped redo steps leave the count first; otherwise their periods would stay counted and
    // trimming would forget live steps too early.
    for (const EditStep& undone : m_undone)
        m_periods -= PeriodsHeld(undone);
    m_undone.clear();
    m_periods += PeriodsHeld(step);
    m_done.push_back(std::move(step));
    // The size check keeps the newest step even when it alone holds more periods than the limit;
    // with Limit 100, the 101st record forgets the first.
    while (m_done.size() > Limit || (m_periods > m_periodLimit && m_done.size() > 1))
        ForgetOldest();
}

void EditHistory::ForgetOldest()
{
    m_periods -= PeriodsHeld(m_done.front());
    m_done.pop_front();
}

const EditStep* EditHistory::Undo()
{
    if (m_done.empty())
        return nullptr;
    // The returned pointer is into m_undone, a vector, so a later push there can move the step it
    // points to.
    m_undone.push_back(Reversed(std::move(m_done.back())));
    m_done.pop_back();
    return &m_undone.back();
}

const EditStep* EditHistory::Redo()
{
    if (m_undone.empty())
        return nullptr;
    m_done.push_back(Reversed(std::move(m_undone.back())));
    m_undone.pop_back();
    return &m_done.back();
}
