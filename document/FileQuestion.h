#pragma once

#include <QString>

// A question the data file's work waits on. The document puts it; the window asks the user and
// gives the answer back.
struct FileQuestion {
    enum class Kind {
        // Another window held the file too long while a record was written: try again, or leave
        // the change in memory for the next write.
        RetryLock,
        // The close's write did not succeed: try again, or close without saving.
        RetrySave,
        // The same, with the records' recovery file offered as well (CloseAnswer).
        SaveAtClose,
    };
    Kind kind;
    QString text;
};

// The answers to the close's questions.
enum class CloseAnswer {
    Retry,
    SaveToRecoveryFile,
    CloseWithoutSaving,
};
