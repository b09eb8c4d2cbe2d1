/*
 * Tests the record data file: one line per record, "name|" followed by "name,from,to&" for each
 * period, in Windows-1251 with CR LF ends. Reading goes through ReadRecords or ReadDataFile, which
 * hand each record to a sink in file order, or through ReadRecordTable, which keeps records the
 * writer would give back unchanged as their raw line bytes. Writing goes through WriteRecords or
 * WriteDataFile, which emit records in key order, optionally with an overlay and a content hash.
 * Collected turns records into comparable strings, FailingReader and FailingWriter break a device
 * part-way, and FileSizeLimit or FullDisk simulate a full disk for the file writer.
 */
#include "DataFile.h"
#include "RandomRecords.h"
#include "RecordLine.h"
#include "TestFiles.h"
#include "Win1251.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Every record handed over, in order, as "name(period;period)" with the date texts.
struct Collected {
    // One string per record, in the order the sink received them.
    std::vector<std::string> records;

    // The sink captures this, so the Collected must outlive every read that uses it. For example,
    // record A with periods x 1.1.1–2.2.2 and y 3.3.3–4.4.4 becomes
    // "A(x,1.1.1,2.2.2;y,3.3.3,4.4.4)"; a record with no periods becomes "A()".
    RecordSink Sink()
    {
        return [this](AnsiString name, IntervalList periods) {
            std::string text = name + "(";
            for (size_t i = 0; i < periods.size(); ++i)
                text += (i ? ";" : "") + periods[i].name + ',' + periods[i].from.text + ',' + periods[i].to.text;
            records.push_back(text + ")");
        };
    }

    // The same description of every record of a window's table, in key order, a record kept as
    // read parsed from its bytes.
    void Add(const RecordTable& table)
    {
        // PeriodsOf parses a record kept as bytes, so table records and sink records give the same
        // strings.
        for (const RecordView& record : table)
            Sink()(AnsiString(record.name), PeriodsOf(record));
    }

    // Joins the records with single spaces, giving "" when there are none, which is the form of
    // the cases' expected strings.
    std::string Joined() const
    {
        std::string text;
        for (const std::string& record : records)
            text += (text.empty() ? "" : " ") + record;
        return text;
    }
};

// A literal with its zero bytes.
template <size_t N> QByteArray Raw(const char (&literal)[N])
{
    // N - 1 drops the literal's closing zero but keeps the zero bytes inside it, which a plain
    // const char* constructor would stop at.
    return QByteArray(literal, static_cast<qsizetype>(N - 1));
}

