#include "BookRecords.h"
#include "DataFile.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

IntervalList Periods(const char* name)
{
    return {Interval(name, MDate("01.01.2000"), MDate("31.12.2000"))};
}

// A book whose records were read from a file of these lines, as at start.
void Load(BookRecords& book, const QByteArray& lines)
{
    QByteArray bytes = lines;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    ASSERT_TRUE(ReadRecordTable(device, book.TableToRead()).ok());
}

// The walk as "name=first period;" for each record.
std::string Walked(const BookRecords& book, std::string_view from = {})
{
    std::string text;
    book.ForEachRecordInFileFrom(from, [&](const RecordView& record) {
        const IntervalList periods = PeriodsOf(record);
        text += std::string(record.name) + "=" + (periods.empty() ? "" : periods.front().name) + ";";
        return true;
    });
    return text;
}

// The walk shows the data file as the next write leaves it: the records with this window's
// changes, and what the file was last learnt to hold laid over them. Once a write took the
// changes the walk stays as it was and nothing is unwritten; what the file holds is only ever
// what it was last learnt to hold.
TEST(BookRecords, TheWalkLaysWhatTheFileHoldsOverTheRecords)
{
    BookRecords book;
    Load(book, "A|a,01.01.2000,31.12.2000&\r\nB|b,01.01.2000,31.12.2000&\r\nC|c,01.01.2000,31.12.2000&\r\n");
    EXPECT_EQ(Walked(book), "A=a;B=b;C=c;");
    EXPECT_FALSE(book.HasUnwrittenChanges());

    book.LearnFile({{"B", Periods("theirs")}, {"C", std::nullopt}, {"D", Periods("theirs")}});
    EXPECT_EQ(Walked(book), "A=a;B=theirs;D=theirs;");
    EXPECT_EQ(Walked(book, "B"), "B=theirs;D=theirs;");
    EXPECT_EQ(Walked(book, std::string("B\0", 2)), "D=theirs;");
    EXPECT_FALSE(book.PeriodsInFile("C").has_value());
    ASSERT_TRUE(book.PeriodsInFile("D").has_value());
    EXPECT_EQ(book.PeriodsInFile("D")->front().name, "theirs");
    EXPECT_FALSE(book.Records().Contains("D")) << "another window's work is not this window's record";

    const uint64_t before = book.Changes();
    book.Save("A", Periods("mine"));
    const uint64_t saved = book.Changes();
    EXPECT_GT(saved, before);
    book.Erase("D");
    EXPECT_EQ(book.Changes(), saved) << "a name the records do not hold is no change";
    EXPECT_TRUE(book.HasUnwrittenChanges());
    EXPECT_EQ(Walked(book), "A=mine;B=theirs;D=theirs;");

    const std::string written = Walked(book);
    book.Written(book.Merged().over);
    EXPECT_FALSE(book.HasUnwrittenChanges());
    EXPECT_EQ(Walked(book), written);

    book.LearnFile({});
    EXPECT_EQ(Walked(book), "A=mine;B=b;C=c;");

    book.Save("E", Periods("mine"));
    book.LearnFile({{"F", Periods("theirs")}});
    book.ForgetChanges();
    EXPECT_FALSE(book.HasUnwrittenChanges());
    EXPECT_EQ(Walked(book), "A=mine;B=b;C=c;E=mine;");
}

// Another window's record, as this window last saw it in the file, becomes this window's own as
// if it had been read at start, so that a change of it is then no conflict. A name this window
// holds or changed, or that the file will not hold, stays as it is. Adopting never changes what
// the file will hold.
TEST(BookRecords, AdoptTakesOnlyAnotherWindowsRecord)
{
    const struct {
        const char* what;
        const char* name;
        bool adopted;
        const char* keptAfterASave; // the copy a save of the name then keeps, "" for none
    } cases[] = {
        {"another window's record", "Theirs", true, ""},
        {"a record this window deleted and another changed", "Gone", false, "Gone (2)"},
        {"a record this window holds and another changed", "Held", false, "Held (2)"},
        {"a record this window holds and another deleted", "Deleted", false, ""},
        {"a name nobody holds", "Nobody", false, ""},
    };
    for (const auto& c : cases) {
        BookRecords book;
        Load(book,
            "Deleted|d,01.01.2000,31.12.2000&\r\nGone|g,01.01.2000,31.12.2000&\r\n"
            "Held|h,01.01.2000,31.12.2000&\r\n");
        book.Erase("Gone");
        book.LearnFile({{"Deleted", std::nullopt}, {"Gone", Periods("theirs")}, {"Held", Periods("theirs")},
            {"Theirs", Periods("theirs")}});
        const std::string file = Walked(book);
        const bool unwritten = book.HasUnwrittenChanges();
        const bool held = book.Records().Contains(c.name);

        book.Adopt(c.name);
        EXPECT_EQ(Walked(book), file) << c.what;
        EXPECT_EQ(book.HasUnwrittenChanges(), unwritten) << c.what;
        EXPECT_EQ(book.Records().Contains(c.name), held || c.adopted) << c.what;

        book.Save(c.name, Periods("mine"));
        std::string kept;
        for (const KeptVersion& version : book.Merged().kept) {
            if (version.name == c.name)
                kept = version.keptAs;
        }
        EXPECT_EQ(kept, c.keptAfterASave) << c.what;
    }
}

} // namespace
