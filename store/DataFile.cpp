#include "DataFile.h"

#include "CodePage.h"
#include "RecordLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

using Kind = StoreFailure::Kind;

// Bytes taken from or handed to the device at a time.
constexpr qint64 ChunkSize = 64 * 1024;

// What stopped a device, by the kind Qt names where it names one; otherwise `step`.
StoreFailure DeviceFailure(Kind step, const QIODevice& device)
{
    StoreFailure failure;
    failure.kind = step;
    if (const auto* file = qobject_cast<const QFileDevice*>(&device)) {
        switch (file->error()) {
        case QFileDevice::PermissionsError:
            failure.kind = Kind::NoAccess;
            break;
        case QFileDevice::ResourceError:
            // Qt says so for a full disk when writing, for too many open files when opening.
            failure.kind = step == Kind::WriteFailed ? Kind::DiskFull : Kind::NoResources;
            break;
        case QFileDevice::ReadError:
            failure.kind = Kind::ReadFailed;
            break;
        case QFileDevice::WriteError:
            failure.kind = Kind::WriteFailed;
            break;
        default:
            break;
        }
    }
    failure.systemText = device.errorString();
    return failure;
}

DataFileResult Failure(Kind step, const QIODevice& device)
{
    return Failed(DeviceFailure(step, device));
}

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// Whether the text is UTF-8 rather than Windows-1251: it starts with the byte-order mark, or it
// holds bytes beyond ASCII and every one of them belongs to a well-formed UTF-8 sequence. Russian
// text in Windows-1251 almost never is: its letters are the bytes C0..FF, each of which UTF-8
// would need followed by one of 80..BF, punctuation and rare letters in Windows-1251. A Windows-1251
// file is told at its first Russian letter; a file of ASCII alone is passed eight bytes at a time.
bool IsUtf8Text(std::string_view text)
{
    if (text.starts_with(Utf8Mark))
        return true;
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    bool beyondAscii = false;
    while (at != end) {
        for (uint64_t word; end - at >= 8; at += 8) {
            std::memcpy(&word, at, 8);
            if (word & 0x8080808080808080ULL)
                break;
        }
        if (at == end)
            break;
        const unsigned lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        beyondAscii = true;
        const int following = lead >= 0xC2 && lead <= 0xDF ? 1
            : lead >= 0xE0 && lead <= 0xEF                 ? 2
            : lead >= 0xF0 && lead <= 0xF4                 ? 3
                                                           : 0;
        if (following == 0 || end - at <= following)
            return false;
        // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
        const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (at[1] < low || at[1] > high)
            return false;
        for (int i = 2; i <= following; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
        }
        at += following + 1;
    }
    return beyondAscii;
}

// The UTF-8 text, its byte-order mark left out, in Windows-1251; a character that Windows-1251
// lacks becomes "?". The line ends and separators are ASCII and stay as they are.
ByteBuffer Utf8ToWindows1251(std::string_view text)
{
    // Windows-1251 holds 256 characters, one byte each: their table is made once, from decoding
    // the 256 bytes.
    static const std::vector<char> bytes = [] {
        const std::array<char16_t, 256>& units = Windows1251Units();
        std::vector<char> table(0x10000, '?');
        for (int byte = 0; byte < 256; ++byte)
            table[units[static_cast<size_t>(byte)]] = static_cast<char>(byte);
        return table;
    }();
    if (text.starts_with(Utf8Mark))
        text.remove_prefix(Utf8Mark.size());
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    AnsiString encoded;
    encoded.reserve(static_cast<size_t>(decoded.size()));
    for (qsizetype at = 0; at < decoded.size(); ++at) {
        const QChar unit = decoded.at(at);
        // A character beyond the first 65536 is two units, and one "?".
        if (unit.isHighSurrogate() && at + 1 < decoded.size() && decoded.at(at + 1).isLowSurrogate())
            ++at;
        encoded += bytes[unit.unicode()];
    }
    ByteBuffer converted(encoded.size());
    if (!encoded.empty())
        std::memcpy(converted.data(), encoded.data(), encoded.size());
    return converted;
}

