#include "PeriodImport.h"
#include "CsvWriter.h"
#include "NameCheck.h"
#include "TableReader.h"
#include "TextConversion.h"
#include "Texts.h"
#include "Win1251.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

// The table as rows of cells: "a|b|c" a row, cells cut by "|".
QStringList Rows(const TextTable& table)
{
    QStringList rows;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        QStringList cells;
        for (size_t column = 0; column < table.CellCount(row); ++column)
            cells.append(table.Cell(row, column).toString());
        rows.append(cells.join(u'|'));
    }
    return rows;
}

TextTable ReadWhole(const QString& text, qsizetype slice = 7)
{
    TableReader reader(text);
    while (!reader.Read(slice)) { }
    return reader.Table();
}

// The periods as "name,from,to" and ",marks" where they have any, in UTF-8.
std::vector<std::string> Lines(const IntervalList& periods)
{
    std::vector<std::string> lines;
    for (const Interval& period : periods) {
        std::string line = FromAnsi(period.name).toStdString() + "," + period.from.text + "," + period.to.text;
        if (!period.marks.text.empty())
            line += "," + FromAnsi(period.marks.text).toStdString();
        lines.push_back(line);
    }
    return lines;
}

std::string Shown(const QStringList& list)
{
    return list.join(u" / "_s).toStdString();
}

struct ReadCase {
    const char* name;
    QString text;
    QChar separator;
    QStringList rows;
};

// Texts as LibreOffice and Excel copy a range (tabs, CR LF, quoted cells with line breaks and
// ";"), and as CSV files hold them; a slice may end anywhere.
TEST(TableReader, ReadsWhatSpreadsheetsCopy)
{
    const ReadCase cases[] = {
        {"LibreOffice on Linux", u"Завод\t01.09.1995\t31.08.2001\nШкола\t01.09.2001\t15.06.2010\n"_s, u'\t',
            {u"Завод|01.09.1995|31.08.2001"_s, u"Школа|01.09.2001|15.06.2010"_s}},
        {"Excel, CR LF", u"Завод\t01.09.1995\t31.08.2001\r\nШкола\t01.09.2001\t\r\n"_s, u'\t',
            {u"Завод|01.09.1995|31.08.2001"_s, u"Школа|01.09.2001|"_s}},
        {"a quoted cell with a line break and quotes",
            u"\"ООО \"\"Ромашка\"\"\r\nфилиал\"\t01.09.1995\t31.08.2001\r\nШкола\t01.09.2001\t15.06.2010\r\n"_s, u'\t',
            {u"ООО \"Ромашка\"\r\nфилиал|01.09.1995|31.08.2001"_s, u"Школа|01.09.2001|15.06.2010"_s}},
        {"a quoted cell holding ;", u"\"Завод; цех 1\";01.09.1995;31.08.2001\r\nШкола;01.09.2001;15.06.2010"_s, u';',
            {u"Завод; цех 1|01.09.1995|31.08.2001"_s, u"Школа|01.09.2001|15.06.2010"_s}},
        {"commas", u"Завод,01.09.1995,31.08.2001\n\"Школа, 5\",01.09.2001,15.06.2010\n"_s, u',',
            {u"Завод|01.09.1995|31.08.2001"_s, u"Школа, 5|01.09.2001|15.06.2010"_s}},
        {"a tab before ; in equal lines", u"a;b\tc\nd;e\tf"_s, u'\t', {u"a;b|c"_s, u"d;e|f"_s}},
        {"empty rows left out", u"\t\t\r\nЗавод\t1\t2\r\n\r\n\t \t\r\n"_s, u'\t', {u"Завод|1|2"_s}},
        {"a byte-order mark and a CR alone", u"\uFEFFa\tb\rc\td"_s, u'\t', {u"a|b"_s, u"c|d"_s}},
        {"blanks around plain cells go", u"  Завод \t 01.09.1995\u00A0\t31.08.2001"_s, u'\t',
            {u"Завод|01.09.1995|31.08.2001"_s}},
        {"blanks inside quotes stay", u" \"  Завод \" \t1\t2"_s, u'\t', {u"  Завод |1|2"_s}},
        {"a quote that never closes", u"\"Завод\t01.09.1995\t31.08.2001\nШкола\t1\t2"_s, u'\t',
            {u"\"Завод|01.09.1995|31.08.2001"_s, u"Школа|1|2"_s}},
        {"text after a closing quote", u"\"Ромашка\" ООО\t1\t2\nЗавод \"Луч\"\t3\t4"_s, u'\t',
            {u"\"Ромашка\" ООО|1|2"_s, u"Завод \"Луч\"|3|4"_s}},
        {"one column", u"01.09.1995\n02.09.1995\n"_s, u'\t', {u"01.09.1995"_s, u"02.09.1995"_s}},
        {"rows of different lengths", u"a\tb\tc\td\ne\n"_s, u'\t', {u"a|b|c|d"_s, u"e"_s}},
        {"nothing", u""_s, u'\t', {}},
        {"semicolons inside the quotes of a comma file", u"\"a;b\",1,2\n\"c;d\",3,4"_s, u',',
            {u"a;b|1|2"_s, u"c;d|3|4"_s}},
        {"a quoted last cell before a line end", u"Завод\t\"01.09.1995\"\r\nШкола\t\"01.09.2001\"\n"_s, u'\t',
            {u"Завод|01.09.1995"_s, u"Школа|01.09.2001"_s}},
    };
    for (const ReadCase& c : cases) {
        for (const qsizetype slice : {qsizetype(1), qsizetype(5), TableReader::MaxChars}) {
            TableReader reader(c.text);
            EXPECT_EQ(reader.Separator(), c.separator) << c.name;
            while (!reader.Read(slice)) { }
            EXPECT_EQ(Rows(reader.Table()), c.rows) << c.name << " / " << Shown(Rows(reader.Table())) << " / " << slice;
        }
    }
}

