#pragma once

#include "StoreFailure.h"

#include <QString>

#include <functional>

// Where the records are kept.
struct DataFileLocation {
    QString path; // the data file written, and read unless readPath names another
    QString readPath; // the file read at start: path, or the one beside the executable that path takes over
    QString userFolder; // the per-user folder, for a recovery file when path's folder is not writable; may be empty
};

// Makes the folder and the missing folders above it, each for this user alone; true when it
// stands. A folder that stands is left as it is.
bool MakePrivateFolder(const QString& folder);

// Whether a file can be created in the folder: tried, not guessed from permission bits, so that
// root, access lists, read-only mounts and network shares all answer truly. A missing folder is
// not writable.
bool FolderIsWritable(const QString& folder);

using FolderCheck = std::function<bool(const QString& folder)>;

// "u.ini" beside the executable when its folder is writable (the data file is replaced through a
// new file beside it, so a writable file in a folder that is not is no use), or when there is no
// per-user folder. Otherwise
// "u.ini" in the per-user folder, which is read at start when it exists, or else the file beside
// the executable is read and its records move to the per-user file at the first write. A
// per-user file whose existence cannot be told counts as existing, so that its failure is
// reported rather than the file shadowed.
DataFileLocation LocateDataFile(
    const QString& programFolder, const QString& userFolder, const FolderCheck& writable = FolderIsWritable);

// "u.ini" in the per-user folder, read and written there whatever stands beside the executable:
// the place of a program installed into a folder of the system, which it must never write, even
// run by root. No path when there is no per-user folder.
DataFileLocation PerUserDataFile(const QString& userFolder);

// The file a data-file path names, named the one way every window names it: a link at the path
// is followed when this user owns it, and the folders on the way are made canonical, so that
// windows reaching one file through a link and through its target lock, compare and clean up the
// same file. A link that another user made is not followed, as in a shared folder it could point
// at any file of this user's: ForeignLink, with the link's owner. A path that does not exist yet
// is named as it will be made.
struct ResolvedPath {
    QString path;
    StoreFailure failure;
};
ResolvedPath ResolveDataFile(const QString& path);
