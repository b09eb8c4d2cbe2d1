/*
 * Tests that a statement read from XML turns into the periods a data file stores, and that every
 * kind of reading failure gets its message. Read feeds bytes through an in-memory device to
 * ReadStatement, and Shown flattens a stored period into one comparable string. The first test
 * builds a document with the StatementXml helpers, wraps it in a StatementImport, changes ticks
 * and takes the ticked periods as of a day. The second test builds one failure of each kind and
 * compares its message with the file's native path filled in.
 */
#include "StatementImport.h"
#include "InsuranceByHand.h"
#include "StatementXml.h"
#include "TextConversion.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

Statement Read(const QByteArray& bytes)
{
    // An unopened QBuffer cannot be read, so the buffer is opened read-only after its data is set.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    StatementRead read = ReadStatement(buffer);
    // A failed read fails the test here, but the statement is still moved out and returned, so the
    // caller goes on with whatever was read.
    EXPECT_TRUE(read.ok());
    return std::move(read.statement);
}

// A stored period as the list's line gives it: "name|from|to|marks", the texts as UTF-8.
std::string Shown(const Interval& period)
{
    // Each text is stored in the ANSI code page, so each is turned back through FromAnsi before it
    // is joined with '|', which lets the expected strings be written as UTF-8 literals.
    return (FromAnsi(period.name) + u'|' + FromAnsi(period.from.text) + u'|' + FromAnsi(period.to.text) + u'|'
        + FromAnsi(period.marks.text))
        .toStdString();
}

} // namespace

// The ticked rows become periods the data file stores: a partial date as a date typed without its
// day, a part-time job named so, an open one ending on the day it is brought in and marked
// "по н.в."; a row that cannot be added cannot be ticked.
TEST(StatementImport, TickedRowsBecomeStoredPeriods)
{
    using namespace StatementXml;
    // The body takes four event rows and one period apart from them, and the import makes four
    // rows of them.
    StatementImport import(Read(Document(Body(
        {
            {"1", "Завод,\nцех 3", "2015-09", "1", "1"},
            {"1", "Завод", "2017-08-31", "5", "1"},
            {"2", "Школа|№ 5", "2020-09-01", "1"},
            {"3", "Институт", "2019-05-31", "5"},
        },
        {{"Колхоз", "4", "1998", "2001-08-31"}}))));
    ASSERT_EQ(import.Rows().size(), 4u);
    EXPECT_EQ(import.TickedCount(), 3u);
    // Row 2 is the one with no hire, which is why its canAdd is expected to be false.
    const std::size_t noHire = 2; // the dismissal without a hire, by its first event
    EXPECT_FALSE(import.Rows()[noHire].canAdd);
    import.SetTicked(noHire, true);
    // Ticking a row that cannot be added is ignored, so the count stays at three.
    EXPECT_EQ(import.TickedCount(), 3u);

    // The day given is the end that an open period takes; 15.03.2024 comes back as the school's
    // end.
    const IntervalList periods = import.TickedPeriods(Day("15.03.2024"));
    ASSERT_EQ(periods.size(), 3u);
    // The periods come in order of their starts (1998, 2015, 2020), not in the order of the
    // document, and a year alone becomes a date with blank day and month.
    EXPECT_EQ(Shown(periods[0]), "Колхоз|  .  .1998|31.08.2001|");
    // "2015-09" becomes a date typed without its day, "  .09.2015", and the part-time job is named
    // with "(совм.)".
    EXPECT_EQ(Shown(periods[1]), "Завод; (совм.)|  .09.2015|31.08.2017|");
    // The '|' inside the name is expected back as '/', and the open period carries the mark "по
    // н.в.".
    EXPECT_EQ(Shown(periods[2]), "Школа/№ 5|01.09.2020|15.03.2024|по н.в.");
    EXPECT_TRUE(IsOpen(periods[2]));

    import.SetTicked(0, false);
    EXPECT_EQ(import.TickedCount(), 2u);
    EXPECT_EQ(import.TickedPeriods(Day("15.03.2024")).size(), 2u);
    EXPECT_EQ(import.PersonName(), u"Иванова Анна Петровна"_s);
}