QByteArray Bytes(const AnsiString& text)
{
    // Copies by size, so zero bytes inside the text are kept.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

using Kind = StoreFailure::Kind;

// The window tells the user the kind of failure and the system's words: one of the kinds the
// step can fail with, and words, but for a file that is no regular file, which the kind says all of.
void ExpectReason(const DataFileResult& result, std::initializer_list<Kind> kinds)
{
    // A failed result must carry one of the allowed kinds; every kind but NotRegular must also
    // carry the system's words.
    EXPECT_EQ(result.state, DataFileResult::State::Failed);
    EXPECT_TRUE(std::find(kinds.begin(), kinds.end(), result.failure.kind) != kinds.end())
        << static_cast<int>(result.failure.kind);
    if (result.failure.kind != Kind::NotRegular) {
        EXPECT_FALSE(result.failure.systemText.isEmpty());
    }
}

// The records are inserted out of file order; ExampleFile lists them in key order, so writing this
// map must sort them.
SavedRecordMap ExampleRecords()
{
    SavedRecordMap records;
    records[Win1251("Петров")] = {
        Interval(Win1251("Институт"), MDate("01.09.2000"), MDate("30.06.2005")),
        Interval(Win1251("Больница"), MDate("01.07.2005"), MDate("31.12.2012")),
    };
    records[Win1251("Иванов")] = {
        Interval(Win1251("Завод"), MDate("01.09.1995"), MDate("31.08.2001")),
        Interval(Win1251("Школа"), MDate("01.09.2001"), MDate("15.06.2010")),
    };
    return records;
}

// The text is UTF-8; each test converts it with Win1251 before comparing it with file bytes.
const char* const ExampleFile = "Иванов|Завод,01.09.1995,31.08.2001&Школа,01.09.2001,15.06.2010&\r\n"
                                "Петров|Институт,01.09.2000,30.06.2005&Больница,01.07.2005,31.12.2012&\r\n";

TEST(DataFile, ReadsRecordLinesInFileOrder)
{
    struct Case {
        const char* what;
        const char* bytes; // UTF-8, converted to Windows-1251
        const char* records;
    };
    // Expected records stay in file order. A name on two lines gives two records, lines out of key
    // order are not sorted, and blank lines, lines without a bar and a line with an empty name
    // give no record.
    const Case cases[] = {
        {"LF", "A|x,1.1.1,2.2.2&y,3.3.3,4.4.4\nB|\n", "A(x,1.1.1,2.2.2;y,3.3.3,4.4.4) B()"},
        {"CR LF", "A|x,1.1.1,2.2.2&y,3.3.3,4.4.4\r\nB|\r\n", "A(x,1.1.1,2.2.2;y,3.3.3,4.4.4) B()"},
        {"last line without LF", "A|\r\nB|y,3.3.3,4.4.4&", "A() B(y,3.3.3,4.4.4)"},
        {"last line CR without LF", "A|\r\nB|y,3.3.3,4.4.4&z,5.5.5,6.6.6\r", "A() B(y,3.3.3,4.4.4;z,5.5.5,6.6.6)"},
        {"CR alone", "A|x,1.1.1,2.2.2&\rB|\rC|y,3.3.3,4.4.4&\r", "A(x,1.1.1,2.2.2) B() C(y,3.3.3,4.4.4)"},
        {"CR, LF and CR LF mixed", "A|\rB|\nC|\r\n\r\rD|", "A() B() C() D()"},
        {"blank lines", "\r\n\nA|\r\n\r\n\n \r\nB|\n\n", "A() B()"},
        {"zero bytes", "", ""},
        {"one LF", "\n", ""},
        {"a name on two lines", "X|a,1.1.1,2.2.2&\r\nX|b,3.3.3,4.4.4&\r\n", "X(a,1.1.1,2.2.2) X(b,3.3.3,4.4.4)"},
        {"lines out of key order", "B|\r\nA|\r\n", "B() A()"},
        {"lines without a record", "no bar\r\n|x,1.1.1,2.2.2&\r\nA|\r\n", "A()"},
        {"Cyrillic", ExampleFile,
            "Иванов(Завод,01.09.1995,31.08.2001;Школа,01.09.2001,15.06.2010) "
            "Петров(Институт,01.09.2000,30.06.2005;Больница,01.07.2005,31.12.2012)"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        const QString path = folder.filePath("u.ini");
        // The bytes and the expected text are both converted to Windows-1251, so the comparison is
        // in the file's own encoding.
        WriteFileBytes(path, Bytes(Win1251(c.bytes)));
        Collected collected;
        const DataFileResult result = ReadDataFile(path, collected.Sink());
        EXPECT_EQ(result.state, DataFileResult::State::Done) << c.what;
        EXPECT_EQ(collected.Joined(), Win1251(c.records)) << c.what;
    }
}

// A file of CRs alone larger than one chunk reads every line, also where a CR LF or a CR is cut
// between two chunks.
TEST(DataFile, LineEndsCutBetweenChunksReadAsOne)
{
    for (const char* end : {"\r", "\r\n", "\n"}) {
        QByteArray bytes;
        std::vector<std::string> expected;
        // The loop stops past three times 64 KiB, so the bytes span several read chunks and line
        // ends fall on chunk borders.
        for (int i = 0; bytes.size() < 3 * 64 * 1024; ++i) {
            const std::string name = "record " + std::to_string(i);
            bytes += QByteArray::fromStdString(name + "|p,01.01.2000,02.02.2000&" + end);
            expected.push_back(name + "(p,01.01.2000,02.02.2000)");
        }
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        Collected collected;
        ReadDetails details;
        ASSERT_TRUE(ReadRecords(device, collected.Sink(), &details).ok());
        EXPECT_EQ(collected.records, expected) << "line end " << QByteArray(end).toHex().toStdString();
        // Only CR-alone ends make the bytes differ from what the writer gives back, since the
        // writer writes CR LF or keeps LF.
        EXPECT_EQ(details.whole, std::string(end) != "\r") << "line end " << QByteArray(end).toHex().toStdString();
    }
}

// Whether the writer would give back every byte that mattered: what is not, a backup keeps.
TEST(DataFile, ReadDetailsTellWhetherTheBytesAreTheWritersOwn)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool whole;
    };
    // A fourth piece with marks still counts as the writer's own, but an empty fourth piece, a
    // missing final &, stray bars, blank or bar-less lines and zero bytes do not.
    const Case cases[] = {
        {"CR LF", "A|x,1.1.1,2.2.2&\r\nB|\r\n", true},
        {"LF alone", "A|x,1.1.1,2.2.2&\nB|\n", true},
        {"no line end at the end", "A|\r\nB|", true},
        {"empty lines", "\r\nA|\r\n\n\r\nB|\r\n", true},
        {"an empty file", "", true},
        {"CR alone", "A|\rB|\r", false},
        {"a line without a bar", "A|\r\nno bar\r\nB|\r\n", false},
        {"a line of blanks", "A|\r\n   \r\n", false},
        {"a line with an empty name", "|x,1.1.1,2.2.2&\r\n", false},
        {"text after a second bar", "A|x,1.1.1,2.2.2&|more\r\n", false},
        {"a period with two fields", "A|x,1.1.1&y,2.2.2,3.3.3&\r\n", false},
        {"a period with marks", "A|x,1.1.1,2.2.2,3.3.3&\r\n", true},
        {"a period with an empty fourth piece", "A|x,1.1.1,2.2.2,&\r\n", false},
        {"the last period without its &", "A|x,1.1.1,2.2.2&y,3.3.3,4.4.4\r\n", false},
        {"a zero byte", Raw("A|x,1.1.1,2.2.2&\r\nB\0\0\0|\r\n"), false},
        {"a block of zero bytes", QByteArray(512, '\0') + "A|\r\n", false},
    };
    for (const Case& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        Collected collected;
        ReadDetails details;
        ASSERT_TRUE(ReadRecords(device, collected.Sink(), &details).ok()) << c.what;
        EXPECT_EQ(details.whole, c.whole) << c.what;

        // A window's table of the same lines holds the same records and tells the same.
        device.seek(0);
        RecordTable table;
        ReadDetails tableDetails;
        ASSERT_TRUE(ReadRecordTable(device, table, {}, &tableDetails).ok()) << c.what;
        Collected fromTable;
        fromTable.Add(table);
        EXPECT_EQ(fromTable.records, collected.records) << c.what;
        EXPECT_EQ(tableDetails.whole, c.whole) << c.what;
        EXPECT_EQ(tableDetails.hash, details.hash) << c.what;
    }
}

