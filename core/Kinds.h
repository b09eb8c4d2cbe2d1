#pragma once

#include "Calendar.h"
#include "MDate.h"
#include "PeriodMarks.h"
#include "ServiceLength.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Kinds of service: which periods a kind takes (by their marks, each at a coefficient), which leave
// it takes out of them, and the lengths it is measured against. The program's own kinds are built
// in; the user adds more, as a name and a few texts (KindTexts) that the settings keep. How a kind
// is counted over a list of periods is KindAnalysis.h.

// A coefficient "1 year as ...": an exact fraction, kept reduced.
struct Coefficient {
    int32_t numerator = 1;
    int32_t denominator = 1;
};
bool operator==(const Coefficient& a, const Coefficient& b);

// Every coefficient the program counts with is a whole number of these parts, so that a total is
// counted in integers and its fraction of a day dropped once, at the end. The parts take decimals
// to thousandths, and halves, thirds, quarters ... twelfths, and a day of the 360-day year alike.
inline constexpr int64_t CoefficientScale = 36000;
// The highest coefficient a kind may have: acts count a day as two or three at the most, so ten
// leaves room and still refuses a slip such as 100.
inline constexpr int32_t MaxCoefficient = 10;

// Whether the program counts with the coefficient: above 0, at most MaxCoefficient, and a whole
// number of CoefficientScale parts.
bool CountableCoefficient(const Coefficient& coefficient);
// The coefficient in CoefficientScale parts, rounded down, 0 for one that is 0 or less or has no
// denominator, MaxCoefficient for one above it. Exact for a countable coefficient.
int64_t CoefficientParts(const Coefficient& coefficient);
// The coefficient of a number of parts, reduced.
Coefficient CoefficientOfParts(int64_t parts);

// The program's own kinds; a user's kind is User.
enum class BuiltInKind : uint8_t {
    User,
    Insurance, // "Страховой"
    North, // "Северный"
    Medical, // "Медицинский"
    Teaching, // "Педагогический"
    List1, // "Список 1"
    List2, // "Список 2"
    CivilService, // "Госслужба"
};

// The acts (or the program's own choice) that a kind's figures rest on; the windows word them.
enum class KindBasis : uint8_t {
    FundCalendarRule, // Приказ Минтруда № 585н; Постановление Правительства № 1015 п. 47: whole calendar
                      // months, partial days, 30 days a month, 12 months a year
    InsuranceContributions, // 400-ФЗ ст. 11 ч. 1: periods for which contributions were paid
    SpecialServiceRules, // Правила № 516 пп. 4-5: calendar order, paid leave counts, unpaid leave does not
    ParentalLeaveBefore1992, // Пленум ВС РФ № 25 от 20.12.2005 п. 15: parental leave counts only when it
                             // began before 06.10.1992
    NorthPension, // 400-ФЗ ст. 32 ч. 1 п. 6 (15 calendar years in РКС or 20 in МКС), п. 2 (12 or 17 for a
                  // woman with two or more children)
    NorthConversion, // 400-ФЗ ст. 33 ч. 3: a calendar year in МКС is 9 months in РКС
    MedicalPension, // 400-ФЗ ст. 30 ч. 1 п. 20: 25 years in villages only, 30 in towns or in both
    MedicalCoefficients, // Правила № 781 п. 5: a year in a village as 1 year 3 months, in listed surgery
                         // as 1 year 6 months
    TeachingPension, // 400-ФЗ ст. 30 ч. 1 п. 19: 25 years
    List1Pension, // 400-ФЗ ст. 30 ч. 1 п. 1: 10 years for men, 7 years 6 months for women
    List2Pension, // 400-ФЗ ст. 30 ч. 1 п. 2: 12 years 6 months for men, 10 years for women
    CivilServiceLength, // 79-ФЗ ст. 54: the posts whose time counts
    CivilServiceBonus, // 79-ФЗ ст. 50 ч. 5 п. 1: 10, 15, 20, 30 % from 1, 5, 10, 15 years
    ConscriptionDouble, // 76-ФЗ ст. 10 п. 3: a day of service by conscription as two days
    CoefficientRounding, // no act states it: the program counts exactly and drops a fraction of a day
                         // once, at the end
    UserTable, // the user's own kind
};

// A mark a kind takes, at its coefficient.
struct KindMark {
    Mark mark = Mark::Count;
    Coefficient coefficient;
};

// Leave that a kind takes out of the periods it takes: a period that carries the mark is leave, not
// a job, for this kind.
struct KindExclusion {
    Mark mark = Mark::Count;
    // When set, leave that began before this day counts as the job around it does, and only leave
    // that began on it or later is taken out.
    std::optional<CalendarDay> from;
    KindBasis basis = KindBasis::UserTable;
};

// For whom a threshold is: the program does not know the person, so every one of them applies.
enum class ThresholdFor : uint8_t {
    Everyone,
    Men,
    Women,
    WomenWithTwoChildren,
};

// For which work a threshold is, decided from the periods the kind takes.
enum class ThresholdWork : uint8_t {
    Any,
    OnlyMark, // every period the kind takes carries KindThreshold::workMark
    NotOnlyMark, // some period the kind takes does not carry it
};

