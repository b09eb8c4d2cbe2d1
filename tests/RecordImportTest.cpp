#include "RecordImport.h"
#include "DataFile.h"
#include "RecordBook.h"
#include "TestFiles.h"
#include "Win1251.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

using namespace std::chrono_literals;

namespace {

// The records of a data file's text, as a window reads another office's file.
RecordTable TableOf(const char* utf8)
{
    QByteArray bytes = QByteArray::fromStdString(Win1251(utf8));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    RecordTable table;
    EXPECT_TRUE(ReadRecordTable(device, table).ok()) << utf8;
    return table;
}

std::string Text(const char* utf8)
{
    return Win1251(utf8);
}

// What each record of the other file becomes: "name: outcome savedAs".
std::map<std::string, std::string> Outcomes(const std::vector<ImportedRecord>& plan)
{
    std::map<std::string, std::string> outcomes;
    for (const ImportedRecord& record : plan) {
        const char* outcome = record.outcome == ImportedRecord::Outcome::New ? "new"
            : record.outcome == ImportedRecord::Outcome::Same                ? "same"
                                                                             : "different";
        outcomes[record.name] = std::string(outcome) + " " + record.savedAs;
    }
    return outcomes;
}

// Each record of the other file is compared with the file as this window will write it: the
// records it loaded and changed, and another window's work it has since read. New ones are
// added as they are named, the same ones skipped, and different ones kept as the first "Name (N)"
// that names nothing here, in the other file, or among the copies named before.
TEST(RecordImport, EachOutcomeAgainstTheFileAsItWillBe)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path,
        QByteArray::fromStdString(Text("Иванов|Завод,01.09.1995,31.08.2001&\r\n"
                                       "Петров|Школа,01.09.2001,15.06.2010&\r\n"
                                       "Петров (2)|Другая,01.01.2000,31.12.2000&\r\n")));
    RecordBook book({path, path, {}});
    book.SetLockWait(200ms);
    ASSERT_TRUE(book.Load([](std::string_view) {}).ok());
    // This window's change, not written yet.
    book.Save(Text("Орлов"), {Interval(Text("Цех"), MDate("01.02.2003"), MDate("04.05.2006"))});
    // Another window's save, which this one learns of by looking at the file again.
    RecordBook other({path, path, {}});
    other.SetLockWait(200ms);
    ASSERT_TRUE(other.Load([](std::string_view) {}).ok());
    other.Save(Text("Кузнецов"), {Interval(Text("Банк"), MDate("01.01.2010"), MDate("31.12.2011"))});
    ASSERT_TRUE(other.Write().ok());
    ASSERT_TRUE(book.Refresh());

    const RecordTable imported = TableOf("Иванов|Завод,01.09.1995,31.08.2001&\r\n"
                                         "Кузнецов|Банк,01.01.2010,31.12.2011&\r\n"
                                         "Орлов|Цех,01.02.2003,04.05.2006&\r\n"
                                         "Петров|Школа,01.09.2001,15.06.2011&\r\n"
                                         "Петров (3)|Новая,01.01.2001,31.12.2001&\r\n"
                                         "Сидоров|Склад,01.03.2012,\r\n"
                                         "Иванов (2)|Склад,01.03.2012,31.03.2012&\r\n"
                                         "Яковлев|\r\n");
    const std::vector<ImportedRecord> plan = PlanRecordImport(imported, book);
    EXPECT_EQ(Outcomes(plan),
        (std::map<std::string, std::string>{
            {Text("Иванов"), "same "},
            {Text("Иванов (2)"), "new " + Text("Иванов (2)")},
            {Text("Кузнецов"), "same "},
            {Text("Орлов"), "same "},
            {Text("Петров"), "different " + Text("Петров (4)")},
            {Text("Петров (3)"), "new " + Text("Петров (3)")},
            {Text("Сидоров"), "new " + Text("Сидоров")},
            {Text("Яковлев"), "new " + Text("Яковлев")},
        }));
    // In the other file's key order, and nothing changed.
    ASSERT_EQ(plan.size(), imported.Size());
    auto next = imported.begin();
    for (const ImportedRecord& record : plan) {
        EXPECT_EQ(record.name, next->name);
        ++next;
    }
    EXPECT_FALSE(book.Records().Contains(Text("Сидоров")));
}

// Two different records whose copy names would meet: each gets its own.
TEST(RecordImport, CopyNamesNeverMeet)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "A|x,01.01.2000,01.01.2000&\r\nA (2)|y,01.01.2000,01.01.2000&\r\n");
    RecordBook book({path, path, {}});
    ASSERT_TRUE(book.Load([](std::string_view) {}).ok());
    const RecordTable imported = TableOf("A|z,01.01.2000,01.01.2000&\r\nA (2)|w,01.01.2000,01.01.2000&\r\n");
    EXPECT_EQ(Outcomes(PlanRecordImport(imported, book)),
        (std::map<std::string, std::string>{{"A", "different A (3)"}, {"A (2)", "different A (2) (2)"}}));
}

