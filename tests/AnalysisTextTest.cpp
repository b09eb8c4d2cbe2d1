/*
 * Unit tests for the texts built from a period analysis and from user-defined service kinds. Each
 * table-driven test builds periods with the helpers below, analyses them with AnalysePeriods on
 * the fixed calculation day AsOf, and compares the wording produced for one row with the expected
 * Russian text. The explanation, the findings and the HasFinding flag are checked against the same
 * analysis row, so they must stay in step. The last two tests cover how coefficients are worded
 * and how CheckUserKinds reports a wrong entry.
 */
#include "AnalysisText.h"
#include "FundPrintout.h"
#include "KindSettings.h"
#include "KindText.h"
#include "OpenMarks.h"
#include "Win1251.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace std::chrono;

// Failures show the texts, not their code units.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The day of the calculation used by every analysis here, 15.03.2024. Open periods are counted up
// to it, and findings about dates after it quote it.
const CalendarDay AsOf = sys_days{2024y / March / 15};

QString Utf8(const char* text)
{
    // Expected texts are written as UTF-8 literals, while period names and marks go in through
    // Win1251, so the two encodings meet only in these comparisons.
    return QString::fromUtf8(text);
}

// Builds closed periods that all have the same name, so name-based checks never fire on them; the
// order of the pairs becomes the row order of the analysis.
IntervalList Periods(std::initializer_list<std::pair<const char*, const char*>> dates)
{
    IntervalList periods;
    for (const auto& [from, to] : dates)
        periods.emplace_back(Win1251("Период"), MDate(from), MDate(to));
    return periods;
}

// A period that runs on ("по н.в."), named.
Interval Open(const char* name, const char* from, const char* storedEnd)
{
    // The stored end is passed, but the cases below show it is ignored: an open period counts to
    // AsOf even when its stored end is before its start or is empty.
    return Interval(Win1251(name), MDate(from), MDate(storedEnd), OpenMarks());
}

// A year-long period, then `count` periods of one day each from 1 January of that year on.
IntervalList YearAndOneDayPeriods(int count)
{
    // Row 0 is the whole of 2020, and rows 1..count are single days inside it, so each of them
    // overlaps row 0 by exactly 1 day.
    IntervalList periods = Periods({{"01.01.2020", "31.12.2020"}});
    for (int day = 1; day <= count; ++day) {
        char text[16];
        // %02d gives day 1 as "01.01.2020". Ten characters and the terminator fit in the 16-byte
        // buffer.
        std::snprintf(text, sizeof text, "%02d.01.2020", day);
        periods.emplace_back(Win1251("Период"), MDate(text), MDate(text));
    }
    return periods;
}

TEST(YearsWord, AgreesWithTheNumber)
{
    // Covers last digits 1, 2–4 and 5–0, and also 11–14, which take "лет" whatever their last
    // digit. 101, 111 and 112 show that only the last two digits decide the word.
    const struct {
        int32_t years;
        const char* word;
    } cases[] = {{0, "лет"}, {1, "год"}, {2, "года"}, {4, "года"}, {5, "лет"}, {8, "лет"}, {11, "лет"}, {12, "лет"},
        {14, "лет"}, {15, "лет"}, {21, "год"}, {22, "года"}, {25, "лет"}, {101, "год"}, {111, "лет"}, {112, "лет"}};
    for (const auto& c : cases)
        EXPECT_EQ(YearsWord(c.years), Utf8(c.word)) << c.years;
}