// The line each row begins on, counting the line breaks inside quoted cells.
TEST(TableReader, TellsTheLineOfEachRow)
{
    const TextTable table = ReadWhole(u"a\t1\r\n\r\n\"b\r\nc\nd\"\t2\r\ne\t3\r\n"_s);
    ASSERT_EQ(table.RowCount(), 3u);
    EXPECT_EQ(table.LineOf(0), 1u);
    EXPECT_EQ(table.LineOf(1), 3u);
    EXPECT_EQ(table.LineOf(2), 6u);
    EXPECT_EQ(table.ColumnCount(), 2u);
    EXPECT_TRUE(table.Cell(0, 5).isEmpty());
}

struct CellCase {
    QString text;
    DateCell::Kind kind;
    const char* stored;
};

TEST(PeriodImport, ReadsDateCellsWithTheirWords)
{
    using Kind = DateCell::Kind;
    const CellCase cases[] = {
        {u"01.09.1995"_s, Kind::Date, "01.09.1995"},
        {u"с 01.09.1995"_s, Kind::Date, "01.09.1995"},
        {u"по 31.08.2001 г."_s, Kind::Date, "31.08.2001"},
        {u"31.08.2001г"_s, Kind::Date, "31.08.2001"},
        {u"34943"_s, Kind::Date, "01.09.1995"},
        {u"по н.в."_s, Kind::Present, nullptr},
        {u"По настоящее время"_s, Kind::Present, nullptr},
        {u"н/в"_s, Kind::Present, nullptr},
        {u"по н. в."_s, Kind::Present, nullptr},
        {u""_s, Kind::Empty, nullptr},
        {u" \u00A0"_s, Kind::Empty, nullptr},
        {u"Завод"_s, Kind::Unreadable, nullptr},
        // A month and a year, or a year alone, is a partial date.
        {u"сентябрь 1995"_s, Kind::Date, "  .09.1995"},
        {u"с марта 2015 г."_s, Kind::Date, "  .03.2015"},
        {u"мар. 2015"_s, Kind::Date, "  .03.2015"},
        {u"Мая 2010"_s, Kind::Date, "  .05.2010"},
        {u"по май 2010"_s, Kind::Date, "  .05.2010"},
        {u"03.2015"_s, Kind::Date, "  .03.2015"},
        {u"2015 г."_s, Kind::Date, "  .  .2015"},
        {u"ма 2015"_s, Kind::Unreadable, nullptr},
        {u"март 15"_s, Kind::Unreadable, nullptr},
        {u"март 1850"_s, Kind::Unreadable, nullptr},
        {u"марток 2015"_s, Kind::Unreadable, nullptr},
        {u"1 марта 2015"_s, Kind::Unreadable, nullptr},
        {u"31.02.2001"_s, Kind::Unreadable, nullptr},
        {u"01.09.1995 года"_s, Kind::Unreadable, nullptr},
    };
    for (const CellCase& c : cases) {
        const DateCell cell = ReadDateCell(c.text);
        EXPECT_EQ(cell.kind, c.kind) << c.text.toStdString();
        if (c.stored) {
            EXPECT_EQ(StoredDateText(cell.date), c.stored) << c.text.toStdString();
        }
    }
}