// A window's records are kept as the bytes of their lines where formatting the parse gives them
// back, and parsed at once where it does not; both write back as the plain map does.
TEST(DataFile, LazyRecordsWriteBackAsTheParsedOnes)
{
    QByteArray bytes = "A|x,01.01.2000,02.02.2000&y,  .  .    ,3/3/2003&\r\n" // kept
                       "B|\r\n" // kept: no periods
                       "C|x,,02.02.2000&\r\n" // parsed: an empty date is written 0.0.0
                       "D|x,1,2&|more\r\n" // parsed: text after a second bar
                       "E|x,1,2,&\r\n" // parsed: an empty fourth piece
                       "F|x,1,2&y,3\r\n"; // parsed: the last period without its &
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    RecordTable lazy;
    ASSERT_TRUE(ReadRecordTable(device, lazy).ok());
    device.seek(0);
    SavedRecordMap parsed;
    ASSERT_TRUE(
        ReadRecords(device, [&](AnsiString name, IntervalList periods) { parsed[name] = std::move(periods); }).ok());

    // All six lines become records; only how each is held differs.
    ASSERT_EQ(lazy.Size(), 6u);
    const std::map<AnsiString, std::string> expectedLazy
        = {{"A", "x,01.01.2000,02.02.2000&y,  .  .    ,3/3/2003&"}, {"B", ""}};
    for (const RecordView& record : lazy) {
        const AnsiString name(record.name);
        const auto expected = expectedLazy.find(name);
        // A null periods pointer marks a record kept as its line bytes; only A and B are kept.
        EXPECT_EQ(record.periods == nullptr, expected != expectedLazy.end()) << name;
        if (expected != expectedLazy.end()) {
            // The kept line is the text after the bar, with its final & and without the line end.
            EXPECT_EQ(record.line, expected->second) << name;
        }
        // Both SameRecord overloads are checked: the view itself and its parsed periods must both
        // match the plain parse.
        EXPECT_TRUE(SameRecord(record, parsed.at(name))) << name;
        EXPECT_TRUE(SameRecord(PeriodsOf(record), parsed.at(name))) << name;
    }

    QByteArray fromLazy;
    QBuffer lazyOut(&fromLazy);
    lazyOut.open(QIODevice::WriteOnly);
    quint64 lazyHash = 0;
    ASSERT_TRUE(WriteRecords(lazyOut, lazy, {}, &lazyHash).ok());
    QByteArray fromParsed;
    QBuffer parsedOut(&fromParsed);
    parsedOut.open(QIODevice::WriteOnly);
    quint64 parsedHash = 0;
    ASSERT_TRUE(WriteRecords(parsedOut, parsed, {}, &parsedHash).ok());
    // Kept and parsed records write the same bytes and the same hash: C's empty date comes out as
    // 0.0.0, and the extra text of D, E and F is dropped.
    EXPECT_EQ(fromLazy, fromParsed);
    EXPECT_EQ(lazyHash, parsedHash);
    EXPECT_EQ(fromLazy,
        QByteArray("A|x,01.01.2000,02.02.2000&y,  .  .    ,3/3/2003&\r\nB|\r\nC|x,0.0.0,02.02.2000&\r\n"
                   "D|x,1,2&\r\nE|x,1,2&\r\nF|x,1,2&\r\n"));
}

