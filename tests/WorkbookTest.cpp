#include "Workbook.h"

#include "DataFile.h"
#include "FileReplace.h"
#include "FundPrintout.h"
#include "OtherUser.h"
#include "RecordBook.h"
#include "RecordWorkbook.h"
#include "RegisterWorkbook.h"
#include "SavePath.h"
#include "StoreFailure.h"
#include "Texts.h"
#include "TestFiles.h"
#include "TextConversion.h"
#include "Win1251.h"
#include "WorkbookXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <iostream>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::chrono;

// Texts in a failure's message as they read.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Style = Workbook::Style;

constexpr const char* DateFormat = R"(dd\.mm\.yyyy)";

// The names in the folder, hidden ones included: what a save left beside its file.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The files this process holds open, where the system tells them (Linux); -1 elsewhere. A file the
// library leaves open is deleted already on Linux: only the count shows it.
qsizetype OpenFiles()
{
#ifdef Q_OS_LINUX
    return QDir(u"/proc/self/fd"_s).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
#else
    return -1;
#endif
}

// The same workbook of a few cells of every kind, saved at `path`; the failure, or empty.
QString SaveSmallBook(const QString& path)
{
    Workbook book(path, u"Лист"_s);
    book.Text(0, 0, u"Запись"_s, Style::Header);
    book.Text(1, 0, u"Иванов"_s);
    book.Number(1, 1, 7.25, Style::Decimal);
    book.Number(1, 2, 0.6, Style::Percent);
    return book.Save();
}

Interval Job(const char* name, const char* from, const char* to, const char* marks = "")
{
    Interval period(Win1251(name), MDate(Win1251(from)), MDate(Win1251(to)));
    period.marks.text = Win1251(marks);
    return period;
}

// Cells of every kind: strings stay strings whatever they hold, numbers and days are numbers with
// their formats.
TEST(Workbook, CellsKeepTheirKinds)
{
    struct Case {
        const char* name;
        std::function<void(Workbook&, uint32_t row)> write;
        const char* type;
        QString value;
        const char* format;
    };
    const Case cases[] = {
        {"a name", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"Иванов Иван"_s); }, "inlineStr", u"Иванов Иван"_s,
            "General"},
        {"a formula stays text", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"=2*3"_s); }, "inlineStr", u"=2*3"_s,
            "General"},
        {"a call of a function stays text",
            [](Workbook& b, uint32_t r) { b.Text(r, 0, u"=HYPERLINK(\"http://x\")"_s); }, "inlineStr",
            u"=HYPERLINK(\"http://x\")"_s, "General"},
        {"a sign and digits stay text", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"+7 900 000-00-00"_s); },
            "inlineStr", u"+7 900 000-00-00"_s, "General"},
        {"digits stay text", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"0012"_s); }, "inlineStr", u"0012"_s,
            "General"},
        {"a date's text stays text", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"01.09.1995"_s); }, "inlineStr",
            u"01.09.1995"_s, "General"},
        {"a coded character keeps its code", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"a_x0041_b"_s); }, "inlineStr",
            u"a_x005F_x0041_b"_s, "General"},
        {"an underscore that codes nothing", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"_x004_ _xZZZZ_"_s); },
            "inlineStr", u"_x004_ _xZZZZ_"_s, "General"},
        {"blanks at the ends", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"  Школа "_s); }, "inlineStr", u"  Школа "_s,
            "General"},
        {"a tab", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"Банк\tфилиал"_s); }, "inlineStr", u"Банк\tфилиал"_s,
            "General"},
        {"a control character", [](Workbook& b, uint32_t r) { b.Text(r, 0, u"a\u0001b"_s); }, "inlineStr",
            u"a_x0001_b"_s, "General"},
        {"a whole number", [](Workbook& b, uint32_t r) { b.Number(r, 0, 11); }, "", u"11"_s, "General"},
        {"a decimal", [](Workbook& b, uint32_t r) { b.Number(r, 0, 11.7444, Style::Decimal); }, "", u"11.7444"_s,
            "0.00"},
        {"a percentage", [](Workbook& b, uint32_t r) { b.Number(r, 0, 0.8, Style::Percent); }, "", u"0.8"_s, "0%"},
        {"a day", [](Workbook& b, uint32_t r) { b.Day(r, 0, sys_days{year{2024} / 2 / 29}); }, "", u"45351"_s,
            DateFormat},
        {"the first day numbered alike", [](Workbook& b, uint32_t r) { b.Day(r, 0, FirstSerialDay); }, "", u"61"_s,
            DateFormat},
        {"the last day", [](Workbook& b, uint32_t r) { b.Day(r, 0, LastCalendarDay); }, "", u"2958465"_s, DateFormat},
        {"a day before 01.03.1900 as its text",
            [](Workbook& b, uint32_t r) { b.Day(r, 0, sys_days{year{1900} / 2 / 28}); }, "inlineStr", u"28.02.1900"_s,
            "General"},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(u"cells.xlsx"_s);
    {
        Workbook book(path, u"Лист"_s);
        uint32_t row = 0;
        for (const Case& c : cases)
            c.write(book, row++);
        ASSERT_EQ(book.Save(), QString());
    }
    const WorkbookSheet sheet = ReadWorkbook(path);
    ASSERT_EQ(sheet.error, QString());
    EXPECT_EQ(sheet.name, u"Лист"_s);
    int row = 0;
    for (const Case& c : cases) {
        const WorkbookCell cell = sheet.At(CellReference(row++, 0));
        EXPECT_EQ(cell.type, QString::fromLatin1(c.type)) << c.name;
        EXPECT_EQ(cell.value, c.value) << c.name;
        EXPECT_EQ(cell.format, QString::fromLatin1(c.format)) << c.name;
    }
    EXPECT_EQ(sheet.comments,
        (std::map<QString, QString>{{CellReference(row - 1, 0),
            u"Даты раньше 01.03.1900 таблицы нумеруют по-разному, поэтому дата записана текстом."_s}}));
    EXPECT_EQ(Entries(folder.path()), QStringList{u"cells.xlsx"_s});
}

