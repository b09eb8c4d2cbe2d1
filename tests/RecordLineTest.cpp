#include "RecordLine.h"
#include "Marks.h"
#include "PlainRules.h"
#include "RandomRecords.h"
#include "RecordTable.h"
#include "SavedRecords.h"
#include "Win1251.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A record as "name(period;period)", each period "name,from,to" with the date texts, so that a
// whole record compares and prints as one text.
std::string Describe(const AnsiString& name, const IntervalList& periods)
{
    std::string text = name + "(";
    for (size_t i = 0; i < periods.size(); ++i) {
        if (i > 0)
            text += ';';
        text += periods[i].name + ',' + periods[i].from.text + ',' + periods[i].to.text;
        if (!periods[i].marks.text.empty())
            text += ',' + periods[i].marks.text;
    }
    return text + ")";
}

std::string Describe(const std::pair<AnsiString, IntervalList>& record)
{
    return Describe(record.first, record.second);
}

TEST(SavedRecordMap, KeysFollowTheUnsignedByteOrder)
{
    SavedRecordMap map;
    for (const char* name : {"Б", "A", "а", "1", "Ё"})
        map[Win1251(name)];
    std::vector<AnsiString> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    const std::vector<AnsiString> expected{Win1251("1"), Win1251("A"), Win1251("Ё"), Win1251("Б"), Win1251("а")};
    EXPECT_EQ(keys, expected);
}

TEST(SavedRecordMap, DistinctNamesAreDistinctKeysInOrder)
{
    struct Case {
        const char* lesser;
        const char* greater;
    };
    const Case cases[] = {
        {"Иван", "Иванов"}, // a proper prefix first
        {"ИВАНОВ", "Иванов"}, // capitals before small letters, no case folding
        {"Иванов", "Иванов "}, // a trailing blank makes another name
        {" Иванов", "Иванов"}, // the blank sorts before every letter
        {"Zeta", "Альфа"}, // every Latin letter before every Cyrillic one
        {"Ёлка", "Аист"}, // IO (0xA8) before A (0xC0)
    };
    for (const Case& c : cases) {
        SavedRecordMap map;
        map[Win1251(c.greater)];
        map[Win1251(c.lesser)];
        ASSERT_EQ(map.size(), 2u) << c.lesser << " / " << c.greater;
        EXPECT_EQ(map.begin()->first, Win1251(c.lesser)) << c.lesser << " / " << c.greater;
    }
}