// A file of the designed program (three pieces a period) and one with marks, known and unknown,
// bad ones included, read as the writer's own and write back byte for byte, parsed or kept.
TEST(DataFile, FilesWithAndWithoutMarksWriteBackByteForByte)
{
    const struct {
        const char* what;
        const char* file; // UTF-8
    } cases[] = {
        {"the designed program's file", ExampleFile},
        {"marks",
            "Иванов|Завод,01.09.1995,31.08.2001&Школа,01.09.2001,13.12.2026,по н.в.&\r\n"
            "Петров|Институт,01.09.2000,30.06.2005,РКС;вахта&Больница,01.07.2005,31.12.2012&\r\n"},
        {"bad input with marks",
            "Иванов|Завод,31.02.2015,13.12.2026,по н.в.&Школа,01.09.2015,01.01.2010,по н.в.&\r\n"
            "Петров|Институт,01.09.2000,30.06.2005,слово нового;,,;&\r\n"},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = Bytes(Win1251(c.file));
        QByteArray read = bytes;
        QBuffer device(&read);
        device.open(QIODevice::ReadOnly);
        RecordTable table;
        ReadDetails details;
        ASSERT_TRUE(ReadRecordTable(device, table, {}, &details).ok()) << c.what;
        EXPECT_TRUE(details.whole) << c.what;
        SavedRecordMap parsed;
        for (const RecordView& record : table) {
            // Every record in these files is kept as its bytes, marks included.
            EXPECT_TRUE(record.periods == nullptr) << c.what << ": kept as its bytes";
            parsed[AnsiString(record.name)] = PeriodsOf(record);
        }
        // The null entry stands for the parsed map, so each case is written once from the kept
        // table and once from the parse, and both must equal the input.
        for (const RecordTable* written :
            {static_cast<const RecordTable*>(&table), static_cast<const RecordTable*>(nullptr)}) {
            QByteArray out;
            QBuffer outDevice(&out);
            outDevice.open(QIODevice::WriteOnly);
            ASSERT_TRUE((written ? WriteRecords(outDevice, *written) : WriteRecords(outDevice, parsed)).ok()) << c.what;
            EXPECT_EQ(out, bytes) << c.what << (written ? ", kept" : ", parsed");
        }
    }
}

TEST(DataFile, ContentHashIsTheSameHoweverTheBytesAreCut)
{
    // A fixed seed gives the same random bytes on every run.
    std::mt19937 random(5);
    // The size is chosen so that none of the piece sizes divides it, leaving a short last piece.
    QByteArray bytes(300 * 1024 + 17, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    // Feeds the bytes to one hash in pieces of the given size; the last piece holds whatever is
    // left.
    const auto hashInPieces = [&](size_t piece) {
        ContentHash hash;
        for (qsizetype at = 0; at < bytes.size(); at += static_cast<qsizetype>(piece))
            hash.Add(bytes.constData() + at, std::min<size_t>(piece, static_cast<size_t>(bytes.size() - at)));
        return hash.Result();
    };
    const quint64 whole = hashInPieces(static_cast<size_t>(bytes.size()));
    for (const size_t piece : {size_t(1) << 16, size_t(1000), size_t(65537), size_t(7)})
        EXPECT_EQ(hashInPieces(piece), whole) << piece;
    QByteArray changed = bytes;
    // Flipping one bit, or dropping the last byte, must change the hash.
    changed[200000] = static_cast<char>(changed[200000] ^ 1);
    ContentHash other;
    other.Add(changed.constData(), static_cast<size_t>(changed.size()));
    EXPECT_NE(other.Result(), whole);
    ContentHash shorter;
    shorter.Add(bytes.constData(), static_cast<size_t>(bytes.size() - 1));
    EXPECT_NE(shorter.Result(), whole);
}

TEST(DataFile, ReadsLinesLongerThanOneChunk)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    AnsiString line = "Long|";
    // Each period adds about 27 bytes, so the line runs to over half a megabyte, far beyond a
    // chunk.
    for (int i = 0; i < 20000; ++i)
        line += "p" + std::to_string(i) + ",01.01.2000,02.02.2000&";
    WriteFileBytes(path, Bytes("A|\r\n" + line + "\r\nZ|\r\n"));
    SavedRecordMap map;
    std::vector<AnsiString> names;
    EXPECT_EQ(ReadDataFile(path,
                  [&](AnsiString name, IntervalList periods) {
                      names.push_back(name);
                      map[name] = std::move(periods);
                  })
                  .state,
        DataFileResult::State::Done);
    // The lines before and after the long one are both read, in order, and its last period arrives
    // intact.
    EXPECT_EQ(names, (std::vector<AnsiString>{"A", "Long", "Z"}));
    ASSERT_EQ(map["Long"].size(), 20000u);
    EXPECT_EQ(map["Long"].back().name, "p19999");
}