TEST(Workbook, SerialNumbersAreTheSpreadsheetsDays)
{
    EXPECT_EQ(ExcelSerial(sys_days{year{1900} / 3 / 1}), 61);
    EXPECT_EQ(ExcelSerial(sys_days{year{1970} / 1 / 1}), 25569);
    EXPECT_EQ(ExcelSerial(sys_days{year{1995} / 9 / 1}), 34943);
    EXPECT_EQ(ExcelSerial(sys_days{year{2024} / 3 / 15}), 45366);
}

// Under a Russian locale the C library writes "0,6": the workbook's numbers keep their point, and
// the locale is the process's own again afterwards.
TEST(Workbook, NumbersKeepTheirPointUnderARussianLocale)
{
#ifdef Q_OS_WIN
    constexpr const char* Russian = "Russian_Russia.1251";
#else
    constexpr const char* Russian = "ru_RU.UTF-8";
#endif
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, Russian), nullptr) << "the locale " << Russian << " is missing: run scripts/deps.sh";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    EXPECT_STREQ(printed, "0,5") << "the locale's decimal separator is no comma: the test proves nothing";

    QTemporaryDir folder;
    const QString path = folder.filePath(u"ru.xlsx"_s);
    const QString failure = SaveSmallBook(path);
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    EXPECT_STREQ(printed, "0,5");
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_EQ(failure, QString());

    const WorkbookSheet sheet = ReadWorkbook(path);
    ASSERT_EQ(sheet.error, QString());
    EXPECT_EQ(sheet.At(u"B2"_s).value, u"7.25"_s);
    EXPECT_EQ(sheet.At(u"C2"_s).value, u"0.6"_s);
}

// A save that fails leaves nothing: no file under the name, nothing beside it, a file that stood
// there as it was; and says why.
TEST(Workbook, AFailedSaveLeavesNothing)
{
    struct Case {
        const char* name;
        std::function<void(Workbook&)> write;
        QString why;
    };
    const Case cases[] = {
        {"more rows than a sheet holds",
            [](Workbook& b) {
                b.Text(1, 0, u"Иванов"_s);
                b.Number(Workbook::MaxRows, 0, 1);
            },
            u"строк больше, чем вмещает лист Excel (1\u00A0048\u00A0576): сохраните их в CSV"_s},
        {"a text longer than a cell holds",
            [](Workbook& b) { b.Text(3, 1, QString(Workbook::MaxCellCharacters + 1, u'я')); },
            u"в ячейке B4 больше 32767 знаков — столько ячейка Excel не вмещает: сохраните таблицу в CSV"_s},
        {"a row written after a later one",
            [](Workbook& b) {
                b.Text(5, 0, u"Петров"_s);
                b.Text(4, 0, u"Иванов"_s);
            },
            u"не удалось составить книгу Excel (Worksheet row or column index out of range.)"_s},
    };
    const qsizetype openFiles = OpenFiles();
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"записи.xlsx"_s);
        WriteFileBytes(path, "before");
        Workbook book(path, u"Записи"_s);
        c.write(book);
        EXPECT_TRUE(book.Failed()) << c.name;
        // The cells after a failure write nothing more.
        book.Text(Workbook::MaxRows - 1, 0, u"после"_s);
        EXPECT_EQ(book.Save(), c.why) << c.name;
        EXPECT_EQ(ReadFileBytes(path), "before") << c.name;
        EXPECT_EQ(Entries(folder.path()), QStringList{u"записи.xlsx"_s}) << c.name;
        EXPECT_EQ(OpenFiles(), openFiles) << c.name;
    }
    // A workbook dropped unsaved leaves nothing either, nor keeps a file open.
    QTemporaryDir folder;
    {
        Workbook book(folder.filePath(u"a.xlsx"_s), u"Лист"_s);
        book.Text(0, 0, u"Запись"_s);
    }
    EXPECT_EQ(Entries(folder.path()), QStringList());
    EXPECT_EQ(OpenFiles(), openFiles);
}