struct LayoutCase {
    const char* name;
    QString text;
    ImportColumns columns;
    bool header;
};

// The columns are found by what their cells hold, with a header row and without one.
TEST(PeriodImport, GuessesTheColumns)
{
    constexpr int None = ImportColumns::None;
    const LayoutCase cases[] = {
        {"name, start, end", u"Завод\t01.09.1995\t31.08.2001\nШкола\t01.09.2001\t15.06.2010\n"_s, {0, 1, 2}, false},
        {"start, end, name", u"01.09.1995\t31.08.2001\tЗавод\n01.09.2001\t15.06.2010\tШкола\n"_s, {2, 0, 1}, false},
        {"a row number and a position",
            u"1\tЗавод\tТокарь\t01.09.1995\t31.08.2001\n"
            u"2\tЗавод\tМастер\t01.09.2001\t15.06.2010\n"
            u"3\tШкола\tУчитель\t01.09.2010\tпо н.в.\n"_s,
            {2, 3, 4}, false},
        {"day numbers, and row numbers beside them", u"1\tЗавод\t34943\t37134\n2\tШкола\t37135\t40344\n"_s, {1, 2, 3},
            false},
        {"a header", u"Организация\tДата приема\tДата увольнения\nЗавод\t01.09.1995\t31.08.2001\n"_s, {0, 1, 2}, true},
        {"a header that names the end first", u"Название\tКонец\tНачало\nЗавод\t31.08.2001\t01.09.1995\n"_s, {0, 2, 1},
            true},
        {"the program's own export",
            u"Запись;Период;Начало;Конец\r\nИванов;Завод;01.09.1995;31.08.2001\r\n"
            u"Иванов;Школа;01.09.2001;15.06.2010\r\n"_s,
            {1, 2, 3}, true},
        {"a header over empty ends", u"Место работы\tс\tпо\nЗавод\t01.09.1995\t\nШкола\t01.09.2001\t\n"_s, {0, 1, 2},
            true},
        {"a first row whose dates cannot be read, without captions",
            u"Завод\tнеизвестно\tнеизвестно\nШкола\t01.09.2001\t15.06.2010\n"_s, {0, 1, 2}, true},
        {"no name", u"01.09.1995\t31.08.2001\n"_s, {None, 0, 1}, false},
        {"one column", u"01.09.1995\n02.09.1995\n"_s, {None, 0, None}, false},
        {"no dates at all", u"Завод\tцех\nШкола\tкласс\n"_s, {0, None, None}, false},
        {"one row", u"Завод\t01.09.1995\t31.08.2001"_s, {0, 1, 2}, false},
        {"a third date column with fewer dates",
            u"Завод\t01.09.1995\t31.08.2001\t01.01.1970\nШкола\t01.09.2001\t15.06.2010\t\n"
            u"Больница\t16.06.2010\t31.12.2015\t\n"_s,
            {0, 1, 2}, false},
        {"an end column half of whose cells are dates",
            u"Завод\t01.09.1995\t31.08.2001\nШкола\t01.09.2001\tнеизвестно\n"_s, {0, 1, 2}, false},
        {"a header over one date column, without a caption of start or end",
            u"Место работы\tДата\nЗавод\t01.09.1995\nШкола\t01.09.2001\n"_s, {0, 1, None}, true},
        {"a name caption over a date column",
            u"Работник\tПериод\tКонец\nИванов\t01.09.1995\t31.08.2001\nПетров\t01.09.2001\t15.06.2010\n"_s,
            {None, 1, 2}, true},
    };
    for (const LayoutCase& c : cases) {
        const TableLayout layout = GuessLayout(ReadWhole(c.text));
        EXPECT_EQ(layout.header, c.header) << c.name;
        EXPECT_EQ(layout.columns.name, c.columns.name) << c.name;
        EXPECT_EQ(layout.columns.from, c.columns.from) << c.name;
        EXPECT_EQ(layout.columns.to, c.columns.to) << c.name;
    }
}

