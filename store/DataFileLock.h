#pragma once

#include "StoreFailure.h"

#include <QLockFile>
#include <QString>

#include <chrono>

// The lock beside a data file ("u.ini.lock"), which a window holds while it reads, merges and
// replaces the file, so that two windows never write it at once. The data file is named by its
// real path (ResolveDataFile): windows that reach it by different paths take one lock.
class DataFileLock {
public:
    enum class State {
        Taken,
        Busy, // a live window held it longer than the wait: failure.holder says who
        Failed, // it cannot be taken, whoever waits: failure says why
    };
    struct Result {
        State state = State::Taken;
        StoreFailure failure;
    };

    explicit DataFileLock(const QString& dataFilePath);

    // Takes the lock. A live holder is waited for, up to `wait`. A lock whose holder has gone is
    // taken over at once: one of a process that died on this computer, one left empty by a process
    // killed while it made it, and a link or a folder at the lock's name or at a guard's of its
    // removal. One that this user may not remove is Failed at once, since waiting would not free
    // it: LockAbandoned with the last holder and the system's words, LockNotAFile for a link or
    // folder in its place. What no window makes is Failed at once too, before anything opens it:
    // LockStuck for no regular file (a FIFO, whose open for reading waits for a writer) or one
    // larger than any lock, at either name. Busy and Failed name the lock file in the failure's
    // `path`, LockStuck and LockNotAFile the file in the way.
    Result Take(std::chrono::milliseconds wait);

    // Removes what killed writes left beside the data file: the temporary files of its replace,
    // and the guards of a stale lock's removal. Only while the lock is taken: no other write is
    // then under way, and no other window has reason to remove this lock.
    void RemoveLeftovers();

    const QString& LockPath() const { return m_lockPath; }

private:
    QString m_dataFilePath;
    QString m_lockPath;
    QLockFile m_lock;
};
