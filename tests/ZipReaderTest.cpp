/*
 * Tests the ZIP reader against archives that MakeZip builds in memory, some then altered byte by
 * byte with Put16 and Put32. Each test works the same way. LooksLikeZip makes a quick check,
 * ReadZipDirectory lists the entries, and ReadZipFile takes the same archive bytes with one of
 * those entries and a size limit. Every result carries a ZipFailure. When its kind is not None,
 * the tests expect the entries or bytes beside it to be empty.
 */
#include "ZipReader.h"
#include "TestZip.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Turns a kind into text so that failed expectations print a readable name. The "?" after the
// switch covers a value outside the listed kinds.
const char* KindName(ZipFailure::Kind kind)
{
    switch (kind) {
    case ZipFailure::Kind::None:
        return "none";
    case ZipFailure::Kind::NotZip:
        return "not zip";
    case ZipFailure::Kind::Damaged:
        return "damaged";
    case ZipFailure::Kind::Unsupported:
        return "unsupported";
    case ZipFailure::Kind::TooLarge:
        return "too large";
    }
    return "?";
}

// The limit is 1 MiB (1048576 bytes). That is well above every test text, but far below the 16 MiB
// of zeros in the bomb test.
constexpr qsizetype Limit = 1 << 20;

// Repeats one line of Cyrillic XML so the text is long, compresses well and carries multi-byte
// UTF-8.
QByteArray Text(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "<Мероприятие><Вид>1</Вид></Мероприятие>\n";
    return text;
}

// Stored and deflated files come back byte for byte, listed as the directory lists them.
TEST(ZipReader, ReadsStoredAndDeflatedFiles)
{
    const QByteArray statement = Text(200);
    // The explicit length keeps the bytes that follow the embedded zero byte, which a plain C
    // string would cut off.
    const QByteArray signature("\x30\x82\x01\x00 not text", 14);
    const QByteArray archive = MakeZip(
        {{"сведения.xml", statement, true, 1 << 11}, {"сведения.xml.sig", signature, false}, {"folder/", {}, false}},
        "a comment at the end");
    ASSERT_TRUE(LooksLikeZip(archive));
    const ZipDirectory directory = ReadZipDirectory(archive);
    ASSERT_FALSE(directory.failure.failed()) << KindName(directory.failure.kind);
    ASSERT_EQ(directory.entries.size(), 3u);
    EXPECT_EQ(directory.entries[0].name, QString::fromUtf8("сведения.xml"));
    EXPECT_EQ(directory.entries[1].name, QString::fromUtf8("сведения.xml.sig"));
    EXPECT_EQ(directory.entries[2].name, QStringLiteral("folder/"));
    // In the ZIP format, method 8 is deflate and method 0 is stored.
    EXPECT_EQ(directory.entries[0].method, 8);
    EXPECT_EQ(directory.entries[1].method, 0);
    // The directory entry "folder/" has no data, so reading it must give an empty array without
    // failing.
    const QByteArray expected[] = {statement, signature, {}};
    for (size_t i = 0; i < 3; ++i) {
        const ZipFile file = ReadZipFile(archive, directory.entries[i], Limit);
        EXPECT_FALSE(file.failure.failed()) << i << ": " << KindName(file.failure.kind);
        EXPECT_EQ(file.bytes, expected[i]) << i;
    }
    // A file exactly as large as the limit is read; one byte more is too large.
    EXPECT_FALSE(ReadZipFile(archive, directory.entries[0], statement.size()).failure.failed());
    // One byte under the file's size turns the read into TooLarge, for the deflated entry and for
    // the stored one alike.
    EXPECT_EQ(
        ReadZipFile(archive, directory.entries[0], statement.size() - 1).failure.kind, ZipFailure::Kind::TooLarge);
    EXPECT_EQ(
        ReadZipFile(archive, directory.entries[1], signature.size() - 1).failure.kind, ZipFailure::Kind::TooLarge);
}