// The order of day and month is guessed from the cells: a first number above 12 means day first,
// a second one above 12 month first; with nothing to tell, day first, as Russian tables write.
TEST(PeriodImport, GuessesTheOrderOfDayAndMonth)
{
    const struct {
        const char* name;
        QString text;
        DateOrder order;
        ImportColumns columns;
    } cases[] = {
        {"an English spreadsheet", u"Plant\t09/01/86\t10/01/19\nSchool\t12/31/2001\t01/15/2005\n"_s,
            DateOrder::MonthFirst, {0, 1, 2}},
        {"month first behind a header", u"Position\tStart\tEnd\nPlant\t2/28/1990\t12/31/1995\n"_s,
            DateOrder::MonthFirst, {0, 1, 2}},
        {"a Russian table", u"Завод\t31.08.1995\t01.09.2001\n"_s, DateOrder::DayFirst, {0, 1, 2}},
        {"nothing tells", u"Plant\t09/01/86\t10/01/19\n"_s, DateOrder::DayFirst, {0, 1, 2}},
        {"both ways: day first, and the end no date", u"A\t13/01/2000\t01/13/2001\n"_s, DateOrder::DayFirst,
            {0, 1, ImportColumns::None}},
    };
    for (const auto& c : cases) {
        const TextTable table = ReadWhole(c.text);
        EXPECT_EQ(GuessDateOrder(table), c.order) << c.name;
        const TableLayout layout = GuessLayout(table);
        EXPECT_EQ(layout.order, c.order) << c.name;
        EXPECT_EQ(layout.columns, c.columns) << c.name;
    }
}