// Every failure of a statement's reading in words that name the file and say why.
TEST(StatementImport, FailureMessages)
{
    using Kind = StatementFailure::Kind;
    const QString path = u"/data/stat.xml"_s;
    const QString file = QDir::toNativeSeparators(path);
    // Every case shares the limit of 8 << 20 bytes, which the messages give as 8 МБ.
    const auto failure = [](Kind kind) {
        StatementFailure f;
        f.kind = kind;
        f.limit = 8 << 20;
        return f;
    };
    struct Case {
        const char* name;
        StatementFailure failure;
        QString message;
    };
    StatementFailure tooLarge = failure(Kind::TooLarge);
    // (100 << 20) + 1 bytes is just over 100 MB, and the message rounds it up to 101 МБ.
    tooLarge.size = (100 << 20) + 1;
    // With no size set, the message states only that the file is over the limit and was not read.
    StatementFailure beyond = failure(Kind::TooLarge);
    StatementFailure entryTooLarge = failure(Kind::TooLarge);
    // Naming an entry switches the message to the wording for a file inside an archive.
    entryTooLarge.entry = u"bomb.xml"_s;
    StatementFailure notXml = failure(Kind::NotXml);
    notXml.line = 3;
    notXml.column = 14;
    notXml.detail = u"Opening and ending tag mismatch."_s;
    StatementFailure doctype = failure(Kind::Doctype);
    doctype.line = 2;
    StatementFailure deep = failure(Kind::TooDeep);
    deep.line = 70;
    StatementFailure notStatement = failure(Kind::NotStatement);
    notStatement.detail = u"Книга"_s;
    StatementFailure damaged = failure(Kind::ArchiveDamaged);
    // With an entry named, the damage is that file's; without one, the message blames the
    // archive's directory.
    damaged.entry = u"a.xml"_s;
    StatementFailure unsupported = failure(Kind::ArchiveUnsupported);
    unsupported.entry = u"a.xml"_s;
    StatementFailure none = failure(Kind::NoStatementInArchive);
    none.xmlFiles = 2;
    const Case cases[] = {
        {"none", failure(Kind::None), QString()},
        {"missing", failure(Kind::Missing), u"Файл %1 не найден."_s},
        {"empty", failure(Kind::Empty), u"Файл %1 пуст."_s},
        {"too large", tooLarge,
            u"Файл %1 слишком большой: 101 МБ. Сведения о трудовой деятельности занимают не больше 8 МБ."_s},
        {"beyond the limit", beyond,
            u"Файл %1 больше 8 МБ — столько сведения о трудовой деятельности не занимают; файл не прочитан."_s},
        {"entry too large", entryTooLarge,
            u"В архиве %1 файл «bomb.xml» распаковывается больше чем в 8 МБ. Сведения о трудовой деятельности "
            u"занимают меньше; файл не прочитан."_s},
        {"not xml", notXml, u"Файл %1 — не XML: ошибка в строке 3, позиция 14 (Opening and ending tag mismatch.)."_s},
        {"doctype", doctype,
            u"Файл %1 не прочитан: в строке 2 объявлен тип документа (DOCTYPE), которого в сведениях о трудовой "
            u"деятельности не бывает."_s},
        {"too deep", deep,
            u"Файл %1 — не сведения о трудовой деятельности: элементы вложены глубже 64 уровней (строка 70)."_s},
        {"not a statement", notStatement,
            u"Файл %1 — не сведения о трудовой деятельности: в нем документ «Книга», а не ЭДПФР или ЭДСФР."_s},
        {"no events", failure(Kind::NoEvents),
            u"В сведениях о трудовой деятельности из файла %1 нет ни одного мероприятия и ни одного периода работы."_s},
        {"archive damaged", damaged, u"Архив %1 поврежден: файл «a.xml» не читается."_s},
        {"archive directory damaged", failure(Kind::ArchiveDamaged), u"Архив %1 поврежден: не читается его оглавление."_s},
        {"archive unsupported", unsupported,
            u"В архиве %1 файл «a.xml» зашифрован или сжат способом, которого программа не знает. Распакуйте архив и "
            u"откройте XML-файл."_s},
        {"no statement in archive", none, u"В архиве %1 нет сведений о трудовой деятельности (XML-файлов в нем: 2)."_s},
    };
    for (const Case& c : cases) {
        // The path is given with '/', while the messages expect the native separators; Kind::None
        // expects an empty message.
        const QString expected = c.message.isEmpty() ? QString() : c.message.arg(file);
        EXPECT_EQ(StatementFailureMessage(c.failure, path).toStdString(), expected.toStdString()) << c.name;
    }
    // The system's words of a file that could not be read stand in the message.
    StatementFailure failed = failure(Kind::FileFailed);
    // Here the failure carries the system's own text, which the message must quote.
    failed.file.kind = StoreFailure::Kind::NoAccess;
    failed.file.systemText = u"Permission denied"_s;
    const QString message = StatementFailureMessage(failed, path);
    EXPECT_TRUE(message.startsWith(u"Не удалось прочитать файл "_s + file)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"Permission denied"_s)) << message.toStdString();
}