// Checks conversion between QDate and the chrono calendar day, including clamping to the range
// 0001–9999.
TEST(CalendarDay, CrossesToTheWindowsCalendarAndBack)
{
    EXPECT_EQ(ToCalendarDay(QDate(2024, 2, 29)), sys_days{2024y / February / 29});
    EXPECT_EQ(ToQDate(sys_days{1975y / July / 30}), QDate(1975, 7, 30));
    // A year past 9999 clamps to the last representable day.
    EXPECT_EQ(ToCalendarDay(QDate(12000, 5, 1)), sys_days{year{9999} / December / 31});
    EXPECT_EQ(ToCalendarDay(QDate(-5, 5, 1)), sys_days{year{1} / January / 1});
    // Negative years and a null QDate both clamp to 01.01.0001 rather than failing.
    EXPECT_EQ(ToCalendarDay(QDate()), sys_days{year{1} / January / 1});
    // The year is padded to four digits, so year 5 prints as 0005.
    EXPECT_EQ(DayText(sys_days{year{5} / March / 1}), Utf8("01.03.0005"));
    EXPECT_EQ(MonthText(2024y / February), Utf8("февраль 2024"));
}

// How a line came about, for the Fund's own periods and the shapes a period can have.
TEST(ExplanationText, TellsHowTheLineCameAbout)
{
    // Worked example for the first case: July 1975 gives 2 partial days (30th, 31st) and October
    // gives 20, 22 in all, which is 0 months 22 days at 30 days a month. In the second case 29 + 4
    // = 33 days, which is 1 month 3 days, and 23 whole months + 1 = 24, which is 2 years 0 months.
    const struct {
        const char* name;
        IntervalList periods;
        std::size_t row;
        const char* expected;
    } cases[] = {
        {"two whole months, partial days at both ends", FundPrintout(), 0,
            "Период 1: 30.07.1975 – 20.10.1975.\n"
            "Полные календарные месяцы: август 1975 – сентябрь 1975, всего 2; каждый считается месяцем, "
            "сколько бы в нем ни было дней.\n"
            "Дни неполных месяцев: июль 1975 — 2 дн., октябрь 1975 — 20 дн.; всего 22 дн.\n"
            "22 дн. по 30 дней в месяце = 0 мес. 22 дн.; всего месяцев 2 = 0 л. 2 мес.\n"
            "Страховой стаж периода: 2 мес., 22 дн.\n"
            "Совокупный стаж периода (разность дат): 2 мес., 22 дн."},
        {"partial days make a month, a gap before", FundPrintout(), 1,
            "Период 2: 02.11.1975 – 04.11.1977.\n"
            "Полные календарные месяцы: декабрь 1975 – октябрь 1977, всего 23; каждый считается месяцем, "
            "сколько бы в нем ни было дней.\n"
            "Дни неполных месяцев: ноябрь 1975 — 29 дн., ноябрь 1977 — 4 дн.; всего 33 дн.\n"
            "33 дн. по 30 дней в месяце = 1 мес. 3 дн.; всего месяцев 24 = 2 л. 0 мес.\n"
            "Страховой стаж периода: 2 л., 0 мес., 3 дн.\n"
            "Совокупный стаж периода (разность дат): 2 л., 0 мес., 3 дн.\n"
            "Перед периодом перерыв: с 21.10.1975 по 01.11.1975 — 12 дн."},
        {"one whole February", Periods({{"01.02.2024", "29.02.2024"}}), 0,
            "Период 1: 01.02.2024 – 29.02.2024.\n"
            "Полный календарный месяц: февраль 2024; он считается месяцем, сколько бы в нем ни было дней.\n"
            "Неполных месяцев нет.\n"
            "0 дн. по 30 дней в месяце = 0 мес. 0 дн.; всего месяцев 1 = 0 л. 1 мес.\n"
            "Страховой стаж периода: 1 мес., 0 дн.\n"
            "Совокупный стаж периода (разность дат): 29 дн."},
        {"dates exchanged: no service, the designed length as ever", Periods({{"10.03.2023", "05.03.2023"}}), 0,
            "Период 1: 10.03.2023 – 05.03.2023.\n"
            "Период не входит в страховой стаж.\n"
            "Совокупный стаж периода (разность дат): 6 дн."},
        {"partial dates, the days taken for them", Periods({{"  .03.2015", "  .04.2015"}}), 0,
            "Период 1: 03.2015 – 04.2015.\n"
            "Дата начала «03.2015»: день не указан — взято 15-е число, 15.03.2015\n"
            "Дата окончания «04.2015»: день не указан — взято 15-е число, 15.04.2015\n"
            "Полных календарных месяцев нет.\n"
            "Дни неполных месяцев: март 2015 — 17 дн., апрель 2015 — 15 дн.; всего 32 дн.\n"
            "32 дн. по 30 дней в месяце = 1 мес. 2 дн.; всего месяцев 1 = 0 л. 1 мес.\n"
            "Страховой стаж периода: 1 мес., 2 дн.\n"
            "Совокупный стаж периода (разность дат): 1 мес., 1 дн."},
        {"not a real date", Periods({{"31.02.2020", "31.03.2020"}}), 0,
            "Период 1: 31.02.2020 – 31.03.2020.\n"
            "Период не входит в страховой стаж.\n"
            "Совокупный стаж периода (разность дат): 1 мес., 1 дн."},
        {"open: counted to the day of the calculation", {Open("Завод", "01.02.2024", "01.01.2000")}, 0,
            "Период 1: 01.02.2024 – по настоящее время, считается по 15.03.2024.\n"
            "Полный календарный месяц: февраль 2024; он считается месяцем, сколько бы в нем ни было дней.\n"
            "Дни неполных месяцев: март 2024 — 15 дн.; всего 15 дн.\n"
            "15 дн. по 30 дней в месяце = 0 мес. 15 дн.; всего месяцев 1 = 0 л. 1 мес.\n"
            "Страховой стаж периода: 1 мес., 15 дн.\n"
            "Совокупный стаж периода (разность дат): 1 мес., 15 дн."},
        {"overlapping", Periods({{"01.01.2020", "31.12.2020"}, {"01.06.2020", "31.08.2021"}}), 1,
            "Период 2: 01.06.2020 – 31.08.2021.\n"
            "Полные календарные месяцы: июнь 2020 – август 2021, всего 15; каждый считается месяцем, "
            "сколько бы в нем ни было дней.\n"
            "Неполных месяцев нет.\n"
            "0 дн. по 30 дней в месяце = 0 мес. 0 дн.; всего месяцев 15 = 1 л. 3 мес.\n"
            "Страховой стаж периода: 1 л., 3 мес., 0 дн.\n"
            "Совокупный стаж периода (разность дат): 1 л., 3 мес., 0 дн.\n"
            "Дни пересечений учтены в итоге один раз."},
    };
    // Each case gets its own analysis, so row indices match the order of its list.
    for (const auto& c : cases) {
        const PeriodAnalysis analysis = AnalysePeriods(c.periods, "", AsOf, {});
        // A failed ASSERT returns from the test body, so a missing row stops the remaining cases
        // instead of reading past the rows.
        ASSERT_LT(c.row, analysis.rows.size()) << c.name;
        // Periods are numbered from 1 in the text, hence row + 1. The exchanged-dates and
        // unreal-date cases show that the plain date difference is still reported when the period
        // gives no insurance service.
        EXPECT_EQ(ExplanationText(c.row + 1, c.periods[c.row], analysis.rows[c.row], AsOf), Utf8(c.expected)) << c.name;
    }
}

