/*
 * Writes zip archives byte by byte: a local header and the data for each member, then a central
 * directory that repeats those fields with each header's offset, then the end record. The method,
 * size and checksum may be declared per member, so a test can build an archive whose headers
 * disagree with its data. DirectoryEndOf, Put16 and Put32 let a test patch fields of a finished
 * archive.
 */
#include "TestZip.h"

#include <zlib.h>

namespace {

// Little-endian, low byte first: 0x1234 appends 0x34 then 0x12.
void Append16(QByteArray& bytes, uint16_t value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

void Append32(QByteArray& bytes, uint32_t value)
{
    Append16(bytes, static_cast<uint16_t>(value & 0xFFFF));
    Append16(bytes, static_cast<uint16_t>(value >> 16));
}

uint32_t Crc(const QByteArray& data)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

} // namespace

QByteArray RawDeflate(const QByteArray& data)
{
    z_stream stream{};
    // A negative window size asks zlib for raw deflate with no zlib header or checksum, which is
    // how zip stores a member.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the whole output, so the single deflate call with Z_FINISH
    // completes it, and total_out is the packed length.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray MakeZip(const std::vector<ZipMember>& members, const QByteArray& comment)
{
    QByteArray archive;
    QByteArray directory;
    for (const ZipMember& member : members) {
        const QByteArray packed = member.deflate ? RawDeflate(member.data) : member.data;
        // The checksum and size are those of the unpacked data, while the compressed-size fields
        // take the packed length. A declared method does not change what is packed.
        const uint16_t method = member.method.value_or(member.deflate ? 8 : 0);
        const uint32_t crc = member.declaredCrc.value_or(Crc(member.data));
        const uint32_t size = member.declaredSize.value_or(static_cast<uint32_t>(member.data.size()));
        const auto nameSize = static_cast<uint16_t>(member.name.size());
        // The offset of this member's local header is taken before it is written, because its
        // directory entry points back to it.
        const auto offset = static_cast<uint32_t>(archive.size());

        Append32(archive, 0x04034b50);
        Append16(archive, 20);
        Append16(archive, member.flags);
        Append16(archive, method);
        Append32(archive, 0); // time and date
        Append32(archive, crc);
        Append32(archive, static_cast<uint32_t>(packed.size()));
        Append32(archive, size);
        Append16(archive, nameSize);
        Append16(archive, 0);
        archive.append(member.name.data(), nameSize);
        archive.append(packed);

        Append32(directory, 0x02014b50);
        Append16(directory, 20);
        Append16(directory, 20);
        Append16(directory, member.flags);
        Append16(directory, method);
        Append32(directory, 0);
        Append32(directory, crc);
        Append32(directory, static_cast<uint32_t>(packed.size()));
        Append32(directory, size);
        Append16(directory, nameSize);
        Append16(directory, 0); // extra
        Append16(directory, 0); // comment
        Append16(directory, 0); // disk
        Append16(directory, 0); // internal attributes
        Append32(directory, 0); // external attributes
        Append32(directory, offset);
        directory.append(member.name.data(), nameSize);
    }
    const auto directoryOffset = static_cast<uint32_t>(archive.size());
    archive.append(directory);
    // End record: both disk numbers are 0, the entry count appears twice (this disk and in all),
    // then the directory's size and offset, then the comment's length and bytes.
    Append32(archive, 0x06054b50);
    Append16(archive, 0);
    Append16(archive, 0);
    Append16(archive, static_cast<uint16_t>(members.size()));
    Append16(archive, static_cast<uint16_t>(members.size()));
    Append32(archive, static_cast<uint32_t>(directory.size()));
    Append32(archive, directoryOffset);
    Append16(archive, static_cast<uint16_t>(comment.size()));
    archive.append(comment);
    return archive;
}

qsizetype DirectoryEndOf(const QByteArray& archive)
{
    // The last match of the end record's signature; lastIndexOf gives -1 when it is absent.
    return archive.lastIndexOf(QByteArray("PK\x05\x06", 4));
}

void Put16(QByteArray& bytes, qsizetype at, uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32(QByteArray& bytes, qsizetype at, uint32_t value)
{
    Put16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}