// A sheet without a cell is a workbook too: saved, with nothing beside it and no file kept open.
TEST(Workbook, ASheetWithoutCellsIsSavedWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"пусто.xlsx"_s);
    const qsizetype openFiles = OpenFiles();
    {
        Workbook book(path, u"Лист"_s);
        ASSERT_EQ(book.Save(), QString());
    }
    EXPECT_EQ(Entries(folder.path()), QStringList{u"пусто.xlsx"_s});
    EXPECT_EQ(OpenFiles(), openFiles);
    const WorkbookSheet sheet = ReadWorkbook(path);
    ASSERT_EQ(sheet.error, QString());
    EXPECT_EQ(sheet.name, u"Лист"_s);
    EXPECT_EQ(sheet.rows, 0);
    EXPECT_TRUE(sheet.cells.empty());
}

#ifndef Q_OS_WIN
// Windows files have no permission bits to keep: there a file marked read-only is refused, and who
// may read and write the rest is the folder's rights.
// A file at the name is replaced whole and keeps who may read and write it.
TEST(Workbook, ReplacesAFileKeepingItsPermissions)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"сводка.xlsx"_s);
    WriteFileBytes(path, "an old workbook");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(SaveSmallBook(path), QString());
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadWorkbook(path).At(u"A2"_s).value, u"Иванов"_s);
    EXPECT_EQ(Entries(folder.path()), QStringList{u"сводка.xlsx"_s});
}
#endif

// Where the workbook cannot be written, the save says so and leaves nothing.
TEST(Workbook, AFolderThatCannotBeWrittenIsNamed)
{
    QTemporaryDir folder;
    WriteFileBytes(folder.filePath(u"файл"_s), "not a folder");
    struct Case {
        const char* name;
        QString path;
        QString why;
    };
    const Case cases[] = {
        {"no such folder", folder.filePath(u"нет/сводка.xlsx"_s), u"не удалось создать файл ("_s},
        {"a file for a folder", folder.filePath(u"файл/сводка.xlsx"_s), u"не удалось создать файл ("_s},
        {"a folder at the name", folder.path(), u"не удалось открыть файл (это не обычный файл"_s},
    };
    for (const Case& c : cases) {
        const QString why = SaveSmallBook(c.path);
        EXPECT_TRUE(why.startsWith(c.why)) << c.name << ": " << why.toStdString();
    }
    EXPECT_EQ(Entries(folder.path()), QStringList{u"файл"_s});

#ifndef Q_OS_WIN
    // Windows folders have no permission bits: chmod leaves a folder writable, whose rights are
    // its access list.
    // A folder this user may read but not write: for root, one that "nobody" may not write.
    QTemporaryDir shared;
    const QByteArray sharedName = QFile::encodeName(shared.path());
    const QString path = shared.filePath(u"сводка.xlsx"_s);
    if (CanActAsAnotherUser()) {
        ASSERT_EQ(::chmod(sharedName.constData(), 0755), 0);
        const int result = RunAsNobody([&] {
            const QString why = SaveSmallBook(path);
            std::cerr << "as nobody: " << why.toStdString() << "\n";
            return why.startsWith(u"нет доступа ("_s) ? 0 : 1;
        });
        EXPECT_EQ(result, 0);
    } else {
        ASSERT_EQ(::chmod(sharedName.constData(), 0555), 0);
        EXPECT_TRUE(SaveSmallBook(path).startsWith(u"нет доступа ("_s));
        ::chmod(sharedName.constData(), 0700);
    }
    EXPECT_EQ(Entries(shared.path()), QStringList());
#endif
}

