#include "KindAnalysis.h"
#include "Analysis.h"
#include "InsuranceByHand.h"
#include "InsuranceLength.h"
#include "Kinds.h"
#include "Win1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>

namespace {

// The lengths' words of the support, beside this file's own overloads, which would hide them.
using ::Text;

using namespace std::chrono;

// A period carrying marks; the store keeps their text, which no figure reads.
Interval Marked(const char* from, const char* to, std::initializer_list<Mark> marks)
{
    PeriodMarks periodMarks;
    for (const Mark mark : marks)
        periodMarks.known.Set(mark);
    return Interval("", MDate(from), MDate(to), periodMarks);
}

KindThreshold Threshold(int32_t years, int32_t months = 0, int32_t days = 0)
{
    KindThreshold threshold;
    threshold.length = {years, months, days};
    return threshold;
}

KindResult Analyse(const IntervalList& periods, const ServiceKind& kind, const char* asOf)
{
    KindScratch scratch;
    KindResult result;
    AnalyseKind(periods, kind, Day(asOf), scratch, result);
    return result;
}

std::string Text(const Coefficient& coefficient)
{
    return std::to_string(coefficient.numerator) + "/" + std::to_string(coefficient.denominator);
}

// The parts as "coefficient: calendar length".
std::string PartsText(const KindResult& result)
{
    std::string text;
    for (const KindPart& part : result.parts)
        text += (text.empty() ? "" : ", ") + Text(part.coefficient) + ": " + Text(InsuranceService(part.reckonedDays));
    return text;
}

std::string PiecesText(const KindResult& result)
{
    std::string text;
    for (const KindPiece& piece : result.pieces)
        text += (text.empty() ? "" : ", ") + DayText(piece.first) + "-" + DayText(piece.last) + " "
            + Text(piece.coefficient) + " " + std::to_string(piece.reckonedDays);
    return text;
}

// Each threshold as "length: applies, reached, date", the next one starred.
std::string ThresholdsText(const ServiceKind& kind, const KindResult& result)
{
    std::string text;
    for (const KindThresholdDate& date : result.thresholds) {
        const ServiceLength& length = kind.thresholds[date.threshold].length;
        text += (text.empty() ? "" : "; ") + std::string(result.next == date.threshold ? "*" : "")
            + std::to_string(length.years) + ":" + std::to_string(length.months) + " " + (date.applies ? "" : "n/a ")
            + (date.reached ? "reached " : "") + (date.date ? DayText(*date.date) : "none");
    }
    return text;
}

std::string FindingsText(const KindResult& result)
{
    static const char* const names[] = {"contradicting", "dates", "outside", "partly outside", "not begun"};
    std::string text;
    for (const KindFinding& finding : result.findings)
        text += (text.empty() ? "" : ", ") + std::to_string(finding.period) + " "
            + names[static_cast<size_t>(finding.code)];
    return text;
}

std::string PeriodsText(const KindResult& result)
{
    static const char* const roles[] = {"job", "out", "counted leave", "not counted"};
    std::string text;
    for (const KindPeriod& period : result.periods)
        text += (text.empty() ? "" : ", ") + std::to_string(period.period) + " "
            + roles[static_cast<size_t>(period.role)] + " " + Text(period.coefficient);
    return text;
}

std::string TakenOutText(const KindResult& result)
{
    std::string text;
    for (const KindLeave& leave : result.takenOut)
        text += (text.empty() ? "" : ", ") + std::to_string(leave.period) + " " + DayText(leave.first) + "-"
            + DayText(leave.last) + " " + std::to_string(leave.days);
    return text;
}

struct TotalCase {
    const char* name;
    IntervalList periods;
    const char* asOf;
    const char* total;
    int64_t droppedParts; // of CoefficientScale
    const char* parts;
};

void ExpectTotals(const ServiceKind& kind, const TotalCase& c)
{
    const KindResult result = Analyse(c.periods, kind, c.asOf);
    EXPECT_TRUE(result.any) << c.name;
    EXPECT_EQ(Text(result.total), c.total) << c.name;
    EXPECT_EQ(result.droppedParts, c.droppedParts) << c.name;
    EXPECT_EQ(PartsText(result), c.parts) << c.name;
    EXPECT_EQ(result.findings.size(), 0u) << c.name << ": " << FindingsText(result);
}

} // namespace

