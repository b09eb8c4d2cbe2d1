#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Zip archives for the tests, written byte by byte as the format describes them, with the lies and
// oddities a hostile or broken archive may hold.

struct ZipMember {
    std::string name; // as its bytes stand in the archive
    QByteArray data;
    bool deflate = true;
    uint16_t flags = 0; // bit 11: the name is UTF-8; bit 0: encrypted
    std::optional<uint16_t> method{}; // what the entry claims instead of 0 or 8
    std::optional<uint32_t> declaredSize{}; // what the entry claims instead of the data's size
    std::optional<uint32_t> declaredCrc{};
};

// The data deflated raw, as a zip archive holds it.
QByteArray RawDeflate(const QByteArray& data);

// An archive of the members in their order, its directory after them, and `comment` at its end.
QByteArray MakeZip(const std::vector<ZipMember>& members, const QByteArray& comment = {});

// Where the archive's directory ends: the offset of its end record.
qsizetype DirectoryEndOf(const QByteArray& archive);

// Writes a little-endian number into the bytes at `at`.
void Put16(QByteArray& bytes, qsizetype at, uint16_t value);
void Put32(QByteArray& bytes, qsizetype at, uint32_t value);