#ifdef Q_OS_WIN
// Whether the nearest of the path's folders that exists is a file: Windows says "no such path",
// where POSIX says "not a folder", and such a path is no first start.
bool PassesThroughAFile(const QString& path)
{
    for (QFileInfo folder(QFileInfo(path).absolutePath());; folder.setFile(folder.absolutePath())) {
        if (folder.exists())
            return !folder.isDir();
        if (folder.isRoot())
            return false;
    }
}
#endif

DataFileResult NotRegularFailure()
{
    return Failed(StoreFailure(Kind::NotRegular));
}

const char* Find(const char* from, const char* end, char c)
{
    // An empty text may have no bytes at all to search.
    if (from == end)
        return end;
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

// Hands on each line that is not empty, as a view valid during the call.
using LineSink = std::function<void(std::string_view line)>;

// Cuts the bytes of a data file into lines. LF, CR LF and a CR alone end a line; a CR LF may be
// split between two pieces. A line that lies within one piece is handed as a view into it,
// uncopied; only a line cut between pieces is gathered first.
class LineCutter {
public:
    LineCutter(const LineSink& sink, ReadDetails* details)
        : m_sink(sink)
        , m_details(details)
    {
    }

    // `last`: the piece ends the bytes, and its last line needs no line end.
    void Feed(const char* start, const char* end, bool last = false)
    {
        if (m_afterCr && start < end) {
            m_afterCr = false;
            if (*start == '\n')
                ++start;
            else
                NotWhole();
        }
        // Each separator is searched for again only once the cut has passed it: a file of CRs
        // alone is scanned once, like one of LFs.
        const char* lf = Find(start, end, '\n');
        const char* cr = Find(start, end, '\r');
        for (;;) {
            const char* const stop = std::min(lf, cr);
            if (stop == end && !last) {
                m_line.append(start, stop);
                return;
            }
            if (m_line.empty()) {
                if (stop != start)
                    m_sink(std::string_view(start, static_cast<size_t>(stop - start)));
            } else {
                m_line.append(start, stop);
                Finish();
            }
            if (stop == end)
                return;
            start = stop + 1;
            if (*stop == '\r') {
                if (start == end) {
                    m_afterCr = true;
                    return;
                }
                if (*start == '\n')
                    ++start;
                else
                    NotWhole();
            }
            if (lf < start)
                lf = Find(start, end, '\n');
            if (cr < start)
                cr = Find(start, end, '\r');
        }
    }

    // The last line needs no line end. A CR ending the file is taken for a CR LF cut short.
    void Finish()
    {
        if (m_line.empty())
            return;
        m_sink(m_line);
        m_line.clear();
    }

private:
    void NotWhole()
    {
        if (m_details)
            m_details->whole = false;
    }

    const LineSink& m_sink;
    ReadDetails* m_details;
    AnsiString m_line;
    bool m_afterCr = false;
};

// Parses a line; a line the writer would write back otherwise lost something in the reading.
std::pair<AnsiString, IntervalList> ParseChecked(std::string_view line, ReadDetails* details, AnsiString& written)
{
    auto record = ParseRecordLine(line);
    if (details && details->whole) {
        written.clear();
        if (!record.first.empty())
            AppendRecordLine(written, record.first, record.second);
        if (written != line)
            details->whole = false;
    }
    return record;
}

// Reads the device to its end. A file says its size: one read into the text, so that a file of
// many megabytes is not copied while it grows; bytes beyond that size (a file still growing) are
// appended. On a read error the text holds the bytes read before it.
DataFileResult ReadText(QIODevice& device, ByteBuffer& text)
{
    const qint64 expected = device.isSequential() ? 0 : device.size() - device.pos();
    text.Resize(static_cast<size_t>(std::max<qint64>(expected, 0)));
    size_t got = 0;
    for (;;) {
        qint64 read = 0;
        if (got < text.size()) {
            read = device.read(text.data() + got, static_cast<qint64>(text.size() - got));
        } else {
            // Whether more follows is asked in a small piece: the text grows only when it does.
            char more[4096];
            read = device.read(more, sizeof more);
            if (read > 0) {
                text.Resize(got + static_cast<size_t>(read));
                std::memcpy(text.data() + got, more, static_cast<size_t>(read));
            }
        }
        if (read < 0) {
            text.Resize(got);
            return Failure(Kind::ReadFailed, device);
        }
        if (read == 0)
            break;
        got += static_cast<size_t>(read);
    }
    text.Resize(got);
    return {};
}

DataFileResult ReadLines(QIODevice& device, const LineSink& sink, ReadDetails* details)
{
    LineCutter cutter(sink, details);
    ContentHash hash;
    std::vector<char> chunk(ChunkSize);
    for (;;) {
        const qint64 got = device.read(chunk.data(), ChunkSize);
        if (got < 0)
            return Failure(Kind::ReadFailed, device);
        if (got == 0)
            break;
        if (details)
            hash.Add(chunk.data(), static_cast<size_t>(got));
        cutter.Feed(chunk.data(), chunk.data() + got);
    }
    cutter.Finish();
    if (details)
        details->hash = hash.Result();
    return {};
}

std::string_view NameOf(const SavedRecordMap::value_type& record)
{
    return record.first;
}

std::string_view NameOf(const RecordView& record)
{
    return record.name;
}

void AppendLine(AnsiString& line, const SavedRecordMap::value_type& record)
{
    AppendRecordLine(line, record.first, record.second);
}

void AppendLine(AnsiString& line, const RecordView& record)
{
    AppendRecordLine(line, record);
}

void AppendLine(AnsiString& line, const RecordOverlay::value_type& record)
{
    AppendRecordLine(line, record.first, *record.second);
}

// Hands the lines of the records with the overlay laid over them to `put`, in key order, in
// chunks: few large writes, the same bytes. Stops at the first chunk `put` refuses (false).
template <typename Map>
bool PutLines(const Map& records, const RecordOverlay& overlay, quint64* hash,
    const std::function<bool(const char* data, size_t size)>& put)
{
    AnsiString chunk;
    chunk.reserve(ChunkSize * 2);
    ContentHash content;
    const auto flush = [&] {
        if (hash)
            content.Add(chunk.data(), chunk.size());
        const bool written = put(chunk.data(), chunk.size());
        chunk.clear();
        return written;
    };
    const auto append = [&](const auto& record) {
        AppendLine(chunk, record);
        chunk += "\r\n";
        return chunk.size() < ChunkSize || flush();
    };
    // Both are in key order: one walk through the two gives the lines in key order.
    auto record = records.begin();
    auto over = overlay.begin();
    while (record != records.end() || over != overlay.end()) {
        bool written = true;
        if (over == overlay.end() || (record != records.end() && NameOf(*record) < over->first)) {
            written = append(*record);
            ++record;
        } else {
            if (record != records.end() && NameOf(*record) == over->first)
                ++record;
            if (over->second)
                written = append(*over);
            ++over;
        }
        if (!written)
            return false;
    }
    if (!chunk.empty() && !flush())
        return false;
    if (hash)
        *hash = content.Result();
    return true;
}

// A short write is followed by another, so that the device names the error that stopped it.
bool WriteAll(QIODevice& device, const char* data, size_t size)
{
    for (qint64 left = static_cast<qint64>(size); left > 0;) {
        const qint64 written = device.write(data, left);
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

template <typename Map>
DataFileResult WriteMap(QIODevice& device, const Map& records, const RecordOverlay& overlay, quint64* hash)
{
    if (!PutLines(records, overlay, hash, [&](const char* data, size_t size) { return WriteAll(device, data, size); }))
        return Failure(Kind::WriteFailed, device);
    return {};
}

template <typename Map> FileWriter MapWriter(const Map& records, const RecordOverlay& overlay, quint64* hash)
{
    return [&records, &overlay, hash](const ByteSink& sink) {
        int error = 0;
        PutLines(records, overlay, hash, [&](const char* data, size_t size) {
            error = sink(data, size);
            return error == 0;
        });
        return error == 0 ? StoreFailure() : SystemFailure(Kind::WriteFailed, error);
    };
}

template <typename Map>
DataFileResult WriteMapToFile(const QString& path, const Map& records, const RecordOverlay& overlay, quint64* hash,
    NewFileMode mode, FileSystem& system)
{
    return ReplaceWholeFile(path, mode, MapWriter(records, overlay, hash), system);
}

} // namespace

void ContentHash::Add(const char* data, size_t size)
{
    m_length += size;
    if (!m_pending.empty()) {
        const size_t taken = std::min(size, BlockSize - m_pending.size());
        m_pending.insert(m_pending.end(), data, data + taken);
        data += taken;
        size -= taken;
        if (m_pending.size() < BlockSize)
            return;
        m_state = qHashBits(m_pending.data(), BlockSize, m_state);
        m_pending.clear();
    }
    for (; size >= BlockSize; data += BlockSize, size -= BlockSize)
        m_state = qHashBits(data, BlockSize, m_state);
    m_pending.assign(data, data + size);
}

quint64 ContentHash::Result() const
{
    return qHashMulti(0, qHashBits(m_pending.data(), m_pending.size(), m_state), m_length);
}

DataFileResult ReadRecords(QIODevice& device, const RecordSink& sink, ReadDetails* details)
{
    AnsiString written;
    return ReadLines(
        device,
        [&](std::string_view line) {
            auto [name, periods] = ParseChecked(line, details, written);
            if (!name.empty())
                sink(std::move(name), std::move(periods));
        },
        details);
}

DataFileResult ReadRecordTable(QIODevice& device, RecordTable& table, const NameSink& listed, ReadDetails* details)
{
    ByteBuffer bytes;
    const DataFileResult read = ReadText(device, bytes);
    ReadRecordText(std::move(bytes), table, listed, details, read.ok());
    return read;
}

void ReadRecordText(ByteBuffer bytes, RecordTable& table, const NameSink& listed, ReadDetails* details, bool whole)
{
    if (details && whole) {
        ContentHash hash;
        hash.Add(bytes.data(), bytes.size());
        details->hash = hash.Result();
    }
    const bool utf8 = IsUtf8Text(bytes.View());
    if (details)
        details->utf8 = utf8;
    table.Reset(utf8 ? Utf8ToWindows1251(bytes.View()) : std::move(bytes));
    const std::string_view text = table.Text();
    AnsiString written;
    const LineSink sink = [&](std::string_view line) {
        const size_t bar = line.find('|');
        if (bar != std::string_view::npos && IsCanonicalRecordLine(line.substr(0, bar), line.substr(bar + 1))) {
            if (listed)
                listed(line.substr(0, bar));
            table.AddKeptLine(line.substr(0, bar), line.substr(bar + 1));
            return;
        }
        auto [name, periods] = ParseChecked(line, details, written);
        if (name.empty())
            return;
        // The name is the start of the line: the table keeps it as a view into its text.
        const std::string_view kept = line.substr(0, name.size());
        if (listed)
            listed(kept);
        table.AddParsedLine(kept, std::move(periods));
    };
    LineCutter cutter(sink, details);
    // After a read error the line it broke is not handed over; the lines before it are.
    cutter.Feed(text.data(), text.data() + text.size(), whole);
    if (table.FinishLines() && details)
        details->whole = false;
}

DataFileResult ReadHash(QIODevice& device, quint64& hash)
{
    ContentHash content;
    std::vector<char> chunk(ChunkSize);
    for (qint64 got; (got = device.read(chunk.data(), ChunkSize)) != 0;) {
        if (got < 0)
            return Failure(Kind::ReadFailed, device);
        content.Add(chunk.data(), static_cast<size_t>(got));
    }
    hash = content.Result();
    return {};
}

DataFileResult OpenDataFile(const QString& path, QFile& file, FileStamp* stamp, FileSystem& system)
{
    if (path.isEmpty())
        return {DataFileResult::State::Missing, {}};
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_PATH_NOT_FOUND && PassesThroughAFile(path))
            return Failed(SystemFailure(Kind::OpenFailed, ERROR_DIRECTORY));
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {DataFileResult::State::Missing, {}};
        return Failed(SystemFailure(Kind::OpenFailed, static_cast<int>(error)));
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return NotRegularFailure();
    // Shared for deleting too, unlike QFile's own open: another window may replace the file by a
    // rename while this one reads it.
    const HANDLE handle = CreateFileW(native.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return {DataFileResult::State::Missing, {}};
        return Failed(SystemFailure(Kind::OpenFailed, static_cast<int>(error)));
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return NotRegularFailure();
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return Failed(SystemFailure(Kind::OpenFailed, ERROR_TOO_MANY_OPEN_FILES));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return Failure(Kind::OpenFailed, file);
    }
    if (stamp) {
        if (const int error = system.Stamp(fd, *stamp)) {
            file.close();
            return Failed(SystemFailure(Kind::OpenFailed, error));
        }
    }
#else
    // Non-blocking, so that the open of a FIFO without a writer returns at once; a regular file
    // reads the same either way.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {DataFileResult::State::Missing, {}};
        return Failed(SystemFailure(Kind::OpenFailed, errno));
    }
    struct stat status { };
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return Failed(SystemFailure(Kind::OpenFailed, error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return NotRegularFailure();
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failure(Kind::OpenFailed, file);
    }
    if (stamp) {
        if (const int error = system.Stamp(fd, *stamp)) {
            file.close();
            return Failed(SystemFailure(Kind::OpenFailed, error));
        }
    }
#endif
    return {};
}

DataFileResult ReadDataFile(const QString& path, const RecordSink& sink, ReadDetails* details)
{
    QFile file;
    const DataFileResult opened = OpenDataFile(path, file);
    if (opened.state != DataFileResult::State::Done)
        return opened;
    return ReadRecords(file, sink, details);
}

DataFileResult WriteRecords(
    QIODevice& device, const SavedRecordMap& records, const RecordOverlay& overlay, quint64* hash)
{
    return WriteMap(device, records, overlay, hash);
}

DataFileResult WriteRecords(QIODevice& device, const RecordTable& records, const RecordOverlay& overlay, quint64* hash)
{
    return WriteMap(device, records, overlay, hash);
}

DataFileResult WriteDataFile(const QString& path, const SavedRecordMap& records, const RecordOverlay& overlay,
    quint64* hash, NewFileMode mode, FileSystem& system)
{
    return WriteMapToFile(path, records, overlay, hash, mode, system);
}

DataFileResult WriteDataFile(const QString& path, const RecordTable& records, const RecordOverlay& overlay,
    quint64* hash, NewFileMode mode, FileSystem& system)
{
    return WriteMapToFile(path, records, overlay, hash, mode, system);
}

FileWriter RecordWriter(const RecordTable& records, const RecordOverlay& overlay, quint64* hash)
{
    return MapWriter(records, overlay, hash);
}

StoreFailure CopyBytes(QIODevice& device, const ByteSink& sink)
{
    std::vector<char> chunk(ChunkSize);
    for (qint64 got; (got = device.read(chunk.data(), ChunkSize)) != 0;) {
        if (got < 0)
            return DeviceFailure(Kind::ReadFailed, device);
        if (const int error = sink(chunk.data(), static_cast<size_t>(got)))
            return SystemFailure(Kind::WriteFailed, error);
    }
    return {};
}