// Findings come out in a fixed order: date problems, the date-after-AsOf note, same-employer open
// periods, overlaps, then marks. Employer names are compared ignoring case and trailing blanks,
// since "Завод" and "ЗАВОД " count as one.
TEST(FindingTexts, NameEveryKindOfFinding)
{
    // An unreal start date, so the marks on this period are reported as not taken into account.
    Interval marked = Periods({{"31.02.2020", "31.03.2020"}})[0];
    marked.marks.text = Win1251("РКС;вахта");
    Interval huge = marked;
    // 100000 characters of marks: the expected texts show only the first 60 followed by an
    // ellipsis.
    huge.marks.text = AnsiString(100000, 'x');
    Interval unknown = Periods({{"01.02.2020", "31.03.2020"}})[0];
    // Mixes known words with stray blanks and letter case, an empty item between two semicolons,
    // and unknown words. Only the unknown ones are listed, joined by "; " and kept as written.
    unknown.marks.text = Win1251(" РКС ; вахта;;мед.;Вахта 2 ");
    const struct {
        const char* name;
        IntervalList periods;
        std::size_t row;
        QStringList expected;
    } cases[] = {
        {"nothing wrong", Periods({{"01.01.2020", "31.12.2020"}}), 0, {}},
        {"one day, the day of the calculation", Periods({{"15.03.2024", "15.03.2024"}}), 0, {}},
        {"start not real", Periods({{"31.02.2020", "31.03.2020"}}), 0,
            {Utf8("Дата начала 31.02.2020 не существует в календаре, период не входит в страховой стаж")}},
        {"end untouched", Periods({{"01.01.2020", "  .  .    "}}), 0,
            {Utf8("Дата окончания   .  .     не существует в календаре, период не входит в страховой стаж")}},
        {"end before start", Periods({{"31.12.2020", "01.01.2020"}}), 0,
            {Utf8("Конец периода раньше начала, период не входит в страховой стаж")}},
        {"after the day of the calculation", Periods({{"01.01.2024", "31.12.2024"}}), 0,
            {Utf8("Дата периода позже даты расчета 15.03.2024")}},
        {"overlap, first", Periods({{"01.01.2020", "31.12.2020"}, {"01.06.2020", "31.08.2021"}}), 0,
            {Utf8("Пересекается с периодом 2 на 214 дн.")}},
        {"overlap, second", Periods({{"01.01.2020", "31.12.2020"}, {"01.06.2020", "31.08.2021"}}), 1,
            {Utf8("Пересекается с периодом 1 на 214 дн.")}},
        {"touching is no overlap", Periods({{"01.01.2020", "31.03.2020"}, {"01.04.2020", "30.04.2020"}}), 1, {}},
        {"many overlaps: three named, the rest counted",
            Periods({{"01.01.2020", "31.12.2020"}, {"01.02.2020", "29.02.2020"}, {"01.03.2020", "31.03.2020"},
                {"01.04.2020", "30.04.2020"}, {"01.05.2020", "31.05.2020"}, {"01.06.2020", "30.06.2020"}}),
            0,
            {Utf8("Пересекается с периодом 2 на 29 дн."), Utf8("Пересекается с периодом 3 на 31 дн."),
                Utf8("Пересекается с периодом 4 на 30 дн."), Utf8("и еще с 2 периодами")}},
        // The analysis lists 16 of the 20 and counts them all: the text counts every one it does not name.
        {"more overlaps than the analysis lists", YearAndOneDayPeriods(20), 0,
            {Utf8("Пересекается с периодом 2 на 1 дн."), Utf8("Пересекается с периодом 3 на 1 дн."),
                Utf8("Пересекается с периодом 4 на 1 дн."), Utf8("и еще с 17 периодами")}},
        // A year before 1900 is a slip: what was read, and what was likely meant.
        {"a two-digit start", Periods({{"01.09.95", "31.08.2001"}}), 0,
            {Utf8("Дата начала 01.09.95: год 95 — возможно, 1995? Период не входит в страховой стаж")}},
        {"a two-digit start as the masked field leaves it", Periods({{"01.09.95  ", "31.08.2001"}}), 0,
            {Utf8("Дата начала 01.09.95: год 95 — возможно, 1995? Период не входит в страховой стаж")}},
        {"a two-digit end of this century", Periods({{"01.09.1995", "31.08.01"}}), 0,
            {Utf8("Дата окончания 31.08.01: год 1 — возможно, 2001? Период не входит в страховой стаж")}},
        {"an early year whose digits make another date", Periods({{"19.01.0901", "31.08.2001"}}), 0,
            {Utf8("Дата начала 19.01.0901: год 901 — возможно, 01.09.1901? Период не входит в страховой стаж")}},
        {"an early year that means nothing else", Periods({{"15.03.1895", "31.08.2001"}}), 0,
            {Utf8("Дата начала 15.03.1895: год 1895 раньше 1900, период не входит в страховой стаж")}},
        {"an ISO date typed into the masked field", Periods({{"19.95.0901", "31.08.2001"}}), 0,
            {Utf8("Дата начала 19.95.0901 не существует в календаре: день 19, месяц 95, год 901 — возможно, "
                  "01.09.1995? Период не входит в страховой стаж")}},
        // A partial date counts as the day taken for it, and says so.
        {"a month and a year at the start", Periods({{"  .03.2015", "31.12.2016"}}), 0,
            {Utf8("Дата начала «03.2015»: день не указан — взято 15-е число, 15.03.2015")}},
        {"a year alone at the end", Periods({{"01.09.1995", "  .  .1999"}}), 0,
            {Utf8("Дата окончания «1999»: день и месяц не указаны — взято 1 июля, 01.07.1999")}},
        {"both partial, before an overlap", Periods({{"  .  .2019", "  .02.2020"}, {"01.02.2020", "31.12.2020"}}), 0,
            {Utf8("Дата начала «2019»: день и месяц не указаны — взято 1 июля, 01.07.2019"),
                Utf8("Дата окончания «02.2020»: день не указан — взято 15-е число, 15.02.2020"),
                Utf8("Пересекается с периодом 2 на 15 дн.")}},
        {"day 00 is a slip, not a partial date", Periods({{"00.03.2015", "31.12.2016"}}), 0,
            {Utf8("Дата начала 00.03.2015 не существует в календаре, период не входит в страховой стаж")}},
        {"a partial date before 1900 is early", Periods({{"  .03.1895", "31.12.2016"}}), 0,
            {Utf8("Дата начала .03.1895: год 1895 раньше 1900, период не входит в страховой стаж")}},
        {"several at once", Periods({{"31.12.2024", "31.02.2020"}}), 0,
            {Utf8("Дата окончания 31.02.2020 не существует в календаре, период не входит в страховой стаж"),
                Utf8("Дата периода позже даты расчета 15.03.2024")}},
        {"open and begun", {Open("Завод", "01.02.2019", "13.12.2023")}, 0, {}},
        {"open, its stored end before its start", {Open("Завод", "01.02.2019", "01.01.2010")}, 0, {}},
        {"open and not begun", {Open("Завод", "01.04.2024", "15.03.2024")}, 0,
            {Utf8("Период «по н.в.» начинается позже даты расчета 15.03.2024: он еще не начался")}},
        // Both run to 15.03.2024: they share 01.02.2023 to 15.03.2024, 365 + 29 + 15 days.
        {"two open at one employer", {Open("Завод", "01.02.2019", ""), Open("ЗАВОД ", "01.02.2023", "")}, 0,
            {Utf8("Период 2 у того же работодателя тоже «по н.в.»"), Utf8("Пересекается с периодом 2 на 409 дн.")}},
        {"two open at one employer, the second", {Open("Завод", "01.02.2019", ""), Open("ЗАВОД ", "01.02.2023", "")}, 1,
            {Utf8("Период 1 у того же работодателя тоже «по н.в.»"), Utf8("Пересекается с периодом 1 на 409 дн.")}},
        {"marks on an unreal date", {marked}, 0,
            {Utf8("Дата начала 31.02.2020 не существует в календаре, период не входит в страховой стаж"),
                Utf8("Отметки «РКС;вахта» не учтены: даты периода не считаются"),
                Utf8("Отметки, неизвестные программе: «вахта» — сохранены как записаны и не входят ни в один вид "
                     "стажа")}},
        {"marks too long to name whole", {huge}, 0,
            {Utf8("Дата начала 31.02.2020 не существует в календаре, период не входит в страховой стаж"),
                Utf8("Отметки «") + QString(60, u'x') + Utf8("…» не учтены: даты периода не считаются"),
                Utf8("Отметки, неизвестные программе: «") + QString(60, u'x')
                    + Utf8("…» — сохранены как записаны и не входят ни в один вид стажа")}},
        // Known words in either case and blanks around them are no finding; the others are named.
        {"unknown marks among known ones", {unknown}, 0,
            {Utf8("Отметки, неизвестные программе: «вахта; Вахта 2» — сохранены как записаны и не входят ни в "
                  "один вид стажа")}},
    };
    // Overlap days are counted inclusively, for example 01.06.2020–31.12.2020 =
    // 30+31+31+30+31+30+31 = 214. Periods that only touch (31.03 then 01.04) do not overlap.
    for (const auto& c : cases) {
        const PeriodAnalysis analysis = AnalysePeriods(c.periods, "", AsOf, {});
        ASSERT_LT(c.row, analysis.rows.size()) << c.name;
        // The expected list is compared as a whole, so both the order and the number of findings
        // matter.
        const QStringList findings = FindingTexts(c.periods[c.row], analysis.rows[c.row], AsOf);
        EXPECT_EQ(findings, c.expected) << c.name;
        // HasFinding drives the row's icon and must be true exactly when FindingTexts returns
        // something.
        EXPECT_EQ(HasFinding(analysis.rows[c.row]), !findings.isEmpty()) << c.name;
    }
}

