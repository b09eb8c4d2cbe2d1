/*
 * Parses a zip archive held whole in memory. ReadZipDirectory finds the directory's end record
 * near the archive's end, checks it, and walks the central directory into entries. ReadZipFile
 * takes one entry to its local header and data, copies stored bytes or inflates deflated ones with
 * zlib under a byte limit, then checks the size and CRC-32. Read16 and Read32 do no bounds checks,
 * so each read is guarded by Inside or a fixed size check first. Failures come back as a
 * ZipFailure kind with empty bytes or entries.
 */
#include "ZipReader.h"

#include <QStringDecoder>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr uint32_t LocalHeaderSignature = 0x04034b50;
constexpr uint32_t DirectoryHeaderSignature = 0x02014b50;
constexpr uint32_t DirectoryEndSignature = 0x06054b50;
// The fixed parts of the local header, the directory header and the end record, before their
// variable-length name, extra and comment fields.
constexpr qsizetype LocalHeaderSize = 30;
constexpr qsizetype DirectoryHeaderSize = 46;
constexpr qsizetype DirectoryEndSize = 22;
// The end record's comment is at most this long, which bounds how far back FindDirectoryEnd
// searches.
constexpr qsizetype LongestComment = 0xFFFF;
// A count or an offset of all ones says that ZIP64's fields hold the real one.
constexpr uint16_t Zip64Count = 0xFFFF;
constexpr uint32_t Zip64Offset = 0xFFFFFFFF;

constexpr uint16_t EncryptedFlag = 1 << 0;
constexpr uint16_t Utf8NameFlag = 1 << 11;
constexpr uint16_t Stored = 0;
constexpr uint16_t Deflated = 8;

// How much more output an inflate asks for at a time.
constexpr qsizetype InflateStep = 64 * 1024;

// Little-endian numbers of the archive at a place already checked to lie inside it.
uint16_t Read16(QByteArrayView bytes, qsizetype at)
{
    // Each byte is cast to uint8_t first, so a char above 127 does not sign-extend into the high
    // bits.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t Read32(QByteArrayView bytes, qsizetype at)
{
    return static_cast<uint32_t>(Read16(bytes, at)) | static_cast<uint32_t>(Read16(bytes, at + 2)) << 16;
}

// Whether `size` bytes from `at` lie inside the bytes.
bool Inside(QByteArrayView bytes, qint64 at, qint64 size)
{
    // Written as size <= size() - at, not at + size <= size(), so a huge size cannot overflow;
    // `at` is checked first, so the subtraction is never negative.
    return at >= 0 && size >= 0 && at <= bytes.size() && size <= bytes.size() - at;
}

ZipFailure Failure(ZipFailure::Kind kind)
{
    ZipFailure failure;
    failure.kind = kind;
    return failure;
}

// The directory's end: the last place where its signature stands with the whole record after it.
qsizetype FindDirectoryEnd(QByteArrayView archive)
{
    if (archive.size() < DirectoryEndSize)
        return -1;
    const qsizetype last = archive.size() - DirectoryEndSize;
    // For example, a 100-byte archive gives last = 78 and first = 0, and the search goes backward
    // from 78.
    const qsizetype first = std::max<qsizetype>(0, last - LongestComment);
    for (qsizetype at = last; at >= first; --at) {
        if (Read32(archive, at) == DirectoryEndSignature)
            return at;
    }
    return -1;
}

QString EntryName(QByteArrayView bytes, uint16_t flags)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString name = utf8.decode(bytes);
    // A name flagged as UTF-8 is kept even when decoding found errors. An unflagged name is read
    // as UTF-8 when it decodes cleanly (plain ASCII always does), else as Latin-1.
    if (flags & Utf8NameFlag || !utf8.hasError())
        return name;
    return QString::fromLatin1(bytes);
}

ZipFile Inflate(QByteArrayView packed, qsizetype maxSize)
{
    z_stream stream{};
    // Negative window bits select raw deflate, with no zlib header or trailer, as zip stores it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {{}, Failure(ZipFailure::Kind::Damaged)};
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        // One byte past the limit tells a file that is too large from one that is just as large.
        const qsizetype room = std::min(InflateStep, maxSize + 1 - out.size());
        if (room <= 0)
            break;
        const qsizetype before = out.size();
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        // Trims `out` back to the bytes inflate actually wrote.
        out.resize(before + room - static_cast<qsizetype>(stream.avail_out));
        // No progress with input left means the data ends before the stream does.
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_out != 0 && stream.avail_in == 0))
            break;
    }
    inflateEnd(&stream);
    // Size is checked before status, so a stream cut off at the limit reports TooLarge rather than
    // Damaged.
    if (out.size() > maxSize)
        return {{}, Failure(ZipFailure::Kind::TooLarge)};
    if (status != Z_STREAM_END)
        return {{}, Failure(ZipFailure::Kind::Damaged)};
    return {out, {}};
}

} // namespace