#ifndef Q_OS_WIN
// Windows makes no links of this kind; only a Windows administrator could.
// A link at the chosen name is followed only when this user made it and owns the file it ends at;
// the refusals are the ones every save of the program gives.
TEST(Workbook, OnlyThisUsersLinkToThisUsersFileIsFollowed)
{
    QTemporaryDir folder;
    const QString own = folder.filePath(u"мой.xlsx"_s);
    WriteFileBytes(own, "mine");
    const QString link = folder.filePath(u"ссылка.xlsx"_s);
    const QString chain = folder.filePath(u"ссылка на ссылку.xlsx"_s);
    const QString dangling = folder.filePath(u"в никуда.xlsx"_s);
    ASSERT_TRUE(QFile::link(own, link));
    ASSERT_TRUE(QFile::link(link, chain));
    ASSERT_TRUE(QFile::link(folder.filePath(u"нет такого"_s), dangling));
    const QString readOnly = folder.filePath(u"только чтение.xlsx"_s);
    WriteFileBytes(readOnly, "kept");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString me = UserName(static_cast<quint32>(::geteuid()));
    const QString toNothing = Texts::LinkedSavePathText.toString().arg(folder.filePath(u"нет такого"_s), me);

    struct Case {
        const char* name;
        QString chosen;
        QString path;
        QString refusal;
    };
    const Case cases[] = {
        {"a new name", folder.filePath(u"новый.xlsx"_s), folder.filePath(u"новый.xlsx"_s), {}},
        {"a file", own, own, {}},
        {"this user's link", link, own, {}},
        {"a chain of this user's links", chain, own, {}},
        {"a link to nothing", dangling, dangling, toNothing},
        {"a file marked read-only", readOnly, readOnly, u"файл помечен как доступный только для чтения"_s},
    };
    for (const Case& c : cases) {
        const SaveTarget target = CheckSaveTarget(c.chosen);
        EXPECT_EQ(target.path, c.path) << c.name;
        EXPECT_EQ(target.refusal, c.refusal) << c.name;
    }

    // Saved through the link, the file it names is replaced and the link stays.
    ASSERT_EQ(SaveSmallBook(chain), QString());
    EXPECT_TRUE(QFileInfo(chain).isSymLink());
    EXPECT_EQ(ReadWorkbook(own).At(u"A2"_s).value, u"Иванов"_s);
    EXPECT_EQ(SaveSmallBook(dangling), toNothing);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"нет такого"_s)));
    EXPECT_EQ(ReadFileBytes(readOnly), "kept");

    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "only root can give a link or a file to another user";
    // Another user's link, and this user's link to another user's file: refused, the file kept.
    const QString victim = folder.filePath(u"чужой.xlsx"_s);
    WriteFileBytes(victim, "theirs");
    const QString toVictim = folder.filePath(u"к чужому.xlsx"_s);
    ASSERT_TRUE(QFile::link(victim, toVictim));
    ASSERT_TRUE(GiveToNobody(victim, false));
    const QString foreign = folder.filePath(u"чужая ссылка.xlsx"_s);
    ASSERT_TRUE(QFile::link(own, foreign));
    ASSERT_TRUE(GiveToNobody(foreign, true));
    const QString before = QString::fromLatin1(ReadFileBytes(own).toBase64());

    EXPECT_EQ(SaveSmallBook(foreign), Texts::LinkedSavePathText.toString().arg(own, u"nobody"_s));
    EXPECT_EQ(QString::fromLatin1(ReadFileBytes(own).toBase64()), before);
    EXPECT_EQ(SaveSmallBook(toVictim), Texts::LinkedSavePathText.toString().arg(victim, me));
    EXPECT_EQ(ReadFileBytes(victim), "theirs");
    EXPECT_TRUE(QFileInfo(foreign).isSymLink());
    EXPECT_TRUE(QFileInfo(toVictim).isSymLink());
}
#endif

// Records with every kind of date and marks, as a window holds them.
SavedRecordMap RecordsOfEveryKind()
{
    return {
        {Win1251("=2*3"), {Job("Завод \"Луч\"; цех", "01.09.1995", "31.08.2001", "РКС")}},
        {Win1251("Иванов"),
            {Job("Школа", "01.09.2001", "31.02.2010"), Job("Склад", "  .03.2015", "01.09.95"),
                Job("Банк_x0041_", "15.03.2016", "15.03.2024", "н.в.")}},
        {Win1251("Пусто"), {}},
    };
}

void AddRecords(RecordWorkbook& book, const SavedRecordMap& records)
{
    for (const auto& [name, periods] : records)
        book.Add(RecordView{name, &periods, {}});
}

