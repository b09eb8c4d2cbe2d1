#pragma once

#include "Statement.h"
#include "StoreFailure.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Reads the electronic work book's statement: its XML (root ЭДПФР or ЭДСФР, of the 2020-10-02
// or the 2023-01-10 namespace or of none; elements matched by their local names, prefixed or
// not), or a zip archive that holds it beside its signature file. The reading is bounded: a file
// larger than MaxStatementBytes is refused before it is read, an archive's statement is inflated
// to that size at most, elements nest MaxStatementDepth deep at most, and a document type
// declaration is refused unread, so no entity is ever expanded and nothing is ever fetched. An XML
// signature in the statement is read as data, not checked.

// The largest statement, and the largest archive, read: a working life's statement is some tens
// of kilobytes.
inline constexpr qint64 MaxStatementBytes = 8 << 20;
// The deepest elements nest in a statement read; a statement with its signature nests about ten deep.
inline constexpr int MaxStatementDepth = 64;

// Why no statement was read, for the windows to put into words.
struct StatementFailure {
    enum class Kind {
        None,
        Missing, // no file at the path
        FileFailed, // the file could not be opened or read: `file` says why
        Empty, // no bytes at all
        TooLarge, // more bytes than `limit`: the file's `size`, or an archive's file `entry` inflating to more
        NotXml, // not well-formed XML: at `line` and `column`, `detail` in the parser's words (untranslated)
        Doctype, // a document type declaration (DTD), refused unread: `line`
        TooDeep, // elements nested deeper than MaxStatementDepth: `line`
        NotStatement, // the root element is not ЭДПФР or ЭДСФР: `detail` names it as written
        NoEvents, // a statement without an event or a ready period
        ArchiveDamaged, // a zip archive whose directory or file `entry` cannot be read as it claims
        ArchiveUnsupported, // encrypted, split over disks, ZIP64 or compressed by another method: `entry`
        NoStatementInArchive, // no .xml file of the archive is a statement: `xmlFiles` of them there
    };
    Kind kind = Kind::None;
    qint64 size = 0; // TooLarge: the bytes there are; 0 when only known to be more than the limit
    qint64 limit = 0;
    qint64 line = 0;
    qint64 column = 0;
    QString detail;
    QString entry; // the archive's file it concerns, as the archive names it
    int xmlFiles = 0;
    StoreFailure file;

    bool failed() const { return kind != Kind::None; }
};

struct StatementRead {
    Statement statement; // paired (PairPeriods) when read
    StatementFailure failure;
    QString entry; // the archive's file the statement was read from; empty for an XML file

    bool ok() const { return !failure.failed(); }
};

// Reads a statement from the device's bytes from its position on: a zip archive when they begin
// as one, else XML. A device that knows its size and has more than MaxStatementBytes left is
// refused before anything is read. An archive's .xml files are tried in its directory's order: the
// first whose root is a statement's is read, whatever becomes of it; when none is, the first
// failure of another kind found on the way, else NoStatementInArchive.
StatementRead ReadStatement(QIODevice& device);

// The same for a file (a regular file only, as OpenDataFile opens it), .xml or .zip alike.
StatementRead ReadStatementFile(const QString& path);