TEST(DataFile, MissingFileIsNotAFailure)
{
    QTemporaryDir folder;
    Collected collected;
    const DataFileResult result = ReadDataFile(folder.filePath("u.ini"), collected.Sink());
    // A missing file is a success with no records, which is how a first start looks.
    EXPECT_EQ(result.state, DataFileResult::State::Missing);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(collected.records.empty());
}

TEST(DataFile, ExistingFileThatCannotBeReadFails)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    // The data file's path is a folder, which exists but cannot be read as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("u.ini"));
    Collected collected;
    const DataFileResult result = ReadDataFile(path, collected.Sink());
    EXPECT_FALSE(result.ok());
    ExpectReason(result, {Kind::OpenFailed, Kind::NotRegular});
    EXPECT_TRUE(collected.records.empty());
}

// Only "no such file" is a first start. Whatever else fails, or is no regular file, is a file
// that cannot be read: reported, never taken for an empty one, and never waited on.
TEST(DataFile, OnlyANameThatIsNotThereIsMissing)
{
    QTemporaryDir folder;
    struct Case {
        const char* what;
        QString path;
        DataFileResult::State state;
    };
    const QString regular = folder.filePath("file");
    WriteFileBytes(regular, "x");
#ifdef Q_OS_WIN
    // Windows has no FIFOs or devices among a folder's files.
    const Case cases[] = {
        {"no such file", folder.filePath("u.ini"), DataFileResult::State::Missing},
        {"no such folder", folder.filePath("gone/u.ini"), DataFileResult::State::Missing},
        {"a path through a regular file", regular + "/u.ini", DataFileResult::State::Failed},
        {"a path through a regular file further up", regular + "/gone/u.ini", DataFileResult::State::Failed},
        {"a folder", folder.path(), DataFileResult::State::Failed},
    };
#else
    const QString fifo = folder.filePath("fifo");
    // A FIFO with no writer would block an open for reading, so reaching the checks shows it is
    // refused rather than waited on.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Case cases[] = {
        {"no such file", folder.filePath("u.ini"), DataFileResult::State::Missing},
        {"no such folder", folder.filePath("gone/u.ini"), DataFileResult::State::Missing},
        {"a path through a regular file", regular + "/u.ini", DataFileResult::State::Failed},
        {"a FIFO", fifo, DataFileResult::State::Failed},
        {"a device", "/dev/zero", DataFileResult::State::Failed},
        {"a folder", folder.path(), DataFileResult::State::Failed},
    };
#endif
    for (const Case& c : cases) {
        Collected collected;
        const DataFileResult result = ReadDataFile(c.path, collected.Sink());
        EXPECT_EQ(result.state, c.state) << c.what;
        // Failures are checked for their reason; the missing cases only for their state.
        if (c.state == DataFileResult::State::Failed)
            ExpectReason(result, {Kind::OpenFailed, Kind::NotRegular});
        EXPECT_TRUE(collected.records.empty()) << c.what;
    }
}

// Serves its bytes a few at a time, then fails for good, as a disk that breaks part-way.
class FailingReader : public QIODevice {
public:
    // Hands out at most three bytes per call, so every line crosses many reads; from failAt on it
    // reports "device broke" and returns -1. Unbuffered makes each read reach readData.
    FailingReader(QByteArray bytes, qint64 failAt)
        : m_bytes(std::move(bytes))
        , m_failAt(failAt)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_position >= m_failAt) {
            setErrorString("device broke");
            return -1;
        }
        // With failAt 0, the first call already fails; otherwise the last piece stops exactly at
        // failAt.
        const qint64 n = std::min({maxSize, qint64(3), m_failAt - m_position});
        std::memcpy(data, m_bytes.constData() + m_position, static_cast<size_t>(n));
        m_position += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
    qint64 m_position = 0;
};

