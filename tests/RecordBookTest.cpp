#include "RecordBook.h"
#include "ChildProcess.h"
#include "DataFile.h"
#include "Marks.h"
#include "MergeModel.h"
#ifndef Q_OS_WIN
#include "OtherUser.h"
#endif
#include "SameTimesNoIdentity.h"
#include "SaveProcess.h"
#include "TestFiles.h"
#include "Win1251.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <bit>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

IntervalList Periods(const char* name)
{
    return {Interval(name, MDate("01.01.2000"), MDate("31.12.2000"))};
}

// The bytes the writer gives for these records.
QByteArray FileOf(const SavedRecordMap& records)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    WriteRecords(device, records);
    return bytes;
}

RecordBook LoadedBook(const QString& path, const QString& userFolder = {})
{
    RecordBook book({path, path, userFolder});
    book.SetLockWait(200ms);
    EXPECT_TRUE(book.Load([](std::string_view) {}).ok()) << path.toStdString();
    return book;
}

// The book's record of that name, which the test knows to be there.
RecordView Record(const RecordBook& book, std::string_view name)
{
    const std::optional<RecordView> record = book.Records().Find(name);
    EXPECT_TRUE(record.has_value()) << name;
    return record.value_or(RecordView{});
}

// Kept as its line's bytes, not parsed.
bool IsLazy(const RecordView& record)
{
    return record.periods == nullptr;
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

std::string Names(const std::vector<KeptVersion>& kept)
{
    std::string text;
    for (const KeptVersion& k : kept)
        text += k.name + "->" + k.keptAs + ";";
    return text;
}

// Two windows loaded one file; each saves a record and deletes another it loaded, writing after
// every command, then closes (writes once more). In every order of their steps every record of
// both survives and every delete holds.
TEST(RecordBook, TwoWindowsKeepEveryRecordInEveryOrder)
{
    SavedRecordMap initial;
    for (const char* name : {"Common1", "Common2", "Common3", "Keep"})
        initial[name] = Periods("old");
    SavedRecordMap expected = initial;
    expected.erase("Common1");
    expected.erase("Common2");
    expected["Common3"] = Periods("B's");
    expected["A1"] = Periods("a1");

    using Step = std::function<void(RecordBook&)>;
    const Step close = [](RecordBook&) {};
    const std::vector<Step> steps[2] = {
        {[](RecordBook& a) { a.Save("A1", Periods("a1")); }, [](RecordBook& a) { a.Erase("Common1"); }, close},
        {[](RecordBook& b) { b.Save("Common3", Periods("B's")); }, [](RecordBook& b) { b.Erase("Common2"); }, close},
    };
    int orders = 0;
    for (unsigned order = 0; order < 64; ++order) {
        if (std::popcount(order) != 3)
            continue;
        ++orders;
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, FileOf(initial));
        RecordBook books[2] = {LoadedBook(path), LoadedBook(path)};
        size_t next[2] = {0, 0};
        for (int i = 0; i < 6; ++i) {
            const int window = (order >> i) & 1;
            steps[window][next[window]++](books[window]);
            const BookWrite written = books[window].Write();
            ASSERT_TRUE(written.ok()) << order << ": " << written.failure.systemText.toStdString();
            EXPECT_TRUE(written.kept.empty()) << order;
        }
        EXPECT_EQ(ReadFileBytes(path), FileOf(expected)) << "order " << order;
        EXPECT_EQ(FilesIn(folder.path()), QStringList{"u.ini"}) << order;
    }
    EXPECT_EQ(orders, 20);
}

// A record both windows changed since they loaded it keeps the version of the window that writes
// last; the other version stays under a name of its own, and that window learns which.
TEST(RecordBook, RecordsBothChangedKeepBothVersions)
{
    struct Case {
        const char* what;
        std::function<BookWrite(RecordBook& a, RecordBook& b)> run; // returns b's last write
        std::vector<std::pair<const char*, const char*>> file; // name, period name
        const char* kept;
    };
    const auto write = [](RecordBook& book) {
        const BookWrite result = book.Write();
        EXPECT_TRUE(result.ok()) << result.failure.systemText.toStdString();
        return result;
    };
    const Case cases[] = {
        {"both saved",
            [&](RecordBook& a, RecordBook& b) {
                a.Save("X", Periods("a"));
                write(a);
                b.Save("X", Periods("b"));
                return write(b);
            },
            {{"X", "b"}, {"X (2)", "a"}, {"Y", "old"}}, "X->X (2);"},
        {"both saved the same",
            [&](RecordBook& a, RecordBook& b) {
                a.Save("X", Periods("same"));
                write(a);
                b.Save("X", Periods("same"));
                return write(b);
            },
            {{"X", "same"}, {"Y", "old"}}, ""},
        {"deleted here after the other saved",
            [&](RecordBook& a, RecordBook& b) {
                a.Save("X", Periods("a"));
                write(a);
                b.Erase("X");
                return write(b);
            },
            {{"X (2)", "a"}, {"Y", "old"}}, "X->X (2);"},
        {"saved here after the other deleted",
            [&](RecordBook& a, RecordBook& b) {
                a.Erase("X");
                write(a);
                b.Save("X", Periods("b"));
                return write(b);
            },
            {{"X", "b"}, {"Y", "old"}}, ""},
        {"the other's version learnt by an earlier write",
            [&](RecordBook& a, RecordBook& b) {
                a.Save("X", Periods("a"));
                write(a);
                b.Save("Z", Periods("z"));
                EXPECT_TRUE(write(b).kept.empty());
                b.Save("X", Periods("b"));
                return write(b);
            },
            {{"X", "b"}, {"X (2)", "a"}, {"Y", "old"}, {"Z", "z"}}, "X->X (2);"},
        {"a name of its own that is free",
            [&](RecordBook& a, RecordBook& b) {
                a.Save("X (2)", Periods("taken"));
                a.Save("X", Periods("a"));
                write(a);
                b.Save("X", Periods("b"));
                return write(b);
            },
            {{"X", "b"}, {"X (2)", "taken"}, {"X (3)", "a"}, {"Y", "old"}}, "X->X (3);"},
        {"this window's own earlier version is no conflict",
            [&](RecordBook&, RecordBook& b) {
                b.Save("X", Periods("first"));
                write(b);
                b.Save("X", Periods("second"));
                return write(b);
            },
            {{"X", "second"}, {"Y", "old"}}, ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, "X|old,01.01.2000,31.12.2000&\r\nY|old,01.01.2000,31.12.2000&\r\n");
        RecordBook a = LoadedBook(path);
        RecordBook b = LoadedBook(path);
        const BookWrite last = c.run(a, b);
        SavedRecordMap expected;
        for (const auto& [name, period] : c.file)
            expected[name] = Periods(period);
        EXPECT_EQ(ReadFileBytes(path), FileOf(expected)) << c.what;
        EXPECT_EQ(Names(last.kept), c.kept) << c.what;
        // The window's own records are not rebuilt from the other's file.
        for (const KeptVersion& kept : last.kept)
            EXPECT_FALSE(b.Records().Contains(kept.keptAs)) << c.what;
    }
}

// Versions that differ only in the marks of a period are different versions: a change of the marks
// alone is saved over the old record, and one that both windows made differently keeps both.
TEST(RecordBook, VersionsThatDifferOnlyInMarksAreKeptBoth)
{
    const auto marked = [](const char* marks) {
        IntervalList periods = Periods("p");
        periods[0].marks = ParseMarks(Win1251(marks));
        return periods;
    };
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "X|p,01.01.2000,31.12.2000&\r\nY|p,01.01.2000,31.12.2000&\r\n");
    RecordBook a = LoadedBook(path);
    RecordBook b = LoadedBook(path);
    a.Save("X", marked("по н.в."));
    a.Save("Y", marked("по н.в."));
    ASSERT_TRUE(a.Write().ok());
    b.Save("X", marked("вахта"));
    const BookWrite written = b.Write();
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(Names(written.kept), "X->X (2);");
    EXPECT_EQ(ReadFileBytes(path),
        QByteArray::fromStdString(Win1251("X|p,01.01.2000,31.12.2000,вахта&\r\n"
                                          "X (2)|p,01.01.2000,31.12.2000,по н.в.&\r\n"
                                          "Y|p,01.01.2000,31.12.2000,по н.в.&\r\n")));
    // Read again, the marks are known marks once more.
    RecordBook again = LoadedBook(path);
    EXPECT_TRUE(IsOpen(PeriodsOf(Record(again, "Y"))[0]));
    EXPECT_FALSE(IsOpen(PeriodsOf(Record(again, "X"))[0]));
}