// The records' workbook: a row a period, names and marks as text, dates as dates; a date that is
// not one stays as typed, with a comment that says why.
TEST(RecordWorkbook, RowsOfPeriodsWithDatesAndMarks)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"записи.xlsx"_s);
    RecordWorkbook book(path);
    AddRecords(book, RecordsOfEveryKind());
    // "Пусто" has no period: no row, not counted.
    EXPECT_EQ(book.RecordCount(), 2u);
    EXPECT_EQ(book.PeriodCount(), 4u);
    ASSERT_EQ(book.Save(), QString());

    const WorkbookSheet sheet = ReadWorkbook(path);
    ASSERT_EQ(sheet.error, QString());
    EXPECT_EQ(sheet.name, u"Записи"_s);
    const QString D = QString::fromLatin1(DateFormat);
    const struct {
        const char* reference;
        const char* type;
        QString value;
        QString format;
    } cells[] = {
        {"A1", "inlineStr", u"Запись"_s, u"General"_s},
        {"B1", "inlineStr", u"Период"_s, u"General"_s},
        {"C1", "inlineStr", u"Начало"_s, u"General"_s},
        {"D1", "inlineStr", u"Конец"_s, u"General"_s},
        {"E1", "inlineStr", u"Отметки"_s, u"General"_s},
        {"A2", "inlineStr", u"=2*3"_s, u"General"_s},
        {"B2", "inlineStr", u"Завод \"Луч\"; цех"_s, u"General"_s},
        {"C2", "", u"34943"_s, D},
        {"D2", "", u"37134"_s, D},
        {"E2", "inlineStr", u"РКС"_s, u"General"_s},
        {"A3", "inlineStr", u"Иванов"_s, u"General"_s},
        {"C3", "", u"37135"_s, D},
        {"D3", "inlineStr", u"31.02.2010"_s, u"General"_s},
        {"E3", "", u""_s, u""_s},
        {"C4", "inlineStr", u"  .03.2015"_s, u"General"_s},
        {"D4", "inlineStr", u"01.09.95"_s, u"General"_s},
        {"B5", "inlineStr", u"Банк_x005F_x0041_"_s, u"General"_s},
        {"C5", "", u"42444"_s, D},
        {"E5", "inlineStr", u"н.в."_s, u"General"_s},
        {"A6", "", u""_s, u""_s},
    };
    for (const auto& cell : cells) {
        const WorkbookCell found = sheet.At(QString::fromLatin1(cell.reference));
        EXPECT_EQ(found.type, QString::fromLatin1(cell.type)) << cell.reference;
        EXPECT_EQ(found.value, cell.value) << cell.reference;
        // An empty cell may stand as one without a style, or not at all.
        if (!cell.value.isEmpty()) {
            EXPECT_EQ(found.format, cell.format) << cell.reference;
        }
    }
    EXPECT_EQ(sheet.comments,
        (std::map<QString, QString>{
            {u"D3"_s,
                u"«31.02.2010» — не дата календаря (такого дня нет или день не указан), поэтому записано текстом."_s},
            {u"C4"_s,
                u"«  .03.2015» — не дата календаря (такого дня нет или день не указан), поэтому записано текстом."_s},
            {u"D4"_s, u"Даты раньше 01.03.1900 таблицы нумеруют по-разному, поэтому дата записана текстом."_s}}));
    EXPECT_EQ(sheet.rows, 5);
    EXPECT_EQ(sheet.frozenAt, u"A2"_s);
    EXPECT_EQ(sheet.filter, u"A1:E5"_s);
}

// The register's rows of a book: counted to the end, as the window counts them.
struct Register {
    QTemporaryDir folder;
    QString dataPath = folder.filePath(u"u.ini"_s);
    std::unique_ptr<RecordBook> book;
    RegisterRows rows;

    Register(const SavedRecordMap& records, const RegisterQuery& query)
    {
        if (!WriteDataFile(dataPath, records).ok())
            throw std::runtime_error("cannot write the data file");
        book = std::make_unique<RecordBook>(DataFileLocation{dataPath, dataPath, {}});
        if (!book->Load({}).ok())
            throw std::runtime_error("cannot read the data file");
        rows.Begin(*book, query, false);
        while (rows.Running())
            rows.Continue(*book, 1s);
    }

    std::vector<uint32_t> All() const
    {
        std::vector<uint32_t> all(rows.Size());
        for (uint32_t row = 0; row < all.size(); ++row)
            all[row] = row;
        return all;
    }
};

const RegisterQuery Query2024{sys_days{year{2024} / 1 / 1}, {5, 8, 15}};

SavedRecordMap ThreeRecords()
{
    return {
        {Win1251("Иванов"), FundPrintout()},
        {Win1251("Петров"), {Job("Больница", "01.03.2016", "31.12.2030")}},
        {Win1251("Сидоров"), {Job("Склад", "01.01.2020", "31.12.2020"), Job("Склад", "01.06.2020", "31.08.2021")}},
    };
}

