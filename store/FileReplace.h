#pragma once

#include "StoreFailure.h"

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <cstddef>
#include <functional>

// One version of a file on disk: when two stamps are equal, the file was not replaced or
// rewritten between them, as far as its size, times and identity tell (the hash tells for sure).
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds, as precise as the file system keeps them
    qint64 changed = 0; // the status change time, where the system has one
    quint64 device = 0;
    quint64 inode = 0;
    quint64 hash = 0; // ContentHash of the bytes, where the reader or writer knows it
    // Who may read and write it: the permission bits, the owner and the group.
    quint32 mode = 0;
    quint32 owner = 0;
    quint32 group = 0;
    // The size and modification time that ReplaceWholeFile recorded on the file as it made it, where
    // the file system keeps such a record (an extended attribute; `marked` false without one).
    // The program replaces its files and never writes into them, and the record goes wherever
    // the file goes: a file whose size or time no longer match it was changed where it stands.
    bool marked = false;
    qint64 markedSize = 0;
    qint64 markedModified = 0;

    bool operator==(const FileStamp&) const = default;
};

// The error numbers of the system's own kind that the store tells apart: errno's on POSIX, the
// Windows API's (GetLastError) on Windows, where a FileSystem gives that kind throughout.
#ifdef Q_OS_WIN
inline constexpr int NameTakenError = 80; // ERROR_FILE_EXISTS
inline constexpr int DiskFullError = 112; // ERROR_DISK_FULL
inline constexpr int InputOutputError = 1117; // ERROR_IO_DEVICE
#else
inline constexpr int NameTakenError = EEXIST;
inline constexpr int DiskFullError = ENOSPC;
inline constexpr int InputOutputError = EIO;
#endif

// The system calls by which the files of the records are made, synced, renamed and stamped. The
// program uses the system's own (SystemFileSystem); a test puts in one that records their order,
// fails one of them or gives the stamps it wants. Each returns 0 or the system's error number.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Makes a new file for writing: exclusively (NameTakenError when the name is taken) and never
    // through a link, with the permission bits `mode` less the umask.
    virtual int CreateNew(const QString& path, int mode, int& handle);
    // Writes all of the bytes.
    virtual int Write(int handle, const char* data, size_t size);
    // Makes the bytes written durable.
    virtual int Sync(int handle);
    virtual int Close(int handle);
    // Puts `from` in place of `to` in one step: a link at `to` is replaced, not followed.
    virtual int Rename(const QString& from, const QString& to);
    // Makes the names in the folder durable, a rename among them included. A file system that
    // cannot sync a folder at all answers 0: the rename is then as durable as it makes it.
    virtual int SyncFolder(const QString& folder);
    // The stamp of an open file, without its hash, with the record Mark left on it.
    virtual int Stamp(int handle, FileStamp& stamp);
    // Records the stamp's size and modification time on the open file (FileStamp::marked). A file
    // system that keeps no such record answers ENOTSUP (or another error number): the file is
    // then unmarked, and nothing else changes.
    virtual int Mark(int handle, const FileStamp& stamp);
};

// Whether the file is marked (FileStamp::marked) and no longer as it was made: changed where it
// stands since.
bool ChangedSinceMarked(const FileStamp& stamp);

// The system's own calls.
FileSystem& SystemFileSystem();

// Bytes handed to a file being written: returns 0 or the system's error number.
using ByteSink = std::function<int(const char* data, size_t size)>;
// Hands a file's bytes to the sink. Returns no failure, or what failed: WriteFailed (or what the
// error number names) for an error the sink returned, or whatever stopped the writer itself, such
// as the read of the file it copies.
using FileWriter = std::function<StoreFailure(const ByteSink& sink)>;

// How a file is made where none stood before.
enum class NewFileMode {
    Shared, // readable and writable as far as the umask lets anyone, as a new file normally is
    Private, // for this user alone (0600)
};

// Whether ReplaceWholeFile records on the new file how it made it (FileStamp::marked): the files
// of the records are marked, files the user saves elsewhere are not.
enum class MadeMark {
    Record,
    None,
};

// The temporary files of ReplaceWholeFile for `path` are named `path` + this + six ASCII letters.
inline constexpr const char* TemporaryFilePrefix = ".~";

// Replaces the file at `path` with the bytes `write` hands on, so that a crash or a kill at any
// moment leaves the old file or the new one whole: the bytes go to a new temporary file beside
// it, which is synced, closed and renamed over the path; then the folder is synced, which makes
// the new name durable. A link at the path is replaced, never followed. The new file keeps the
// old one's permission bits, its group where this user may give it, and its owner where this user
// may give that (root); without an old file it is made as `mode` says. With MadeMark::Record,
// where the file system lets it, the new file carries its size and modification time as made
// (FileSystem::Mark), so that any window can tell a later change of it where it stands.
// Before writing anything it refuses a path that is a folder (NotRegular), a file marked
// read-only, with no write permission for anyone (ReadOnly), another user's file in a folder
// that lets only a file's owner replace it (OwnerOnly), and a file this user may not write
// (NotWritable): the folder may let this user replace it, but that would take it from those who
// may write it. Where the new file cannot keep the old one's group (a folder without the
// set-group-ID bit, and a group this user is not in), it keeps the old permission bits only when
// everyone who could use the old file (its owner and its group's members, others to the new one)
// may use the new one as much; otherwise it is refused (GroupNotKept).
// Done: the new file stands. Failed: the old file is as it was, byte for byte, and no temporary
// file is left. NotSynced: the new file stands, but the folder sync failed.
DataFileResult ReplaceWholeFile(const QString& path, NewFileMode mode, const FileWriter& write,
    FileSystem& system = SystemFileSystem(), MadeMark mark = MadeMark::Record);

// Makes a new file in `folder` that did not exist: `fileName` + `suffix` ("u.ini.bak"), or when
// that name is taken a dated name ("u.ini.2024-03-15_101502.bak", then "-2", "-3"...), exclusively
// and never through a link, writes the bytes `write` hands on through the descriptor that made it
// and syncs them. The file may be read and written as `like` says (the permission bits, and the
// group where this user may give it; without that group only its owner may), or by this user
// alone when `like` is null. Sets `path` to the new file. On failure no file is left and `path`
// is empty: CreateFailed (or what the error number names) with the folder as the failure's
// `path` when the folder takes no new file, else what failed.
DataFileResult WriteNewFile(const QString& folder, const QString& fileName, const QString& suffix,
    const FileStamp* like, const FileWriter& write, QString& path, FileSystem& system = SystemFileSystem());

// The name WriteNewFile would take now; empty when it would find none.
QString FreeFileName(const QString& folder, const QString& fileName, const QString& suffix);

// The name of the user with this number, or the number itself when the system has no name for it.
QString UserName(quint32 user);
// The same for a group.
QString GroupName(quint32 group);

// This process's user, as file owners are numbered.
quint32 CurrentUser();

// The name of the user who owns the file at the path (a link itself, not what it points at);
// empty when the system does not tell.
QString FileOwnerName(const QString& path);

// The name of this process's user, as FileOwnerName gives it for a file this user made.
QString CurrentUserName();