// A version kept under a copy name is written under it, also when that name was just deleted by
// the other window, or by this one in the same put-off write, and it stays at the next write.
TEST(RecordBook, AKeptCopyTakesADeletedNameAndStays)
{
    struct Case {
        const char* what;
        bool deletedHere; // else by the other window
    };
    for (const Case c : {Case{"deleted by the other window", false}, Case{"deleted here, the write put off", true}}) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, "S|old,01.01.2000,31.12.2000&\r\nS (2)|old2,01.01.2000,31.12.2000&\r\n");
        RecordBook a = LoadedBook(path);
        RecordBook b = LoadedBook(path);
        if (c.deletedHere) {
            QLockFile other(path + ".lock");
            ASSERT_TRUE(other.tryLock(0));
            a.Erase("S (2)");
            a.Save("S", Periods("a"));
            ASSERT_EQ(a.Write().state, BookWrite::State::Busy) << c.what;
        } else {
            b.Erase("S (2)");
        }
        b.Save("S", Periods("b"));
        ASSERT_TRUE(b.Write().ok()) << c.what;
        a.Save("S", Periods("a"));
        const BookWrite written = a.Write();
        ASSERT_TRUE(written.ok()) << c.what;
        EXPECT_EQ(Names(written.kept), "S->S (2);") << c.what;
        const SavedRecordMap expected{{"S", Periods("a")}, {"S (2)", Periods("b")}};
        EXPECT_EQ(ReadFileBytes(path), FileOf(expected)) << c.what;

        a.Save("T", Periods("t"));
        ASSERT_TRUE(a.Write().ok()) << c.what;
        EXPECT_EQ(ReadFileBytes(path), FileOf({{"S", Periods("a")}, {"S (2)", Periods("b")}, {"T", Periods("t")}}))
            << c.what;
    }
}

// Three windows on one file with random saves, deletes, put-off writes and reopenings: after
// every write no version is lost that its writer did not knowingly replace, none comes back, and
// every copy reported kept is in the file.
TEST(RecordBook, AModelOfThreeWindowsLosesNoVersion)
{
    // Every lock taken is synced to disk: in memory, where there is a memory file system, the run is short.
    QTemporaryDir inMemory(QStringLiteral("/dev/shm/kalmir-model-XXXXXX"));
    QTemporaryDir onDisk;
    const QTemporaryDir& folder = inMemory.isValid() ? inMemory : onDisk;
    const MergeModelFigures figures = RunMergeModel(folder.path(), 2026, 3, 1500);
    EXPECT_TRUE(figures.Clean()) << figures.firstProblem;
    EXPECT_EQ(figures.lost, 0);
    // The run reaches what it checks: copies, put-off writes and reopenings.
    EXPECT_GT(figures.kept, 10);
    EXPECT_GT(figures.putOff, 10);
    EXPECT_GT(figures.reopenings, 10);
    std::cout << "writes " << figures.writes << ", put off " << figures.putOff << ", kept copies " << figures.kept
              << ", revived " << figures.revived << ", lost " << figures.lost << "\n";
}

// While another live window holds the lock, nothing is written and the change waits; once the
// lock is free the next write takes it.
// Records read from lines the writer would write are kept as their bytes until opened or changed;
// a record nobody touched is written back byte for byte, one read from any other line as
// formatted from its parse.
TEST(RecordBook, UntouchedRecordsAreWrittenBackAsTheirBytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path,
        "A|p,01.01.2000,31.12.2000&q,  .  .    ,5/5/2005&\r\n"
        "B|p,,31.12.2000&\r\n" // an empty date is written as 0.0.0
        "C|\r\n"
        "D|p,01.01.2000,31.12.2000&\r\n"
        "E|p,01.01.2000,31.12.2000&\r\n");
    RecordBook book = LoadedBook(path);
    ASSERT_EQ(book.Records().Size(), 5u);
    const std::map<AnsiString, bool> lazy = {{"A", true}, {"B", false}, {"C", true}, {"D", true}, {"E", true}};
    for (const RecordView& record : book.Records())
        EXPECT_EQ(IsLazy(record), lazy.at(AnsiString(record.name))) << record.name;

    // Opening a lazy record gives its periods and leaves it as it was.
    const IntervalList opened = PeriodsOf(Record(book, "A"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].name, "q");
    EXPECT_EQ(opened[1].from.text, "  .  .    ");
    EXPECT_EQ(opened[1].to, MDate("5/5/2005"));
    EXPECT_TRUE(IsLazy(Record(book, "A")));

    book.Save("D", Periods("changed"));
    book.Erase("E");
    EXPECT_FALSE(IsLazy(Record(book, "D")));
    EXPECT_EQ(PeriodsOf(Record(book, "D"))[0].name, "changed");
    EXPECT_FALSE(book.Records().Contains("E"));
    EXPECT_EQ(book.Records().Size(), 4u);
    ASSERT_TRUE(book.Write().ok());
    EXPECT_EQ(ReadFileBytes(path),
        "A|p,01.01.2000,31.12.2000&q,  .  .    ,5/5/2005&\r\n"
        "B|p,0.0.0,31.12.2000&\r\n"
        "C|\r\n"
        "D|changed,01.01.2000,31.12.2000&\r\n");

    // An erased record saved again is written from its periods.
    book.Save("E", Periods("p"));
    ASSERT_TRUE(book.Write().ok());
    EXPECT_EQ(ReadFileBytes(path),
        "A|p,01.01.2000,31.12.2000&q,  .  .    ,5/5/2005&\r\n"
        "B|p,0.0.0,31.12.2000&\r\n"
        "C|\r\n"
        "D|changed,01.01.2000,31.12.2000&\r\n"
        "E|p,01.01.2000,31.12.2000&\r\n");
}

// The merge with another window's file compares lazy records by their bytes: a lazy record the
// other window changed takes its version, one both changed keeps both, an untouched one stays.
TEST(RecordBook, LazyRecordsMergeWithAnotherWindowsFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path,
        "Both|old,01.01.2000,31.12.2000&\r\n"
        "Keep|old,01.01.2000,31.12.2000&\r\n"
        "Theirs|old,01.01.2000,31.12.2000&\r\n");
    RecordBook mine = LoadedBook(path);
    RecordBook theirs = LoadedBook(path);
    for (const RecordView& record : mine.Records())
        ASSERT_TRUE(IsLazy(record)) << record.name;
    theirs.Save("Both", Periods("theirs"));
    theirs.Save("Theirs", Periods("theirs"));
    ASSERT_TRUE(theirs.Write().ok());

    mine.Save("Both", Periods("mine"));
    const BookWrite written = mine.Write();
    ASSERT_TRUE(written.ok()) << written.failure.systemText.toStdString();
    EXPECT_EQ(Names(written.kept), "Both->Both (2);");
    EXPECT_EQ(ReadFileBytes(path),
        "Both|mine,01.01.2000,31.12.2000&\r\n"
        "Both (2)|theirs,01.01.2000,31.12.2000&\r\n"
        "Keep|old,01.01.2000,31.12.2000&\r\n"
        "Theirs|theirs,01.01.2000,31.12.2000&\r\n");
    // This window's own records are never rebuilt from the other's file.
    EXPECT_TRUE(IsLazy(Record(mine, "Theirs")));
    EXPECT_EQ(PeriodsOf(Record(mine, "Theirs"))[0].name, "old");
}