TEST(RecordLine, ParseRecordLine)
{
    struct Case {
        const char* line; // UTF-8, converted to Windows-1251
        const char* record; // Describe() of the result, UTF-8; "" for no record
    };
    const Case cases[] = {
        {"", ""},
        {"Name", ""}, // no "|"
        {"|A,01.01.2000,02.02.2000&", ""}, // empty name
        {"Name|", "Name()"}, // a record without periods
        {"Name|A,01.01.2000,02.02.2000", "Name()"}, // no "&": no candidate counts
        {"Name|A,01.01.2000,02.02.2000&", "Name(A,01.01.2000,02.02.2000)"},
        {"Name|A,01.01.2000,02.02.2000&B,03.03.2000,04.04.2000",
            "Name(A,01.01.2000,02.02.2000;B,03.03.2000,04.04.2000)"}, // the piece after the last "&" counts
        {"Name|A,01.01.2000&", "Name()"}, // one "," only: skipped
        {"Name|A,01.01.2000,02.02.2000,x&", "Name(A,01.01.2000,02.02.2000,x)"}, // the rest is the marks
        {"Name|A,01.01.2000,02.02.2000,x,y;z&", "Name(A,01.01.2000,02.02.2000,x,y;z)"},
        {"Name|A,01.01.2000,02.02.2000,&", "Name(A,01.01.2000,02.02.2000)"}, // no marks
        {"Name|A,ab,cd&", "Name(A,ab,cd)"}, // dates that do not parse are kept
        {"Name|,,&", "Name(,,)"}, // empty period name and date texts
        {"Name|&&A,1.1.1,2.2.2&&", "Name(A,1.1.1,2.2.2)"}, // empty candidates skipped
        {"Name|A,1.1.1,2.2.2&|B,3.3.3,4.4.4&", "Name(A,1.1.1,2.2.2)"}, // text after a second "|" ignored
        {"A,B&C|x,1.1.1,2.2.2&", "A,B&C(x,1.1.1,2.2.2)"}, // only "|" ends a record name
        {" Иванов |Завод,01.09.1995,31.08.2001&", " Иванов (Завод,01.09.1995,31.08.2001)"},
        {"Name|A,1/2/2003,  .  .    &", "Name(A,1/2/2003,  .  .    )"},
        {"Name|A,0.0.0,0.0.0&", "Name(A,0.0.0,0.0.0)"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseRecordLine(Win1251(c.line));
        if (*c.record == '\0') {
            EXPECT_TRUE(parsed.first.empty()) << c.line;
            EXPECT_TRUE(parsed.second.empty()) << c.line;
        } else {
            EXPECT_EQ(Describe(parsed), Win1251(c.record)) << c.line;
        }
    }
}

TEST(RecordLine, ParseRecordLineReadsTheDateNumbersFromTheTexts)
{
    const auto [name, periods] = ParseRecordLine("Name|A,01.09.1995,ab&B,1/2/2003,15.03.2010.&");
    ASSERT_EQ(periods.size(), 2u);
    const MDate& from = periods[0].from;
    EXPECT_EQ(std::vector<int>({from.day, from.month, from.year, from.invalid}), std::vector<int>({1, 9, 1995, 0}));
    EXPECT_NE(periods[0].to.invalid, 0);
    const MDate& slash = periods[1].from;
    EXPECT_EQ(std::vector<int>({slash.day, slash.month, slash.year}), std::vector<int>({1, 2, 2003}));
    const MDate& trailing = periods[1].to;
    EXPECT_EQ(std::vector<int>({trailing.day, trailing.month, trailing.year}), std::vector<int>({15, 3, 2010}));
}

TEST(RecordLine, ParseRecordLineEndsFieldsAtAZeroByte)
{
    using namespace std::string_literals;
    EXPECT_EQ(Describe(ParseRecordLine("Na\0me|A\0x,01.01\0.2000,02.02.2000&"s)), "Na(A,01.01,02.02.2000)");
    EXPECT_TRUE(ParseRecordLine("\0Name|A,1.1.1,2.2.2&"s).first.empty());
    // The zero byte ends a field, not the candidate or the line.
    EXPECT_EQ(Describe(ParseRecordLine("N|A,1.1.1,2.2\0&B,3.3.3,4.4.4&"s)), "N(A,1.1.1,2.2;B,3.3.3,4.4.4)");
}

TEST(RecordLine, FormatRecordLine)
{
    MDate noText("05.03.2010");
    noText.text.clear();
    struct Case {
        const char* name;
        IntervalList periods;
        const char* line; // UTF-8, converted to Windows-1251
    };
    const Case cases[] = {
        {"Name", {}, "Name|"},
        {"Иванов",
            {Interval(Win1251("Завод"), MDate("01.09.1995"), MDate("31.08.2001")),
                Interval(Win1251("Школа"), MDate("01.09.2001"), MDate("15.06.2010"))},
            "Иванов|Завод,01.09.1995,31.08.2001&Школа,01.09.2001,15.06.2010&"},
        {" X ", {Interval("", MDate("1/2/2003"), MDate("  .  .    "))}, " X |,1/2/2003,  .  .    &"},
        {"Name", {Interval("A", MDate(""), noText)}, "Name|A,0.0.0,5.3.2010&"}, // dates without text
        {"Name", {Interval("A", MDate("ab"), MDate("15.03.2010."))}, "Name|A,ab,15.03.2010.&"},
    };
    for (const Case& c : cases) {
        const AnsiString name = Win1251(c.name);
        EXPECT_EQ(FormatRecordLine(name, c.periods), Win1251(c.line)) << c.line;
        AnsiString appended = "before";
        AppendRecordLine(appended, name, c.periods);
        EXPECT_EQ(appended, "before" + Win1251(c.line)) << c.line;
    }
}

TEST(RecordLine, ExampleLineHasTheDocumentedBytes)
{
    const AnsiString line
        = FormatRecordLine(Win1251("Иванов"), {Interval(Win1251("Завод"), MDate("01.09.1995"), MDate("31.08.2001"))});
    const unsigned char expected[]
        = {0xC8, 0xE2, 0xE0, 0xED, 0xEE, 0xE2, 0x7C, 0xC7, 0xE0, 0xE2, 0xEE, 0xE4, 0x2C, 0x30, 0x31, 0x2E};
    ASSERT_GE(line.size(), sizeof expected);
    EXPECT_EQ(line.substr(0, sizeof expected), AnsiString(reinterpret_cast<const char*>(expected), sizeof expected));
}

// A line of random fields joined by the separators of the format, a zero byte now and then.
AnsiString RandomLine(std::mt19937& random)
{
    static const AnsiString joints[] = {",", ",", ",", "&", "&", "|", "", AnsiString(1, '\0')};
    std::uniform_int_distribution<size_t> joint(0, std::size(joints) - 1);
    AnsiString line;
    for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n)
        line += RandomParserText(random, 12) + joints[joint(random)];
    return line;
}