struct KindThreshold {
    ServiceLength length; // years, months 0..11, days 0..29
    std::optional<int32_t> percent; // a bonus tier's percent, 0..100, from this length on
    ThresholdFor who = ThresholdFor::Everyone;
    ThresholdWork work = ThresholdWork::Any;
    Mark workMark = Mark::Count;
};

struct ServiceKind {
    AnsiString name; // Windows-1251
    BuiltInKind builtIn = BuiltInKind::User;
    // Takes every period, at 1, whatever its marks (the insurance kind), besides `marks`.
    bool everyPeriod = false;
    std::vector<KindMark> marks;
    std::vector<KindExclusion> takenOut;
    std::vector<KindThreshold> thresholds; // any order
    std::vector<KindBasis> basis; // what the kind's figures rest on besides the calendar rule
};

// The program's kinds, in the order the windows list them:
// - "Страховой": every period whose dates count, unpaid leave taken out; 5, 8 and 15 years.
// - "Северный": РКС at 1, МКС at 3/4 (the sum in РКС terms); 15 years (20 in МКС alone); for a woman
//   with two or more children 12 years, or 12 years 9 months (17 in МКС) when all of it is in МКС.
// - "Медицинский": мед. at 1, мед. село at 5/4, мед. хирург. at 3/2; 25 years when every period is
//   marked мед. село, else 30.
// - "Педагогический": пед.; 25 years.
// - "Список 1": 7 years 6 months for women, 10 years for men. "Список 2": 10 years for women, 12 years
//   6 months for men.
//   The northern, medical, teaching and lists' kinds take out unpaid leave, and parental leave that
//   began on 06.10.1992 or later.
// - "Госслужба": госслужба at 1, военная по призыву at 2; tiers of 1, 5, 10, 15 years at 10, 15, 20,
//   30 %.
std::vector<ServiceKind> BuiltInKinds();
// One of them; for BuiltInKind::User an empty user kind.
ServiceKind BuiltInKindOf(BuiltInKind builtIn);

// What is wrong with a user's kind.
enum class KindError : uint8_t {
    EmptyName,
    BuiltInName, // the name of one of BuiltInKinds
    RepeatedName, // the name of another user kind
    NoMarks, // the kind takes no mark
    UnknownMark, // a word that names no mark
    NotAKindMark, // "по н.в.": how long a period runs, not what it is
    RepeatedMark, // a mark twice among the taken, or twice among the taken out
    TakenAndTakenOut, // one mark both taken and taken out
    CoefficientNotNumber,
    CoefficientOutOfRange, // 0 or less, or above MaxCoefficient
    CoefficientTooFine, // not a whole number of CoefficientScale parts (1/7, 1.0001)
    DateNotReal, // the day from which leave is taken out
    ThresholdNotLength, // not years[:months[:days]], months 0..11, days 0..29, above zero, at most 100 years
    RepeatedThreshold,
    PercentNotNumber, // not a whole number
    PercentOutOfRange, // outside 0..100
};

// Which of a kind's texts a problem lies in.
enum class KindField : uint8_t {
    Name,
    Marks,
    TakenOut,
    Thresholds,
};

struct KindProblem {
    KindError error = KindError::EmptyName;
    KindField field = KindField::Name;
    AnsiString part; // the offending entry as its text holds it ("мед.=0"), or the name
};

// Every problem of a kind, in the order of its fields and entries; none for a kind the program
// counts as it is. A built-in kind is not held against the built-in names. `others` are the other
// user kinds, whose names it may not take. Names compare as SameWord does.
std::vector<KindProblem> ValidateKind(const ServiceKind& kind, const std::vector<ServiceKind>& others = {});

// A user kind as the settings keep it, Windows-1251:
// - marks: "мед.=1;мед. село=1.25" — a mark's word, then "=" and its coefficient as a decimal with "."
//   or "," or as a fraction "5/4"; a word alone is taken at 1;
// - takenOut: "без сохранения;отпуск по уходу>=06.10.1992" — a mark's word, then optionally ">=" and
//   the day from which such leave is taken out;
// - thresholds: "25;30", "7:6" (7 years 6 months; "Y:M:D" with days), "1=10%;5=15%" (with the tier's
//   percent, the sign optional).
// Spaces around entries do not matter, and an empty entry ("25;;30", a ";" at the end) is none.
struct KindTexts {
    AnsiString name;
    AnsiString marks;
    AnsiString takenOut;
    AnsiString thresholds;
};

struct KindParse {
    // The user kind the texts give, without the entries that are wrong; a kind to use only when
    // there are no problems.
    ServiceKind kind;
    std::vector<KindProblem> problems; // what ValidateKind finds, each naming its entry as written
};

// Never fails: a wrong entry is a problem, never an exception.
KindParse ParseKind(const KindTexts& texts, const std::vector<ServiceKind>& others = {});

// The texts of a kind, as ParseKind reads them back; thresholds' `who` and `work`, which only the
// built-in kinds have, are not among them.
KindTexts KindTextsOf(const ServiceKind& kind);

// The reckoned days of a length: 360 a year, 30 a month, and its days.
int64_t LengthDays(const ServiceLength& length);