TEST(RecordBook, ALockHeldByAnotherWindowMakesTheWriteWait)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "A|\r\n");
    RecordBook book = LoadedBook(path);
    book.Save("B", {});
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    const auto start = std::chrono::steady_clock::now();
    const BookWrite busy = book.Write();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_EQ(busy.state, BookWrite::State::Busy);
    EXPECT_EQ(busy.failure.kind, StoreFailure::Kind::LockHeld);
    EXPECT_TRUE(book.HasUnwrittenChanges());
    EXPECT_EQ(ReadFileBytes(path), "A|\r\n");

    other.unlock();
    ASSERT_TRUE(book.Write().ok());
    EXPECT_FALSE(book.HasUnwrittenChanges());
    EXPECT_EQ(ReadFileBytes(path), "A|\r\nB|\r\n");
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"u.ini"});
}

// A window killed while it held the lock leaves the lock file behind; the next write takes it
// over at once instead of waiting for it.
TEST(RecordBook, TheLockOfAKilledWindowIsTakenOver)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "A|\r\n");
    RecordBook book = LoadedBook(path);
    {
        ChildProcess holder(SAVE_PROCESS, {"hold-lock", path.toStdString()});
        ASSERT_TRUE(holder.started());
        ASSERT_EQ(holder.ReadLine(5s), "locked");
        holder.Kill();
        ASSERT_TRUE(holder.Wait(5s));
    }
    ASSERT_TRUE(QFile::exists(path + ".lock"));
    book.Save("B", {});
    const BookWrite written = book.Write();
    ASSERT_TRUE(written.ok()) << written.failure.systemText.toStdString();
    EXPECT_EQ(ReadFileBytes(path), "A|\r\nB|\r\n");
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"u.ini"});

    // Killed before it wrote its process id: an empty lock, and an empty guard of a removal.
    const auto abandon = [](const QString& lock) {
        WriteFileBytes(lock, {});
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    };
    abandon(path + ".lock");
    abandon(path + ".lock.rmlock");
    book.Save("C", {});
    // Taken over at once: a write that may not wait at all gets it.
    book.SetLockWait(0ms);
    ASSERT_TRUE(book.Write().ok());
    EXPECT_EQ(ReadFileBytes(path), "A|\r\nB|\r\nC|\r\n");
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"u.ini"});
}

// A window killed at any moment of its save leaves the old file or the new one, whole; the
// next window's write clears what the killed one left (a temporary file, its lock).
TEST(RecordBook, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    SavedRecordMap records;
    for (int i = 0; i < 5000; ++i)
        records["record " + std::to_string(i)] = Periods("period");
    const SavedRecordMap old = records;
    const QByteArray before = FileOf(old);
    const auto reset = [&] { ASSERT_TRUE(WriteDataFile(path, old).ok()); };
    records["new"] = SaveProcessPeriods();
    const QByteArray after = FileOf(records);

    // How long the write takes, from the moment the process is ready to write.
    reset();
    ASSERT_EQ(ReadFileBytes(path), before);
    std::chrono::microseconds writing{};
    {
        ChildProcess save(SAVE_PROCESS, {"save", path.toStdString(), "new"});
        ASSERT_EQ(save.ReadLine(10s), "ready");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(save.ReadLine(10s), "done");
        writing = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(save.Wait(5s));
        ASSERT_EQ(ReadFileBytes(path), after);
    }

    std::mt19937 random(7);
    std::uniform_int_distribution<long> moment(0, writing.count() * 5 / 4);
    int killedPartWay = 0;
    int newFiles = 0;
    for (int trial = 0; trial < 100; ++trial) {
        reset();
        ChildProcess save(SAVE_PROCESS, {"save", path.toStdString(), "new"});
        ASSERT_EQ(save.ReadLine(10s), "ready") << trial;
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        save.Kill();
        const std::optional<int> status = save.Wait(5s);
        ASSERT_TRUE(status) << trial;
        killedPartWay += ChildProcess::Killed(*status) ? 1 : 0;
        const QByteArray bytes = ReadFileBytes(path);
        ASSERT_TRUE(bytes == before || bytes == after) << "trial " << trial << ": " << bytes.size() << " bytes";
        newFiles += bytes == after ? 1 : 0;
    }
    EXPECT_GT(killedPartWay, 0) << "no process was killed before it ended";
    std::cout << "killed part-way: " << killedPartWay << ", new file: " << newFiles << " of 100\n";

    // The next window's write takes over the lock and removes the killed writes' temporary files.
    QFile::remove(path);
    WriteFileBytes(path, before);
    RecordBook next = LoadedBook(path);
    next.SetLockWait(3s);
    next.Save("new", SaveProcessPeriods());
    const BookWrite written = next.Write();
    ASSERT_TRUE(written.ok()) << written.failure.systemText.toStdString();
    EXPECT_EQ(ReadFileBytes(path), after);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"u.ini"});
}

// Before the first write that would drop what the reader skipped, the file as it was is kept
// beside it; a file of the writer's own bytes needs no copy.
TEST(RecordBook, WhatTheReaderSkippedIsBackedUpBeforeTheFirstWrite)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<const char*> names; // what the window lists
        bool backup;
    };
    const Case cases[] = {
        {"CR alone", "A|x,1.1.1,2.2.2&\rB|\rC|\r", {"A", "B", "C"}, true},
        {"unreadable lines", "A|\r\nno bar here\r\nB|\r\n", {"A", "B"}, true},
        {"a name on two lines", "A|x,1.1.1,2.2.2&\r\nA|\r\n", {"A", "A"}, true},
        {"text after a second bar", "A|x,1.1.1,2.2.2&|note\r\n", {"A"}, true},
        {"zero bytes", QByteArray("A|\r\n") + QByteArray(64, '\0') + "B|\r\nC|\r\n", {"A", "C"}, true},
        {"LF alone", "A|\nB|\n", {"A", "B"}, false},
        {"the writer's own", "A|x,1.1.1,2.2.2&\r\nB|\r\n", {"A", "B"}, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, c.bytes);
        RecordBook book({path, path, {}});
        std::vector<AnsiString> listed;
        ASSERT_TRUE(book.Load([&](std::string_view name) { listed.emplace_back(name); }).ok()) << c.what;
        EXPECT_EQ(listed, std::vector<AnsiString>(c.names.begin(), c.names.end())) << c.what;

        book.Save("New", {});
        ASSERT_TRUE(book.Write().ok()) << c.what;
        const QString backup = folder.filePath("u.ini.bak");
        EXPECT_EQ(book.BackupPaths(), c.backup ? QStringList{backup} : QStringList{}) << c.what;
        if (c.backup) {
            EXPECT_EQ(ReadFileBytes(backup), c.bytes) << c.what;
        }
        // The file is the writer's own now: no second copy.
        book.Erase("New");
        ASSERT_TRUE(book.Write().ok()) << c.what;
        EXPECT_EQ(book.BackupPaths().size(), c.backup ? 1 : 0) << c.what;
    }
}

// A backup never replaces an older one, and a write that waits for the lock copies nothing yet.
TEST(RecordBook, ABackupTakesADatedNameBesideAnOlderOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    const QByteArray bytes = "A|\rB|\r";
    WriteFileBytes(path, bytes);
    WriteFileBytes(folder.filePath("u.ini.bak"), "older backup");
    RecordBook book = LoadedBook(path);
    book.Save("C", {});
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(book.Write().state, BookWrite::State::Busy);
    other.unlock();
    ASSERT_TRUE(book.Write().ok());
    ASSERT_EQ(book.BackupPaths().size(), 1);
    const QString backup = QFileInfo(book.BackupPaths().first()).fileName();
    EXPECT_TRUE(backup.startsWith("u.ini.") && backup.endsWith(".bak") && backup != "u.ini.bak")
        << backup.toStdString();
    EXPECT_EQ(ReadFileBytes(book.BackupPaths().first()), bytes);
    EXPECT_EQ(ReadFileBytes(folder.filePath("u.ini.bak")), "older backup");
    EXPECT_EQ(ReadFileBytes(path), "A|\r\nB|\r\nC|\r\n");
}

