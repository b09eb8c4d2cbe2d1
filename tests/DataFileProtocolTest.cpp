#include "DataFileProtocol.h"
#include "SameTimesNoIdentity.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// The walk as "name=first period;" for each record.
std::string Walked(const BookRecords& book)
{
    std::string text;
    book.ForEachRecordInFile([&](const RecordView& record) {
        const IntervalList periods = PeriodsOf(record);
        text += std::string(record.name) + "=" + (periods.empty() ? "" : periods.front().name) + ";";
    });
    return text;
}

// The protocol works on the book it is given: it loads the records into it, learns another
// window's write into it, and writes its changes. A refresh learns only what another window
// wrote, told by the bytes where the stamps are equal; a file another program changed where it
// stands is left to the next write, which backs it up and writes the book's records over it.
TEST(DataFileProtocol, ARefreshLearnsOnlyAnotherWindowsWrite)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a window keeps no file open on Windows: a change in place is read as another window's write";
#else
    SameTimesNoIdentity frozen;
    const QByteArray start = "X|x,01.01.2000,31.12.2000&\r\nY|y,01.01.2000,31.12.2000&\r\n";
    const struct {
        const char* what;
        FileSystem* system;
        bool inPlace; // another program cut the file where it stands; else another window wrote it
        bool learnt;
        const char* walked;
    } cases[] = {
        {"another window's write", &SystemFileSystem(), false, true, "X=q;Y=y;"},
        {"another window's write of the same size and times", &frozen, false, true, "X=q;Y=y;"},
        {"a change in place", &SystemFileSystem(), true, false, "X=x;Y=y;"},
        {"a change in place, the same times", &frozen, true, false, "X=x;Y=y;"},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        {
            // Written by a window, as the other's write will be: only the bytes tell them apart.
            BookRecords first;
            DataFileProtocol firstFile({path, path, {}});
            first.Save("X", {Interval("x", MDate("01.01.2000"), MDate("31.12.2000"))});
            first.Save("Y", {Interval("y", MDate("01.01.2000"), MDate("31.12.2000"))});
            ASSERT_TRUE(firstFile.Write(first).ok()) << c.what;
            ASSERT_EQ(ReadFileBytes(path), start) << c.what;
        }
        BookRecords book;
        DataFileProtocol file({path, path, {}}, *c.system);
        ASSERT_TRUE(file.Load(book, {}).ok()) << c.what;
        EXPECT_FALSE(file.Refresh(book)) << c.what << ": nobody wrote";
        if (c.inPlace) {
            QFile inPlace(path);
            ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite)) << c.what;
            ASSERT_TRUE(inPlace.seek(start.indexOf("x,")) && inPlace.write("z") == 1) << c.what;
            ASSERT_TRUE(inPlace.resize(start.size() - 3)) << c.what;
        } else {
            BookRecords theirs;
            DataFileProtocol theirFile({path, path, {}});
            ASSERT_TRUE(theirFile.Load(theirs, {}).ok()) << c.what;
            theirs.Save("X", {Interval("q", MDate("01.01.2000"), MDate("31.12.2000"))});
            ASSERT_TRUE(theirFile.Write(theirs).ok()) << c.what;
        }
        const QByteArray found = ReadFileBytes(path);

        EXPECT_EQ(file.Refresh(book), c.learnt) << c.what;
        EXPECT_EQ(Walked(book), c.walked) << c.what;
        EXPECT_FALSE(book.HasUnwrittenChanges()) << c.what;

        book.Save("W", {Interval("w", MDate("01.01.2000"), MDate("31.12.2000"))});
        const BookWrite written = file.Write(book);
        ASSERT_TRUE(written.ok()) << c.what;
        EXPECT_EQ(written.changedInPlace, c.inPlace) << c.what;
        EXPECT_EQ(written.inPlaceBackup.isEmpty() ? QByteArray() : ReadFileBytes(written.inPlaceBackup),
            c.inPlace ? found : QByteArray())
            << c.what;
        const QByteArray theirs = "X|q,01.01.2000,31.12.2000&\r\nY|y,01.01.2000,31.12.2000&\r\n";
        EXPECT_EQ(ReadFileBytes(path), "W|w,01.01.2000,31.12.2000&\r\n" + (c.inPlace ? start : theirs)) << c.what;
        EXPECT_FALSE(book.HasUnwrittenChanges()) << c.what;
    }
#endif
}

} // namespace
