#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

// A small reader of zip archives held whole in memory: the central directory, and the files it
// lists, stored or deflated. Nothing of an archive is trusted: every offset and size is checked
// against the bytes there are, and a file is inflated to a limit the caller sets, whatever its
// entry declares, so an archive that inflates to gigabytes costs no more than the limit. Encrypted
// files, archives split over several disks and ZIP64's large sizes are not read.

// One file of an archive as its central directory lists it.
struct ZipEntry {
    // UTF-8 when the entry says so or its bytes are UTF-8, else each byte as a Latin-1 character
    // (an older tool's code page is not guessed): the name serves to find a file by its extension
    // and to name it to the user.
    QString name;
    uint16_t flags = 0;
    uint16_t method = 0; // 0 stored, 8 deflated; others are not read
    uint32_t crc = 0;
    uint32_t packedSize = 0;
    uint32_t size = 0; // as declared: no more than a claim until the file is read
    uint32_t localHeader = 0; // where its local header stands in the archive
};

// Why an archive, or a file of one, could not be read.
struct ZipFailure {
    enum class Kind {
        None,
        NotZip, // no central directory's end: not a zip archive
        Damaged, // an offset or a size outside the archive, a bad signature, data that does not inflate,
                 // or a checksum or a size that does not match
        Unsupported, // encrypted, split over disks, ZIP64, or a method other than stored and deflated
        TooLarge, // the file holds more bytes than the limit it was read with
    };
    Kind kind = Kind::None;

    bool failed() const { return kind != Kind::None; }
};

struct ZipDirectory {
    std::vector<ZipEntry> entries; // in the directory's order; empty on failure
    ZipFailure failure;
};

// Whether the bytes begin as a zip archive does: a local file header, or the end of an empty
// archive's directory.
bool LooksLikeZip(QByteArrayView bytes);

// The central directory of the archive. At most 65535 entries, as its end can count them.
ZipDirectory ReadZipDirectory(QByteArrayView archive);

struct ZipFile {
    QByteArray bytes; // empty on failure
    ZipFailure failure;
};

// The bytes of one file of the archive, at most `maxSize` of them (TooLarge past that, however
// small its entry says it is), checked against the entry's size and checksum.
ZipFile ReadZipFile(QByteArrayView archive, const ZipEntry& entry, qsizetype maxSize);