// Only the temporary files of the data file's own writes are removed, never a file a person
// named alike.
TEST(RecordBook, LeftoversOfKilledWritesAreRemoved)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "A|\r\n");
    const QStringList leftovers{"u.ini.~AbCdEf", "u.ini.~zzzzzz", "u.ini.lock.rmlock", "u.ini.lock.rmlock.rmlock"};
    const QStringList others{
        "u.ini.backup", "u.ini.AbCdEf", "u.ini.~AbCd1f", "u.ini.~AbCdEfG", "v.ini.~AbCdEf", "u.ini.lock.rmlock.old"};
    for (const QString& name : leftovers + others)
        WriteFileBytes(folder.filePath(name), "x");
    RecordBook book = LoadedBook(path);
    book.Save("B", {});
    ASSERT_TRUE(book.Write().ok());
    QStringList expected = others;
    expected.append("u.ini");
    expected.sort();
    EXPECT_EQ(FilesIn(folder.path()), expected);
}

// A file that exists but cannot be read is never written; the records saved in the run go to a
// recovery file beside it, or in the per-user folder when its folder takes no file.
TEST(RecordBook, AnUnreadableFileIsLeftAloneAndTheRunsRecordsRecovered)
{
    QTemporaryDir folder;
    const QString regular = folder.filePath("regular");
    WriteFileBytes(regular, "not a folder");
    const QString userFolder = folder.filePath("user");
    struct Case {
        const char* what;
        QString path;
        QString recovery;
    };
    const Case cases[] = {
        {"a folder", folder.filePath("folder/u.ini"), folder.filePath("folder/u.ini.recovery")},
        {"a path through a regular file", regular + "/u.ini", userFolder + "/u.ini.recovery"},
    };
    ASSERT_TRUE(QDir().mkpath(folder.filePath("folder/u.ini")));
    for (const Case& c : cases) {
        RecordBook book({c.path, c.path, userFolder});
        const DataFileResult loaded = book.Load([](std::string_view) {});
        EXPECT_EQ(loaded.state, DataFileResult::State::Failed) << c.what;
        // Nothing saved, nothing written.
        ASSERT_TRUE(book.Write().ok()) << c.what;
        EXPECT_TRUE(book.RecoveryPath().isEmpty()) << c.what;

        book.Save("A", Periods("a"));
        const BookWrite written = book.Write();
        ASSERT_TRUE(written.ok()) << c.what << ": " << written.failure.systemText.toStdString();
        EXPECT_EQ(written.path, c.recovery) << c.what;
        EXPECT_EQ(book.RecoveryPath(), c.recovery) << c.what;
        book.Save("B", {});
        ASSERT_TRUE(book.Write().ok()) << c.what;
        EXPECT_EQ(ReadFileBytes(c.recovery), "A|a,01.01.2000,31.12.2000&\r\nB|\r\n") << c.what;
    }
    EXPECT_TRUE(QFileInfo(folder.filePath("folder/u.ini")).isDir());
    EXPECT_EQ(ReadFileBytes(regular), "not a folder");

    // A second unreadable start does not take the first one's recovery file.
    RecordBook again({cases[0].path, cases[0].path, userFolder});
    again.Load([](std::string_view) {});
    again.Save("C", {});
    ASSERT_TRUE(again.Write().ok());
    EXPECT_NE(again.RecoveryPath(), cases[0].recovery);
    EXPECT_EQ(ReadFileBytes(cases[0].recovery), "A|a,01.01.2000,31.12.2000&\r\nB|\r\n");
    EXPECT_EQ(ReadFileBytes(again.RecoveryPath()), "C|\r\n");
}

// A data file removed while the window runs is written again with every record the window
// knows, other windows' included.
TEST(RecordBook, AFileRemovedDuringTheRunIsWrittenAgainWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "A|\r\n");
    RecordBook mine = LoadedBook(path);
    RecordBook other = LoadedBook(path);
    other.Save("O", {});
    ASSERT_TRUE(other.Write().ok());
    mine.Save("M", {});
    ASSERT_TRUE(mine.Write().ok());
    ASSERT_TRUE(QFile::remove(path));
    mine.Save("N", {});
    ASSERT_TRUE(mine.Write().ok());
    EXPECT_EQ(ReadFileBytes(path), "A|\r\nM|\r\nN|\r\nO|\r\n");
}

using Kind = StoreFailure::Kind;

// Windows that reach one file through a link and through its target take one lock, and clean up
// after the target's killed writes.
TEST(RecordBook, AFileReachedThroughALinkIsLockedByItsRealPath)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link that the system follows";
#else
    QTemporaryDir folder;
    const QString target = folder.filePath("shared/real.ini");
    ASSERT_TRUE(QDir().mkpath(folder.filePath("shared")));
    WriteFileBytes(target, "A|\r\n");
    const QString link = folder.filePath("u.ini");
    ASSERT_TRUE(QFile::link(target, link));
    RecordBook viaLink = LoadedBook(link);
    viaLink.Save("B", {});

    QLockFile other(target + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(viaLink.Write().state, BookWrite::State::Busy);
    other.unlock();

    WriteFileBytes(target + ".~AbCdEf", "a killed write's leftover");
    ASSERT_TRUE(viaLink.Write().ok());
    EXPECT_EQ(ReadFileBytes(target), "A|\r\nB|\r\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FilesIn(folder.filePath("shared")), QStringList{"real.ini"});
#endif
}

// Another program that empties the file or cuts it where it stands has not deleted records: what
// it left is backed up, this window's records are written again, and the write says so once.
TEST(RecordBook, AFileChangedInPlaceByAnotherProgramIsBackedUpNotMerged)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a window keeps no file open on Windows, which would refuse to replace it: a change in "
                    "place is read as another window's write";
#else
    const QByteArray whole = "X|x,01.01.2000,31.12.2000&\r\nY|y,01.01.2000,31.12.2000&\r\n";
    for (const qint64 left : {qint64(0), qint64(whole.size() / 2)}) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, whole);
        RecordBook book = LoadedBook(path);
        {
            QFile inPlace(path);
            ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
            ASSERT_TRUE(inPlace.resize(left));
        }
        book.Save("Z", {});
        const BookWrite written = book.Write();
        ASSERT_TRUE(written.ok()) << left;
        EXPECT_TRUE(written.changedInPlace) << left;
        EXPECT_EQ(ReadFileBytes(path), whole + "Z|\r\n") << left;
        if (left == 0) {
            EXPECT_TRUE(written.inPlaceBackup.isEmpty());
            EXPECT_EQ(FilesIn(folder.path()), QStringList{"u.ini"});
        } else {
            EXPECT_EQ(written.inPlaceBackup, folder.filePath("u.ini.bak"));
            EXPECT_EQ(ReadFileBytes(written.inPlaceBackup), whole.left(left));
        }
        // Once: the file is this window's own again.
        const BookWrite next = book.Write();
        ASSERT_TRUE(next.ok());
        EXPECT_FALSE(next.changedInPlace) << left;
    }
#endif
}

// A file system that keeps no record of how a file was made (no extended attributes).
class UnmarkedFileSystem : public FileSystem {
public:
    int Stamp(int handle, FileStamp& stamp) override
    {
        const int error = FileSystem::Stamp(handle, stamp);
        stamp.marked = false;
        stamp.markedSize = stamp.markedModified = 0;
        return error;
    }
    int Mark(int, const FileStamp&) override { return ENOTSUP; }
};

#ifndef Q_OS_WIN
// The two tests of stuck and abandoned locks are POSIX files' alone.
// A window's save of a record "B" into the data file: loaded, saved and written, another window's
// lock waited for up to 10 s; none when the file cannot be loaded.
std::optional<BookWrite> SaveB(const DataFileLocation& location)
{
    RecordBook book(location);
    book.SetLockWait(10s);
    if (!book.Load({}).ok())
        return std::nullopt;
    book.Save("B", {});
    return book.Write();
}