TEST(DataFile, ReadErrorPartWayKeepsTheLinesBeforeIt)
{
    const QByteArray bytes("A|x,1.1.1,2.2.2&\r\nB|\r\nC|y,3.3.3,4.4.4&\r\n");
    struct Case {
        qint64 failAt;
        const char* records;
    };
    // A line broken part-way is not handed over. Failing at the very end still fails the read, yet
    // every complete line is kept.
    const Case cases[] = {
        {0, ""},
        {bytes.indexOf("B|"), "A(x,1.1.1,2.2.2)"},
        {bytes.indexOf("C|") + 4, "A(x,1.1.1,2.2.2) B()"}, // the broken line is not handed over
        {bytes.size(), "A(x,1.1.1,2.2.2) B() C(y,3.3.3,4.4.4)"},
    };
    for (const Case& c : cases) {
        FailingReader device(bytes, c.failAt);
        Collected collected;
        const DataFileResult result = ReadRecords(device, collected.Sink());
        ExpectReason(result, {Kind::ReadFailed});
        EXPECT_TRUE(result.failure.systemText.contains("device broke")) << result.failure.systemText.toStdString();
        EXPECT_EQ(collected.Joined(), c.records) << c.failAt;

        // A window's table keeps the same records.
        FailingReader again(bytes, c.failAt);
        RecordTable table;
        std::vector<std::string> listed;
        // The callback is told each name the table takes, once per record kept.
        const DataFileResult tableResult
            = ReadRecordTable(again, table, [&](std::string_view name) { listed.emplace_back(name); });
        ExpectReason(tableResult, {Kind::ReadFailed});
        Collected fromTable;
        fromTable.Add(table);
        EXPECT_EQ(fromTable.Joined(), c.records) << c.failAt;
        EXPECT_EQ(listed.size(), fromTable.records.size()) << c.failAt;
    }
}

// Takes `capacity` bytes, then refuses every write (a full disk).
class FailingWriter : public QIODevice {
public:
    // Takes bytes until capacity is reached, then returns -1 with "device full"; written is public
    // so tests can compare the bytes. With capacity 1 << 30 it acts as an unlimited capturing
    // device.
    explicit FailingWriter(qint64 capacity)
        : m_capacity(capacity)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A write that only partly fits is accepted for the part that fits, and the next write
        // fails; capacity 0 fails the first write.
        const qint64 n = std::min(size, m_capacity - written.size());
        if (n <= 0) {
            setErrorString("device full");
            return -1;
        }
        written.append(data, n);
        return n;
    }

private:
    qint64 m_capacity;
};

// Names are "record 0" onward; as strings, "record 10" sorts before "record 2".
SavedRecordMap ManyRecords(size_t count)
{
    SavedRecordMap records;
    for (size_t i = 0; i < count; ++i)
        records["record " + std::to_string(i)] = {Interval("period", MDate("01.01.2000"), MDate("02.02.2000"))};
    return records;
}

TEST(DataFile, WritesEveryRecordInKeyOrderWithCrLf)
{
    FailingWriter device(1 << 30);
    EXPECT_EQ(WriteRecords(device, ExampleRecords()).state, DataFileResult::State::Done);
    EXPECT_EQ(device.written, Bytes(Win1251(ExampleFile)));
}

// Names laid over the map replace its records, stand beside them or leave them out, all in
// key order.
TEST(DataFile, WritesTheOverlayOverTheRecords)
{
    // B and D are kept records; F will be removed through the overlay.
    SavedRecordMap records;
    records["B"] = {};
    records["D"] = {Interval("d", MDate("1.1.1"), MDate("2.2.2"))};
    records["F"] = {};
    const IntervalList replaced{Interval("new", MDate("3.3.3"), MDate("4.4.4"))};
    const IntervalList added{};
    // A non-null list replaces a record or adds one; nullptr leaves the name out, whether the map
    // held it (F) or not (G).
    const RecordOverlay overlay{{"A", &added}, {"D", &replaced}, {"E", &added}, {"F", nullptr}, {"G", nullptr}};
    FailingWriter device(1 << 30);
    quint64 hash = 0;
    ASSERT_TRUE(WriteRecords(device, records, overlay, &hash).ok());
    EXPECT_EQ(device.written, QByteArray("A|\r\nB|\r\nD|new,3.3.3,4.4.4&\r\nE|\r\n"));
    ContentHash expected;
    expected.Add(device.written.constData(), static_cast<size_t>(device.written.size()));
    // The reported hash is that of exactly the bytes written.
    EXPECT_EQ(hash, expected.Result());
}

TEST(DataFile, WriteErrorPartWayIsReported)
{
    const SavedRecordMap records = ManyRecords(5000); // well over one chunk of the writer
    // Capacity 0 fails at the first write, 10 inside the first record, and the larger ones
    // part-way through.
    for (const qint64 capacity : {qint64(0), qint64(10), qint64(70000), qint64(150000)}) {
        FailingWriter device(capacity);
        const DataFileResult result = WriteRecords(device, records);
        ExpectReason(result, {Kind::WriteFailed});
        EXPECT_TRUE(result.failure.systemText.contains("device full")) << result.failure.systemText.toStdString();
    }
}