// The register's workbook: the title row names the kind, the date and the filters; each length in
// numbers; the benefit a percentage; the day reached a date; the rows in the order shown.
TEST(RegisterWorkbook, NumbersAndDatesInTheOrderShown)
{
    const Register data(ThreeRecords(), Query2024);
    ASSERT_EQ(data.rows.Size(), 3u);
    RegisterHeading heading;
    heading.asOf = Query2024.asOf;
    heading.thresholds = Query2024.thresholds;
    heading.reachedFrom = sys_days{year{2024} / 1 / 1};
    heading.nameSearch = u"ов Қ"_s;
    heading.kind = u"Страховой"_s;
    const QString path = data.folder.filePath(u"сводка.xlsx"_s);
    ASSERT_EQ(WriteRegisterWorkbook(path, data.rows, {0, 1, 2}, heading), QString());

    const WorkbookSheet sheet = ReadWorkbook(path);
    ASSERT_EQ(sheet.error, QString());
    EXPECT_EQ(sheet.name, u"Сводка"_s);
    EXPECT_EQ(sheet.At(u"A1"_s).value,
        u"Сводка по сохраненным записям. Вид стажа: Страховой. На дату 01.01.2024; пороги, лет: 5, 8, 15. "
        u"Достигают порога с 01.01.2024 по …. Поиск записи: «ов Қ»."_s);
    QStringList header;
    for (int column = 0; column < 16; ++column)
        header.append(sheet.At(CellReference(1, column)).value);
    EXPECT_EQ(header,
        (QStringList{u"Запись"_s, u"Периодов"_s, u"Совокупный стаж: лет"_s, u"Совокупный стаж: мес."_s,
            u"Совокупный стаж: дн."_s, u"Совокупный стаж в годах (месяц — 1/12, день — 1/360)"_s,
            u"Страховой стаж: лет"_s, u"Страховой стаж: мес."_s, u"Страховой стаж: дн."_s,
            u"Страховой стаж в годах (месяц — 1/12, день — 1/360)"_s, u"Пособие"_s, u"Не больше МРОТ"_s,
            u"Следующий порог, лет"_s, u"Дата достижения"_s, u"Замечания"_s, u""_s}));

    const QString D = QString::fromLatin1(DateFormat);
    const struct {
        const char* name;
        QStringList values;
        QStringList formats;
    } rows[] = {
        // The Fund's printout: 11 y 8 m 25 d by the program's own reckoning, 11 y 8 m 28 d as
        // insurance service, 100 % and every threshold before 15 years reached.
        {"Иванов",
            {u"Иванов"_s, u"6"_s, u"11"_s, u"8"_s, u"25"_s, u"11.7361"_s, u"11"_s, u"8"_s, u"28"_s, u"11.7444"_s,
                u"1"_s, u""_s, u"15"_s, u"не достигается"_s, u"0"_s},
            {u"General"_s, u"General"_s, u"General"_s, u"General"_s, u"General"_s, u"0.00"_s, u"General"_s,
                u"General"_s, u"General"_s, u"0.00"_s, u"0%"_s, u""_s, u"General"_s, u"General"_s, u"General"_s}},
        {"Петров",
            {u"Петров"_s, u"1"_s, u"7"_s, u"10"_s, u"1"_s, u"7.8361"_s, u"7"_s, u"10"_s, u"1"_s, u"7.8361"_s, u"0.8"_s,
                u""_s, u"8"_s, u"45351"_s, u"0"_s},
            {u"General"_s, u"General"_s, u"General"_s, u"General"_s, u"General"_s, u"0.00"_s, u"General"_s,
                u"General"_s, u"General"_s, u"0.00"_s, u"0%"_s, u""_s, u"General"_s, D, u"General"_s}},
        // The program's own reckoning adds 0 y 11 m 31 d and 1 y 2 m 31 d and turns the 62 days
        // into 2 months of 30.4368499 days and 1 day; the Fund's counts the 20 months once.
        {"Сидоров",
            {u"Сидоров"_s, u"2"_s, u"2"_s, u"3"_s, u"1"_s, u"2.2528"_s, u"1"_s, u"8"_s, u"0"_s, u"1.6667"_s, u"0.6"_s,
                u""_s, u"5"_s, u"не достигается"_s, u"2"_s},
            {u"General"_s, u"General"_s, u"General"_s, u"General"_s, u"General"_s, u"0.00"_s, u"General"_s,
                u"General"_s, u"General"_s, u"0.00"_s, u"0%"_s, u""_s, u"General"_s, u"General"_s, u"General"_s}},
    };
    int row = 2;
    for (const auto& expected : rows) {
        QStringList values;
        QStringList formats;
        for (int column = 0; column < 15; ++column) {
            const WorkbookCell cell = sheet.At(CellReference(row, column));
            values.append(cell.value);
            formats.append(cell.format);
            EXPECT_EQ(cell.type, column == 0 || cell.value == u"не достигается"_s ? u"inlineStr"_s : QString())
                << expected.name << " column " << column;
        }
        EXPECT_EQ(values, expected.values) << expected.name;
        EXPECT_EQ(formats, expected.formats) << expected.name;
        ++row;
    }
    EXPECT_EQ(sheet.frozenAt, u"A3"_s);
    EXPECT_EQ(sheet.filter, u"A2:O5"_s);
    EXPECT_EQ(sheet.dimension, u"A1:O5"_s);
}