// The lock of a window that died on this computer a minute ago: its process is gone, its file stays.
bool WriteDeadLock(const QString& lock)
{
    WriteFileBytes(lock, "999999999\nkalmir\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    QFile old(lock);
    return old.open(QIODevice::ReadWrite)
        && old.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
}
#endif

// Ten records, each with periods.
SavedRecordMap TenRecords()
{
    SavedRecordMap records;
    for (char name = 'A'; name < 'A' + 10; ++name)
        records[std::string(1, name)]
            = {Interval("Work", MDate("01.09.1995"), MDate("31.08.2001")),
                Interval("School", MDate("01.09.2001"), MDate("31.05.2005"))};
    return records;
}

// Two windows loaded the file; the second wrote it last, then another program emptied it or cut
// it in a line. The first window, which did not write last, tells the change all the same: what
// is left is backed up, its records are written again, nothing is merged as deletions. So with the
// record of how each file was made, and without it.
TEST(RecordBook, AFileChangedInPlaceAfterAnotherWindowsWriteIsToldByEveryWindow)
{
    UnmarkedFileSystem unmarked;
    const QByteArray whole = FileOf(TenRecords());
    const qint64 inALine = whole.indexOf("F|") + 5;
    struct Case {
        const char* what;
        FileSystem* system;
        qint64 left;
    };
    std::vector<Case> cases{{"cut in a line", &SystemFileSystem(), inALine}, {"cut in a line, unmarked", &unmarked, inALine}};
#ifndef Q_OS_WIN
    // Windows keeps no record on a file and lets no window hold it: an emptied file is another
    // window's deletion of every record there.
    cases.push_back({"emptied", &SystemFileSystem(), 0});
    cases.push_back({"emptied, unmarked", &unmarked, 0});
#endif
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, whole);
        RecordBook first({path, path, {}}, *c.system);
        ASSERT_TRUE(first.Load({}).ok());
        RecordBook second({path, path, {}}, *c.system);
        ASSERT_TRUE(second.Load({}).ok());
        ASSERT_TRUE(second.Write().ok()) << c.what;
        {
            QFile inPlace(path);
            ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
            ASSERT_TRUE(inPlace.resize(c.left));
        }
        const BookWrite written = first.Write();
        ASSERT_TRUE(written.ok()) << c.what;
        EXPECT_TRUE(written.changedInPlace) << c.what;
        EXPECT_EQ(ReadFileBytes(path), whole) << c.what;
        if (c.left == 0) {
            EXPECT_TRUE(written.inPlaceBackup.isEmpty()) << c.what;
        } else {
            EXPECT_EQ(written.inPlaceBackup, folder.filePath("u.ini.bak")) << c.what;
            EXPECT_EQ(ReadFileBytes(written.inPlaceBackup), whole.left(c.left)) << c.what;
        }
    }
}

// Where each file carries the record of how it was made, another window's deletions stay
// deletions even when its file is the start of the one this window knew: the last record deleted,
// and then every one.
TEST(RecordBook, AnotherWindowsDeletionOfTheLastRecordsIsNoChangeInPlace)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    SavedRecordMap records = TenRecords();
    WriteFileBytes(path, FileOf(records));
    RecordBook first = LoadedBook(path);
    RecordBook second = LoadedBook(path);
    second.Erase("J");
    ASSERT_TRUE(second.Write().ok());
    {
        QFile file;
        FileStamp stamp;
        ASSERT_TRUE(OpenDataFile(path, file, &stamp).ok());
        if (!stamp.marked)
            GTEST_SKIP() << "the file system keeps no extended attributes";
        EXPECT_FALSE(ChangedSinceMarked(stamp));
    }
    records.erase("J");
    BookWrite written = first.Write();
    ASSERT_TRUE(written.ok());
    EXPECT_FALSE(written.changedInPlace);
    EXPECT_EQ(ReadFileBytes(path), FileOf(records));

    for (const auto& [name, periods] : records)
        second.Erase(name);
    ASSERT_TRUE(second.Write().ok());
    ASSERT_EQ(QFileInfo(path).size(), 0);
    written = first.Write();
    ASSERT_TRUE(written.ok());
    EXPECT_FALSE(written.changedInPlace);
    EXPECT_EQ(ReadFileBytes(path), "");
}

// Another window rewrote the file with the same size, and the system shows the same times and no
// identity (as on a file system that keeps them coarsely): the bytes still tell.
TEST(RecordBook, TheBytesTellAChangeThatSizeAndTimesDoNot)
{
    SameTimesNoIdentity frozen;
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "X|a,01.01.2000,31.12.2000&\r\n");
    RecordBook mine({path, path, {}}, frozen);
    ASSERT_TRUE(mine.Load({}).ok());
    RecordBook other = LoadedBook(path);
    other.Save("X", Periods("b"));
    ASSERT_TRUE(other.Write().ok());
    mine.Save("Y", Periods("y"));
    ASSERT_TRUE(mine.Write().ok());
    EXPECT_EQ(ReadFileBytes(path), FileOf({{"X", Periods("b")}, {"Y", Periods("y")}}));
}

// A look at the file for another window's write runs apart from the book, on another thread: it
// reads the file once per write, a look at a file nobody replaced since reads nothing, and the
// book learns what it read. A look that began before the book wrote the file itself is stale.
TEST(RecordBook, ALookAtTheFileReadsEachWriteOnce)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, FileOf({{"A", Periods("a")}, {"B", Periods("b")}}));
    RecordBook mine = LoadedBook(path);
    RecordBook theirs = LoadedBook(path);
    const auto lookApart = [](const FileLookStart& start) {
        FileLook look;
        std::thread([&] { look = LookAtDataFile(start); }).join();
        return look;
    };
    const auto listed = [&] {
        std::string text;
        mine.ForEachRecordInFile([&](const RecordView& record) {
            text += std::string(record.name) + "=" + PeriodsOf(record).front().name + ";";
        });
        return text;
    };

    EXPECT_FALSE(lookApart(mine.LookStart()).read) << "nobody wrote";
    theirs.Save("B", Periods("theirs"));
    theirs.Save("C", Periods("theirs"));
    ASSERT_TRUE(theirs.Write().ok());
    FileLook look = lookApart(mine.LookStart());
    ASSERT_TRUE(look.read);
    EXPECT_TRUE(mine.TakeLook(std::move(look)));
    EXPECT_EQ(listed(), "A=a;B=theirs;C=theirs;");
    EXPECT_FALSE(lookApart(mine.LookStart()).read) << "the write is read once";
    EXPECT_FALSE(mine.Refresh());

    // A look that began before this window's own write knows less than the write.
    theirs.Erase("A");
    ASSERT_TRUE(theirs.Write().ok());
    FileLook stale = lookApart(mine.LookStart());
    ASSERT_TRUE(stale.read);
    mine.Save("D", Periods("mine"));
    ASSERT_TRUE(mine.Write().ok());
    EXPECT_FALSE(mine.TakeLook(std::move(stale)));
    EXPECT_EQ(listed(), "B=theirs;C=theirs;D=mine;");
    EXPECT_EQ(ReadFileBytes(path),
        FileOf({{"B", Periods("theirs")}, {"C", Periods("theirs")}, {"D", Periods("mine")}}));

    // This window saves while a look runs: the look's comparison is made again with every record.
    theirs.Save("C", Periods("again"));
    ASSERT_TRUE(theirs.Write().ok());
    FileLook during = lookApart(mine.LookStart());
    ASSERT_TRUE(during.read);
    mine.Save("E", Periods("mine"));
    mine.Erase("D");
    EXPECT_TRUE(mine.TakeLook(std::move(during)));
    EXPECT_EQ(listed(), "B=theirs;C=again;E=mine;");
    ASSERT_TRUE(mine.Write().ok());
    EXPECT_EQ(ReadFileBytes(path), FileOf({{"B", Periods("theirs")}, {"C", Periods("again")}, {"E", Periods("mine")}}));

    // A file another program changed where it stands is left to the next write. Windows lets no
    // window hold the file it knows, and keeps no record of how a file was made: whole lines written
    // in place look there as another window's write.
#ifndef Q_OS_WIN
    WriteFileBytes(path, FileOf({{"X", Periods("x")}}));
    EXPECT_FALSE(lookApart(mine.LookStart()).read);