TEST(DataFile, WriteDataFileWritesTheExampleBytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    // The old content is longer than nothing, so a write that left a tail of it behind would fail
    // the equality check.
    WriteFileBytes(path, "old content that is longer than nothing");
    ASSERT_EQ(WriteDataFile(path, ExampleRecords()).state, DataFileResult::State::Done);
    const QByteArray bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes, Bytes(Win1251(ExampleFile)));
    // The start is compared with raw bytes given in hex, independently of Win1251().
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("C8E2E0EDEEE27CC7E0E2EEE42C30312E")));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST(DataFile, EmptyMapWritesZeroBytes)
{
    QTemporaryDir folder;
    const QString created = folder.filePath("new.ini");
    const QString replaced = folder.filePath("u.ini");
    WriteFileBytes(replaced, Bytes(Win1251(ExampleFile)));
    for (const QString& path : {created, replaced}) {
        // A file is created when none exists and cut to size 0 when it does.
        ASSERT_EQ(WriteDataFile(path, SavedRecordMap()).state, DataFileResult::State::Done);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
}

#ifdef Q_OS_WIN
using rlim_t = size_t;

// Windows has no limit of a process's file size: the system's calls, with a disk that is full once
// `bytes` were written to the new file.
class FullDisk : public FileSystem {
public:
    // Counts bytes left across all writes: each Write passes on only what fits, then reports
    // DiskFullError if part of the data was cut off.
    explicit FullDisk(size_t bytes)
        : m_left(bytes)
    {
    }
    int Write(int handle, const char* data, size_t size) override
    {
        const size_t fits = std::min(size, m_left);
        m_left -= fits;
        // A real write error is returned before the full-disk check.
        if (const int error = FileSystem::Write(handle, data, fits))
            return error;
        return fits < size ? DiskFullError : 0;
    }

private:
    size_t m_left;
};
#else
// While it lives, regular files of this process cannot grow beyond `bytes`: a full disk that
// stops even root. The signal is ignored so that the write reports the error instead.
class FileSizeLimit {
public:
    // Lowers only the soft limit, keeping the hard maximum, so the destructor can raise it back.
    // Without ignoring SIGXFSZ, a write past the limit would end the process instead of failing.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // Copies are deleted so the limit and the handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};
#endif

TEST(DataFile, FailedWriteLeavesTheOldFileUntouched)
{
    const QByteArray old = Bytes(Win1251(ExampleFile));
    // A folder is found before anything is written.
    constexpr Kind Folder = Kind::NotRegular;
#ifdef Q_OS_WIN
    // The seam's full disk is named as such.
    constexpr Kind DiskFull = Kind::DiskFull;
#else
    // With a size limit, POSIX reports a plain write error rather than a full disk.
    constexpr Kind DiskFull = Kind::WriteFailed;
#endif
    struct Case {
        const char* what;
        size_t records; // what the new file would hold
        rlim_t sizeLimit; // 0: none
        bool pathIsFolder;
        Kind kind;
    };
    // Twenty records fit in the writer's buffer, so the 300-byte limit is hit only at the final
    // flush; five thousand records hit 100000 bytes part-way.
    const Case cases[] = {
        {"disk full at the final flush", 20, 300, false, DiskFull}, // all lines still in the file's buffer
        {"disk full part-way", 5000, 100000, false, DiskFull},
        {"the data file is a folder", 20, 0, true, Folder},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        // mkpath makes u.ini a folder that is not empty.
        if (c.pathIsFolder)
            ASSERT_TRUE(QDir(folder.path()).mkpath("u.ini/inside"));
        else
            WriteFileBytes(path, old);
        // The listing includes hidden entries, so a temporary file left next to the data file
        // would show up.
        const QStringList before
            = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        const SavedRecordMap records = ManyRecords(c.records);
        DataFileResult result;
        if (c.sizeLimit) {
#ifdef Q_OS_WIN
            FullDisk full(c.sizeLimit);
            result = WriteDataFile(path, records, {}, nullptr, NewFileMode::Shared, full);
#else
            // The limit ends with this block, before the old file is read back.
            const FileSizeLimit limit(c.sizeLimit);
            result = WriteDataFile(path, records);
#endif
        } else {
            result = WriteDataFile(path, records);
        }

        ExpectReason(result, {c.kind});
        if (c.pathIsFolder)
            EXPECT_TRUE(QFileInfo(path + "/inside").isDir()) << c.what;
        else
            EXPECT_EQ(ReadFileBytes(path), old) << c.what;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
            << c.what << ": no temporary file is left behind";
    }
}

TEST(DataFile, WriteBelowARegularFileFails)
{
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath("file");
    WriteFileBytes(notAFolder, "x");
    // The parent is a regular file, so the new file cannot be created, and that file keeps its
    // byte.
    ExpectReason(WriteDataFile(notAFolder + "/u.ini", ExampleRecords()), {Kind::CreateFailed});
    EXPECT_EQ(ReadFileBytes(notAFolder), "x");
}

TEST(DataFile, RandomRecordsReadBackFromAFileAsWritten)
{
    std::mt19937 random(11);
    SavedRecordMap written;
    // The map drops repeated names, so the loop runs until 400 distinct names exist.
    while (written.size() < 400)
        written[RandomText(random, 1, 30)] = RandomPeriods(random, 8);
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    ASSERT_EQ(WriteDataFile(path, written).state, DataFileResult::State::Done);

    std::vector<AnsiString> order;
    SavedRecordMap read;
    ASSERT_EQ(ReadDataFile(path,
                  [&](AnsiString name, IntervalList periods) {
                      order.push_back(name);
                      read[name] = std::move(periods);
                  })
                  .state,
        DataFileResult::State::Done);

    std::vector<AnsiString> keys;
    for (const auto& [name, periods] : written)
        keys.push_back(name);
    EXPECT_EQ(order, keys) << "one line per record, in key order";
    ASSERT_EQ(read.size(), written.size());
    for (const auto& [name, periods] : written) {
        const IntervalList& back = read[name];
        ASSERT_EQ(back.size(), periods.size());
        for (size_t i = 0; i < periods.size(); ++i) {
            EXPECT_EQ(back[i].name, periods[i].name);
            EXPECT_EQ(back[i].from.text, periods[i].from.text);
            EXPECT_EQ(back[i].to.text, periods[i].to.text);
            // Both the date texts and the parsed date values must match.
            EXPECT_EQ(back[i].from, periods[i].from);
            EXPECT_EQ(back[i].to, periods[i].to);
        }
    }
}

// RecordLineSeparators is exactly the set of bytes that a record line cannot carry, with the
// line ends: a record name and a period name holding any other byte come back from the file as
// they were written.
TEST(DataFile, NamesWithoutTheSeparatorsComeBackAsWritten)
{
    // Each of the 256 byte values is placed inside a record name and inside a period name.
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        const AnsiString recordName = AnsiString("a") + byte + "z";
        const AnsiString periodName = AnsiString("p") + byte + "q";
        SavedRecordMap written;
        written[recordName] = {Interval(periodName, MDate("01.01.2000"), MDate("02.02.2000"))};
        // The QBuffer keeps its own array and is opened for both ways, so the same device is
        // written, rewound and read.
        QBuffer device;
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        ASSERT_EQ(WriteRecords(device, written).state, DataFileResult::State::Done);
        device.seek(0);
        SavedRecordMap read;
        ReadRecords(device, [&](AnsiString name, IntervalList periods) { read[name] = std::move(periods); });

        // A separator byte would split the name or the period into other fields, so the count, the
        // names or the end date would no longer match.
        const bool cameBack = read.size() == 1 && read.begin()->first == recordName && read.begin()->second.size() == 1
            && read.begin()->second.front().name == periodName && read.begin()->second.front().to.text == "02.02.2000";
        const bool separator = RecordLineSeparators.find(byte) != std::string_view::npos;
        EXPECT_EQ(cameBack, !separator) << "byte " << value;
    }
}

// A file is taken for UTF-8 only where every byte beyond ASCII belongs to a well-formed sequence:
// Windows-1251 letters whose bytes would be overlong UTF-8 (C0 and C1 before a byte of 80..BF, as
// in "Аё" and "Бё") stay Windows-1251. A UTF-8 file's text comes in Windows-1251, one "?" for
// each character Windows-1251 lacks, whatever its length in UTF-8 or UTF-16.
TEST(DataFile, TellsUtf8FromWindows1251)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool utf8;
        AnsiString name; // Windows-1251
    } cases[] = {
        {"Аё in Windows-1251", "\xC0\xB8|\r\n", false, "\xC0\xB8"},
        {"Бё in Windows-1251", "\xC1\xB8|\r\n", false, "\xC1\xB8"},
        {"Аё in UTF-8", "\xD0\x90\xD1\x91|\r\n", true, "\xC0\xB8"},
        {"Аё in UTF-8 with a byte-order mark", "\xEF\xBB\xBF\xD0\x90\xD1\x91|\r\n", true, "\xC0\xB8"},
        {"a letter Windows-1251 lacks", "\xD2\x9A\xD0\xB0|\r\n", true, "?\xE0"},
        {"a character beyond U+FFFF", "A\U0001F600B|\r\n", true, "A?B"},
        {"ASCII alone", "AB|\r\n", false, "AB"},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        RecordTable table;
        ReadDetails details;
        ASSERT_TRUE(ReadRecordTable(device, table, {}, &details).ok()) << c.what;
        EXPECT_EQ(details.utf8, c.utf8) << c.what;
        ASSERT_EQ(table.Size(), 1u) << c.what;
        EXPECT_EQ(std::string(table.begin()->name), c.name) << c.what;
    }
}

} // namespace