// Every hand count below is the rule's: whole calendar months at 30 days, the days of months covered in part as
// days, times the coefficient, the fraction of a day dropped at the end.
TEST(AnalyseKind, NorthernServiceCountsAYearInМКСAsNineMonthsInРКС)
{
    const TotalCase cases[] = {
        // The published check: 17 calendar years, 204 months = 6120 days; x 3/4 = 4590 = 12 y 9 m.
        {"17 years in МКС", {Marked("01.01.2000", "31.12.2016", {Mark::NorthEquivalent})}, "01.01.2030", "12 y 9 m 0 d",
            0, "3/4: 17 y 0 m 0 d"},
        // 17 days of March, April 2010 to February 2011 (11 months), 14 days of March:
        // 330 + 31 = 361; x 3/4 = 270.75, so 270 = 9 m, and 3/4 of a day dropped.
        {"a year and a day from mid-month", {Marked("15.03.2010", "14.03.2011", {Mark::NorthEquivalent})}, "01.01.2030",
            "0 y 9 m 0 d", 27000, "3/4: 1 y 0 m 1 d"},
        // 19 days of February 2015 (28 days long), March 2015 to June 2020 (64 months), 20 days of July:
        // 1920 + 39 = 1959; x 3/4 = 1469.25, so 1469 = 4 y 0 m 29 d.
        {"partial months at both ends", {Marked("10.02.2015", "20.07.2020", {Mark::NorthEquivalent})}, "01.01.2030",
            "4 y 0 m 29 d", 9000, "3/4: 5 y 5 m 9 d"},
        // 12 days of January 2001, 27 months, 10 days of May 2003: 832; 26 days of June 2003, 30 months: 926.
        // 1758 pooled; x 3/4 = 1318.5, so 1318 = 3 y 7 m 28 d.
        {"two periods whose partial days pool",
            {Marked("20.01.2001", "10.05.2003", {Mark::NorthEquivalent}),
                Marked("05.06.2003", "31.12.2005", {Mark::NorthEquivalent})},
            "01.01.2030", "3 y 7 m 28 d", 18000, "3/4: 4 y 10 m 18 d"},
        // 29 February 2004 alone (1 day), March 2004 to July 2010 (77 months), 15 days of August:
        // 2310 + 16 = 2326; x 3/4 = 1744.5, so 1744 = 4 y 10 m 4 d.
        {"from a leap day", {Marked("29.02.2004", "15.08.2010", {Mark::NorthEquivalent})}, "01.01.2030", "4 y 10 m 4 d",
            18000, "3/4: 6 y 5 m 16 d"},
        // РКС: July 1990 to October 1998 (100 months), 15 days of November: 3015. МКС from the next day:
        // 15 days of November 1998, December 1998 to March 2012 (160 months), 3 days of April: 4818;
        // x 3/4 = 3613.5. 3015 + 3613.5 = 6628.5, so 6628 = 18 y 4 m 28 d.
        {"РКС, then МКС from the next day",
            {Marked("01.07.1990", "15.11.1998", {Mark::FarNorth}),
                Marked("16.11.1998", "03.04.2012", {Mark::NorthEquivalent})},
            "01.01.2030", "18 y 4 m 28 d", 18000, "1/1: 8 y 4 m 15 d, 3/4: 13 y 4 m 18 d"},
        // 29 days of January 2022, February 2022 to January 2023 (12 months): 389; x 3/4 = 291.75, so
        // 291 = 9 m 21 d.
        {"a year and 29 days", {Marked("03.01.2022", "31.01.2023", {Mark::NorthEquivalent})}, "01.01.2030",
            "0 y 9 m 21 d", 27000, "3/4: 1 y 0 m 29 d"},
        // As of a day inside the period: 12 days of January 2001, February to May (4 months), 9 days of June:
        // 141; x 3/4 = 105.75, so 105 = 3 m 15 d.
        {"as of a day inside the period", {Marked("20.01.2001", "10.05.2003", {Mark::NorthEquivalent})}, "09.06.2001",
            "0 y 3 m 15 d", 27000, "3/4: 0 y 4 m 21 d"},
    };
    const ServiceKind north = BuiltInKindOf(BuiltInKind::North);
    for (const TotalCase& c : cases) {
        ExpectTotals(north, c);
        EXPECT_EQ(Analyse(c.periods, north, c.asOf).method, KindMethod::Coefficients) << c.name;
    }
}