#endif
}

// Where the system shows neither the file's identity nor finer times, a look reads the bytes to
// tell another window's write from the file it knows.
TEST(RecordBook, ALookWithoutTheFilesIdentityTellsByTheBytes)
{
    SameTimesNoIdentity frozen;
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "X|a,01.01.2000,31.12.2000&\r\n");
    RecordBook mine({path, path, {}}, frozen);
    ASSERT_TRUE(mine.Load({}).ok());
    EXPECT_FALSE(LookAtDataFile(mine.LookStart()).read);
    RecordBook other = LoadedBook(path);
    other.Save("X", Periods("b"));
    ASSERT_TRUE(other.Write().ok());
    EXPECT_TRUE(mine.Refresh());
    const std::optional<IntervalList> learnt = mine.PeriodsInFile("X");
    ASSERT_TRUE(learnt.has_value());
    EXPECT_EQ(learnt->front().name, "b");
}

// A record another window deleted and this one saves again comes back, and the write says so.
TEST(RecordBook, ARecordBroughtBackAfterAnotherWindowDeletedItIsReported)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, FileOf({{"X", Periods("old")}, {"Y", Periods("old")}}));
    RecordBook a = LoadedBook(path);
    RecordBook b = LoadedBook(path);
    b.Erase("X");
    ASSERT_TRUE(b.Write().ok());
    a.Save("X", Periods("again"));
    const BookWrite written = a.Write();
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.revived, std::vector<AnsiString>{"X"});
    EXPECT_EQ(ReadFileBytes(path), FileOf({{"X", Periods("again")}, {"Y", Periods("old")}}));
    a.Save("Y", Periods("new"));
    EXPECT_TRUE(a.Write().revived.empty());
}

// What the file will hold, as this window knows it: its own records with its unwritten changes,
// and the other windows' work it learnt by a write or by looking again.
TEST(RecordBook, TheRecordsInTheFileIncludeOtherWindowsWork)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, FileOf({{"Gone", Periods("old")}, {"Mine", Periods("old")}, {"Theirs", Periods("old")}}));
    RecordBook mine = LoadedBook(path);
    RecordBook theirs = LoadedBook(path);
    theirs.Save("Theirs", Periods("theirs"));
    theirs.Save("New", Periods("theirs"));
    theirs.Save("Mine", Periods("theirs"));
    ASSERT_TRUE(theirs.Write().ok());
    mine.Save("Mine", Periods("mine"));
    mine.Erase("Gone");
    const auto listed = [&] {
        std::string text;
        mine.ForEachRecordInFile([&](const RecordView& record) {
            text += std::string(record.name) + "=" + PeriodsOf(record).front().name + ";";
        });
        return text;
    };
    EXPECT_EQ(listed(), "Mine=mine;Theirs=old;");
    EXPECT_TRUE(mine.Refresh());
    EXPECT_FALSE(mine.Refresh()) << "nothing new the second time";
    EXPECT_EQ(listed(), "Mine=mine;Mine (2)=theirs;New=theirs;Theirs=theirs;");
    EXPECT_FALSE(mine.Records().Contains("New"));
    ASSERT_TRUE(mine.Write().ok());
    EXPECT_EQ(listed(), "Mine=mine;Mine (2)=theirs;New=theirs;Theirs=theirs;");
    EXPECT_EQ(ReadFileBytes(path),
        FileOf({{"Mine", Periods("mine")}, {"Mine (2)", Periods("theirs")}, {"New", Periods("theirs")},
            {"Theirs", Periods("theirs")}}));
}

// The walk over the records in the file can go in parts, each from the last name it visited,
// and gives the same records as the whole walk, other windows' work included; so does the look
// for one record.
TEST(RecordBook, TheRecordsInTheFileCanBeWalkedInParts)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, FileOf({{"A", Periods("a")}, {"C", Periods("c")}, {"E", Periods("e")}, {"G", Periods("g")}}));
    RecordBook mine = LoadedBook(path);
    RecordBook theirs = LoadedBook(path);
    theirs.Save("B", Periods("theirs"));
    theirs.Save("C", Periods("theirs"));
    theirs.Erase("E");
    ASSERT_TRUE(theirs.Write().ok());
    ASSERT_TRUE(mine.Refresh());
    mine.Save("D", Periods("mine"));
    mine.Erase("G");

    std::string whole;
    mine.ForEachRecordInFile([&](const RecordView& record) {
        whole += std::string(record.name) + "=" + PeriodsOf(record).front().name + ";";
    });
    EXPECT_EQ(whole, "A=a;B=theirs;C=theirs;D=mine;");
    for (const size_t part : {1, 2, 3}) {
        std::string parts;
        std::string from;
        for (bool more = true; more;) {
            size_t visited = 0;
            more = false;
            mine.ForEachRecordInFileFrom(from, [&](const RecordView& record) {
                parts += std::string(record.name) + "=" + PeriodsOf(record).front().name + ";";
                from = std::string(record.name) + '\0';
                more = ++visited == part;
                return !more;
            });
        }
        EXPECT_EQ(parts, whole) << "parts of " << part;
    }

    const struct {
        const char* name;
        const char* first;
    } found[] = {{"A", "a"}, {"B", "theirs"}, {"C", "theirs"}, {"D", "mine"}, {"E", nullptr}, {"G", nullptr},
        {"", nullptr}, {"Z", nullptr}};
    for (const auto& f : found) {
        const std::optional<IntervalList> periods = mine.PeriodsInFile(f.name);
        EXPECT_EQ(periods.has_value(), f.first != nullptr) << f.name;
        if (periods && f.first) {
            EXPECT_EQ(periods->front().name, f.first) << f.name;
        }
    }
}

// A lock that is not another live window's is no reason to wait: a link in its place is removed,
// and a live holder is named with its user, computer and time.
TEST(RecordBook, TheLockSaysWhoHoldsIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "A|\r\n");
    RecordBook book = LoadedBook(path);
    book.SetLockWait(3s);
    book.Save("B", {});
#ifdef Q_OS_WIN
    // QFile::link makes a shortcut on Windows, a file of its own: a folder stands in the way instead.
    ASSERT_TRUE(QDir().mkdir(path + ".lock"));
#else
    ASSERT_TRUE(QFile::link(folder.filePath("nowhere"), path + ".lock"));
#endif
    const BookWrite written = book.Write();
    ASSERT_TRUE(written.ok()) << static_cast<int>(written.failure.kind);
    EXPECT_EQ(ReadFileBytes(path), "A|\r\nB|\r\n");

    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    book.SetLockWait(0ms);
    book.Save("C", {});
    const BookWrite busy = book.Write();
    EXPECT_EQ(busy.state, BookWrite::State::Busy);
    EXPECT_EQ(busy.failure.kind, Kind::LockHeld);
    EXPECT_EQ(busy.failure.path, path + ".lock");
    EXPECT_EQ(busy.failure.holder.pid, QCoreApplication::applicationPid());
    EXPECT_TRUE(busy.failure.holder.thisComputer);
    EXPECT_EQ(busy.failure.holder.user, CurrentUserName());
    EXPECT_TRUE(busy.failure.holder.since.isValid());
}

