#pragma once

#include "StoreFailure.h"

#include <QByteArray>
#include <QString>

// The files the user saves where they choose (exports, PDF): no save of the program writes
// through a link it did not make. Qt's QSaveFile does: it resolves a link at its name and
// replaces the file the link ends at, wherever that is, and no open of a link happens that the
// system's protection of links in shared folders could stop. A shared folder's member could so
// make another member's save replace any file of hers; these saves go through here instead.

// The path the user chose, checked before anything is written. A link at that name is refused
// (LinkedSavePath: `path` the chosen name, `otherPath` the file the link ends at, `owner` the
// owner of the link) unless this user owns it, every link after it and the file it ends at,
// which must exist. `path` is the file to write: the chosen one, or the file this user's own link
// ends at.
struct SavePath {
    QString path;
    StoreFailure failure;
};
SavePath CheckSavePath(const QString& chosen);

// Saves the bytes as the whole file at the path the user chose: CheckSavePath, then the program's
// replace of the file it gives (ReplaceWholeFile: a link that takes the name meanwhile is replaced,
// never followed; the old file or the new one survives a crash; a file this user may not write is
// left alone). A file that did not exist is made as the umask lets.
DataFileResult SaveChosenFile(const QString& chosen, const QByteArray& bytes);