// A name in an older tool's code page is not guessed: its bytes stand as Latin-1.
TEST(ZipReader, NamesAreUtf8OrTheirBytes)
{
    // The bytes 0x91 0xA2 do not form valid UTF-8, so the reader must fall back to taking each
    // byte as a Latin-1 character.
    const QByteArray archive = MakeZip({{"\x91\xa2.xml", "x", false}, {"plain.xml", "x", false}});
    const ZipDirectory directory = ReadZipDirectory(archive);
    ASSERT_EQ(directory.entries.size(), 2u);
    EXPECT_EQ(directory.entries[0].name, QString::fromLatin1("\x91\xa2.xml"));
    EXPECT_EQ(directory.entries[1].name, QStringLiteral("plain.xml"));
}

TEST(ZipReader, AnEmptyArchiveListsNothing)
{
    // With no members, the archive holds only the end-of-directory record, which still counts as a
    // ZIP.
    const QByteArray archive = MakeZip({});
    EXPECT_TRUE(LooksLikeZip(archive));
    const ZipDirectory directory = ReadZipDirectory(archive);
    EXPECT_FALSE(directory.failure.failed());
    EXPECT_TRUE(directory.entries.empty());
    EXPECT_FALSE(LooksLikeZip("<?xml version=\"1.0\"?>"));
    // Two bytes of the signature alone are not enough to look like a ZIP.
    EXPECT_FALSE(LooksLikeZip("PK"));
}

// A file that inflates past the limit stops there, whatever its entry claims: the memory spent is
// the limit's, not the file's.
TEST(ZipReader, ABombStopsAtTheLimit)
{
    const QByteArray zeros(16 << 20, '\0');
    for (const bool honest : {true, false}) {
        ZipMember member{"bomb.xml", zeros};
        if (!honest)
            member.declaredSize = 100;
        const QByteArray archive = MakeZip({member});
        EXPECT_LT(archive.size(), 1 << 20) << "the archive is small";
        const ZipDirectory directory = ReadZipDirectory(archive);
        ASSERT_EQ(directory.entries.size(), 1u);
        const ZipFile file = ReadZipFile(archive, directory.entries[0], Limit);
        // Both passes must fail as TooLarge and return no bytes.
        EXPECT_EQ(file.failure.kind, ZipFailure::Kind::TooLarge) << honest;
        EXPECT_TRUE(file.bytes.isEmpty()) << honest;
    }
}

// One row of the table: an alteration of a good archive, and the failures expected from the two
// reading steps.
struct Broken {
    const char* name;
    std::function<void(QByteArray&)> change; // of a good archive of one deflated file
    ZipFailure::Kind directory; // reading the directory
    ZipFailure::Kind file; // reading the file, when the directory reads
};

