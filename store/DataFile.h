#pragma once

#include "FileReplace.h"
#include "RecordTable.h"
#include "SavedRecords.h"
#include "StoreFailure.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

class QFile;
class QIODevice;

// A 64-bit hash of a stream of bytes that does not depend on how the stream is cut into pieces.
// It tells two versions of one file apart within one run; it is no defence against a forger.
class ContentHash {
public:
    void Add(const char* data, size_t size);
    quint64 Result() const;

private:
    static constexpr size_t BlockSize = 64 * 1024;
    std::vector<char> m_pending; // fewer than BlockSize bytes not yet mixed in
    quint64 m_state = 0;
    quint64 m_length = 0;
};

// How a read went, beside the records it handed over.
struct ReadDetails {
    // Every line reads back as the writer writes it: no line that gives no record, no text the
    // reader skipped within a line, no zero byte and no CR ending a line alone. Empty lines and
    // the line ends themselves do not count. Lines of one name standing twice are not seen here.
    bool whole = true;
    quint64 hash = 0; // ContentHash of every byte read
    // The bytes were UTF-8 text with letters beyond ASCII (another editor saved the file so), with
    // or without a byte-order mark: the reader took them as UTF-8 and handed the records over in
    // Windows-1251, a character that Windows-1251 lacks as "?". Only ReadRecordTable tells.
    bool utf8 = false;
};

// Receives every record line of a data file, in file order (a name on two lines arrives twice).
using RecordSink = std::function<void(AnsiString name, IntervalList periods)>;

// Reads record lines in one pass, one line in memory at a time. LF, CR LF and a CR alone each end
// a line, a last line without a line end counts, empty lines and lines that give no record are
// skipped. Stops at a read error and reports it as Failed; lines before it were already handed
// over. `details`, when given, says whether the bytes were the writer's own.
DataFileResult ReadRecords(QIODevice& device, const RecordSink& sink, ReadDetails* details = nullptr);

// Receives the name of every record line, in file order.
using NameSink = std::function<void(std::string_view name)>;

// ReadRecords into a window's records: the device is read to its end into the table's text,
// the same lines give the same records, the last line of a name standing, kept as their bytes
// where formatting their parse gives them back (RecordTable). `listed`, when given, gets every
// record line's name in file order. A name on two lines makes the file not whole in `details`.
// Text in UTF-8 is recognised and read as such (ReadDetails::utf8).
// A read error is Failed; the records of the lines before it are kept, as ReadRecords hands them.
DataFileResult ReadRecordTable(
    QIODevice& device, RecordTable& table, const NameSink& listed = {}, ReadDetails* details = nullptr);

// ReadRecordTable of bytes read already. `whole`: they are all the device held; false after a
// read error, when the line the error broke is left out and no hash is given.
void ReadRecordText(ByteBuffer bytes, RecordTable& table, const NameSink& listed = {},
    ReadDetails* details = nullptr, bool whole = true);

// Opens the file for reading, but only a regular file: a FIFO, a device or a folder is Failed,
// and opening one never waits. Missing only when no such file exists; any other failure (an I/O
// error, a path through a file) is Failed. `stamp`, when given, gets the opened file's stamp
// without its hash, as `system` gives it.
DataFileResult OpenDataFile(
    const QString& path, QFile& file, FileStamp* stamp = nullptr, FileSystem& system = SystemFileSystem());

// ReadRecords of the file OpenDataFile opens; an empty path is Missing.
DataFileResult ReadDataFile(const QString& path, const RecordSink& sink, ReadDetails* details = nullptr);

// Records to write in place of those of a map, beside them or instead of them: a name with a
// list is written with that list, a name with none (nullptr) is left out.
using RecordOverlay = std::map<AnsiString, const IntervalList*>;

// Writes every record of `records` with `overlay` laid over it, in ascending key order, each
// line ending in CR LF; nothing to write gives zero bytes. `hash`, when given, gets the
// ContentHash of the bytes written.
DataFileResult WriteRecords(
    QIODevice& device, const SavedRecordMap& records, const RecordOverlay& overlay = {}, quint64* hash = nullptr);

// WriteRecords of a window's records; a record kept as read is written as its bytes.
DataFileResult WriteRecords(
    QIODevice& device, const RecordTable& records, const RecordOverlay& overlay = {}, quint64* hash = nullptr);

// Replaces the file with what WriteRecords writes, as ReplaceWholeFile does: the old file or the new
// one survives any crash, a failure leaves the old one as it was and says why. `hash`, when given,
// gets the ContentHash of the bytes written.
DataFileResult WriteDataFile(const QString& path, const SavedRecordMap& records, const RecordOverlay& overlay = {},
    quint64* hash = nullptr, NewFileMode mode = NewFileMode::Shared, FileSystem& system = SystemFileSystem());

// WriteDataFile of a window's records.
DataFileResult WriteDataFile(const QString& path, const RecordTable& records, const RecordOverlay& overlay = {},
    quint64* hash = nullptr, NewFileMode mode = NewFileMode::Shared, FileSystem& system = SystemFileSystem());

// The writer of the same bytes as WriteRecords, for ReplaceWholeFile or WriteNewFile; the records and
// the overlay must outlive it. `hash`, when given, gets the ContentHash of the bytes written.
FileWriter RecordWriter(const RecordTable& records, const RecordOverlay& overlay, quint64* hash = nullptr);

// Reads the device to its end and gives the ContentHash of its bytes.
DataFileResult ReadHash(QIODevice& device, quint64& hash);

// Hands the device's bytes, from where it stands to its end, to the sink: the writer of a copy.
StoreFailure CopyBytes(QIODevice& device, const ByteSink& sink);
