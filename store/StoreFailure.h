#pragma once

#include <QDateTime>
#include <QString>

// Who holds the lock of a data file, as far as its lock file tells.
struct LockHolder {
    QString user; // the lock file's owner by name, or by number where the system has no name; empty: unknown
    QString host; // the computer the holder named; empty when it named none
    bool thisComputer = false; // host is this computer
    qint64 pid = 0; // the holder's process, 0 when it named none
    QDateTime since; // when the lock file was written; invalid when unknown
};

// What went wrong with a file of the records, for the window to put into words: the kind of
// failure, the file or folder it concerns where that is not the data file itself, and the
// system's own words, untranslated. The store holds no sentence for the user.
struct StoreFailure {
    enum class Kind {
        None,
        // A step that failed, where the system tells no more than that.
        OpenFailed,
        ReadFailed,
        CreateFailed,
        WriteFailed,
        ReplaceFailed,
        // What the system says stopped it.
        NoAccess,
        DiskFull,
        NoResources,
        NotRegular, // a FIFO, a device or a folder where a file was expected
        // What the store found before it tried.
        NoPath, // no data file was given
        ReadOnly, // the file is marked read-only: nobody may write it
        // Another user's file (`path`) that this user may not replace, though the folder may let
        // them: its folder lets only a file's owner replace it, and `owner` owns it (OwnerOnly);
        // this user may not write it, `owner` and `group` own it (NotWritable); the new file
        // cannot keep its `group`, and those who could use it would lose what they had
        // (GroupNotKept).
        OwnerOnly,
        NotWritable,
        GroupNotKept,
        ForeignLink, // the data file is a link that another user made: `owner`
        FolderNotSynced, // the file was replaced, but the system did not confirm the new name on disk
        // The lock beside the data file ("u.ini.lock"): `path`.
        LockHeld, // a live window holds it: `holder`
        LockAbandoned, // no live window holds it, and it cannot be removed: `holder`, systemText
        LockNotAFile, // its name is taken by a link or a folder that cannot be removed
        // Its name, or the name of a guard of its removal (`path`), is taken by what no window
        // makes and no wait frees: no regular file (`size` -1), or one larger than any lock
        // (`size`), made by `owner`.
        LockStuck,
        LockDenied, // no access to it
        LockFailed, // it could not be made
        // A file the user chose to save at (`path`) is a link to `otherPath`, and `owner` made it
        // or the file it ends at is not this user's: nothing is written through it.
        LinkedSavePath,
        // Copies of the data file.
        NoBackupName, // no new file could be made in the folder `path` for the backup
        NoRecoveryFile, // no recovery file could be made in the folder `path`, nor in `otherPath`
    };

    StoreFailure() = default;
    explicit StoreFailure(Kind kind)
        : kind(kind)
    {
    }

    Kind kind = Kind::None;
    // The failure happened while the data file was copied to its backup before a write.
    bool duringBackup = false;
    QString path;
    QString otherPath;
    QString owner;
    QString group;
    qint64 size = -1;
    LockHolder holder;
    QString systemText; // the system's words, may be empty

    bool failed() const { return kind != Kind::None; }
};

// How reading or writing a file of the records ended.
struct DataFileResult {
    enum class State {
        Done, // read or written completely
        Missing, // no file to read: normal on a first start
        Failed, // the file exists but could not be read, or a write failed: see failure
        // Written and in place, but the system did not confirm that the new name is on disk
        // (failure says why): a crash now could still bring the old file back.
        NotSynced,
    };
    State state = State::Done;
    StoreFailure failure;

    bool ok() const { return state != State::Failed; }
};

// A failure of `step` (one of OpenFailed ... ReplaceFailed) for the system's error number
// (errno; on Windows, GetLastError): the kind the number names where it names one (no access, a
// full disk...), else the step, with the system's words.
StoreFailure SystemFailure(StoreFailure::Kind step, int error);

// The same as a failed result.
DataFileResult Failed(StoreFailure failure);
