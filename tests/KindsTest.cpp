/*
 * Tests the service-kind module: the words of period marks, the built-in kinds, coefficients on a
 * whole-number scale, reading a user kind from its four texts, and validating a kind held in
 * memory. Expected texts are written in UTF-8 here and pass through Win1251 before they are
 * compared, because the module reads and writes Windows-1251 bytes. ProblemsText flattens a
 * problem list into one string, so each case compares a single expected text and an empty string
 * means no problems. Parsed kinds are written back with KindTextsOf and parsed again, so each
 * accepted text is checked for a stable round trip.
 */
#include "Kinds.h"
#include "MarkWords.h"
#include "Win1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Indexes the table by the enumerator's value, so the names must follow KindError's order and
// count, one name per enumerator.
std::string ErrorName(KindError error)
{
    static const char* const names[] = {"empty name", "built-in name", "repeated name", "no marks", "unknown mark",
        "not a kind mark", "repeated mark", "taken and taken out", "coefficient not a number",
        "coefficient out of range", "coefficient too fine", "date not real", "threshold not a length",
        "repeated threshold", "percent not a number", "percent out of range"};
    return names[static_cast<size_t>(error)];
}

// Each problem as "field: error: part", the part in UTF-8 for the reader.
std::string ProblemsText(const std::vector<KindProblem>& problems)
{
    // One entry per KindProblem field, in the order of the field enumeration; the last test case
    // shows problems also come out in this order.
    static const char* const fields[] = {"name", "marks", "taken out", "thresholds"};
    std::string text;
    // Problems are joined by "; " with no leading separator, so an empty list gives "". The parts
    // are appended as the module returns them, which is why the expected texts are converted with
    // Win1251 before the comparison.
    for (const KindProblem& problem : problems)
        text += (text.empty() ? "" : "; ") + std::string(fields[static_cast<size_t>(problem.field)]) + ": "
            + ErrorName(problem.error) + ": " + problem.part;
    return text;
}

// Without a percent the threshold is a plain length and is written back bare, as "7:6". A percent
// of 0 is kept and written as "3=0%", so 0 and no percent are distinct.
KindThreshold Threshold(int32_t years, int32_t months, int32_t days, std::optional<int32_t> percent = std::nullopt)
{
    KindThreshold threshold;
    threshold.length = {years, months, days};
    threshold.percent = percent;
    return threshold;
}

} // namespace

// Each mark must be written by MarkWord and read back by MarkOfWord, so the two directions cannot
// drift apart.
TEST(MarkWords, EveryMarkHasItsWordAndIsReadBackFromIt)
{
    const struct {
        Mark mark;
        const char* word; // UTF-8
    } cases[] = {
        {Mark::Open, "по н.в."},
        {Mark::FarNorth, "РКС"},
        {Mark::NorthEquivalent, "МКС"},
        {Mark::Medical, "мед."},
        {Mark::MedicalVillage, "мед. село"},
        {Mark::MedicalSurgery, "мед. хирург."},
        {Mark::Teaching, "пед."},
        {Mark::List1, "Список 1"},
        {Mark::List2, "Список 2"},
        {Mark::CivilService, "госслужба"},
        {Mark::Conscription, "военная по призыву"},
        {Mark::UnpaidLeave, "без сохранения"},
        {Mark::ParentalLeave, "отпуск по уходу"},
    };
    // If a Mark is added before Count without a case here, this assertion stops the test.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(Mark::Count));
    for (const auto& c : cases) {
        EXPECT_EQ(MarkWord(c.mark), Win1251(c.word)) << c.word;
        EXPECT_EQ(MarkOfWord(Win1251(c.word)), c.mark) << c.word;
    }
    // Count lies past the last mark and has no word.
    EXPECT_EQ(MarkWord(Mark::Count), "");
}