// The line scanner finds its separators its own way; it must find what the plain reading finds.
TEST(RecordLine, ParseRecordLineFollowsThePlainRuleOnRandomLines)
{
    std::mt19937 random(20261212);
    for (int i = 0; i < 3000; ++i) {
        const AnsiString line = RandomLine(random);
        ASSERT_EQ(Describe(ParseRecordLine(line)), Describe(PlainRecordLine(line))) << "case " << i << ": " << line;
    }
}

// A line is canonical exactly when formatting its parse gives it back: the check the reader
// makes instead of formatting every line.
TEST(RecordLine, CanonicalLinesAreThoseFormattingGivesBack)
{
    struct Case {
        AnsiString line;
        bool canonical;
    };
    const Case cases[] = {
        {"Name|", true},
        {"Name|A,01.01.2000,02.02.2000&", true},
        {"Name|,1/2/2003,  .  .    &B,x,y&", true}, // an empty period name, any date texts
        {" N, & |A,1,2&", true}, // the name may hold "," and "&"
        {"|A,1,2&", false}, // no name
        {"Name", false}, // no bar
        {"Name|A,1,2", false}, // the last period without its &
        {"Name|A,1,2&B", false},
        {"Name|A,1&", false}, // two fields
        {"Name|A,1,2,3&", true}, // marks
        {"Name|A,1,2,3,4&B,5,6&", true}, // marks hold every byte up to "&", "," too
        {"Name|A,1,2,,&", true}, // marks "," are marks
        {"Name|A,1,2,&", false}, // an empty fourth piece is not written
        {"Name|A,1,,3&", false}, // an empty end date before marks is written 0.0.0
        {AnsiString("Name|A,1,2,3\0&", 14), false},
        {"Name|A,,2&", false}, // an empty date text is written 0.0.0
        {"Name|A,1,&", false},
        {"Name|A,1,2&|", false}, // a second bar
        {"Name|&", false}, // an empty period
        {AnsiString("Na\0me|A,1,2&", 12), false},
        {AnsiString("Name|A,1\0,2&", 12), false},
    };
    for (const Case& c : cases) {
        const size_t bar = c.line.find('|');
        const std::string_view text(c.line);
        const bool canonical
            = bar != AnsiString::npos && IsCanonicalRecordLine(text.substr(0, bar), text.substr(bar + 1));
        EXPECT_EQ(canonical, c.canonical) << c.line;
        const auto [name, periods] = ParseRecordLine(c.line);
        EXPECT_EQ(!name.empty() && FormatRecordLine(name, periods) == c.line, c.canonical) << c.line;
    }

    std::mt19937 random(20261211);
    for (int i = 0; i < 5000; ++i) {
        const AnsiString line = RandomLine(random);
        const size_t bar = line.find('|');
        if (bar == AnsiString::npos)
            continue;
        const std::string_view text(line);
        const auto [name, periods] = ParseRecordLine(line);
        ASSERT_EQ(IsCanonicalRecordLine(text.substr(0, bar), text.substr(bar + 1)),
            !name.empty() && FormatRecordLine(name, periods) == line)
            << "case " << i << ": " << line;
    }
}