#ifndef Q_OS_WIN
// What no window makes, standing in the lock's place, is named at once as a stuck lock: a FIFO
// (whose open for reading would wait for a writer for ever), one at the guard of a dead window's
// lock's removal, a file larger than any lock (which would be read whole); a link to a FIFO is a
// link, removed as any. The write runs in a child, so that a wait for ever fails the test.
TEST(RecordBook, AStuckLockIsNamedAtOnce)
{
    const auto fifo = [](const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0666) == 0; };
    struct Case {
        const char* what;
        std::function<bool(const QString& lock)> make;
        const char* stuck; // the file named, after the lock's own name; null: the write goes through
        qint64 size; // the stuck file's size as named: -1 for one that is no regular file
    };
    const Case cases[] = {
        {"a FIFO", [&](const QString& lock) { return fifo(lock); }, "", -1},
        {"a dead window's lock and a FIFO at its removal's guard",
            [&](const QString& lock) { return WriteDeadLock(lock) && fifo(lock + ".rmlock"); }, ".rmlock", -1},
        {"a sparse file of 1 GB",
            [](const QString& lock) {
                QFile huge(lock);
                return huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30);
            },
            "", qint64(1) << 30},
        {"a link to a FIFO",
            [&](const QString& lock) { return fifo(lock + ".fifo") && QFile::link(lock + ".fifo", lock); }, nullptr,
            0},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, "A|\r\n");
        const QString lock = path + ".lock";
        ASSERT_TRUE(c.make(lock)) << c.what;
        const int result = RunForked(
            [&] {
                const std::optional<BookWrite> saved = SaveB({path, path, folder.filePath("user")});
                if (!saved)
                    return 2;
                const BookWrite& written = *saved;
                std::cerr << c.what << ": state " << static_cast<int>(written.state) << ", kind "
                          << static_cast<int>(written.failure.kind) << ", path "
                          << written.failure.path.toStdString() << ", size " << written.failure.size << "\n";
                if (!c.stuck)
                    return written.ok() ? 0 : 3;
                if (written.state != BookWrite::State::Failed || written.failure.kind != Kind::LockStuck)
                    return 4;
                if (written.failure.path != lock + c.stuck || written.failure.size != c.size)
                    return 5;
                return written.failure.owner == UserName(CurrentUser()) ? 0 : 6;
            },
            60s);
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(ReadFileBytes(path), c.stuck ? "A|\r\n" : "A|\r\nB|\r\n") << c.what;
    }
}
#endif

// In a shared sticky folder another user's leftovers cannot be removed: the write says what is in
// the way at once instead of waiting for a window that does not run.
TEST(RecordBook, ALockNobodyHoldsThatCannotBeRemovedIsNamed)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a test on Windows cannot act as another user";
#else
    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "only root can act as another user";
    struct Case {
        const char* what;
        bool link;
        Kind kind;
    };
    for (const Case c :
        {Case{"a dead window's lock", false, Kind::LockAbandoned}, Case{"a dangling link", true, Kind::LockNotAFile}}) {
        QTemporaryDir folder;
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, "A|\r\n");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyUser(), NobodyGroup()), 0);
        const QString lock = path + ".lock";
        if (c.link) {
            ASSERT_TRUE(QFile::link(folder.filePath("nowhere"), lock));
        } else {
            ASSERT_TRUE(WriteDeadLock(lock));
        }
        const int result = RunAsNobody([&] {
            // Taken for a live window's, the lock would be waited for and the write put off.
            const std::optional<BookWrite> saved = SaveB({path, path, {}});
            if (!saved)
                return 2;
            const BookWrite& written = *saved;
            std::cerr << c.what << ": state " << static_cast<int>(written.state) << ", kind "
                      << static_cast<int>(written.failure.kind) << ", user "
                      << written.failure.holder.user.toStdString() << ", words "
                      << written.failure.systemText.toStdString() << "\n";
            if (written.state != BookWrite::State::Failed || written.failure.kind != c.kind)
                return 3;
            if (!c.link && (written.failure.holder.user != "root" || written.failure.holder.pid != 999999999))
                return 4;
            return written.failure.systemText.isEmpty() ? 5 : 0;
        });
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(ReadFileBytes(path), "A|\r\n") << c.what;
    }
#endif
}

// A link at the data file's name is followed only when this user made it: another user's link
// could point at any of this user's files.
TEST(RecordBook, OnlyThisUsersLinkIsFollowed)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link that the system follows";
#else
    QTemporaryDir folder;
    const QString victim = folder.filePath("private");
    WriteFileBytes(victim, "X|mine,01.01.2000,31.12.2000&\r\n");
    const QString path = folder.filePath("u.ini");
    ASSERT_TRUE(QFile::link(victim, path));

    // This user's own link: the file it names is read and replaced, the link stays.
    RecordBook own = LoadedBook(path);
    ASSERT_TRUE(own.Records().Contains("X"));
    own.Save("Y", {});
    ASSERT_TRUE(own.Write().ok());
    EXPECT_EQ(ReadFileBytes(victim), "X|mine,01.01.2000,31.12.2000&\r\nY|\r\n");
    EXPECT_TRUE(QFileInfo(path).isSymLink());

    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "only root can give a link to another user";
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), NobodyUser(), NobodyGroup()), 0);
    RecordBook foreign({path, path, {}});
    const DataFileResult loaded = foreign.Load({});
    EXPECT_EQ(loaded.state, DataFileResult::State::Failed);
    EXPECT_EQ(loaded.failure.kind, Kind::ForeignLink);
    EXPECT_EQ(loaded.failure.owner, "nobody");
    foreign.Save("Z", {});
    const BookWrite written = foreign.Write();
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.path, path + ".recovery");
    EXPECT_EQ(ReadFileBytes(victim), "X|mine,01.01.2000,31.12.2000&\r\nY|\r\n");
#endif
}

// Where another user's file is not this user's to replace (a folder that lets only a file's owner
// replace it; a colleague's file this user may not write, in a folder where every member may add
// files), the save says so, and the records go to a recovery file of that user's.
TEST(RecordBook, ASaveThatMayNotReplaceAnothersFileGoesToARecoveryFile)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a test on Windows cannot act as another user";
#else
    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "only root can act as another user";
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        Kind kind;
    };
    for (const Case c : {Case{"sticky folder", 01777, 0666, Kind::OwnerOnly},
             Case{"group-writable folder", 0775, 0664, Kind::NotWritable}}) {
        QTemporaryDir folder;
        ASSERT_EQ(::chown(QFile::encodeName(folder.path()).constData(), 0, NobodyGroup()), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), c.folderMode), 0);
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, "A|\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        const QString userFolder = folder.filePath("nobody's/Калмир");
        const int result = RunAsNobody([&] {
            RecordBook book({path, path, userFolder});
            if (!book.Load({}).ok())
                return 2;
            book.Save("B", {});
            const BookWrite written = book.Write();
            std::cerr << c.what << ": state " << static_cast<int>(written.state) << ", kind "
                      << static_cast<int>(written.failure.kind) << ", owner " << written.failure.owner.toStdString()
                      << ", recovery " << written.recoveryPath.toStdString() << "\n";
            if (written.state != BookWrite::State::Failed || written.failure.kind != c.kind
                || written.failure.owner != "root")
                return 3;
            return written.recoveryPath == userFolder + "/u.ini.recovery" ? 0 : 4;
        });
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(ReadFileBytes(path), "A|\r\n") << c.what;
        EXPECT_EQ(ReadFileBytes(userFolder + "/u.ini.recovery"), "A|\r\nB|\r\n") << c.what;
    }
#endif
}

// What the program makes in the per-user folder is for that user alone.
TEST(RecordBook, ThePerUserFolderAndItsFilesArePrivate)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows files have no permission bits: the per-user folder is private by its own access list";
#else
    QTemporaryDir folder;
    const QString userFolder = folder.filePath("share/Калмир/Программа расчета стажа");
    const QString path = userFolder + "/u.ini";
    const mode_t umask = ::umask(022);
    ASSERT_TRUE(QDir().mkpath(folder.filePath("share")));
    RecordBook book({path, path, userFolder});
    ASSERT_EQ(book.Load({}).state, DataFileResult::State::Missing);
    book.Save("A", {});
    const BookWrite written = book.Write();
    const BookWrite recovered = book.WriteRecoveryCopy();
    ::umask(umask);
    ASSERT_TRUE(written.ok());
    ASSERT_TRUE(recovered.ok());
    const auto mode = [](const QString& file) {
        struct stat status { };
        ::stat(QFile::encodeName(file).constData(), &status);
        return status.st_mode & 07777;
    };
    EXPECT_EQ(mode(folder.filePath("share")), 0755u) << "a folder that was there before is left as it is";
    EXPECT_EQ(mode(folder.filePath("share/Калмир")), 0700u);
    EXPECT_EQ(mode(userFolder), 0700u);
    EXPECT_EQ(mode(path), 0600u);
    EXPECT_EQ(recovered.path, userFolder + "/u.ini.recovery");
    EXPECT_EQ(mode(recovered.path), 0600u);
    EXPECT_EQ(ReadFileBytes(recovered.path), "A|\r\n");