// MarkOfWord trims blanks and tabs and ignores letter case, Ё included. It does not accept a
// partial word ("мед" for "мед."), a doubled inner space, or a text of blanks.
TEST(MarkWords, WordsAreReadInEitherCaseAndWithSpacesAround)
{
    const struct {
        const char* text; // UTF-8
        std::optional<Mark> mark;
    } cases[] = {
        {"  ркс\t", Mark::FarNorth},
        {"МЕД. СЕЛО", Mark::MedicalVillage},
        {"СПИСОК 2", Mark::List2},
        {"По Н.В.", Mark::Open},
        {"Ёжик", std::nullopt},
        {"мед", std::nullopt},
        {"мед.  село", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkOfWord(Win1251(c.text)), c.mark) << c.text;
    EXPECT_TRUE(SameWord(Win1251("ёлка"), Win1251(" ЁЛКА ")));
    // Ё and Е are separate letters: case folding pairs ё with Ё but never with е.
    EXPECT_FALSE(SameWord(Win1251("ёлка"), Win1251("елка")));
}

// The words of a marks text that name no mark: a newer program's, or a slip.
TEST(MarkWords, UnknownWordsOfAMarksTextAreFound)
{
    // Entries are split at ';', trimmed, and empty ones are skipped. Unknown words come back in
    // input order with their own case, so "вахта" and "Вахта 2" are reported separately.
    const struct {
        const char* marks; // UTF-8
        std::vector<std::string> unknown;
    } cases[] = {
        {"", {}},
        {"РКС;мед. село;по н.в.", {}},
        {" ркс ;; ", {}},
        {"РКС;вахта", {"вахта"}},
        {"вахта; Вахта 2 ;мед", {"вахта", "Вахта 2", "мед"}},
    };
    for (const auto& c : cases) {
        // Kept as a named local because UnknownMarkWords returns string_views into it; a temporary
        // would leave them dangling before they are copied on the next lines.
        const std::string marks = Win1251(c.marks);
        std::vector<std::string> unknown;
        for (const std::string_view word : UnknownMarkWords(marks))
            unknown.emplace_back(word);
        std::vector<std::string> expected;
        for (const std::string& word : c.unknown)
            expected.push_back(Win1251(word.c_str()));
        EXPECT_EQ(unknown, expected) << c.marks;
    }
}

// The cases follow the order of BuiltInKinds. In the thresholds text a bare number is years,
// "12:9" is years and months, and "1=10%" is a length with a percent. The leave text "отпуск по
// уходу>=06.10.1992" takes that leave out only from that day on.
TEST(BuiltInKinds, AreTheProgramsKindsWithTheirMarksLeaveAndThresholds)
{
    const struct {
        BuiltInKind builtIn;
        const char* name; // UTF-8, as the texts below
        const char* marks;
        const char* takenOut;
        const char* thresholds;
    } cases[] = {
        {BuiltInKind::Insurance, "Страховой", "", "без сохранения", "5;8;15"},
        {BuiltInKind::North, "Северный", "РКС=1;МКС=0.75", "без сохранения;отпуск по уходу>=06.10.1992", "15;12;12:9"},
        {BuiltInKind::Medical, "Медицинский", "мед.=1;мед. село=1.25;мед. хирург.=1.5",
            "без сохранения;отпуск по уходу>=06.10.1992", "25;30"},
        {BuiltInKind::Teaching, "Педагогический", "пед.=1", "без сохранения;отпуск по уходу>=06.10.1992", "25"},
        {BuiltInKind::List1, "Список 1", "Список 1=1", "без сохранения;отпуск по уходу>=06.10.1992", "7:6;10"},
        {BuiltInKind::List2, "Список 2", "Список 2=1", "без сохранения;отпуск по уходу>=06.10.1992", "10;12:6"},
        {BuiltInKind::CivilService, "Госслужба", "госслужба=1;военная по призыву=2", "", "1=10%;5=15%;10=20%;15=30%"},
    };
    const std::vector<ServiceKind> kinds = BuiltInKinds();
    ASSERT_EQ(kinds.size(), std::size(cases));
    for (size_t k = 0; k < kinds.size(); ++k) {
        const auto& c = cases[k];
        EXPECT_EQ(kinds[k].builtIn, c.builtIn) << c.name;
        const KindTexts texts = KindTextsOf(kinds[k]);
        EXPECT_EQ(texts.name, Win1251(c.name));
        EXPECT_EQ(texts.marks, Win1251(c.marks)) << c.name;
        EXPECT_EQ(texts.takenOut, Win1251(c.takenOut)) << c.name;
        // Threshold texts hold only ASCII digits and signs, so they need no Win1251 conversion.
        EXPECT_EQ(texts.thresholds, c.thresholds) << c.name;
        // Only the insurance kind has everyPeriod set; every other built-in kind has it clear.
        EXPECT_EQ(kinds[k].everyPeriod, c.builtIn == BuiltInKind::Insurance) << c.name;
        EXPECT_EQ(ProblemsText(ValidateKind(kinds[k])), "") << c.name;
        EXPECT_FALSE(kinds[k].basis.empty()) << c.name;
        EXPECT_EQ(BuiltInKindOf(c.builtIn).name, kinds[k].name) << c.name;
    }
    // The User value has no built-in kind behind it, so BuiltInKindOf returns an empty kind with
    // no name and no marks.
    EXPECT_EQ(BuiltInKindOf(BuiltInKind::User).name, "");
    EXPECT_TRUE(BuiltInKindOf(BuiltInKind::User).marks.empty());
}

// Besides its length, a threshold carries who it is for and which work counts. In the north kind,
// the third threshold ("12:9") counts only МКС work, while the second is for women with two
// children and not limited to one mark.
TEST(BuiltInKinds, ThresholdsSayForWhomAndForWhichWork)
{
    const ServiceKind north = BuiltInKindOf(BuiltInKind::North);
    ASSERT_EQ(north.thresholds.size(), 3u);
    EXPECT_EQ(north.thresholds[0].who, ThresholdFor::Everyone);
    EXPECT_EQ(north.thresholds[1].who, ThresholdFor::WomenWithTwoChildren);
    EXPECT_EQ(north.thresholds[1].work, ThresholdWork::NotOnlyMark);
    EXPECT_EQ(north.thresholds[2].work, ThresholdWork::OnlyMark);
    EXPECT_EQ(north.thresholds[2].workMark, Mark::NorthEquivalent);

    const ServiceKind medical = BuiltInKindOf(BuiltInKind::Medical);
    ASSERT_EQ(medical.thresholds.size(), 2u);
    EXPECT_EQ(medical.thresholds[0].work, ThresholdWork::OnlyMark);
    EXPECT_EQ(medical.thresholds[0].workMark, Mark::MedicalVillage);
    EXPECT_EQ(medical.thresholds[1].work, ThresholdWork::NotOnlyMark);

    for (const BuiltInKind list : {BuiltInKind::List1, BuiltInKind::List2}) {
        const ServiceKind kind = BuiltInKindOf(list);
        ASSERT_EQ(kind.thresholds.size(), 2u);
        EXPECT_EQ(kind.thresholds[0].who, ThresholdFor::Women);
        EXPECT_EQ(kind.thresholds[1].who, ThresholdFor::Men);
    }
}

// Parts = numerator × 36000 / denominator. For example, 5/4 gives 45000. 36000 divides evenly by
// thousandths but not by sevenths or ten-thousandths, so 8/7 gives 288000/7 = 41142.86, truncated
// to 41142, and is not countable. Zero, negative and zero-denominator coefficients give 0 parts,
// and 100/1 is capped at the highest, 10/1 = 360000.
TEST(Coefficient, IsCountedInWholePartsOfTheScale)
{
    const struct {
        const char* name;
        Coefficient coefficient;
        bool countable;
        int64_t parts;
    } cases[] = {
        {"one", {1, 1}, true, 36000},
        {"a village's 1 year 3 months", {5, 4}, true, 45000},
        {"МКС in РКС terms", {3, 4}, true, 27000},
        {"a day as two", {2, 1}, true, 72000},
        {"a year as 1 year 4 months", {4, 3}, true, 48000},
        {"thousandths", {1001, 1000}, true, 36036},
        {"the highest", {10, 1}, true, 360000},
        {"sevenths", {8, 7}, false, 41142},
        {"ten thousandths", {10001, 10000}, false, 36003},
        {"zero", {0, 1}, false, 0},
        {"below zero", {-1, 2}, false, 0},
        {"no denominator", {1, 0}, false, 0},
        {"above the highest", {100, 1}, false, 360000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountableCoefficient(c.coefficient), c.countable) << c.name;
        EXPECT_EQ(CoefficientParts(c.coefficient), c.parts) << c.name;
        // Only a countable coefficient maps back to itself: its parts hold it exactly.
        if (c.countable) {
            EXPECT_EQ(CoefficientOfParts(c.parts), c.coefficient) << c.name;
        }
    }
    // CoefficientOfParts returns the reduced fraction: 45000/36000 becomes 5/4.
    EXPECT_EQ(CoefficientOfParts(45000).numerator, 5);
    EXPECT_EQ(CoefficientOfParts(45000).denominator, 4);
    // Equality compares values, not stored terms: 10/8 equals 5/4.
    EXPECT_EQ((Coefficient{10, 8}), (Coefficient{5, 4}));
}

// A coefficient may be a decimal with a comma or a point, a fraction with '/', or absent, meaning
// 1. It is written back as a decimal when that is exact (5/4 as 1.25, 1.000 as 1) and otherwise as
// a fraction (4/3). Mark words are written back in their own case, dates with two-digit days, the
// name trimmed, and empty entries dropped.
TEST(ParseKind, ReadsAUserKindFromItsTexts)
{
    const struct {
        const char* name;
        KindTexts texts; // UTF-8
        const char* marks; // the kind's texts as written back
        const char* takenOut;
        const char* thresholds;
    } cases[] = {
        {"coefficients as decimals, fractions or none", {"Летный", "мед.=1,5; мед. село=5/4 ;пед.", "", ""},
            "мед.=1.5;мед. село=1.25;пед.=1", "", ""},
        {"leave from a day on", {"Летный", "Список 2=2", "без сохранения; отпуск по уходу >= 6.10.1992", ""},
            "Список 2=2", "без сохранения;отпуск по уходу>=06.10.1992", ""},
        {"thresholds with months, days and tiers", {"Летный", "РКС", "", "25; 7:6;1:2:3 = 15 %;3=0"}, "РКС=1", "",
            "25;7:6;1:2:3=15%;3=0%"},
        {"empty entries are none", {"  Летный ", ";РКС;;", ";;", ";5;"}, "РКС=1", "", "5"},
        {"a fraction that is no decimal", {"Летный", "МКС=4/3;РКС=2/3", "", ""}, "МКС=4/3;РКС=2/3", "", ""},
        {"words in other cases", {"Летный", "ркс=1.000;МЕД.=0.5", "БЕЗ СОХРАНЕНИЯ", ""}, "РКС=1;мед.=0.5",
            "без сохранения", ""},
    };
    for (const auto& c : cases) {
        const KindTexts texts{Win1251(c.texts.name.c_str()), Win1251(c.texts.marks.c_str()),
            Win1251(c.texts.takenOut.c_str()), Win1251(c.texts.thresholds.c_str())};
        const KindParse parsed = ParseKind(texts);
        EXPECT_EQ(ProblemsText(parsed.problems), "") << c.name;
        EXPECT_EQ(parsed.kind.builtIn, BuiltInKind::User) << c.name;
        EXPECT_EQ(parsed.kind.name, Win1251("Летный")) << c.name;
        const KindTexts written = KindTextsOf(parsed.kind);
        EXPECT_EQ(written.marks, Win1251(c.marks)) << c.name;
        EXPECT_EQ(written.takenOut, Win1251(c.takenOut)) << c.name;
        EXPECT_EQ(written.thresholds, c.thresholds) << c.name;
        // What is written is read back as the same kind.
        const KindParse again = ParseKind(written);
        EXPECT_EQ(ProblemsText(again.problems), "") << c.name;
        const KindTexts rewritten = KindTextsOf(again.kind);
        EXPECT_EQ(rewritten.marks, written.marks) << c.name;
        EXPECT_EQ(rewritten.takenOut, written.takenOut) << c.name;
        EXPECT_EQ(rewritten.thresholds, written.thresholds) << c.name;
    }
    // A user kind gets UserTable as its only basis. A percent belongs to its own threshold, so the
    // second threshold here has none.
    const KindParse tiers = ParseKind({"Tiers", Win1251("госслужба"), "", "1:2:3=15%;7:6"});
    ASSERT_EQ(tiers.kind.thresholds.size(), 2u);
    EXPECT_EQ(tiers.kind.thresholds[0].length.years, 1);
    EXPECT_EQ(tiers.kind.thresholds[0].length.months, 2);
    EXPECT_EQ(tiers.kind.thresholds[0].length.days, 3);
    EXPECT_EQ(tiers.kind.thresholds[0].percent, 15);
    EXPECT_EQ(tiers.kind.thresholds[1].percent, std::nullopt);
    EXPECT_EQ(tiers.kind.basis, std::vector<KindBasis>{KindBasis::UserTable});
}

// Each problem names its field, its error and the entry as typed. The last case shows parsing goes
// on past a problem and reports every problem in field order. A built-in name is refused in any
// letter case, even one that is also a mark's word.
TEST(ParseKind, RefusesAWrongEntryNamingIt)
{
    const struct {
        const char* name;
        KindTexts texts; // UTF-8
        const char* problems; // UTF-8
    } cases[] = {
        {"no name", {"", "РКС", "", ""}, "name: empty name: "},
        {"a name of spaces", {"   ", "РКС", "", ""}, "name: empty name:    "},
        {"the insurance kind's name", {"Страховой", "РКС", "", ""}, "name: built-in name: Страховой"},
        {"a built-in name in another case", {" госслужба", "РКС", "", ""}, "name: built-in name: госслужба"},
        {"a built-in name that is a mark's word too", {"Список 1", "РКС", "", ""}, "name: built-in name: Список 1"},
        {"another user kind's name", {"другой", "РКС", "", ""}, "name: repeated name: другой"},
        {"no marks", {"Летный", " ; ", "", ""}, "marks: no marks: "},
        {"a coefficient of 0", {"Летный", "мед.=0", "", ""}, "marks: coefficient out of range: мед.=0"},
        {"a coefficient of 100", {"Летный", "мед.=100", "", ""}, "marks: coefficient out of range: мед.=100"},
        {"a coefficient below zero", {"Летный", "мед.=-1.5", "", ""}, "marks: coefficient out of range: мед.=-1.5"},
        {"a coefficient of letters", {"Летный", "мед.=полтора", "", ""},
            "marks: coefficient not a number: мед.=полтора"},
        {"no coefficient after the sign", {"Летный", "мед.=", "", ""}, "marks: coefficient not a number: мед.="},
        {"two points", {"Летный", "мед.=1.2.3", "", ""}, "marks: coefficient not a number: мед.=1.2.3"},
        {"a fraction over zero", {"Летный", "мед.=5/0", "", ""}, "marks: coefficient not a number: мед.=5/0"},
        {"more decimals than are read", {"Летный", "мед.=1.3333333333", "", ""},
            "marks: coefficient too fine: мед.=1.3333333333"},
        {"a whole part of ten digits", {"Летный", "мед.=1000000000", "", ""},
            "marks: coefficient out of range: мед.=1000000000"},
        {"sevenths", {"Летный", "мед.=8/7", "", ""}, "marks: coefficient too fine: мед.=8/7"},
        {"ten thousandths", {"Летный", "мед.=1.0001", "", ""}, "marks: coefficient too fine: мед.=1.0001"},
        {"an unknown mark", {"Летный", "хирург=1.5;РКС", "", ""}, "marks: unknown mark: хирург=1.5"},
        {"the open mark", {"Летный", "по н.в.", "", ""}, "marks: not a kind mark: по н.в."},
        {"a mark twice", {"Летный", "мед.;МЕД.=2", "", ""}, "marks: repeated mark: МЕД.=2"},
        {"a mark taken and taken out", {"Летный", "мед.", "мед.", ""}, "taken out: taken and taken out: мед."},
        {"leave twice", {"Летный", "мед.", "без сохранения;без сохранения", ""},
            "taken out: repeated mark: без сохранения"},
        {"leave from a day that is not real", {"Летный", "мед.", "отпуск по уходу>=31.02.1992", ""},
            "taken out: date not real: отпуск по уходу>=31.02.1992"},
        {"leave from no day", {"Летный", "мед.", "отпуск по уходу>=", ""},
            "taken out: date not real: отпуск по уходу>="},
        {"unknown leave", {"Летный", "мед.", "отгул", ""}, "taken out: unknown mark: отгул"},
        {"the open mark taken out", {"Летный", "мед.", "по н.в.", ""}, "taken out: not a kind mark: по н.в."},
        {"a threshold of words", {"Летный", "мед.", "", "двадцать пять"},
            "thresholds: threshold not a length: двадцать пять"},
        {"12 months", {"Летный", "мед.", "", "5:12"}, "thresholds: threshold not a length: 5:12"},
        {"30 days", {"Летный", "мед.", "", "5:0:30"}, "thresholds: threshold not a length: 5:0:30"},
        {"zero", {"Летный", "мед.", "", "0"}, "thresholds: threshold not a length: 0"},
        {"over a hundred years", {"Летный", "мед.", "", "101"}, "thresholds: threshold not a length: 101"},
        {"four numbers", {"Летный", "мед.", "", "1:2:3:4"}, "thresholds: threshold not a length: 1:2:3:4"},
        {"a decimal", {"Летный", "мед.", "", "7.5"}, "thresholds: threshold not a length: 7.5"},
        {"a negative", {"Летный", "мед.", "", "-5"}, "thresholds: threshold not a length: -5"},
        {"a threshold twice", {"Летный", "мед.", "", "5;5:0"}, "thresholds: repeated threshold: 5:0"},
        {"a percent over 100", {"Летный", "мед.", "", "5=101%"}, "thresholds: percent out of range: 5=101%"},
        {"a percent below 0", {"Летный", "мед.", "", "5=-5%"}, "thresholds: percent out of range: 5=-5%"},
        {"a percent of words", {"Летный", "мед.", "", "5=много"}, "thresholds: percent not a number: 5=много"},
        {"a percent with decimals", {"Летный", "мед.", "", "5=12.5%"}, "thresholds: percent not a number: 5=12.5%"},
        {"a percent sign alone", {"Летный", "мед.", "", "5=%"}, "thresholds: percent not a number: 5=%"},
        {"every problem, in the order of the fields", {"", "мед.=0;РКС", "РКС;отгул", "5:13;8=200%"},
            "name: empty name: ; marks: coefficient out of range: мед.=0; taken out: taken and taken out: РКС; "
            "taken out: unknown mark: отгул; thresholds: threshold not a length: 5:13; "
            "thresholds: percent out of range: 8=200%"},
    };
    // The one other user kind the cases are checked against. Its name differs from the "другой"
    // case only in letter case, and that case is still refused as a repeated name.
    const std::vector<ServiceKind> others = {ParseKind({Win1251("Другой"), Win1251("РКС"), "", ""}).kind};
    for (const auto& c : cases) {
        const KindTexts texts{Win1251(c.texts.name.c_str()), Win1251(c.texts.marks.c_str()),
            Win1251(c.texts.takenOut.c_str()), Win1251(c.texts.thresholds.c_str())};
        EXPECT_EQ(ProblemsText(ParseKind(texts, others).problems), Win1251(c.problems)) << c.name;
    }
}

// ValidateKind checks a kind built in memory. Each problem's part is the entry as KindTextsOf
// would write it: {1,0} shows as "мед.=1/0", a Count mark has no word and shows as "=1", and a day
// outside the calendar leaves nothing after ">=".
TEST(ValidateKind, RefusesAWrongValueNamingItAsItsTextWouldHoldIt)
{
    const KindMark medical{Mark::Medical, {1, 1}};
    const struct {
        const char* name;
        const char* kindName; // UTF-8
        std::vector<KindMark> marks;
        std::vector<KindExclusion> takenOut;
        std::vector<KindThreshold> thresholds;
        const char* problems; // UTF-8
    } cases[] = {
        {"a sound kind", "Kind", {medical}, {{Mark::UnpaidLeave, std::nullopt, KindBasis::UserTable}},
            {Threshold(5, 0, 0, 15)}, ""},
        {"a coefficient of 0", "Kind", {{Mark::Medical, {0, 1}}}, {}, {}, "marks: coefficient out of range: мед.=0"},
        {"a coefficient of 100", "Kind", {{Mark::Medical, {100, 1}}}, {}, {},
            "marks: coefficient out of range: мед.=100"},
        {"no denominator", "Kind", {{Mark::Medical, {1, 0}}}, {}, {}, "marks: coefficient not a number: мед.=1/0"},
        {"sevenths", "Kind", {{Mark::Medical, {8, 7}}}, {}, {}, "marks: coefficient too fine: мед.=8/7"},
        {"a mark the program does not know", "Kind", {medical, {Mark::Count, {1, 1}}}, {}, {},
            "marks: unknown mark: =1"},
        {"the open mark", "Kind", {medical, {Mark::Open, {1, 1}}}, {}, {}, "marks: not a kind mark: по н.в.=1"},
        {"a mark twice", "Kind", {medical, {Mark::Medical, {2, 1}}}, {}, {}, "marks: repeated mark: мед.=2"},
        {"no marks", "Kind", {}, {}, {}, "marks: no marks: "},
        {"a built-in name", "Северный", {medical}, {}, {}, "name: built-in name: Северный"},
        {"a day outside the calendar", "Kind", {medical},
            {{Mark::ParentalLeave, LastCalendarDay + std::chrono::days{1}, KindBasis::UserTable}}, {},
            "taken out: date not real: отпуск по уходу>="},
        {"12 months", "Kind", {medical}, {}, {Threshold(5, 12, 0)}, "thresholds: threshold not a length: 5:12"},
        {"negative days", "Kind", {medical}, {}, {Threshold(5, 0, -1)}, "thresholds: threshold not a length: 5:0:-1"},
        {"a percent of 150", "Kind", {medical}, {}, {Threshold(5, 0, 0, 150)},
            "thresholds: percent out of range: 5=150%"},
    };
    for (const auto& c : cases) {
        ServiceKind kind;
        kind.name = Win1251(c.kindName);
        kind.marks = c.marks;
        kind.takenOut = c.takenOut;
        kind.thresholds = c.thresholds;
        EXPECT_EQ(ProblemsText(ValidateKind(kind)), Win1251(c.problems)) << c.name;
    }

    // A built-in kind keeps its own name; a user kind may not take it.
    EXPECT_EQ(ProblemsText(ValidateKind(BuiltInKindOf(BuiltInKind::Teaching))), "");
    // Switched to User, the copy loses its claim to the built-in name, and the same name becomes a
    // problem.
    ServiceKind copy = BuiltInKindOf(BuiltInKind::Teaching);
    copy.builtIn = BuiltInKind::User;
    EXPECT_EQ(ProblemsText(ValidateKind(copy)), Win1251("name: built-in name: Педагогический"));
    // Nor another user kind's.
    ServiceKind named;
    named.name = "Kind";
    named.marks = {medical};
    // The kind is compared against every kind in the list, itself included. A caller must
    // therefore pass only the other kinds, or a kind clashes with its own name.
    EXPECT_EQ(ProblemsText(ValidateKind(named, {named})), "name: repeated name: Kind");
}