// Read month first, the rows give the months as the table meant them; set day first instead, the
// rows are checked again.
TEST(PeriodImport, ReadsTheDatesInTheOrderChosen)
{
    PeriodImport import(u"Plant\t09/01/86\t10/01/19\nSchool\t12/31/2001\t\n"_s);
    while (!import.Work(1000)) { }
    ASSERT_EQ(import.Order(), DateOrder::MonthFirst);
    const CalendarDay present{std::chrono::year{2024} / 3 / 15};
    std::vector<std::string> lines;
    for (const Interval& period : import.TickedPeriods(present, {false, present}))
        lines.push_back(period.name + "," + period.from.text + "," + period.to.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Plant,01.09.1986,01.10.2019", "School,31.12.2001,15.03.2024"}));

    import.SetDateOrder(DateOrder::DayFirst);
    while (!import.Work(1000)) { }
    EXPECT_EQ(import.Order(), DateOrder::DayFirst);
    ASSERT_EQ(import.Rows().size(), 2u);
    EXPECT_TRUE(import.Rows()[1].Has(ImportRow::FromUnreadable));
    lines.clear();
    for (const Interval& period : import.TickedPeriods(present, {false, present}))
        lines.push_back(period.name + "," + period.from.text + "," + period.to.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Plant,09.01.1986,10.01.2019"}));
}

struct NameCase {
    QString name;
    QString stored;
    QString replaced; // the characters replaced, in order
};

// A name the data file could not carry is stored with close characters, and the replaced ones
// are told; nothing stored is refused as a typed name would be.
TEST(PeriodImport, NamesBecomeStorable)
{
    const NameCase cases[] = {
        {u"Завод № 5 «Луч»"_s, u"Завод № 5 «Луч»"_s, u""_s},
        {u"ООО Ромашка, филиал"_s, u"ООО Ромашка; филиал"_s, u","_s},
        {u"Рога & Копыта | Склад"_s, u"Рога + Копыта / Склад"_s, u"&|"_s},
        {u"ООО\r\nфилиал\nцех"_s, u"ООО филиал цех"_s, u"\n"_s},
        {u"Қазақ Өнім"_s, u"Казак Онім"_s, u"ҚқӨ"_s},
        {u"Café Ådal"_s, u"Cafe Adal"_s, u"éÅ"_s},
        {u"Цех\u2009№\u200B2 \u2212 1"_s, u"Цех №2 - 1"_s, u"\u2009\u200B\u2212"_s},
        {u"Склад 😀"_s, u"Склад ?"_s, QString::fromUcs4(U"😀")},
        {u"漢字"_s, u"??"_s, u"漢字"_s},
    };
    for (const NameCase& c : cases) {
        std::vector<NameReplacement> replaced;
        const QString stored = StorableName(c.name, &replaced);
        EXPECT_EQ(stored, c.stored) << c.name.toStdString();
        EXPECT_FALSE(FirstRefusedCharacter(stored)) << c.name.toStdString();
        QString characters;
        for (const NameReplacement& each : replaced)
            characters += QString::fromUcs4(&each.character, 1);
        EXPECT_EQ(characters, c.replaced) << c.name.toStdString();
    }
}

// UTF-8 with or without its mark, UTF-16 with one, Windows-1251 otherwise; a zero byte is no text.
TEST(PeriodImport, DecodesTableFiles)
{
    const QString text = u"Завод;01.09.1995;31.08.2001\r\n"_s;
    const QByteArray utf8 = text.toUtf8();
    QByteArray utf16le("\xFF\xFE", 2);
    utf16le.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(DecodeTableBytes(utf8), text);
    EXPECT_EQ(DecodeTableBytes("\xEF\xBB\xBF" + utf8), text);
    EXPECT_EQ(DecodeTableBytes(QByteArray::fromStdString(Win1251("Завод;01.09.1995;31.08.2001\r\n"))), text);
    EXPECT_EQ(DecodeTableBytes(utf16le), text);
    EXPECT_FALSE(DecodeTableBytes(QByteArray("a\tb\0c", 5)));
    EXPECT_FALSE(DecodeTableBytes(text.toUtf8().toHex().prepend(QByteArray(1, '\0'))));
}

// The whole way, a slice at a time: the header skipped, every row checked, the ticked ones as
// periods with their stored texts, an empty or "по н.в." end as the date given for it.
TEST(PeriodImport, TicksAndGivesThePeriods)
{
    PeriodImport import(u"Место работы\tНачало\tКонец\r\n"
                        u"Завод, цех 1\t1.9.95\t31.08.2001\r\n"
                        u"Школа\t01.09.2001\tпо н.в.\r\n"
                        u"Ошибка\t31.02.2001\t01.03.2001\r\n"
                        u"Банк\t34943\t\r\n"
                        u"Склад\t\t01.01.2000\r\n"_s);
    int slices = 0;
    while (!import.Work(8))
        ++slices;
    EXPECT_GT(slices, 5);
    EXPECT_TRUE(import.Layout().header);
    const std::vector<ImportRow>& rows = import.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0].Has(ImportRow::FromTwoDigitYear));
    EXPECT_TRUE(rows[0].Has(ImportRow::NameChanged));
    EXPECT_TRUE(rows[1].Has(ImportRow::ToPresent));
    EXPECT_TRUE(rows[2].Has(ImportRow::FromUnreadable));
    EXPECT_TRUE(rows[3].Has(ImportRow::FromDayNumber));
    EXPECT_TRUE(rows[3].Has(ImportRow::ToEmpty));
    EXPECT_TRUE(rows[4].Has(ImportRow::NoFrom));
    EXPECT_EQ(import.TickedCount(), 3u);
    // A row that cannot be a period cannot be ticked.
    import.SetTicked(2, true);
    EXPECT_EQ(import.TickedCount(), 3u);
    import.SetTicked(3, false);
    EXPECT_EQ(import.TickedCount(), 2u);
    import.SetTicked(3, true);

    // "по н.в." runs on, stored with the day of the import as its end; an empty end either way.
    const CalendarDay today{std::chrono::year{2024} / 3 / 15};
    EXPECT_EQ(Lines(import.TickedPeriods(today, {false, CalendarDay{std::chrono::year{2023} / 12 / 31}})),
        (std::vector<std::string>{"Завод; цех 1,01.09.1995,31.08.2001", "Школа,01.09.2001,15.03.2024,по н.в.",
            "Банк,01.09.1995,31.12.2023"}));
    EXPECT_EQ(Lines(import.TickedPeriods(today, {true, CalendarDay{std::chrono::year{2023} / 12 / 31}})),
        (std::vector<std::string>{"Завод; цех 1,01.09.1995,31.08.2001", "Школа,01.09.2001,15.03.2024,по н.в.",
            "Банк,01.09.1995,15.03.2024,по н.в."}));
    for (const Interval& period : import.TickedPeriods(today, {true, today}))
        EXPECT_EQ(IsOpen(period), !period.marks.text.empty()) << period.from.text;

    // Other columns: the rows are checked again.
    import.SetColumns({ImportColumns::None, 1, 2});
    while (!import.Work(1000)) { }
    EXPECT_EQ(import.TickedPeriods(today, {}).front().name, "");
}