// A lazy record gives the periods of its line, writes its line and compares as its periods.
TEST(RecordView, LazyRecordActsAsItsPeriods)
{
    const AnsiString rest = Win1251("Завод,01.09.1995,31.08.2001&Школа,01.09.2001,15.06.2010&");
    const auto [name, periods] = ParseRecordLine(Win1251("Иванов|") + rest);
    const RecordView lazy{name, nullptr, rest};
    EXPECT_EQ(Describe(name, PeriodsOf(lazy)), Describe(name, periods));
    const RecordView parsed{name, &periods, {}};
    EXPECT_EQ(Describe(name, PeriodsOf(parsed)), Describe(name, periods));

    AnsiString line = "before";
    AppendRecordLine(line, lazy);
    EXPECT_EQ(line, "before" + Win1251("Иванов|") + rest);
    line = "before";
    AppendRecordLine(line, parsed);
    EXPECT_EQ(line, "before" + Win1251("Иванов|") + rest);

    EXPECT_TRUE(SameRecord(lazy, periods));
    EXPECT_TRUE(SameRecord(parsed, periods));
    IntervalList other = periods;
    other[1].to = MDate("16.06.2010");
    EXPECT_FALSE(SameRecord(lazy, other));
    other.pop_back();
    EXPECT_FALSE(SameRecord(lazy, other));
    EXPECT_FALSE(SameRecord(lazy, IntervalList()));
    EXPECT_TRUE(SameRecord(RecordView{"A", nullptr, ""}, IntervalList()));

    // Two records compare as the bytes their periods stand as, kept or parsed.
    const AnsiString otherRest = FormatRecordLine("", other).substr(1);
    const RecordView lazyOther{name, nullptr, otherRest};
    const RecordView parsedOther{name, &other, {}};
    for (const RecordView* a : {&lazy, &parsed}) {
        for (const RecordView* b : {&lazy, &parsed})
            EXPECT_TRUE(SameRecord(*a, *b));
        EXPECT_FALSE(SameRecord(*a, lazyOther));
        EXPECT_FALSE(SameRecord(*a, parsedOther));
        EXPECT_FALSE(SameRecord(lazyOther, *a));
    }
}

// The known marks' words as the file holds them, each naming its mark and no other.
TEST(Marks, EveryKnownMarkHasItsWord)
{
    const char* const words[] = {"по н.в.", "РКС", "МКС", "мед.", "мед. село", "мед. хирург.", "пед.", "Список 1",
        "Список 2", "госслужба", "военная по призыву", "без сохранения", "отпуск по уходу"};
    ASSERT_EQ(std::size(words), static_cast<size_t>(Mark::Count));
    for (size_t i = 0; i < std::size(words); ++i) {
        const auto mark = static_cast<Mark>(i);
        EXPECT_EQ(MarkWord(mark), Win1251(words[i])) << words[i];
        EXPECT_EQ(MarkOfWord(Win1251(words[i])), mark) << words[i];
        EXPECT_EQ(MarkWord(mark).find_first_of(MarkRefusedBytes), std::string_view::npos) << words[i];
    }
    EXPECT_EQ(MarkWord(Mark::Count), "");
    EXPECT_EQ(MarkOfWord(""), std::nullopt);
}

