#pragma once

#include "MDate.h"
#include "Statement.h"
#include "StatementReader.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

// One period of a statement as the preview shows it and the working list would take it.
struct StatementRow {
    QString name; // as the list stores it: the employer's first line, "(совм.)" after a part-time job's
    std::optional<CountedDate> from;
    std::optional<CountedDate> to; // none for a period that runs on
    bool open = false; // runs on: stored with the day it is brought in as its end, and "по н.в."
    bool canAdd = false; // its start known, its end known or open, and not before its start
    bool ticked = false;
    QStringList findings; // in Russian words, one sentence each
};

// The periods of the electronic work book's statement as rows of the periods preview. Every
// period is a row; those that can become periods of the list are ticked at first. A part-time job
// carries "(совм.)" in its name, since the name is all of it the list and the data file keep.
class StatementImport {
public:
    explicit StatementImport(Statement statement);

    const Statement& Source() const { return m_statement; }
    const std::vector<StatementRow>& Rows() const { return m_rows; }
    // Ticks or unticks a row that can become a period; other rows stay unticked.
    void SetTicked(std::size_t index, bool ticked);
    std::size_t TickedCount() const;
    // "Фамилия Имя Отчество" of the statement; empty when it names nobody.
    QString PersonName() const;
    // What the preview says above its rows: the person, the number of periods, the events no period
    // holds and the cancellations of no event, one sentence each.
    QStringList Summary() const;
    // The ticked rows as periods, in the rows' order, names and marks the data file can carry; one
    // that runs on ends on `today` and carries "по н.в.".
    IntervalList TickedPeriods(CalendarDay today) const;

private:
    Statement m_statement;
    std::vector<StatementRow> m_rows;
};

// An event as a finding names it: "прием 01.09.2015", its employer after it when `withEmployer`.
QString EventShown(const StatementEvent& event, bool withEmployer = false);

// Why the statement file at `path` was not read, as a message for the user naming the file.
QString StatementFailureMessage(const StatementFailure& failure, const QString& path);