// Every spelling of the present reads as an end that has not come.
TEST(PeriodImport, EveryWordOfThePresentMakesAnOpenPeriod)
{
    for (const QStringView word : Texts::PresentEndWords) {
        for (const QString& cell : {word.toString(), word.toString().toUpper(), u"  "_s + word.toString() + u' '}) {
            PeriodImport import(u"Завод\t01.09.2015\t"_s + cell + u"\r\nШкола\t01.09.2001\t31.08.2015\r\n"_s);
            while (!import.Work(1000)) { }
            ASSERT_EQ(import.Rows().size(), 2u) << cell.toStdString();
            EXPECT_TRUE(import.Rows()[0].Has(ImportRow::ToPresent)) << cell.toStdString();
            const IntervalList periods
                = import.TickedPeriods(CalendarDay{std::chrono::year{2024} / 3 / 15}, {false, {}});
            ASSERT_EQ(periods.size(), 2u) << cell.toStdString();
            EXPECT_TRUE(IsOpen(periods[0])) << cell.toStdString();
            EXPECT_FALSE(IsOpen(periods[1])) << cell.toStdString();
        }
    }
}

// The export's table comes back: the column "Отметки" is found by its caption and read into the
// marks, a period marked "по н.в." runs on with its end as stored, other marks kept as they were.
TEST(PeriodImport, ReadsTheMarksColumnOfTheExport)
{
    PeriodImport import(u"Запись;Период;Начало;Конец;Отметки\r\n"
                        u"Иванов;Завод;01.09.2015;13.12.2026;по н.в.\r\n"
                        u"Иванов;Север;01.09.2001;31.08.2015;\"РКС;вахта\"\r\n"
                        u"Иванов;Школа;01.09.1995;31.08.2001;\r\n"
                        u"Иванов;Склад;01.09.2026;;\"по н.в., РКС\"\r\n"_s);
    while (!import.Work(1000)) { }
    EXPECT_EQ(import.Layout().columns, (ImportColumns{1, 2, 3, 4}));
    EXPECT_EQ(Lines(import.TickedPeriods(CalendarDay{std::chrono::year{2026} / 12 / 15}, {false, {}})),
        (std::vector<std::string>{"Завод,01.09.2015,13.12.2026,по н.в.", "Север,01.09.2001,31.08.2015,РКС;вахта",
            "Школа,01.09.1995,31.08.2001", "Склад,01.09.2026,15.12.2026,по н.в.; РКС"}));
}

// A partial date is stored as a masked date field holds it, and counts as the day taken for it.
TEST(PeriodImport, StoresPartialDatesAsTheDateFieldHoldsThem)
{
    PeriodImport import(u"Завод\t03.2015\t2016\nШкола\tмарт 2017\tпо н.в.\nБанк\t01.09.2018\t2019-02\n"_s);
    while (!import.Work(1000)) { }
    const std::vector<ImportRow>& rows = import.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].fromMissing, MissingPart::Day);
    EXPECT_EQ(rows[0].toMissing, MissingPart::DayAndMonth);
    EXPECT_EQ(rows[1].toMissing, MissingPart::None);
    EXPECT_EQ(rows[2].fromMissing, MissingPart::None);
    EXPECT_EQ(DayOf(rows[0].from), CalendarDay{std::chrono::year{2015} / 3 / 15});
    EXPECT_EQ(DayOf(rows[0].to), CalendarDay{std::chrono::year{2016} / 7 / 1});

    const IntervalList periods = import.TickedPeriods(CalendarDay{std::chrono::year{2024} / 3 / 15}, {false, {}});
    std::vector<std::string> lines;
    for (const Interval& period : periods)
        lines.push_back(FromAnsi(period.name).toStdString() + "," + period.from.text + "," + period.to.text);
    EXPECT_EQ(lines,
        (std::vector<std::string>{
            "Завод,  .03.2015,  .  .2016", "Школа,  .03.2017,15.03.2024", "Банк,01.09.2018,  .02.2019"}));
    // Read back from their texts, they are the same days.
    const std::optional<CountedDate> from = CountedDateOf(periods[0].from);
    const std::optional<CountedDate> to = CountedDateOf(periods[2].to);
    ASSERT_TRUE(from && to);
    EXPECT_EQ(*from, (CountedDate{DayOf(rows[0].from), MissingPart::Day}));
    EXPECT_EQ(*to, (CountedDate{DayOf(rows[2].to), MissingPart::Day}));
}