// Every offset, size and claim of an archive is checked, never trusted.
TEST(ZipReader, RefusesWhatDoesNotHoldTogether)
{
    using Kind = ZipFailure::Kind;
    const QByteArray data = Text(50);
    const auto end = [](const QByteArray& a) { return DirectoryEndOf(a); };
    const auto directoryAt = [&](const QByteArray& a) { return a.indexOf(QByteArray("PK\x01\x02", 4)); };
    // The offsets follow the ZIP layout. In the end-of-directory record, +4 is the disk number, +8
    // and +10 are the entry counts, +12 the directory size and +16 its offset. In a directory
    // entry, +8 holds the flags, +10 the method, +16 the CRC-32, +20 and +24 the compressed and
    // uncompressed sizes, +28 the name length and +42 the local header's offset.
    const Broken cases[] = {
        {"whole", [](QByteArray&) {}, Kind::None, Kind::None},
        {"no end of the directory", [&](QByteArray& a) { a.truncate(end(a)); }, Kind::NotZip, Kind::None},
        {"cut in the middle", [](QByteArray& a) { a.truncate(a.size() / 2); }, Kind::NotZip, Kind::None},
        {"not a zip at all", [](QByteArray& a) { a = "<ЭДПФР/>"; }, Kind::NotZip, Kind::None},
        {"the directory past the end", [&](QByteArray& a) { Put32(a, end(a) + 16, 0x7FFFFFF0); }, Kind::Damaged,
            Kind::None},
        {"the directory longer than there is", [&](QByteArray& a) { Put32(a, end(a) + 12, 0x10000); }, Kind::Damaged,
            Kind::None},
        {"more entries than the directory holds",
            [&](QByteArray& a) {
                // Both counts are raised together, so they agree with each other and only the
                // directory's actual content contradicts them.
                Put16(a, end(a) + 8, 2);
                Put16(a, end(a) + 10, 2);
            },
            Kind::Damaged, Kind::None},
        {"a directory entry's signature", [&](QByteArray& a) { a[directoryAt(a)] = 'X'; }, Kind::Damaged, Kind::None},
        {"a name longer than the directory", [&](QByteArray& a) { Put16(a, directoryAt(a) + 28, 0xFFFF); },
            Kind::Damaged, Kind::None},
        {"split over disks", [&](QByteArray& a) { Put16(a, end(a) + 4, 1); }, Kind::Unsupported, Kind::None},
        {"ZIP64", [&](QByteArray& a) { Put32(a, end(a) + 16, 0xFFFFFFFF); }, Kind::Unsupported, Kind::None},
        {"the local header past the end", [&](QByteArray& a) { Put32(a, directoryAt(a) + 42, 0x7FFFFFF0); }, Kind::None,
            Kind::Damaged},
        {"a local header's signature", [](QByteArray& a) { a[0] = 'X'; }, Kind::None, Kind::Damaged},
        {"data longer than the archive", [&](QByteArray& a) { Put32(a, directoryAt(a) + 20, 0x7FFFFFF0); }, Kind::None,
            Kind::Damaged},
        {"data cut short", [&](QByteArray& a) { Put32(a, directoryAt(a) + 20, 10); }, Kind::None, Kind::Damaged},
        // The data begins after the 30 bytes of the local header and the 13 of the name; a block of
        // the reserved type cannot be inflated.
        {"data that does not inflate", [](QByteArray& a) { a[43] = static_cast<char>(0xFF); }, Kind::None,
            Kind::Damaged},
        {"a checksum that does not match", [&](QByteArray& a) { Put32(a, directoryAt(a) + 16, 12345); }, Kind::None,
            Kind::Damaged},
        {"a size that does not match", [&](QByteArray& a) { Put32(a, directoryAt(a) + 24, 7); }, Kind::None,
            Kind::Damaged},
        {"encrypted", [&](QByteArray& a) { Put16(a, directoryAt(a) + 8, 1); }, Kind::None, Kind::Unsupported},
        {"another method", [&](QByteArray& a) { Put16(a, directoryAt(a) + 10, 12); }, Kind::None, Kind::Unsupported},
    };
    for (const Broken& c : cases) {
        // Each case alters a fresh archive, so no alteration carries over into the next case.
        QByteArray archive = MakeZip({{"statement.xml", data}});
        c.change(archive);
        const ZipDirectory directory = ReadZipDirectory(archive);
        // Comparing the names as strings makes a mismatch print both kinds.
        EXPECT_EQ(KindName(directory.failure.kind), std::string(KindName(c.directory))) << c.name;
        // When the directory fails, the file is never read, which is why those rows give None for
        // the file.
        if (directory.failure.failed()) {
            EXPECT_TRUE(directory.entries.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(directory.entries.size(), 1u) << c.name;
        const ZipFile file = ReadZipFile(archive, directory.entries[0], Limit);
        EXPECT_EQ(KindName(file.failure.kind), std::string(KindName(c.file))) << c.name;
        // A failed read must return no bytes; a good one must return the text exactly.
        EXPECT_EQ(file.bytes, c.file == Kind::None ? data : QByteArray()) << c.name;
    }
}

} // namespace