// The icon and the accessible description of a line come with every kind of finding.
TEST(HasFinding, AgreesWithFindingTexts)
{
    // Covers a clean period, an unreal date, a two-digit start and end, dates exchanged, a date
    // after AsOf, and a partial start and end. Each must give the same answer from both functions.
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
             {"01.01.2020", "31.12.2020"}, {"31.02.2020", "31.03.2020"}, {"01.09.95", "31.08.2001"},
             {"01.09.1995", "31.08.01"}, {"31.12.2020", "01.01.2020"}, {"01.01.2024", "31.12.2024"},
             {"  .03.2015", "31.12.2016"}, {"01.09.1995", "  .  .1999"}}) {
        const IntervalList periods = Periods({{from, to}});
        const PeriodAnalysis analysis = AnalysePeriods(periods, "", AsOf, {});
        // The start date labels a failure, since it tells the cases apart.
        EXPECT_EQ(HasFinding(analysis.rows[0]), !FindingTexts(periods[0], analysis.rows[0], AsOf).isEmpty()) << from;
    }
}

TEST(TotalsTexts, GapsThresholdsAndSickLeave)
{
    // The Fund printout's periods leave three gaps between them. Each gap is written as inclusive
    // dates with its day count, and the gaps are joined by "; ".
    const PeriodAnalysis fund = AnalysePeriods(FundPrintout(), "", AsOf, {});
    EXPECT_EQ(GapsText(fund.gaps),
        Utf8("с 21.10.1975 по 01.11.1975 — 12 дн.; с 05.11.1977 по 04.08.1983 — 2099 дн.; "
             "с 14.03.1992 по 17.10.1999 — 2774 дн."));
    // With no gaps the text is the word "нет", not an empty string.
    EXPECT_EQ(GapsText({}), Utf8("нет"));

    // When the third field is empty, the second field chooses between "reached before hiring" and
    // "cannot be determined"; when the third field holds a date, the text is just that date.
    EXPECT_EQ(ThresholdText({5, true, std::nullopt}), Utf8("достигнут до даты приема"));
    EXPECT_EQ(ThresholdText({5, false, std::nullopt}), Utf8("не определить: текущая работа не учтена"));
    EXPECT_EQ(ThresholdText({8, false, sys_days{2026y / May / 31}}), Utf8("31.05.2026"));

    // Only the two fields read by SickLeaveText are set; the rest of the analysis stays default.
    PeriodAnalysis analysis;
    analysis.sickLeavePercent = 80;
    analysis.underSixMonths = false;
    EXPECT_EQ(SickLeaveText(analysis), Utf8("80 % среднего заработка"));
    analysis.sickLeavePercent = 60;
    analysis.underSixMonths = true;
    // Being under six months adds the "до МРОТ" cap to the percent text.
    EXPECT_EQ(SickLeaveText(analysis), Utf8("60 % среднего заработка, до МРОТ"));
}

} // namespace