#endif
}

// A full disk while the backup is made is named as such, and the file stays as it was.
TEST(RecordBook, ADiskFullWhileBackingUpIsSaid)
{
    class FullForBackups : public FileSystem {
    public:
        int CreateNew(const QString& path, int mode, int& handle) override
        {
            const int error = FileSystem::CreateNew(path, mode, handle);
            if (error == 0 && path.endsWith(".bak"))
                m_backups.insert(handle);
            return error;
        }
        int Write(int handle, const char* data, size_t size) override
        {
            return m_backups.contains(handle) ? DiskFullError : FileSystem::Write(handle, data, size);
        }

    private:
        std::set<int> m_backups;
    } full;
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, "A|\rB|\r"); // lone CRs: the first write backs the file up
    RecordBook book({path, path, {}}, full);
    ASSERT_TRUE(book.Load({}).ok());
    book.Save("C", {});
    const BookWrite written = book.Write();
    EXPECT_EQ(written.state, BookWrite::State::Failed);
    EXPECT_EQ(written.failure.kind, Kind::DiskFull);
    EXPECT_TRUE(written.failure.duringBackup);
    EXPECT_FALSE(written.failure.systemText.isEmpty());
    EXPECT_EQ(ReadFileBytes(path), "A|\rB|\r");
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"u.ini"});
}

// A data file that another editor saved as UTF-8 reads with its names whole; the first write
// backs it up and writes it in Windows-1251, and says so once.
TEST(RecordBook, AFileSavedAsUtf8IsReadAsSuchAndWrittenBackInWindows1251)
{
    const QByteArray utf8 = QString("Иванов|Завод,01.09.1995,31.08.2001&\r\nҚазақ|\r\n").toUtf8();
    for (const QByteArray& bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, bytes);
        RecordBook book({path, path, {}});
        std::vector<AnsiString> listed;
        ASSERT_TRUE(book.Load([&](std::string_view name) { listed.emplace_back(name); }).ok());
        EXPECT_EQ(listed, (std::vector<AnsiString>{Win1251("Иванов"), Win1251("?аза?")}));
        EXPECT_EQ(PeriodsOf(Record(book, Win1251("Иванов")))[0].name, Win1251("Завод"));

        const BookWrite written = book.Write();
        ASSERT_TRUE(written.ok());
        EXPECT_TRUE(written.readAsUtf8);
        EXPECT_EQ(written.utf8Backup, folder.filePath("u.ini.bak"));
        EXPECT_EQ(ReadFileBytes(written.utf8Backup), bytes);
        EXPECT_EQ(ReadFileBytes(path),
            QByteArray::fromStdString(Win1251("?аза?|\r\nИванов|Завод,01.09.1995,31.08.2001&\r\n")));
        EXPECT_FALSE(book.Write().readAsUtf8);
    }
}

TEST(DataFileLocation, BesideTheProgramWhenItsFolderIsWritable)
{
    QTemporaryDir folder;
    const QString program = folder.filePath("program");
    const QString user = folder.filePath("user");
    ASSERT_TRUE(QDir().mkpath(program) && QDir().mkpath(user));
    const QString beside = program + "/u.ini";
    const QString perUser = user + "/u.ini";
    const auto writable = [](bool answer) { return [answer](const QString&) { return answer; }; };

    DataFileLocation location = LocateDataFile(program, user, writable(true));
    EXPECT_EQ(location.path, beside);
    EXPECT_EQ(location.readPath, beside);

    // Not writable, no per-user file yet: the records beside the program are read and move.
    location = LocateDataFile(program, user, writable(false));
    EXPECT_EQ(location.path, perUser);
    EXPECT_EQ(location.readPath, beside);
    EXPECT_EQ(location.userFolder, user);

    WriteFileBytes(perUser, "U|\r\n");
    location = LocateDataFile(program, user, writable(false));
    EXPECT_EQ(location.path, perUser);
    EXPECT_EQ(location.readPath, perUser);

    // No per-user folder to fall back to: beside the program, as it is.
    location = LocateDataFile(program, {}, writable(false));
    EXPECT_EQ(location.path, beside);
}

// A packaged program keeps its records in the per-user folder even where it could write beside
// itself: the file beside it is neither read nor written.
TEST(DataFileLocation, PerUserWhateverStandsBesideTheProgram)
{
    QTemporaryDir folder;
    const QString program = folder.filePath("program");
    const QString user = folder.filePath("user/Калмир");
    ASSERT_TRUE(QDir().mkpath(program));
    WriteFileBytes(program + "/u.ini", "A|\r\n");
    const DataFileLocation location = PerUserDataFile(user);
    EXPECT_EQ(location.path, user + "/u.ini");
    EXPECT_EQ(location.readPath, user + "/u.ini");
    EXPECT_EQ(location.userFolder, user);

    RecordBook book(location);
    std::vector<AnsiString> listed;
    ASSERT_TRUE(book.Load([&](std::string_view name) { listed.emplace_back(name); }).ok());
    EXPECT_TRUE(listed.empty());
    book.Save("B", {});
    ASSERT_TRUE(book.Write().ok());
    EXPECT_EQ(ReadFileBytes(user + "/u.ini"), "B|\r\n");
    EXPECT_EQ(FilesIn(program), QStringList{"u.ini"});
    EXPECT_EQ(ReadFileBytes(program + "/u.ini"), "A|\r\n");

    EXPECT_TRUE(PerUserDataFile({}).path.isEmpty());
}

TEST(DataFileLocation, WritableIsTriedNotGuessed)
{
    QTemporaryDir folder;
    EXPECT_TRUE(FolderIsWritable(folder.path()));
    const QString regular = folder.filePath("regular");
    WriteFileBytes(regular, "x");
    EXPECT_FALSE(FolderIsWritable(regular));
    EXPECT_FALSE(FolderIsWritable(folder.filePath("missing")));
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"regular"}) << "the probe is not left behind";
#ifndef Q_OS_WIN
    // Permission bits stop everyone but root, who is tried like anyone else. (Windows keeps no
    // such bits: a folder's read-only mark does not stop new files in it.)
    const QString closed = folder.filePath("closed");
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_TRUE(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(FolderIsWritable(closed), ::geteuid() == 0);
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
}

// In a program folder that is not writable, the records beside the program are read and go
// to the per-user file at the first write; the file beside the program stays as it was.
TEST(DataFileLocation, RecordsMoveToThePerUserFileAtTheFirstWrite)
{
    QTemporaryDir folder;
    const QString program = folder.filePath("program");
    const QString user = folder.filePath("user/Калмир");
    ASSERT_TRUE(QDir().mkpath(program));
    WriteFileBytes(program + "/u.ini", "A|\rB|\r");
    const DataFileLocation location = LocateDataFile(program, user, [](const QString&) { return false; });
    RecordBook book(location);
    std::vector<AnsiString> listed;
    ASSERT_TRUE(book.Load([&](std::string_view name) { listed.emplace_back(name); }).ok());
    EXPECT_EQ(listed, (std::vector<AnsiString>{"A", "B"}));
    book.Save("C", {});
    ASSERT_TRUE(book.Write().ok());
    EXPECT_EQ(ReadFileBytes(user + "/u.ini"), "A|\r\nB|\r\nC|\r\n");
    EXPECT_EQ(ReadFileBytes(program + "/u.ini"), "A|\rB|\r");
    EXPECT_TRUE(book.BackupPaths().isEmpty()) << "the file beside the program is never replaced";

    RecordBook next(LocateDataFile(program, user, [](const QString&) { return false; }));
    listed.clear();
    ASSERT_TRUE(next.Load([&](std::string_view name) { listed.emplace_back(name); }).ok());
    EXPECT_EQ(listed, (std::vector<AnsiString>{"A", "B", "C"}));
}

} // namespace