bool LooksLikeZip(QByteArrayView bytes)
{
    return bytes.size() >= 4 && (Read32(bytes, 0) == LocalHeaderSignature || Read32(bytes, 0) == DirectoryEndSignature);
}

ZipDirectory ReadZipDirectory(QByteArrayView archive)
{
    ZipDirectory directory;
    const qsizetype end = FindDirectoryEnd(archive);
    if (end < 0) {
        directory.failure = Failure(ZipFailure::Kind::NotZip);
        return directory;
    }
    // The end record's fields in order: this disk, the directory's disk, entries on this disk, all
    // entries, the directory's size and its offset.
    const uint16_t disk = Read16(archive, end + 4);
    const uint16_t directoryDisk = Read16(archive, end + 6);
    const uint16_t entriesHere = Read16(archive, end + 8);
    const uint16_t entries = Read16(archive, end + 10);
    const uint32_t size = Read32(archive, end + 12);
    const uint32_t offset = Read32(archive, end + 16);
    // Any of these means a split archive or ZIP64 fields, which are reported as Unsupported.
    if (disk != 0 || directoryDisk != 0 || entriesHere != entries || entries == Zip64Count || size == Zip64Offset
        || offset == Zip64Offset) {
        directory.failure = Failure(ZipFailure::Kind::Unsupported);
        return directory;
    }
    // The directory must also end before its end record starts. The sum is taken in qint64, so it
    // cannot wrap.
    if (!Inside(archive, offset, size) || qint64{offset} + size > end) {
        directory.failure = Failure(ZipFailure::Kind::Damaged);
        return directory;
    }
    const QByteArrayView listing = archive.sliced(offset, size);
    qsizetype at = 0;
    directory.entries.reserve(entries);
    for (uint16_t i = 0; i < entries; ++i) {
        if (!Inside(listing, at, DirectoryHeaderSize) || Read32(listing, at) != DirectoryHeaderSignature) {
            // The entries are cleared so that a failed directory comes back empty.
            directory.entries.clear();
            directory.failure = Failure(ZipFailure::Kind::Damaged);
            return directory;
        }
        ZipEntry entry;
        entry.flags = Read16(listing, at + 8);
        entry.method = Read16(listing, at + 10);
        entry.crc = Read32(listing, at + 16);
        entry.packedSize = Read32(listing, at + 20);
        entry.size = Read32(listing, at + 24);
        const uint16_t nameSize = Read16(listing, at + 28);
        const uint16_t extraSize = Read16(listing, at + 30);
        const uint16_t commentSize = Read16(listing, at + 32);
        // The offset is only stored here; ReadZipFile checks it against the archive.
        entry.localHeader = Read32(listing, at + 42);
        // Summed in qint64. For example, a 10-byte name, no extra and a 5-byte comment give 61
        // bytes, so the next header starts at at + 61.
        const qint64 whole = DirectoryHeaderSize + qint64{nameSize} + extraSize + commentSize;
        if (!Inside(listing, at, whole)) {
            directory.entries.clear();
            directory.failure = Failure(ZipFailure::Kind::Damaged);
            return directory;
        }
        entry.name = EntryName(listing.sliced(at + DirectoryHeaderSize, nameSize), entry.flags);
        directory.entries.push_back(std::move(entry));
        at += whole;
    }
    return directory;
}

ZipFile ReadZipFile(QByteArrayView archive, const ZipEntry& entry, qsizetype maxSize)
{
    // All of these are refused before any byte of the archive is read.
    if (entry.flags & EncryptedFlag || (entry.method != Stored && entry.method != Deflated)
        || entry.packedSize == Zip64Offset || entry.size == Zip64Offset)
        return {{}, Failure(ZipFailure::Kind::Unsupported)};
    const qint64 header = entry.localHeader;
    if (!Inside(archive, header, LocalHeaderSize) || Read32(archive, header) != LocalHeaderSignature)
        return {{}, Failure(ZipFailure::Kind::Damaged)};
    // The local header's sizes may be zero (written after the data): the directory's count.
    const qint64 data = header + LocalHeaderSize + Read16(archive, header + 26) + Read16(archive, header + 28);
    if (!Inside(archive, data, entry.packedSize))
        return {{}, Failure(ZipFailure::Kind::Damaged)};
    const QByteArrayView packed = archive.sliced(data, entry.packedSize);
    ZipFile file;
    if (entry.method == Stored) {
        if (packed.size() > maxSize)
            return {{}, Failure(ZipFailure::Kind::TooLarge)};
        file.bytes = packed.toByteArray();
    } else {
        file = Inflate(packed, maxSize);
        if (file.failure.failed())
            return file;
    }
    // crc32(0, nullptr, 0) yields zlib's initial CRC value.
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(file.bytes.constData()),
        static_cast<uInt>(file.bytes.size()));
    // A size within the limit must still match the declared one: an entry declaring 10 bytes that
    // inflates to 12 is Damaged.
    if (file.bytes.size() != qsizetype{entry.size} || crc != entry.crc)
        return {{}, Failure(ZipFailure::Kind::Damaged)};
    return file;
}