// Another file's marks, known or not, come in as they stand there: a record that differs from the
// one here only in its marks is a different version, kept beside it with its marks verbatim.
TEST(RecordImport, MarksComeInVerbatimAndTakePartInTheComparison)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path,
        QByteArray::fromStdString(Text("Иванов|Завод,01.09.2015,13.12.2026,по н.в.&\r\n"
                                       "Петров|Школа,01.09.2001,15.06.2010&\r\n")));
    RecordBook book({path, path, {}});
    book.SetLockWait(200ms);
    ASSERT_TRUE(book.Load([](std::string_view) {}).ok());
    const RecordTable imported = TableOf("Иванов|Завод,01.09.2015,13.12.2026,по н.в.&\r\n"
                                         "Петров|Школа,01.09.2001,15.06.2010,пед.;слово нового&\r\n"
                                         "Сидоров|Склад,01.03.2012,14.12.2026,по н.в.;вахта&\r\n");
    const std::vector<ImportedRecord> plan = PlanRecordImport(imported, book);
    EXPECT_EQ(Outcomes(plan),
        (std::map<std::string, std::string>{{Text("Иванов"), "same "},
            {Text("Петров"), "different " + Text("Петров (2)")}, {Text("Сидоров"), "new " + Text("Сидоров")}}));
    for (const ImportedRecord& record : plan) {
        if (record.outcome != ImportedRecord::Outcome::Same)
            book.Save(record.savedAs, PeriodsOf(*imported.Find(record.name)));
    }
    ASSERT_TRUE(book.Write().ok());
    EXPECT_EQ(ReadFileBytes(path),
        QByteArray::fromStdString(Text("Иванов|Завод,01.09.2015,13.12.2026,по н.в.&\r\n"
                                       "Петров|Школа,01.09.2001,15.06.2010&\r\n"
                                       "Петров (2)|Школа,01.09.2001,15.06.2010,пед.;слово нового&\r\n"
                                       "Сидоров|Склад,01.03.2012,14.12.2026,по н.в.;вахта&\r\n")));
}

// What makes a text no data file: a zero byte, or a line that is no record line.
TEST(RecordImport, ForeignTextIsFound)
{
    struct Case {
        std::string text;
        ForeignText::Kind kind;
        size_t line;
        std::string shown;
    };
    using Kind = ForeignText::Kind;
    const Case cases[] = {
        {"", Kind::None, 0, ""},
        {"A|x,01.01.2000,01.01.2000&\r\n\r\nB|\r\n", Kind::None, 0, ""},
        {"A|\nB|x,1,2&\rC|", Kind::None, 0, ""},
        {std::string("A|\r\nB\0|\r\n", 9), Kind::Binary, 0, ""},
        {"\xEF\xBB\xBF\xD0\x97\xD0\xB0\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C;\r\n", Kind::ForeignLine, 1, ""},
        {"A|\r\nЗапись;Период;Начало;Конец\r\n", Kind::ForeignLine, 2, "Запись;Период;Начало;Конец"},
        {"A|\r\n|x,01.01.2000,01.01.2000&\r\n", Kind::ForeignLine, 2, "|x,01.01.2000,01.01.2000&"},
        {"A|\n\nB|\rname only\n", Kind::ForeignLine, 4, "name only"},
    };
    for (const Case& c : cases) {
        const ForeignText found = CheckDataFileText(c.text);
        EXPECT_EQ(found.kind, c.kind) << c.text;
        EXPECT_EQ(found.line, c.line) << c.text;
        if (!c.shown.empty()) {
            EXPECT_EQ(found.text, c.shown) << c.text;
        }
        // Checked as it comes, in pieces of any size, the text tells the same.
        for (size_t piece = 1; piece <= c.text.size(); ++piece) {
            ForeignTextCheck check;
            ForeignText inPieces;
            for (size_t end = piece; inPieces.kind == ForeignText::Kind::None; end += piece) {
                const bool last = end >= c.text.size();
                inPieces = check.Next(std::string_view(c.text).substr(0, std::min(end, c.text.size())), last);
                if (last)
                    break;
            }
            EXPECT_EQ(inPieces.kind, c.kind) << c.text << " in pieces of " << piece;
            EXPECT_EQ(inPieces.line, c.line) << c.text << " in pieces of " << piece;
            EXPECT_EQ(inPieces.text, found.text) << c.text << " in pieces of " << piece;
        }
    }
}

// A zero byte is found in the piece it comes in, whether or not a line has ended there.
TEST(RecordImport, AZeroByteIsFoundInItsPiece)
{
    std::string text(1 << 16, '\0');
    ForeignTextCheck check;
    EXPECT_EQ(check.Next(std::string_view(text).substr(0, 10), false).kind, ForeignText::Kind::Binary);
    ForeignTextCheck later;
    text.replace(0, 4, "A|\r\n");
    EXPECT_EQ(later.Next(std::string_view(text).substr(0, 4), false).kind, ForeignText::Kind::None);
    EXPECT_EQ(later.Next(std::string_view(text).substr(0, 5), false).kind, ForeignText::Kind::Binary);
}

} // namespace