TEST(AnalyseKind, NorthernThresholdsAre15YearsInРКСTermsAndTheWomensByWhereTheWorkWas)
{
    const ServiceKind north = BuiltInKindOf(BuiltInKind::North);
    const struct {
        const char* name;
        IntervalList periods;
        const char* thresholds; // 15 years; 12 years unless МКС alone; 12 y 9 m with МКС alone
    } cases[] = {
        // 20 calendar years in МКС are 15 in РКС terms, 17 are 12 y 9 m. Each is reached on 30 December:
        // 30 days of a month covered in part make a month, as its 31 would.
        {"МКС alone", {Marked("01.01.2000", "31.12.2019", {Mark::NorthEquivalent})},
            "15:0 reached 30.12.2019; 12:0 n/a reached 30.12.2015; 12:9 reached 30.12.2016"},
        // 12 calendar years in РКС in 2011, then МКС at 3/4 a year: 3 more years in РКС terms take 4
        // calendar years.
        {"РКС, then МКС",
            {Marked("01.01.2000", "31.12.2011", {Mark::FarNorth}),
                Marked("01.01.2012", "31.12.2019", {Mark::NorthEquivalent})},
            "15:0 reached 30.12.2015; 12:0 reached 30.12.2011; 12:9 n/a reached 30.12.2012"},
        {"РКС alone, short of every threshold", {Marked("01.01.2010", "31.12.2020", {Mark::FarNorth})},
            "15:0 none; *12:0 none; 12:9 n/a none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThresholdsText(north, Analyse(c.periods, north, "01.01.2030")), c.thresholds) << c.name;
}

TEST(AnalyseKind, MedicalServiceCountsVillageAndSurgeryAtTheirCoefficients)
{
    const TotalCase cases[] = {
        // September 2000 to August 2020: 240 months = 7200 days; x 5/4 = 9000 = 25 years.
        {"a village doctor's 20 calendar years", {Marked("01.09.2000", "31.08.2020", {Mark::MedicalVillage})},
            "01.01.2030", "25 y 0 m 0 d", 0, "5/4: 20 y 0 m 0 d"},
        // 17 days of January 2010, February 2010 to May 2019 (112 months), 10 days of June: 3387;
        // x 3/2 = 5080.5, so 5080 = 14 y 1 m 10 d.
        {"a surgeon", {Marked("15.01.2010", "10.06.2019", {Mark::MedicalSurgery})}, "01.01.2030", "14 y 1 m 10 d",
            18000, "3/2: 9 y 4 m 27 d"},
        // 10 years in a town (3600) and 10 in a village (3600 x 5/4 = 4500): 8100 = 22 y 6 m.
        {"a town, then a village",
            {Marked("01.09.1990", "31.08.2000", {Mark::Medical}),
                Marked("01.09.2000", "31.08.2010", {Mark::MedicalVillage})},
            "01.01.2030", "22 y 6 m 0 d", 0, "1/1: 10 y 0 m 0 d, 5/4: 10 y 0 m 0 d"},
        // The village year inside the town years counts at 5/4: January 2000 to June 2003 (42 months) at 1,
        // July 2003 to June 2004 at 5/4 (450), July 2004 to December 2005 (18 months) at 1: 1260 + 450 + 540
        // = 2250 = 6 y 3 m.
        {"a village year inside town years",
            {Marked("01.01.2000", "31.12.2005", {Mark::Medical}),
                Marked("01.07.2003", "30.06.2004", {Mark::MedicalVillage})},
            "01.01.2030", "6 y 3 m 0 d", 0, "1/1: 5 y 0 m 0 d, 5/4: 1 y 0 m 0 d"},
        // The town job falls into two pieces around the surgery: 22 days of January 2000, 37 months, 14 days
        // of March 2003: 1146; the surgery, 17 + 14 days and 12 months: 391, x 3/2 = 586.5; 16 days of April
        // 2004, 19 months, 20 days of December 2005: 606. 2338.5, so 2338 = 6 y 5 m 28 d.
        {"surgery from mid-month inside town years",
            {Marked("10.01.2000", "20.12.2005", {Mark::Medical}),
                Marked("15.03.2003", "14.04.2004", {Mark::MedicalSurgery})},
            "01.01.2030", "6 y 5 m 28 d", 18000, "1/1: 4 y 10 m 12 d, 3/2: 1 y 1 m 1 d"},
        // The days both share count at the higher 3/2: 2001 in the village (360 x 5/4 = 450), 2002 in
        // surgery (360 x 3/2 = 540): 990 = 2 y 9 m.
        {"village and surgery sharing half a year",
            {Marked("01.01.2001", "30.06.2002", {Mark::MedicalVillage}),
                Marked("01.01.2002", "31.12.2002", {Mark::MedicalSurgery})},
            "01.01.2030", "2 y 9 m 0 d", 0, "5/4: 1 y 0 m 0 d, 3/2: 1 y 0 m 0 d"},
        // Listed after the village period, the town period still gives way to it on the days they share.
        {"the higher coefficient wins whatever the order",
            {Marked("01.01.2002", "31.12.2002", {Mark::MedicalSurgery}),
                Marked("01.01.2001", "30.06.2002", {Mark::MedicalVillage})},
            "01.01.2030", "2 y 9 m 0 d", 0, "5/4: 1 y 0 m 0 d, 3/2: 1 y 0 m 0 d"},
    };
    const ServiceKind medical = BuiltInKindOf(BuiltInKind::Medical);
    for (const TotalCase& c : cases)
        ExpectTotals(medical, c);
}

TEST(AnalyseKind, MedicalServiceNeeds25YearsInVillagesOnlyAnd30WhereTownWorkIsAmongThem)
{
    const ServiceKind medical = BuiltInKindOf(BuiltInKind::Medical);
    const struct {
        const char* name;
        IntervalList periods;
        const char* thresholds; // 25 in villages only, 30 otherwise
    } cases[] = {
        // 7200 reckoned days x 5/4 reach 9000 on 30 August 2020: 239 months and 30 days of August.
        {"villages only", {Marked("01.09.2000", "31.08.2020", {Mark::MedicalVillage})},
            "25:0 reached 30.08.2020; 30:0 n/a none"},
        {"a town, then a village",
            {Marked("01.09.1990", "31.08.2000", {Mark::Medical}),
                Marked("01.09.2000", "31.08.2010", {Mark::MedicalVillage})},
            "25:0 n/a none; *30:0 none"},
        // Surgery is not village work: the town's 30 years apply, and 3/2 a year reach them in 20 (on
        // 30 December, whose 30 days make the last month).
        {"surgery in town", {Marked("01.01.2000", "31.12.2019", {Mark::MedicalSurgery})},
            "25:0 n/a reached 30.08.2016; 30:0 reached 30.12.2019"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThresholdsText(medical, Analyse(c.periods, medical, "01.01.2030")), c.thresholds) << c.name;
}

TEST(AnalyseKind, UnpaidLeaveAndLaterParentalLeaveAreTakenOutOfSpecialService)
{
    const ServiceKind teaching = BuiltInKindOf(BuiltInKind::Teaching);
    const ServiceKind medical = BuiltInKindOf(BuiltInKind::Medical);
    const ServiceKind insurance = BuiltInKindOf(BuiltInKind::Insurance);
    const struct {
        const char* name;
        ServiceKind kind;
        IntervalList periods;
        const char* total;
        const char* periodsText;
        const char* takenOut;
    } cases[] = {
        // September 2000 to February 2005 (54 months) and 9 days of March: 1629; 11 days of March 2005 and
        // April 2005 to August 2010 (65 months): 1961. 3590 = 9 y 11 m 20 d.
        {"unpaid leave inside a teacher's job", teaching,
            {Marked("01.09.2000", "31.08.2010", {Mark::Teaching}),
                Marked("10.03.2005", "20.03.2005", {Mark::UnpaidLeave})},
            "9 y 11 m 20 d", "0 job 1/1, 1 out 1/1", "1 10.03.2005-20.03.2005 11"},
        {"unpaid leave out of the insurance service too", insurance,
            {Marked("01.09.2000", "31.08.2010", {Mark::Teaching}),
                Marked("10.03.2005", "20.03.2005", {Mark::UnpaidLeave})},
            "9 y 11 m 20 d", "0 job 1/1, 1 out 1/1", "1 10.03.2005-20.03.2005 11"},
        // Began before 06.10.1992: counts with the job (Пленум ВС РФ № 25 п. 15).
        {"parental leave that began in 1990", medical,
            {Marked("01.01.1988", "31.12.1999", {Mark::Medical}),
                Marked("01.03.1990", "28.02.1992", {Mark::ParentalLeave})},
            "12 y 0 m 0 d", "0 job 1/1, 1 counted leave 1/1", ""},
        {"parental leave that began the day before 06.10.1992", medical,
            {Marked("01.01.1988", "31.12.1999", {Mark::Medical}),
                Marked("05.10.1992", "04.04.1994", {Mark::ParentalLeave})},
            "12 y 0 m 0 d", "0 job 1/1, 1 counted leave 1/1", ""},
        // January 1988 to September 1992 (57 months) and 5 days of October: 1715; 25 days of April 1994 and
        // May 1994 to December 1999 (68 months): 2065. 3780 = 10 y 6 m.
        {"parental leave that began on 06.10.1992", medical,
            {Marked("01.01.1988", "31.12.1999", {Mark::Medical}),
                Marked("06.10.1992", "05.04.1994", {Mark::ParentalLeave})},
            "10 y 6 m 0 d", "0 job 1/1, 1 out 1/1", "1 06.10.1992-05.04.1994 547"},
        {"parental leave counts for insurance service", insurance,
            {Marked("01.01.1988", "31.12.1999", {Mark::Medical}),
                Marked("06.10.1992", "05.04.1994", {Mark::ParentalLeave})},
            "12 y 0 m 0 d", "0 job 1/1, 1 job 1/1", ""},
        // Leave marked with the kind's own mark is still leave.
        {"unpaid leave that also carries the kind's mark", teaching,
            {Marked("01.09.2000", "31.08.2010", {Mark::Teaching}),
                Marked("10.03.2005", "20.03.2005", {Mark::UnpaidLeave, Mark::Teaching})},
            "9 y 11 m 20 d", "0 job 1/1, 1 out 1/1", "1 10.03.2005-20.03.2005 11"},
        // Two leaves that share days take each day out once; each names the days of its own.
        {"two leaves sharing days", teaching,
            {Marked("01.09.2000", "31.08.2010", {Mark::Teaching}),
                Marked("10.03.2005", "20.03.2005", {Mark::UnpaidLeave}),
                Marked("15.03.2005", "20.03.2005", {Mark::ParentalLeave})},
            "9 y 11 m 20 d", "0 job 1/1, 1 out 1/1, 2 out 1/1",
            "1 10.03.2005-20.03.2005 11, 2 15.03.2005-20.03.2005 6"},
        // The job has ended on the day: leave after it takes nothing more out.
        {"as of a day inside the leave", teaching,
            {Marked("01.09.2000", "31.08.2010", {Mark::Teaching}),
                Marked("10.03.2005", "20.03.2005", {Mark::UnpaidLeave})},
            "4 y 6 m 9 d", "0 job 1/1, 1 out 1/1", "1 10.03.2005-15.03.2005 6"},
    };
    for (const auto& c : cases) {
        const char* asOf = std::string(c.name) == "as of a day inside the leave" ? "15.03.2005" : "01.01.2030";
        const KindResult result = Analyse(c.periods, c.kind, asOf);
        EXPECT_EQ(Text(result.total), c.total) << c.name;
        EXPECT_EQ(PeriodsText(result), c.periodsText) << c.name;
        EXPECT_EQ(TakenOutText(result), c.takenOut) << c.name;
        EXPECT_EQ(FindingsText(result), "") << c.name;
        for (const KindLeave& leave : result.takenOut) {
            const bool parental = c.periods[leave.period].marks.known.Has(Mark::ParentalLeave);
            const KindBasis basis = c.kind.builtIn == BuiltInKind::Insurance ? KindBasis::InsuranceContributions
                : parental                                                   ? KindBasis::ParentalLeaveBefore1992
                                                                             : KindBasis::SpecialServiceRules;
            EXPECT_EQ(leave.basis, basis) << c.name;
        }
    }
}

TEST(AnalyseKind, CivilServiceBonusFollowsTheTiersAndConscriptionCountsTwice)
{
    const ServiceKind civil = BuiltInKindOf(BuiltInKind::CivilService);
    const IntervalList alone = {Marked("16.06.2014", "31.12.2030", {Mark::CivilService})};
    // 16.06.2012 to 15.06.2013 is one year by the rule (15 + 15 days and 11 months): two years in civil
    // service.
    const IntervalList conscripted = {Marked("16.06.2012", "15.06.2013", {Mark::Conscription}),
        Marked("16.06.2014", "31.12.2030", {Mark::CivilService})};
    const struct {
        const char* name;
        const IntervalList& periods;
        const char* asOf;
        const char* total;
        int32_t percent;
        const char* thresholds;
    } cases[] = {
        {"before a year", alone, "14.06.2015", "0 y 11 m 29 d", 0,
            "*1:0 15.06.2015; 5:0 15.06.2019; 10:0 15.06.2024; 15:0 15.06.2029"},
        {"a year", alone, "15.06.2015", "1 y 0 m 0 d", 10,
            "1:0 reached 15.06.2015; *5:0 15.06.2019; 10:0 15.06.2024; 15:0 15.06.2029"},
        // 15 days of June 2014, July 2014 to May 2019 (59 months), 14 days of June 2019.
        {"a day short of 5 years", alone, "14.06.2019", "4 y 11 m 29 d", 10,
            "1:0 reached 15.06.2015; *5:0 15.06.2019; 10:0 15.06.2024; 15:0 15.06.2029"},
        {"5 years", alone, "15.06.2019", "5 y 0 m 0 d", 15,
            "1:0 reached 15.06.2015; 5:0 reached 15.06.2019; *10:0 15.06.2024; 15:0 15.06.2029"},
        {"15 years and more", alone, "01.01.2031", "16 y 6 m 15 d", 30,
            "1:0 reached 15.06.2015; 5:0 reached 15.06.2019; 10:0 reached 15.06.2024; 15:0 reached 15.06.2029"},
        // Two years of conscription, and 2 y 11 m 29 d of civil service: 720 + 1079 = 1799.
        {"conscription, a day short of 5 years", conscripted, "14.06.2017", "4 y 11 m 29 d", 10,
            "1:0 reached 15.12.2012; *5:0 15.06.2017; 10:0 15.06.2022; 15:0 15.06.2027"},
        {"conscription and 3 years", conscripted, "15.06.2017", "5 y 0 m 0 d", 15,
            "1:0 reached 15.12.2012; 5:0 reached 15.06.2017; *10:0 15.06.2022; 15:0 15.06.2027"},
    };
    for (const auto& c : cases) {
        const KindResult result = Analyse(c.periods, civil, c.asOf);
        EXPECT_EQ(Text(result.total), c.total) << c.name;
        EXPECT_EQ(result.percent, c.percent) << c.name;
        EXPECT_EQ(ThresholdsText(civil, result), c.thresholds) << c.name;
    }
    EXPECT_EQ(PartsText(Analyse(conscripted, civil, "15.06.2017")), "1/1: 3 y 0 m 0 d, 2/1: 1 y 0 m 0 d");
    // A kind without tiers has no percent.
    EXPECT_EQ(Analyse(alone, BuiltInKindOf(BuiltInKind::Teaching), "15.06.2017").percent, std::nullopt);
}

TEST(AnalyseKind, AnOpenPeriodRunsOnToTheThreshold)
{
    // Saved last on 01.03.2020, the job goes on: as of 20.08.2020 it has 16 days of September 1995,
    // October 1995 to July 2020 (298 months) and 20 days of August: 8976 = 24 y 11 m 6 d. 25 years
    // (9000) need August whole and 14 days of September: 8970 + 16 + 14.
    const ServiceKind teaching = BuiltInKindOf(BuiltInKind::Teaching);
    const IntervalList open = {Marked("15.09.1995", "01.03.2020", {Mark::Teaching, Mark::Open})};
    const KindResult result = Analyse(open, teaching, "20.08.2020");
    EXPECT_EQ(Text(result.total), "24 y 11 m 6 d");
    EXPECT_EQ(ThresholdsText(teaching, result), "*25:0 14.09.2020");
    EXPECT_EQ(PiecesText(result), "15.09.1995-20.08.2020 1/1 8976");
    EXPECT_EQ(FindingsText(result), "");
    EXPECT_EQ(Text(Analyse(open, teaching, "13.09.2020").total), "24 y 11 m 29 d");
    EXPECT_EQ(Text(Analyse(open, teaching, "14.09.2020").total), "25 y 0 m 0 d");

    // Closed on the day it was saved, the same job never gets there.
    const IntervalList closed = {Marked("15.09.1995", "01.03.2020", {Mark::Teaching})};
    EXPECT_EQ(ThresholdsText(teaching, Analyse(closed, teaching, "20.08.2020")), "*25:0 none");

    // Open leave runs on too: the job's days from its start on are taken out as the day goes on.
    const IntervalList onLeave = {Marked("15.09.1995", "31.12.2030", {Mark::Teaching}),
        Marked("01.08.2020", "01.08.2020", {Mark::UnpaidLeave, Mark::Open})};
    const KindResult leave = Analyse(onLeave, teaching, "20.08.2020");
    EXPECT_EQ(Text(leave.total), "24 y 10 m 16 d");
    EXPECT_EQ(TakenOutText(leave), "1 01.08.2020-20.08.2020 20");
    EXPECT_EQ(ThresholdsText(teaching, leave), "*25:0 none");
    EXPECT_EQ(FindingsText(leave), ""); // running on past the job's end is not lying outside it
}

TEST(AnalyseKind, AUserKindCountsAsItsTextsSay)
{
    const KindParse parsed = ParseKind(
        {Win1251("Районная надбавка"), Win1251("РКС=1,5; МКС"), Win1251("без сохранения"), "1=10%;2=20%;3:6=30%"});
    ASSERT_TRUE(parsed.problems.empty());
    // РКС February 2020 to February 2021 (13 months, 390) and 16 days of March 2021 with April to July
    // (136): 526 x 3/2 = 789; МКС August to December 2021 at 1: 150. 939 = 2 y 7 m 9 d.
    const IntervalList periods = {Marked("01.02.2020", "31.07.2021", {Mark::FarNorth}),
        Marked("01.03.2021", "15.03.2021", {Mark::UnpaidLeave}),
        Marked("01.08.2021", "31.12.2021", {Mark::NorthEquivalent})};
    const KindResult result = Analyse(periods, parsed.kind, "01.01.2023");
    EXPECT_TRUE(result.any);
    EXPECT_EQ(Text(result.total), "2 y 7 m 9 d");
    EXPECT_EQ(result.percent, 20);
    EXPECT_EQ(PartsText(result), "3/2: 1 y 5 m 16 d, 1/1: 0 y 5 m 0 d");
    EXPECT_EQ(PiecesText(result),
        "01.02.2020-28.02.2021 3/2 390, 16.03.2021-31.07.2021 3/2 136, 01.08.2021-31.12.2021 1/1 150");
    EXPECT_EQ(TakenOutText(result), "1 01.03.2021-15.03.2021 15");
    EXPECT_EQ(ThresholdsText(parsed.kind, result), "1:0 reached 30.09.2020; 2:0 reached 14.06.2021; *3:6 none");
}

TEST(AnalyseKind, FindingsNameThePeriodsWhoseMarksAffectAFigure)
{
    const struct {
        const char* name;
        BuiltInKind kind;
        IntervalList periods;
        const char* findings;
        const char* total;
    } cases[] = {
        // Counted once, at РКС's 1.
        {"РКС and МКС on one period", BuiltInKind::North,
            {Marked("01.01.2010", "31.12.2011", {Mark::FarNorth, Mark::NorthEquivalent})}, "0 contradicting",
            "2 y 0 m 0 d"},
        {"a town and a village on one period", BuiltInKind::Medical,
            {Marked("01.01.2010", "31.12.2011", {Mark::Medical, Mark::MedicalVillage})}, "0 contradicting",
            "2 y 6 m 0 d"},
        {"a kind's mark on a date that is not real", BuiltInKind::Medical,
            {Marked("31.02.2010", "31.12.2011", {Mark::Medical}), Marked("01.01.2012", "31.12.2012", {Mark::Medical})},
            "0 dates", "1 y 0 m 0 d"},
        {"a kind's mark on a slip of typing", BuiltInKind::Teaching,
            {Marked("01.09.95", "31.12.2011", {Mark::Teaching})}, "0 dates", "0 y 0 m 0 d"},
        {"leave with a date that is not real", BuiltInKind::Teaching,
            {Marked("01.01.2010", "31.12.2011", {Mark::Teaching}),
                Marked("30.02.2011", "10.03.2011", {Mark::UnpaidLeave})},
            "1 dates", "2 y 0 m 0 d"},
        {"unpaid leave inside no period at all", BuiltInKind::Insurance,
            {Marked("01.01.2010", "31.12.2010", {}), Marked("01.03.2011", "31.03.2011", {Mark::UnpaidLeave})},
            "1 outside", "1 y 0 m 0 d"},
        {"leave of the kind's work outside its jobs", BuiltInKind::Teaching,
            {Marked("01.01.2010", "31.12.2010", {Mark::Teaching}),
                Marked("01.03.2011", "31.03.2011", {Mark::UnpaidLeave, Mark::Teaching})},
            "1 outside", "1 y 0 m 0 d"},
        // Leave of a job of another kind is that job's: no finding here, and nothing taken out.
        {"leave of other work", BuiltInKind::Teaching,
            {Marked("01.01.2010", "31.12.2010", {Mark::Teaching}), Marked("01.01.2011", "31.12.2011", {Mark::Medical}),
                Marked("01.03.2011", "31.03.2011", {Mark::UnpaidLeave})},
            "", "1 y 0 m 0 d"},
        // Only December's days come out: 11 months and 16 days of December are left.
        {"leave that starts inside a job and ends after it", BuiltInKind::Teaching,
            {Marked("01.01.2010", "31.12.2010", {Mark::Teaching}),
                Marked("17.12.2010", "31.01.2011", {Mark::UnpaidLeave})},
            "1 partly outside", "0 y 11 m 16 d"},
        {"an open period that starts after the day", BuiltInKind::Teaching,
            {Marked("01.01.2010", "31.12.2010", {Mark::Teaching}),
                Marked("01.09.2030", "01.09.2030", {Mark::Teaching, Mark::Open})},
            "1 not begun", "1 y 0 m 0 d"},
        {"findings in list order", BuiltInKind::North,
            {Marked("31.02.2010", "31.12.2011", {Mark::FarNorth}), Marked("01.01.2012", "31.12.2012", {Mark::FarNorth}),
                Marked("01.01.2013", "31.12.2013", {Mark::FarNorth, Mark::NorthEquivalent}),
                Marked("01.09.2030", "01.09.2030", {Mark::NorthEquivalent, Mark::Open})},
            "0 dates, 2 contradicting, 3 not begun", "2 y 0 m 0 d"},
    };
    for (const auto& c : cases) {
        const KindResult result = Analyse(c.periods, BuiltInKindOf(c.kind), "01.01.2030");
        EXPECT_EQ(FindingsText(result), c.findings) << c.name;
        EXPECT_EQ(Text(result.total), c.total) << c.name;
    }
}

TEST(AnalyseKind, AKindWithoutPeriodsHasNoRow)
{
    const IntervalList periods = {
        Marked("01.01.2010", "31.12.2010", {Mark::Teaching}), Marked("01.03.2010", "31.03.2010", {Mark::UnpaidLeave})};
    KindsAnalysis analysis;
    const std::vector<ServiceKind> kinds = BuiltInKinds();
    AnalyseKinds(periods, kinds, Day("01.01.2030"), analysis);
    ASSERT_EQ(analysis.kinds.size(), kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        const bool expected = kinds[k].builtIn == BuiltInKind::Insurance || kinds[k].builtIn == BuiltInKind::Teaching;
        EXPECT_EQ(analysis.kinds[k].any, expected) << k;
        if (!expected) {
            EXPECT_EQ(Text(analysis.kinds[k].total), "0 y 0 m 0 d") << k;
            EXPECT_TRUE(analysis.kinds[k].periods.empty()) << k;
            EXPECT_TRUE(analysis.kinds[k].findings.empty()) << k;
        }
    }
    // A kind mark on a period whose dates do not count still makes the row, which says why it is empty.
    AnalyseKinds({Marked("31.02.2010", "31.12.2010", {Mark::List1})}, kinds, Day("01.01.2030"), analysis);
    const KindResult& list1 = analysis.kinds[4];
    EXPECT_TRUE(list1.any);
    EXPECT_EQ(FindingsText(list1), "0 dates");
    EXPECT_EQ(ThresholdsText(kinds[4], list1), "*7:6 none; 10:0 none");
}

// The insurance kind without leave is the analysis's insurance total as of the day, and its threshold dates the
// register's.
TEST(AnalyseKind, TheInsuranceKindIsTheInsuranceServiceAsOfTheDay)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> day(0, 1300);
    const CalendarDay base{year{2019} / 6 / 1};
    const ServiceKind insurance = BuiltInKindOf(BuiltInKind::Insurance);
    PeriodAnalysis analysis;
    KindScratch scratch;
    KindResult result;
    for (int i = 0; i < 300; ++i) {
        const IntervalList periods = RandomDatedPeriods(random, 12);
        const CalendarDay asOf = base + days{day(random)};
        const std::string name = "list " + std::to_string(i) + ", as of " + DayText(asOf);
        AnalyseKind(periods, insurance, asOf, scratch, result);
        const RegisterRow row = RegisterRowOf(periods, asOf, {1, 2, 3}, analysis);
        EXPECT_EQ(Text(result.total), Text(row.insuranceTotal)) << name;
        EXPECT_EQ(result.droppedParts, 0) << name;

        // The register's next threshold of 1, 2 or 3 years, against the same years asked of the kind.
        ServiceKind years = insurance;
        years.thresholds = {};
        for (const int32_t y : {1, 2, 3})
            years.thresholds.push_back(Threshold(y));
        KindResult byYears;
        AnalyseKind(periods, years, asOf, scratch, byYears);
        if (!row.nextThreshold) {
            EXPECT_FALSE(byYears.next.has_value()) << name;
            continue;
        }
        ASSERT_TRUE(byYears.next.has_value()) << name;
        EXPECT_EQ(years.thresholds[*byYears.next].length.years, row.nextThreshold->years) << name;
        EXPECT_EQ(byYears.thresholds[*byYears.next].date, row.nextThreshold->date) << name;
    }
}

namespace {

// A kind's total in CoefficientScale parts, day by day: each day a job covers, less leave, at the highest
// coefficient of the jobs covering it; runs of days at one coefficient inside the jobs' joined time are
// reckoned by the rule, each on its own. Periods that run on are not handled.
int64_t PartsByHand(const IntervalList& periods, const ServiceKind& kind, CalendarDay asOf)
{
    struct Job {
        Stretch stretch;
        int64_t parts;
    };
    std::vector<Job> jobs;
    std::vector<Stretch> leaves;
    for (const Interval& period : periods) {
        const std::vector<Stretch> stretch = StretchesByHand({period}, asOf);
        if (stretch.empty())
            continue;
        const MarkSet marks = period.marks.known;
        const auto exclusion = std::find_if(
            kind.takenOut.begin(), kind.takenOut.end(), [&](const KindExclusion& e) { return marks.Has(e.mark); });
        const bool counted = exclusion != kind.takenOut.end() && exclusion->from && stretch[0].first < *exclusion->from;
        if (exclusion != kind.takenOut.end() && !counted) {
            leaves.push_back(stretch[0]);
            continue;
        }
        int64_t parts = kind.everyPeriod ? CoefficientScale : -1;
        for (const KindMark& mark : kind.marks) {
            if (marks.Has(mark.mark))
                parts = std::max(parts, CoefficientScale * mark.coefficient.numerator / mark.coefficient.denominator);
        }
        if (parts >= 0)
            jobs.push_back({stretch[0], parts});
    }
    std::vector<Stretch> jobStretches;
    for (const Job& job : jobs)
        jobStretches.push_back(job.stretch);
    int64_t total = 0;
    for (const Stretch& joined : JoinByHand(CutByHand(jobStretches, asOf))) {
        std::optional<Stretch> run;
        int64_t runParts = 0;
        const auto close = [&] {
            if (run)
                total += ReckonByHand({*run}) * runParts;
            run.reset();
        };
        for (CalendarDay d = joined.first; d <= joined.last; d += days{1}) {
            const bool onLeave = std::any_of(
                leaves.begin(), leaves.end(), [d](const Stretch& l) { return l.first <= d && d <= l.last; });
            int64_t parts = -1;
            for (const Job& job : jobs) {
                if (job.stretch.first <= d && d <= job.stretch.last)
                    parts = std::max(parts, job.parts);
            }
            if (onLeave || (run && parts != runParts))
                close();
            if (onLeave)
                continue;
            if (run) {
                run->last = d;
            } else {
                run = Stretch{d, d};
                runParts = parts;
            }
        }
        close();
    }
    return total;
}

// Periods as RandomDatedPeriods makes them, each with marks of the medical kind, leave, or none.
IntervalList RandomMarkedPeriods(std::mt19937& random, int maxCount)
{
    const Mark choices[]
        = {Mark::Medical, Mark::MedicalVillage, Mark::MedicalSurgery, Mark::UnpaidLeave, Mark::ParentalLeave};
    std::uniform_int_distribution<int> pick(0, 9);
    IntervalList periods = RandomDatedPeriods(random, maxCount);
    for (Interval& period : periods) {
        for (const Mark mark : choices) {
            if (pick(random) < 3)
                period.marks.known.Set(mark);
        }
    }
    return periods;
}

} // namespace

// On random marked lists a kind's totals, parts and threshold days match a count day by day. A
// hundred lists, as each costs about 10 ms, so that the core's edit-and-test loop stays short;
// under the address sanitizer a list costs 1.5 s, and ten check the same code for its memory.
TEST(AnalyseKind, MatchesTheDayByDayCountOnRandomLists)
{
#ifdef __SANITIZE_ADDRESS__
    constexpr int RandomLists = 10;
#else
    constexpr int RandomLists = 100;
#endif
    std::mt19937 random(23);
    std::uniform_int_distribution<int> day(0, 1300);
    const CalendarDay base{year{2019} / 6 / 1};
    ServiceKind medical = BuiltInKindOf(BuiltInKind::Medical);
    // Parental leave that began before the middle of the lists' years counts.
    medical.takenOut[1].from = CalendarDay{year{2020} / 12 / 15};
    medical.thresholds = {Threshold(0, 6), Threshold(1), Threshold(2, 3, 15), Threshold(4)};
    ServiceKind insurance = BuiltInKindOf(BuiltInKind::Insurance);
    insurance.thresholds = medical.thresholds;
    KindScratch scratch;
    KindResult result;
    for (int i = 0; i < RandomLists; ++i) {
        const IntervalList periods = RandomMarkedPeriods(random, 14);
        const CalendarDay asOf = base + days{day(random)};
        for (const ServiceKind* kind : {&medical, &insurance}) {
            const std::string name = "list " + std::to_string(i) + ", as of " + DayText(asOf) + ", kind "
                + std::to_string(static_cast<int>(kind->builtIn));
            AnalyseKind(periods, *kind, asOf, scratch, result);
            const int64_t parts = PartsByHand(periods, *kind, asOf);
            EXPECT_EQ(result.countedDays, parts / CoefficientScale) << name;
            EXPECT_EQ(result.droppedParts, parts % CoefficientScale) << name;
            int64_t partsOfParts = 0;
            for (const KindPart& part : result.parts)
                partsOfParts += part.countedParts;
            EXPECT_EQ(partsOfParts, parts) << name;

            for (const KindThresholdDate& threshold : result.thresholds) {
                const int64_t target = LengthDays(kind->thresholds[threshold.threshold].length) * CoefficientScale;
                EXPECT_EQ(threshold.reached, parts >= target) << name;
                if (!threshold.date) {
                    EXPECT_LT(PartsByHand(periods, *kind, LastCalendarDay), target) << name;
                    continue;
                }
                EXPECT_GE(PartsByHand(periods, *kind, *threshold.date), target) << name;
                EXPECT_LT(PartsByHand(periods, *kind, *threshold.date - days{1}), target) << name;
            }
        }
    }
}

TEST(AnalyseKind, AResultRenewedInPlaceEqualsAFreshOne)
{
    std::mt19937 random(29);
    const ServiceKind medical = BuiltInKindOf(BuiltInKind::Medical);
    KindScratch scratch;
    KindResult renewed;
    for (int i = 0; i < 60; ++i) {
        const IntervalList periods = RandomMarkedPeriods(random, i % 2 ? 30 : 4);
        const CalendarDay asOf = Day("01.01.2021") + days{i * 20};
        AnalyseKind(periods, medical, asOf, scratch, renewed);
        KindScratch freshScratch;
        KindResult fresh;
        AnalyseKind(periods, medical, asOf, freshScratch, fresh);
        const std::string name = "list " + std::to_string(i);
        EXPECT_EQ(renewed.any, fresh.any) << name;
        EXPECT_EQ(Text(renewed.total), Text(fresh.total)) << name;
        EXPECT_EQ(renewed.droppedParts, fresh.droppedParts) << name;
        EXPECT_EQ(PartsText(renewed), PartsText(fresh)) << name;
        EXPECT_EQ(PiecesText(renewed), PiecesText(fresh)) << name;
        EXPECT_EQ(PeriodsText(renewed), PeriodsText(fresh)) << name;
        EXPECT_EQ(TakenOutText(renewed), TakenOutText(fresh)) << name;
        EXPECT_EQ(ThresholdsText(medical, renewed), ThresholdsText(medical, fresh)) << name;
        EXPECT_EQ(FindingsText(renewed), FindingsText(fresh)) << name;
    }
}

TEST(AnalyseKind, TheLongestListAndTheEndsOfTheCalendarCount)
{
    // Every real date from 1900 on: 8100 years at 3/2 are 12150 years.
    const KindResult longest = Analyse({Marked("01.01.1900", "31.12.9999", {Mark::MedicalSurgery})},
        BuiltInKindOf(BuiltInKind::Medical), "31.12.9999");
    EXPECT_EQ(Text(longest.total), "12150 y 0 m 0 d");
    EXPECT_EQ(ThresholdsText(BuiltInKindOf(BuiltInKind::Medical), longest),
        "25:0 n/a reached 30.08.1916; 30:0 reached 30.12.1919");

    // An "as of" day past the calendar acts as its last day; one before it as the day before the first.
    const IntervalList open = {Marked("01.01.2000", "01.01.2000", {Mark::Teaching, Mark::Open})};
    KindScratch scratch;
    KindResult result;
    AnalyseKind(open, BuiltInKindOf(BuiltInKind::Teaching), LastCalendarDay + days{400}, scratch, result);
    EXPECT_EQ(Text(result.total), "8000 y 0 m 0 d");
    AnalyseKind(open, BuiltInKindOf(BuiltInKind::Teaching), FirstCalendarDay - days{400}, scratch, result);
    EXPECT_EQ(Text(result.total), "0 y 0 m 0 d");
    EXPECT_EQ(FindingsText(result), "0 not begun");
}

// A period whose end comes before its start counts in no kind, as it counts in no other figure.
TEST(AnalyseKind, APeriodEndingBeforeItsStartCountsInNoKind)
{
    const std::vector<ServiceKind> kinds = BuiltInKinds();
    const IntervalList counted = {Marked("01.09.2010", "31.08.2015", {Mark::Teaching, Mark::FarNorth})};
    IntervalList withReversed = counted;
    withReversed.push_back(Marked("31.08.2020", "01.09.2016", {Mark::Teaching, Mark::FarNorth}));
    KindsAnalysis expected;
    KindsAnalysis analysis;
    AnalyseKinds(counted, kinds, Day("01.01.2030"), expected);
    AnalyseKinds(withReversed, kinds, Day("01.01.2030"), analysis);
    ASSERT_EQ(analysis.kinds.size(), kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        EXPECT_EQ(Text(analysis.kinds[k].total), Text(expected.kinds[k].total)) << k;
        EXPECT_EQ(PartsText(analysis.kinds[k]), PartsText(expected.kinds[k])) << k;
    }
    const auto teaching = std::find_if(kinds.begin(), kinds.end(), [](const ServiceKind& kind) {
        return kind.builtIn == BuiltInKind::Teaching;
    });
    ASSERT_NE(teaching, kinds.end());
    EXPECT_EQ(Text(analysis.kinds[static_cast<size_t>(teaching - kinds.begin())].total), "5 y 0 m 0 d");
}