namespace {

TEST(KindText, CoefficientsAreWordedAsAYearOrADayCounted)
{
    const struct {
        Coefficient coefficient;
        const char* expected;
    } cases[] = {
        {{1, 1}, "год за год"},
        {{5, 4}, "год за 1 л. 3 мес."},
        {{3, 2}, "год за 1 л. 6 мес."},
        {{3, 4}, "год за 9 мес."},
        {{2, 1}, "день за 2 дня"},
        {{5, 1}, "день за 5 дней"},
    };
    // Fractions of a year are worded as years and months: 5/4 is 1.25 years, so 1 y. 3 mo., and
    // 3/4 is 9 months. Whole multiples above 1 are worded as days instead, and 1/1 is the plain
    // year-for-year.
    for (const auto& c : cases)
        EXPECT_EQ(CoefficientText(c.coefficient).toStdString(), c.expected) << c.expected;
}

// A wrong entry of a user's kind is named with its field and its kind; the first wrong kind stops
// the check, the kinds before it kept.
TEST(KindSettings, AWrongEntryIsNamedWithItsKind)
{
    // Coefficients must be above 0 and at most 10, and threshold percents must be 0–100. The last
    // case shows that a comma is accepted as the decimal separator in "1,5".
    const struct {
        const char* name;
        const char* marks;
        const char* thresholds;
        const char* expected;
    } cases[] = {
        {"Ноль", "пед.=0", "25",
            "Коэффициент должен быть больше 0 и не больше 10 — поле «Отметки»: «пед.=0» (вид стажа «Ноль»)."},
        {"Сто", "мед.=100", "25",
            "Коэффициент должен быть больше 0 и не больше 10 — поле «Отметки»: «мед.=100» (вид стажа «Сто»)."},
        {"Вахта", "вахта", "25", "Неизвестная отметка — поле «Отметки»: «вахта» (вид стажа «Вахта»)."},
        {"", "пед.", "25", "Нет названия — поле «Название»: «» (вид стажа «без названия»)."},
        {"Учителя", "пед.", "25=200%",
            "Процент должен быть от 0 до 100 — поле «Пороги»: «25=200%» (вид стажа «Учителя»)."},
        {"Учителя", "пед.=1,5", "25", ""},
    };
    for (const auto& c : cases) {
        // A valid first kind always comes before the kind under test, so the check must keep the
        // first kind when the second one fails.
        const std::vector<KindTexts> texts{{Win1251("Первый"), Win1251("РКС"), "", "15"},
            {Win1251(c.name), Win1251(c.marks), "", Win1251(c.thresholds)}};
        // The problem text names the rule, the field, the entry as typed and the kind. A kind with
        // no name is called "без названия".
        const UserKindsCheck check = CheckUserKinds(texts);
        EXPECT_EQ(check.problem.toStdString(), c.expected) << c.name;
        // A non-empty expected message means the second kind was rejected and only the first was
        // kept; otherwise both kinds are kept.
        EXPECT_EQ(check.kinds.size(), *c.expected ? 1u : 2u) << c.name;
    }
}

} // namespace