// The rows shown are written in the order shown, only they; a capped benefit and a record past
// every threshold say so; with no row, the header stands alone with its filter.
TEST(RegisterWorkbook, OnlyTheRowsShownAndWhatTheyLack)
{
    SavedRecordMap records = ThreeRecords();
    records[Win1251("Новиков")] = {Job("Магазин", "01.10.2023", "31.12.2023")};
    records[Win1251("Старов")] = {Job("Фабрика", "01.01.1970", "31.12.2010")};
    const Register data(records, Query2024);
    ASSERT_EQ(data.rows.Size(), 5u);
    const auto rowOf = [&](const char* name) { return static_cast<uint32_t>(*data.rows.Find(Win1251(name))); };
    RegisterHeading heading;
    heading.asOf = Query2024.asOf;
    heading.thresholds = Query2024.thresholds;
    const QString path = data.folder.filePath(u"сводка.xlsx"_s);
    ASSERT_EQ(WriteRegisterWorkbook(path, data.rows, {rowOf("Старов"), rowOf("Новиков")}, heading), QString());
    const WorkbookSheet sheet = ReadWorkbook(path);
    ASSERT_EQ(sheet.error, QString());
    EXPECT_EQ(sheet.At(u"A1"_s).value, u"Сводка по сохраненным записям. На дату 01.01.2024; пороги, лет: 5, 8, 15."_s);
    // Past every threshold: 100 %, no next one, no day.
    EXPECT_EQ(sheet.Values(u"A3 K3 L3 M3 N3"_s), (QStringList{u"Старов"_s, u"1"_s, u""_s, u"все достигнуты"_s, u""_s}));
    // Three months: 60 %, capped, 5 years next.
    EXPECT_EQ(sheet.Values(u"A4 K4 L4 M4"_s), (QStringList{u"Новиков"_s, u"0.6"_s, u"да"_s, u"5"_s}));
    EXPECT_EQ(sheet.rows, 4);
    EXPECT_EQ(sheet.filter, u"A2:O4"_s);

    ASSERT_EQ(WriteRegisterWorkbook(path, data.rows, {}, heading), QString());
    const WorkbookSheet empty = ReadWorkbook(path);
    EXPECT_EQ(empty.rows, 2);
    EXPECT_EQ(empty.At(u"A2"_s).value, u"Запись"_s);
    EXPECT_EQ(empty.filter, u"A2:O2"_s);
    EXPECT_EQ(empty.frozenAt, u"A3"_s);
}

TEST(RegisterWorkbook, DecimalYearsReckonAMonthAsATwelfthAndADayAsA360th)
{
    const struct {
        ServiceLength length;
        double years;
    } cases[] = {
        {{0, 0, 0}, 0},
        {{1, 0, 0}, 1},
        {{0, 6, 0}, 0.5},
        {{0, 0, 36}, 0.1},
        {{11, 8, 28}, 11.7444},
        {{0, 0, 1}, 0.0028},
        {{59, 11, 29}, 59.9972},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DecimalYears(c.length), c.years)
            << c.length.years << " " << c.length.months << " " << c.length.days;
}