TEST(Marks, AFourthPieceGivesItsKnownMarksAndKeepsItsText)
{
    struct Case {
        const char* text; // UTF-8
        std::vector<Mark> known;
    };
    const Case cases[] = {
        {"по н.в.", {Mark::Open}},
        {"по н.в.;РКС", {Mark::Open, Mark::FarNorth}},
        {" по н.в. ; мед. село", {Mark::Open, Mark::MedicalVillage}}, // blanks around a word
        {"РКС;вахта;по н.в.", {Mark::Open, Mark::FarNorth}}, // a newer program's word among them
        {"вахта", {}},
        {"По н.в.", {Mark::Open}}, // a known word in either letter case
        {"по н.в.,РКС", {}}, // "," is no separator: one unknown word
        {";;по н.в.;;", {Mark::Open}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const PeriodMarks marks = ParseMarks(Win1251(c.text));
        EXPECT_EQ(marks.text, Win1251(c.text)) << c.text;
        MarkSet expected;
        for (const Mark mark : c.known)
            expected.Set(mark);
        EXPECT_EQ(marks.known, expected) << c.text;
        EXPECT_EQ(KnownMarks(Win1251(c.text)), expected) << c.text;
    }
}

TEST(Marks, AKnownMarkComesAndGoesWithTheOtherWordsKeptVerbatim)
{
    struct Case {
        const char* before; // UTF-8
        const char* withOpen;
        const char* withoutOpen;
    };
    const Case cases[] = {
        {"", "по н.в.", ""},
        {"по н.в.", "по н.в.", ""},
        {"РКС", "РКС;по н.в.", "РКС"},
        {"вахта ;  РКС", "вахта ;  РКС;по н.в.", "вахта ;  РКС"},
        {"вахта;", "вахта;по н.в.", "вахта;"},
        {"вахта; по н.в. ;РКС", "вахта; по н.в. ;РКС", "вахта;РКС"},
        {"по н.в.;по н.в.;РКС", "по н.в.;по н.в.;РКС", "РКС"},
    };
    for (const Case& c : cases) {
        const PeriodMarks before = ParseMarks(Win1251(c.before));
        const PeriodMarks with = WithMark(before, Mark::Open);
        EXPECT_EQ(with.text, Win1251(c.withOpen)) << c.before;
        EXPECT_TRUE(with.known.Has(Mark::Open)) << c.before;
        const PeriodMarks without = WithoutMark(before, Mark::Open);
        EXPECT_EQ(without.text, Win1251(c.withoutOpen)) << c.before;
        EXPECT_FALSE(without.known.Has(Mark::Open)) << c.before;
        EXPECT_EQ(without.known.Has(Mark::FarNorth), before.known.Has(Mark::FarNorth)) << c.before;
        EXPECT_EQ(WithoutMark(with, Mark::Open).known, without.known) << c.before;
    }
}

// A period's marks stand in its fourth piece; a line with them reads back and is written back byte
// for byte, known marks or not, and a period without them is the designed three pieces.
TEST(RecordLine, MarksStandInTheFourthPieceAndComeBackByteForByte)
{
    struct Case {
        const char* line; // UTF-8
        bool open;
    };
    const Case cases[] = {
        {"Иванов|Завод,01.09.2015,13.12.2026,по н.в.&", true},
        {"Иванов|Школа,01.09.1995,31.08.2001&Завод,01.09.2015,13.12.2026,по н.в.&", true},
        {"Иванов|Завод,01.09.2015,13.12.2026,РКС;вахта&", false},
        {"Иванов|Завод,01.09.2015,13.12.2026,вахта;по н.в.;смена 2&", true},
        {"Иванов|Завод,31.02.2015,13.12.2026,по н.в.&", true}, // an unreal start is kept as typed
        {"Иванов|Завод,01.09.2015,01.01.2010,по н.в.&", true}, // an end before the start too
        {"Иванов|Завод,01.09.2015,31.08.2016&", false},
    };
    for (const Case& c : cases) {
        const AnsiString line = Win1251(c.line);
        const auto [name, periods] = ParseRecordLine(line);
        ASSERT_FALSE(periods.empty()) << c.line;
        EXPECT_EQ(IsOpen(periods.back()), c.open) << c.line;
        EXPECT_EQ(FormatRecordLine(name, periods), line) << c.line;
        const size_t bar = line.find('|');
        EXPECT_TRUE(
            IsCanonicalRecordLine(std::string_view(line).substr(0, bar), std::string_view(line).substr(bar + 1)))
            << c.line;
        // A kept record gives the same periods, marks and all.
        const RecordView kept{name, nullptr, std::string_view(line).substr(bar + 1)};
        EXPECT_EQ(Describe(name, PeriodsOf(kept)), Describe(name, periods)) << c.line;
        EXPECT_EQ(PeriodsOf(kept).back().marks.known, periods.back().marks.known) << c.line;
    }
    // The designed period of three pieces is written as three pieces.
    const IntervalList closed{Interval(Win1251("Завод"), MDate("01.09.2015"), MDate("31.08.2016"))};
    EXPECT_EQ(FormatRecordLine(Win1251("Иванов"), closed), Win1251("Иванов|Завод,01.09.2015,31.08.2016&"));
    IntervalList open = closed;
    open[0].marks = ParseMarks(MarkWord(Mark::Open));
    EXPECT_EQ(FormatRecordLine(Win1251("Иванов"), open), Win1251("Иванов|Завод,01.09.2015,31.08.2016,по н.в.&"));
}

// Periods that differ only in their marks stand in the file as other bytes: another version.
TEST(RecordLine, MarksTakePartInTheSameRecord)
{
    const IntervalList closed{Interval("A", MDate("01.09.2015"), MDate("13.12.2026"))};
    IntervalList open = closed;
    open[0].marks = ParseMarks(MarkWord(Mark::Open));
    IntervalList unknown = closed;
    unknown[0].marks = ParseMarks("x");
    EXPECT_TRUE(SameRecord(open, open));
    EXPECT_FALSE(SameRecord(closed, open));
    EXPECT_FALSE(SameRecord(open, unknown));
    EXPECT_FALSE(SameRecord(closed, unknown));
    const AnsiString openRest = FormatRecordLine("", open).substr(1);
    const RecordView lazyOpen{"A", nullptr, openRest};
    EXPECT_TRUE(SameRecord(lazyOpen, open));
    EXPECT_FALSE(SameRecord(lazyOpen, closed));
}

// A fourth piece of a megabyte, without a separator or full of them, is read, kept and written
// back whole.
TEST(RecordLine, AHugeFourthPieceIsKeptWhole)
{
    AnsiString words;
    while (words.size() < (1 << 20))
        words += Win1251("по н.в.;вахта;");
    const struct {
        const char* name;
        AnsiString marks;
        bool open;
    } cases[] = {
        {"one word", AnsiString(1 << 20, 'x'), false},
        {"separators only", AnsiString(1 << 20, ';'), false},
        {"many words", words, true},
    };
    for (const auto& c : cases) {
        const AnsiString line = "N|A,01.09.2015,13.12.2026," + c.marks + "&B,1.1.2000,2.2.2000&";
        const auto [name, periods] = ParseRecordLine(line);
        ASSERT_EQ(periods.size(), 2u) << c.name;
        EXPECT_EQ(periods[0].marks.text, c.marks) << c.name;
        EXPECT_EQ(IsOpen(periods[0]), c.open) << c.name;
        EXPECT_TRUE(periods[1].marks.text.empty()) << c.name;
        EXPECT_EQ(FormatRecordLine(name, periods), line) << c.name;
        EXPECT_TRUE(IsCanonicalRecordLine("N", std::string_view(line).substr(2))) << c.name;
    }
}

TEST(RecordLine, RandomRecordsReadBackAsWritten)
{
    std::mt19937 random(3);
    for (int i = 0; i < 500; ++i) {
        const AnsiString name = RandomText(random, 1, 20);
        const IntervalList periods = RandomPeriods(random, 6);

        const auto [readName, readPeriods] = ParseRecordLine(FormatRecordLine(name, periods));
        ASSERT_EQ(Describe(readName, readPeriods), Describe(name, periods)) << "record " << i;
        for (size_t p = 0; p < periods.size(); ++p) {
            EXPECT_EQ(readPeriods[p].from, periods[p].from) << "record " << i;
            EXPECT_EQ(readPeriods[p].to, periods[p].to) << "record " << i;
        }
    }
}

} // namespace
