// Feeds arbitrary bytes to the statement's reader, as XML and, where they begin as one, as a zip
// archive, and checks what a read statement promises: every event is held once, by a period, as a
// cancelled event of one, or among those left out; a period's indices name events there are; a
// paired period never ends before it starts; an open period has no end.
#include "StatementReader.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

void CheckStatement(const Statement& statement)
{
    std::vector<int> held(statement.events.size(), 0);
    const auto hold = [&](std::size_t event) {
        Require(event < held.size(), "an index names an event of the statement");
        ++held[event];
    };
    for (const StatementPeriod& period : statement.periods) {
        for (const std::size_t event : period.events)
            hold(event);
        for (const std::size_t event : period.cancelled) {
            hold(event);
            Require(statement.events[event].cancelled, "a period's cancelled event is cancelled");
        }
        Require(!period.IsOpen() || !period.to, "an open period has no end");
        if (!period.ready && period.from && period.to)
            Require(period.from->day <= period.to->day, "a paired period does not end before it starts");
        Require(period.Has(PeriodFinding::CancelledLeftOut) == !period.cancelled.empty(),
            "a period with cancelled events says so");
    }
    for (const std::size_t event : statement.leftOut)
        hold(event);
    for (const int count : held)
        Require(count == 1, "every event is held exactly once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const StatementRead read = ReadStatement(buffer);
    if (read.ok()) {
        Require(!read.statement.events.empty() || !read.statement.readyPeriods.empty(), "a statement has events");
        CheckStatement(read.statement);
    }
    return 0;
}