// A register of 100,000 records: every row in the workbook, whole.
TEST(RegisterWorkbook, AHundredThousandRows)
{
    SavedRecordMap records;
    for (int i = 0; i < 100'000; ++i)
        records[Win1251("Сотрудник ") + std::to_string(100'000 + i)]
            = {Job("Завод", "01.09.1995", "31.08.2001"), Job("Школа", "01.09.2001", "15.06.2010")};
    const Register data(records, Query2024);
    ASSERT_EQ(data.rows.Size(), 100'000u);
    RegisterHeading heading;
    heading.asOf = Query2024.asOf;
    heading.thresholds = Query2024.thresholds;
    const QString path = data.folder.filePath(u"сводка.xlsx"_s);
    ASSERT_EQ(WriteRegisterWorkbook(path, data.rows, data.All(), heading), QString());
    const WorkbookSheet sheet = ReadWorkbook(path);
    ASSERT_EQ(sheet.error, QString());
    EXPECT_EQ(sheet.rows, 100'002);
    EXPECT_EQ(sheet.dimension, u"A1:O100002"_s);
    EXPECT_EQ(sheet.filter, u"A2:O100002"_s);
    EXPECT_EQ(sheet.At(u"A3"_s).value, u"Сотрудник 100000"_s);
    EXPECT_EQ(sheet.At(u"A100002"_s).value, u"Сотрудник 199999"_s);
    EXPECT_EQ(sheet.At(u"G100002"_s).value, u"14"_s);
    EXPECT_EQ(Entries(data.folder.path()), (QStringList{u"u.ini"_s, u"сводка.xlsx"_s}));
}

// LibreOffice Calc, where it is installed, reads both workbooks as a Russian spreadsheet shows
// them: names as typed, numbers, percentages and dates as such, "=2*3" as text.
TEST(Workbook, LibreOfficeReadsTheWorkbooks)
{
    const QString office = QStandardPaths::findExecutable(u"soffice"_s);
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const Register data(ThreeRecords(), Query2024);
    RegisterHeading heading;
    heading.asOf = Query2024.asOf;
    heading.thresholds = Query2024.thresholds;
    heading.kind = u"Страховой"_s;
    const QString registerPath = data.folder.filePath(u"сводка.xlsx"_s);
    ASSERT_EQ(WriteRegisterWorkbook(registerPath, data.rows, data.All(), heading), QString());

    const QString recordsPath = data.folder.filePath(u"записи.xlsx"_s);
    RecordWorkbook records(recordsPath);
    AddRecords(records, RecordsOfEveryKind());
    ASSERT_EQ(records.Save(), QString());

    // A profile of its own, so that no running LibreOffice takes the work, in the Russian locale;
    // the cells as shown, ";" between them, UTF-8.
    QTemporaryDir profile;
    const QString out = data.folder.filePath(u"csv"_s);
    QProcess convert;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LANG"_s, u"ru_RU.UTF-8"_s);
    environment.insert(u"LC_ALL"_s, u"ru_RU.UTF-8"_s);
    convert.setProcessEnvironment(environment);
    convert.start(office,
        {u"-env:UserInstallation=file://"_s + profile.path(), u"--headless"_s, u"--convert-to"_s,
            u"csv:Text - txt - csv (StarCalc):59,34,76,1,,1049,false,true,true"_s, u"--outdir"_s, out, registerPath,
            recordsPath});
    ASSERT_TRUE(convert.waitForFinished(240'000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();

    const QStringList registerLines = QString::fromUtf8(ReadFileBytes(out + u"/сводка.csv"_s)).split(u'\n');
    ASSERT_GE(registerLines.size(), 5) << registerLines.join(u'\n').toStdString();
    // The title holds ";", so the CSV quotes it.
    EXPECT_TRUE(registerLines[0].startsWith(
        u"\"Сводка по сохраненным записям. Вид стажа: Страховой. На дату 01.01.2024; пороги, лет: 5, 8, 15.\""_s))
        << registerLines[0].toStdString();
    EXPECT_EQ(registerLines[2], u"Иванов;6;11;8;25;11,74;11;8;28;11,74;100%;;15;не достигается;0"_s);
    EXPECT_EQ(registerLines[3], u"Петров;1;7;10;1;7,84;7;10;1;7,84;80%;;8;29.02.2024;0"_s);
    EXPECT_EQ(registerLines[4], u"Сидоров;2;2;3;1;2,25;1;8;0;1,67;60%;;5;не достигается;2"_s);

    const QStringList recordLines = QString::fromUtf8(ReadFileBytes(out + u"/записи.csv"_s)).split(u'\n');
    ASSERT_GE(recordLines.size(), 5) << recordLines.join(u'\n').toStdString();
    EXPECT_EQ(recordLines[0], u"Запись;Период;Начало;Конец;Отметки"_s);
    EXPECT_EQ(recordLines[1], u"=2*3;\"Завод \"\"Луч\"\"; цех\";01.09.1995;31.08.2001;РКС"_s);
    EXPECT_EQ(recordLines[2], u"Иванов;Школа;01.09.2001;31.02.2010;"_s);
    EXPECT_EQ(recordLines[3], u"Иванов;Склад;  .03.2015;01.09.95;"_s);
    EXPECT_EQ(recordLines[4], u"Иванов;Банк_x0041_;15.03.2016;15.03.2024;н.в."_s);
}

} // namespace