// A cell that a spreadsheet would evaluate ("=2*3" as 6, "=HYPERLINK(...)" as a link) is written
// with an apostrophe before it, and so is a cell of apostrophes before such a start, so that the
// mark comes off exactly; every other cell is written as it is.
TEST(CsvWriter, NeutralisesWhatASpreadsheetWouldEvaluate)
{
    struct Case {
        QString cell;
        QString field;
    };
    const Case cases[] = {
        {u"=2*3"_s, u"'=2*3"_s},
        {u"=HYPERLINK(\"http://example.org\")"_s, u"\"'=HYPERLINK(\"\"http://example.org\"\")\""_s},
        {u"+7 999"_s, u"'+7 999"_s},
        {u"-"_s, u"'-"_s},
        {u"-Склад"_s, u"'-Склад"_s},
        {u"@SUM(A1)"_s, u"'@SUM(A1)"_s},
        {u"\t=1"_s, u"\"'\t=1\""_s},
        {u"\r=1"_s, u"\"'\r=1\""_s},
        {u"'-x"_s, u"''-x"_s},
        {u"''=1"_s, u"'''=1"_s},
        {u"'x"_s, u"'x"_s},
        {u"'"_s, u"'"_s},
        {u"Завод = 1"_s, u"Завод = 1"_s},
        {u" =1"_s, u"\" =1\""_s},
        {u"01.09.1995"_s, u"01.09.1995"_s},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvField(c.cell), c.field) << c.cell.toStdString();
        EXPECT_EQ(WithoutNeutralisingMark(NeutralisedCell(c.cell)), c.cell) << c.cell.toStdString();
    }
    EXPECT_EQ(WithoutNeutralisingMark(u"'x"_s), u"'x"_s);
    EXPECT_EQ(WithoutNeutralisingMark(u"'=1"_s), u"=1"_s);

    CsvWriter csv;
    csv.AddRow({u"Запись"_s, u"=1+1"_s});
    csv.AddRow({u"a;b"_s, QString()});
    EXPECT_EQ(csv.Bytes(), QByteArray("\xEF\xBB\xBF") + u"Запись;'=1+1\r\n\"a;b\";\r\n"_s.toUtf8());
}

// What the program's CSV neutralised comes back exactly through the periods import: a period
// named "-", one named "=2*3", one that starts with an apostrophe and a dash.
TEST(PeriodImport, ReadsTheNeutralisedCellsOfItsOwnCsvExactly)
{
    const QString names[] = {u"-"_s, u"=2*3"_s, u"'-x"_s, u"@склад"_s, u"+1"_s, u"'обычное"_s, u"Завод"_s};
    CsvWriter csv;
    csv.AddRow({u"Запись"_s, u"Период"_s, u"Начало"_s, u"Конец"_s});
    for (const QString& name : names)
        csv.AddRow({u"=Иванов"_s, name, u"01.09.1995"_s, u"31.08.2001"_s});
    PeriodImport import(*DecodeTableBytes(csv.Bytes()));
    while (!import.Work(1000)) { }
    ASSERT_EQ(import.CheckedColumns().name, 1);
    const IntervalList periods = import.TickedPeriods(CalendarDay{std::chrono::year{2024} / 3 / 15}, {false, {}});
    ASSERT_EQ(periods.size(), std::size(names));
    for (size_t i = 0; i < periods.size(); ++i) {
        EXPECT_EQ(FromAnsi(periods[i].name), names[i]) << i;
        EXPECT_FALSE(import.Rows()[i].Has(ImportRow::NameChanged)) << i;
    }
}

} // namespace
