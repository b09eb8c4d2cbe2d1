#pragma once

#include <QString>

#include <string>

// A model of several windows on one data file, each a RecordBook, taking random steps: saves
// and deletes of a few names (copy names such as "S (2)" among them, so that kept copies meet
// deletes and saves of their names), a write after each, some of them put off because the lock
// is held, and now and then a window closed and opened again. Every save makes a version of its
// own. After every write it checks, against the file before and after it:
//   - no version that was in the file is missing, unless the writer knowingly replaced or
//     deleted it (the version its change was made on was that one);
//   - no version that once left the file comes back;
//   - every copy the write reports kept holds the other window's version under its new name;
//   - the writer's own changes stand under their names.
struct MergeModelFigures {
    int steps = 0;
    int writes = 0; // that reached the file
    int putOff = 0; // writes put off because another window held the lock
    int kept = 0; // copies reported
    int revived = 0;
    int reopenings = 0;
    int lost = 0;
    int cameBack = 0;
    int copiesMissing = 0;
    int ownChangesMissing = 0;
    std::string firstProblem; // empty when none

    bool Clean() const { return lost == 0 && cameBack == 0 && copiesMissing == 0 && ownChangesMissing == 0; }
};

// Runs the model in `folder` (which it fills) with `windows` windows for `steps` steps.
MergeModelFigures RunMergeModel(const QString& folder, unsigned seed, int windows, int steps);
