/*
 * Reads, checks, writes back and supplies the kinds of service that the counting code uses, and
 * converts coefficients between fractions and CoefficientScale parts. The kind's texts are cut
 * into ';' entries: marks with optional coefficients, taken-out marks with an optional from day,
 * and thresholds with an optional percent. Each entry is read and then handed to KindBuilder,
 * which checks it against the rules and the entries already accepted; a refused entry becomes a
 * problem and stays out of the kind. ValidateKind runs an existing kind through the same builder
 * by writing each entry back to the text that ParseKind reads, and KindTextsOf writes those texts.
 */
#include "Kinds.h"

#include "MarkWords.h"
#include "TableDate.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string_view>

using namespace std::chrono;

namespace {

// ThresholdError refuses longer thresholds; ReadLength separately refuses any number above 999 as
// unreadable.
constexpr int32_t MaxThresholdYears = 100;
// Digits of one number in a kind's texts: more cannot be meant, and nine keep every sum in 64 bits.
constexpr size_t MaxDigits = 9;
// The largest number of MaxDigits digits; ReadFraction uses it for a whole part that has more
// digits.
constexpr int64_t MaxWhole = 999'999'999;

// The day from which parental leave no longer counts for an early pension: the law of 25.09.1992
// № 3543-1 came into force on 06.10.1992.
constexpr CalendarDay ParentalLeaveTakenOutFrom{year{1992} / 10 / 6};

// A threshold of whole years and months, with no days, for the given people; its percent and work
// condition keep their defaults.
KindThreshold Threshold(int32_t years, int32_t months = 0, ThresholdFor who = ThresholdFor::Everyone)
{
    KindThreshold threshold;
    threshold.length = ServiceLength{years, months, 0};
    threshold.who = who;
    return threshold;
}

// A tier is a threshold for everyone that carries a percent; FindThresholds reports the percent of
// the longest tier reached.
KindThreshold Tier(int32_t years, int32_t percent)
{
    KindThreshold threshold = Threshold(years);
    threshold.percent = percent;
    return threshold;
}

// As FindThresholds reads it, OnlyMark applies when every job carries the mark, and NotOnlyMark
// applies when some job does not.
KindThreshold ForWork(KindThreshold threshold, ThresholdWork work, Mark mark)
{
    threshold.work = work;
    threshold.workMark = mark;
    return threshold;
}

// Unpaid leave, and parental leave that began on 06.10.1992 or later: what special service takes out.
std::vector<KindExclusion> SpecialServiceLeave()
{
    // Unpaid leave has no from day, so it is always taken out; parental leave that begins before
    // the from day is counted as LeaveCounted instead.
    return {{Mark::UnpaidLeave, std::nullopt, KindBasis::SpecialServiceRules},
        {Mark::ParentalLeave, ParentalLeaveTakenOutFrom, KindBasis::ParentalLeaveBefore1992}};
}

// Leaves everyPeriod at its default; a caller that needs it sets it on the result.
ServiceKind Kind(std::string_view name, BuiltInKind builtIn, std::vector<KindMark> marks,
    std::vector<KindExclusion> takenOut, std::vector<KindThreshold> thresholds, std::vector<KindBasis> basis)
{
    ServiceKind kind;
    kind.name = AnsiString(name);
    kind.builtIn = builtIn;
    kind.marks = std::move(marks);
    kind.takenOut = std::move(takenOut);
    kind.thresholds = std::move(thresholds);
    kind.basis = std::move(basis);
    return kind;
}

std::string_view Digits(std::string_view text)
{
    // find_first_not_of gives npos for all-digit text, so the min makes the whole text count; text
    // that starts with a non-digit gives an empty view.
    const size_t end = std::min(text.find_first_not_of("0123456789"), text.size());
    return text.substr(0, end);
}

// A whole number of 1 to MaxDigits digits and nothing else.
std::optional<int64_t> WholeNumber(std::string_view text)
{
    // With at most MaxDigits digits the value stays below 10^9, so value * 10 never overflows, and
    // later products with denominators up to 10^9 fit in 64 bits. For example, "007" reads as 7.
    if (text.empty() || text.size() > MaxDigits || Digits(text).size() != text.size())
        return std::nullopt;
    int64_t value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

struct Fraction {
    int64_t numerator = 0;
    int64_t denominator = 1;
    // Numerator is negative only for text with a leading '-'; denominator stays positive.
    bool finer = false; // a decimal with more digits than are read: finer than any scale takes
};

// "2", "1.25", "1,25", "5/4" or any of them after "-", reduced; no value for any other text.
std::optional<Fraction> ReadFraction(std::string_view text)
{
    // The minus is put back only after reducing, so "-1.5" becomes -3/2, and FractionError then
    // calls it out of range rather than not a number.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    Fraction fraction;
    const size_t slash = text.find('/');
    const size_t point = text.find_first_of(".,");
    // A slash takes precedence over a point, so "1.5/2" has no value because "1.5" is not a whole
    // number; a zero denominator also gives no value.
    if (slash != std::string_view::npos) {
        const auto numerator = WholeNumber(text.substr(0, slash));
        const auto denominator = WholeNumber(text.substr(slash + 1));
        if (!numerator || !denominator || *denominator == 0)
            return std::nullopt;
        fraction = {*numerator, *denominator};
    } else {
        const std::string_view wholeDigits = text.substr(0, point);
        // A leading point, as in ".5", leaves no whole digits and gives no value.
        if (wholeDigits.empty() || Digits(wholeDigits).size() != wholeDigits.size())
            return std::nullopt;
        // More digits are a number all the same, far out of range: kept at the most that is read.
        fraction.numerator = WholeNumber(wholeDigits).value_or(MaxWhole);
        if (point != std::string_view::npos) {
            std::string_view decimals = text.substr(point + 1);
            if (decimals.empty() || Digits(decimals).size() != decimals.size())
                return std::nullopt;
            // Trailing zeros are dropped before the decimals are counted, so "1.2500" is not
            // finer. "1.000" drops to empty: the denominator stays 1 and the empty decimals add 0.
            decimals = decimals.substr(0, decimals.find_last_not_of('0') + 1);
            // Only decimals beyond MaxDigits make it finer; cutting them keeps the denominator at
            // most 10^9.
            fraction.finer = decimals.size() > MaxDigits;
            decimals = decimals.substr(0, MaxDigits);
            for (size_t i = 0; i < decimals.size(); ++i)
                fraction.denominator *= 10;
            // Example "1,25": numerator 1, decimals "25", denominator 100, numerator 125; the
            // reduction below by 25 gives 5/4.
            fraction.numerator = fraction.numerator * fraction.denominator + WholeNumber(decimals).value_or(0);
        }
    }
    // std::gcd(0, d) is d, so "0" reduces to 0/1; the max guards against a zero divisor.
    const int64_t divisor = std::max<int64_t>(std::gcd(fraction.numerator, fraction.denominator), 1);
    fraction.numerator /= divisor;
    fraction.denominator /= divisor;
    if (negative)
        fraction.numerator = -fraction.numerator;
    return fraction;
}

std::optional<KindError> FractionError(const Fraction& fraction)
{
    // ReadFraction never gives a non-positive denominator; this case catches Coefficients passed
    // in by AddMark or CountableCoefficient.
    if (fraction.denominator <= 0)
        return KindError::CoefficientNotNumber;
    // Checks 0 < n/d <= MaxCoefficient by cross-multiplying, with no division.
    if (fraction.numerator <= 0 || fraction.numerator > MaxCoefficient * fraction.denominator)
        return KindError::CoefficientOutOfRange;
    // For a reduced n/d the remainder is zero only when d divides CoefficientScale.
    // CoefficientParts then loses nothing; 1/3, for example, passes only if CoefficientScale is a
    // multiple of 3.
    if (fraction.finer || CoefficientScale * fraction.numerator % fraction.denominator != 0)
        return KindError::CoefficientTooFine;
    return std::nullopt;
}

std::optional<KindError> MarkError(Mark mark)
{
    // Mark::Count is one past the last mark; Mark::Open is a mark but cannot define a kind.
    if (mark >= Mark::Count)
        return KindError::UnknownMark;
    if (mark == Mark::Open)
        return KindError::NotAKindMark;
    return std::nullopt;
}

std::optional<KindError> ThresholdError(const KindThreshold& threshold)
{
    const ServiceLength& length = threshold.length;
    // Months 0..11 and days 0..29 match the 30-day months and 360-day years of LengthDays; a zero
    // length is refused.
    if (length.years < 0 || length.years > MaxThresholdYears || length.months < 0 || length.months > 11
        || length.days < 0 || length.days > 29 || LengthDays(length) == 0)
        return KindError::ThresholdNotLength;
    if (threshold.percent && (*threshold.percent < 0 || *threshold.percent > 100))
        return KindError::PercentOutOfRange;
    return std::nullopt;
}

AnsiString CoefficientText(const Coefficient& coefficient)
{
    // A decimal where one is exact to thousandths, else the fraction.
    if (coefficient.denominator > 0 && 1000 % coefficient.denominator == 0) {
        // Example: 5/4 gives 1000/4 = 250 and 1250 thousandths, which is "1" plus ".250", trimmed
        // to "1.25".
        const int64_t thousandths = int64_t{coefficient.numerator} * (1000 / coefficient.denominator);
        AnsiString text = std::to_string(thousandths / 1000);
        if (const int64_t rest = thousandths % 1000; rest != 0) {
            char decimals[8];
            std::snprintf(decimals, sizeof decimals, ".%03d", static_cast<int>(rest < 0 ? -rest : rest));
            text += decimals;
            // This trim runs only after decimals are appended, so a whole number such as "10"
            // keeps its zero.
            text.erase(text.find_last_not_of('0') + 1);
        }
        return text;
    }
    // Any other denominator is written as "n/d", for example "1/3"; ReadFraction reads both forms
    // back.
    return std::to_string(coefficient.numerator) + "/" + std::to_string(coefficient.denominator);
}

AnsiString MarkEntryText(const KindMark& entry)
{
    // Written as "mark=coefficient", the form that ParseMarks splits at '='.
    return AnsiString(MarkWord(entry.mark)) + "=" + CoefficientText(entry.coefficient);
}

AnsiString ExclusionText(const KindExclusion& entry)
{
    AnsiString text(MarkWord(entry.mark));
    if (entry.from) {
        // A day outside the calendar has no text: its entry says so.
        text += ">=";
        if (*entry.from >= FirstCalendarDay && *entry.from <= LastCalendarDay)
            text += StoredDateText(*entry.from);
    }
    return text;
}

AnsiString ThresholdText(const KindThreshold& threshold)
{
    const ServiceLength& length = threshold.length;
    // Writes the shortest form that keeps the non-zero parts, for example 12 years 9 months as
    // "12:9". A percent adds "=N%", which ReadPercent reads back.
    AnsiString text = std::to_string(length.years);
    if (length.months != 0 || length.days != 0)
        text += ":" + std::to_string(length.months);
    if (length.days != 0)
        text += ":" + std::to_string(length.days);
    if (threshold.percent)
        text += "=" + std::to_string(*threshold.percent) + "%";
    return text;
}

// Builds a kind entry by entry, each checked against the rules and against the entries before it;
// a wrong entry is a problem that names it, and stays out of the kind.
class KindBuilder {
public:
    // Holds references into the result, so the KindParse must outlive the builder.
    explicit KindBuilder(KindParse& result)
        : m_kind(result.kind)
        , m_problems(result.problems)
    {
    }

    void Problem(KindError error, KindField field, std::string_view part)
    {
        m_problems.push_back({error, field, AnsiString(part)});
    }

    void SetName(std::string_view name, const std::vector<ServiceKind>& others)
    {
        // The trimmed name is kept even when refused. Each check returns on the first clash, so a
        // name gets at most one problem.
        m_kind.name = AnsiString(TrimmedWord(name));
        if (m_kind.name.empty())
            return Problem(KindError::EmptyName, KindField::Name, name);
        if (m_kind.builtIn == BuiltInKind::User) {
            for (const ServiceKind& builtIn : BuiltInKinds()) {
                if (SameWord(builtIn.name, m_kind.name))
                    return Problem(KindError::BuiltInName, KindField::Name, m_kind.name);
            }
        }
        for (const ServiceKind& other : others) {
            if (SameWord(other.name, m_kind.name))
                return Problem(KindError::RepeatedName, KindField::Name, m_kind.name);
        }
    }

    void AddMark(const KindMark& entry, std::string_view part)
    {
        // Checks run in order: unknown mark, repeated mark, then coefficient. Only the first
        // failing check is reported, and only an entry that passes all of them is kept.
        if (const auto error = MarkError(entry.mark))
            return Problem(*error, KindField::Marks, part);
        if (Takes(entry.mark))
            return Problem(KindError::RepeatedMark, KindField::Marks, part);
        // Checks the coefficient again for ValidateKind, whose entries never went through
        // ReadFraction.
        if (const auto error = FractionError({entry.coefficient.numerator, entry.coefficient.denominator}))
            return Problem(*error, KindField::Marks, part);
        m_kind.marks.push_back(entry);
    }

    // After the marks, so that a mark both taken and taken out is found.
    void AddTakenOut(const KindExclusion& entry, std::string_view part)
    {
        if (const auto error = MarkError(entry.mark))
            return Problem(*error, KindField::TakenOut, part);
        if (Takes(entry.mark))
            return Problem(KindError::TakenAndTakenOut, KindField::TakenOut, part);
        const bool repeated = std::any_of(m_kind.takenOut.begin(), m_kind.takenOut.end(),
            [&](const KindExclusion& other) { return other.mark == entry.mark; });
        if (repeated)
            return Problem(KindError::RepeatedMark, KindField::TakenOut, part);
        // ParseTakenOut already refuses days it cannot read; this check catches out-of-calendar
        // days in a kind given directly to ValidateKind.
        if (entry.from && (*entry.from < FirstCalendarDay || *entry.from > LastCalendarDay))
            return Problem(KindError::DateNotReal, KindField::TakenOut, part);
        m_kind.takenOut.push_back(entry);
    }

    void AddThreshold(const KindThreshold& entry, std::string_view part)
    {
        if (const auto error = ThresholdError(entry))
            return Problem(*error, KindField::Thresholds, part);
        // Thresholds are compared by LengthDays, so "1" and "0:12" (360 days each) count as a
        // repeat.
        const bool repeated = std::any_of(m_kind.thresholds.begin(), m_kind.thresholds.end(),
            [&](const KindThreshold& other) { return LengthDays(other.length) == LengthDays(entry.length); });
        if (repeated)
            return Problem(KindError::RepeatedThreshold, KindField::Thresholds, part);
        m_kind.thresholds.push_back(entry);
    }

    // Once every mark is in: a kind that takes nothing, unless its marks were all wrong and said so.
    void MarksDone()
    {
        // If a mark entry was already refused, the empty list is blamed on it; a kind that takes
        // every period needs no marks.
        const bool marksWrong = std::any_of(m_problems.begin(), m_problems.end(),
            [](const KindProblem& problem) { return problem.field == KindField::Marks; });
        if (m_kind.marks.empty() && !m_kind.everyPeriod && !marksWrong)
            Problem(KindError::NoMarks, KindField::Marks, {});
    }

private:
    bool Takes(Mark mark) const
    {
        return std::any_of(
            m_kind.marks.begin(), m_kind.marks.end(), [mark](const KindMark& other) { return other.mark == mark; });
    }

    ServiceKind& m_kind;
    std::vector<KindProblem>& m_problems;
};

// The entries of a text: cut at ";", trimmed, empty ones left out.
template <typename Each> void ForEachEntry(std::string_view text, const Each& each)
{
    while (!text.empty()) {
        // The entry ends at ';' or at the end of the text; the min keeps remove_prefix within the
        // text for the last entry. For example, "a; ;b;" gives "a" and "b".
        const size_t end = std::min(text.find(';'), text.size());
        if (const std::string_view entry = TrimmedWord(text.substr(0, end)); !entry.empty())
            each(entry);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// The mark a word names, or the problem with the word.
std::optional<Mark> EntryMark(std::string_view word, KindField field, std::string_view part, KindBuilder& builder)
{
    // The problem quotes the whole entry, not just the word.
    const std::optional<Mark> mark = MarkOfWord(word);
    if (!mark)
        builder.Problem(KindError::UnknownMark, field, part);
    return mark;
}

void ParseMarks(std::string_view text, KindBuilder& builder)
{
    ForEachEntry(text, [&](std::string_view entry) {
        // The word before '=', or the whole entry, names the mark; with no '=' the coefficient
        // stays default-constructed, and AddMark judges it.
        const size_t equals = entry.find('=');
        const auto mark = EntryMark(entry.substr(0, equals), KindField::Marks, entry, builder);
        if (!mark)
            return;
        Coefficient coefficient;
        if (equals != std::string_view::npos) {
            const auto fraction = ReadFraction(TrimmedWord(entry.substr(equals + 1)));
            if (!fraction)
                return builder.Problem(KindError::CoefficientNotNumber, KindField::Marks, entry);
            if (const auto error = FractionError(*fraction))
                return builder.Problem(*error, KindField::Marks, entry);
            coefficient = {static_cast<int32_t>(fraction->numerator), static_cast<int32_t>(fraction->denominator)};
        }
        builder.AddMark({*mark, coefficient}, entry);
    });
    // Called after every entry, so NoMarks is judged on the final list.
    builder.MarksDone();
}

void ParseTakenOut(std::string_view text, KindBuilder& builder)
{
    ForEachEntry(text, [&](std::string_view entry) {
        // ">=" separates the mark from its from day; an unreadable or unreal day is a DateNotReal
        // problem.
        const size_t from = entry.find(">=");
        const auto mark = EntryMark(entry.substr(0, from), KindField::TakenOut, entry, builder);
        if (!mark)
            return;
        KindExclusion exclusion{*mark, std::nullopt, KindBasis::UserTable};
        if (from != std::string_view::npos) {
            const auto day = RealDay(MDate(AnsiString(TrimmedWord(entry.substr(from + 2)))));
            if (!day)
                return builder.Problem(KindError::DateNotReal, KindField::TakenOut, entry);
            exclusion.from = *day;
        }
        builder.AddTakenOut(exclusion, entry);
    });
}

// "Y", "Y:M" or "Y:M:D"; numbers of digits only.
std::optional<ServiceLength> ReadLength(std::string_view text)
{
    // Up to three numbers. A fourth part hits count == 3 and gives no value, as does an empty
    // part. For example, "12:9" reads as {12, 9, 0}.
    int32_t numbers[3] = {0, 0, 0};
    size_t count = 0;
    for (;;) {
        const size_t end = std::min(text.find(':'), text.size());
        const auto number = WholeNumber(TrimmedWord(text.substr(0, end)));
        // Capping at 999 lets ThresholdError report a value such as month 12 as out of range
        // rather than unreadable.
        if (!number || count == 3 || *number > 999)
            return std::nullopt;
        numbers[count++] = static_cast<int32_t>(*number);
        if (end == text.size())
            break;
        text.remove_prefix(end + 1);
    }
    return ServiceLength{numbers[0], numbers[1], numbers[2]};
}

// "15", "15%" or "-5" (which is out of range, not unreadable).
std::optional<int64_t> ReadPercent(std::string_view text)
{
    // The '%' is removed and the rest trimmed, so "15 %" reads as 15.
    if (!text.empty() && text.back() == '%')
        text = TrimmedWord(text.substr(0, text.size() - 1));
    const bool negative = !text.empty() && text.front() == '-';
    const auto value = WholeNumber(negative ? text.substr(1) : text);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

void ParseThresholds(std::string_view text, KindBuilder& builder)
{
    ForEachEntry(text, [&](std::string_view entry) {
        const size_t equals = entry.find('=');
        const auto length = ReadLength(TrimmedWord(entry.substr(0, equals)));
        if (!length)
            return builder.Problem(KindError::ThresholdNotLength, KindField::Thresholds, entry);
        KindThreshold threshold;
        threshold.length = *length;
        if (equals != std::string_view::npos) {
            const auto percent = ReadPercent(TrimmedWord(entry.substr(equals + 1)));
            if (!percent)
                return builder.Problem(KindError::PercentNotNumber, KindField::Thresholds, entry);
            // The range is checked here, before the narrowing cast; ThresholdError checks it again
            // for ValidateKind.
            if (*percent < 0 || *percent > 100)
                return builder.Problem(KindError::PercentOutOfRange, KindField::Thresholds, entry);
            threshold.percent = static_cast<int32_t>(*percent);
        }
        builder.AddThreshold(threshold, entry);
    });
}

} // namespace

bool operator==(const Coefficient& a, const Coefficient& b)
{
    // Compares values, not terms, so 5/4 equals 10/8; the int64 products cannot overflow for int32
    // terms.
    return int64_t{a.numerator} * b.denominator == int64_t{b.numerator} * a.denominator;
}

bool CountableCoefficient(const Coefficient& coefficient)
{
    return !FractionError({coefficient.numerator, coefficient.denominator});
}

int64_t CoefficientParts(const Coefficient& coefficient)
{
    // Non-positive terms give 0 and values above MaxCoefficient are clamped; otherwise the result
    // is the floor of CoefficientScale * n / d, which is exact for a countable coefficient.
    if (coefficient.numerator <= 0 || coefficient.denominator <= 0)
        return 0;
    if (coefficient.numerator > int64_t{MaxCoefficient} * coefficient.denominator)
        return MaxCoefficient * CoefficientScale;
    return CoefficientScale * coefficient.numerator / coefficient.denominator;
}

Coefficient CoefficientOfParts(int64_t parts)
{
    // Reduces parts over CoefficientScale, so CoefficientScale parts give 1/1 and 0 parts give
    // 0/1.
    const int64_t divisor = std::gcd(parts, CoefficientScale);
    return {static_cast<int32_t>(parts / divisor), static_cast<int32_t>(CoefficientScale / divisor)};
}

int64_t LengthDays(const ServiceLength& length)
{
    // Uses 30-day months and 360-day years; for example, 12:9 gives 12 * 360 + 9 * 30 = 4590.
    return int64_t{length.years} * 360 + int64_t{length.months} * 30 + length.days;
}

std::vector<ServiceKind> BuiltInKinds()
{
    // The table is rebuilt on every call, so callers get their own copies to change.
    const Coefficient one{1, 1};
    ServiceKind insurance = Kind("\xD1\xF2\xF0\xE0\xF5\xEE\xE2\xEE\xE9", // "Страховой"
        BuiltInKind::Insurance, {}, {{Mark::UnpaidLeave, std::nullopt, KindBasis::InsuranceContributions}},
        {Threshold(5), Threshold(8), Threshold(15)}, {KindBasis::FundCalendarRule, KindBasis::InsuranceContributions});
    // Set after Kind because Kind leaves it default. It makes TakePeriod take every period, at
    // CoefficientScale parts, that is at 1.
    insurance.everyPeriod = true;
    return {
        insurance,
        Kind("\xD1\xE5\xE2\xE5\xF0\xED\xFB\xE9", // "Северный"
            BuiltInKind::North, {{Mark::FarNorth, one}, {Mark::NorthEquivalent, {3, 4}}}, SpecialServiceLeave(),
            {Threshold(15),
                ForWork(Threshold(12, 0, ThresholdFor::WomenWithTwoChildren), ThresholdWork::NotOnlyMark,
                    Mark::NorthEquivalent),
                // 17 calendar years in МКС are 12 years 9 months in РКС terms.
                ForWork(Threshold(12, 9, ThresholdFor::WomenWithTwoChildren), ThresholdWork::OnlyMark,
                    Mark::NorthEquivalent)},
            {KindBasis::NorthPension, KindBasis::NorthConversion, KindBasis::SpecialServiceRules,
                KindBasis::ParentalLeaveBefore1992}),
        Kind("\xCC\xE5\xE4\xE8\xF6\xE8\xED\xF1\xEA\xE8\xE9", // "Медицинский"
            BuiltInKind::Medical,
            {{Mark::Medical, one}, {Mark::MedicalVillage, {5, 4}}, {Mark::MedicalSurgery, {3, 2}}},
            SpecialServiceLeave(),
            {ForWork(Threshold(25), ThresholdWork::OnlyMark, Mark::MedicalVillage),
                ForWork(Threshold(30), ThresholdWork::NotOnlyMark, Mark::MedicalVillage)},
            {KindBasis::MedicalPension, KindBasis::MedicalCoefficients, KindBasis::SpecialServiceRules,
                KindBasis::ParentalLeaveBefore1992}),
        Kind("\xCF\xE5\xE4\xE0\xE3\xEE\xE3\xE8\xF7\xE5\xF1\xEA\xE8\xE9", // "Педагогический"
            BuiltInKind::Teaching, {{Mark::Teaching, one}}, SpecialServiceLeave(), {Threshold(25)},
            {KindBasis::TeachingPension, KindBasis::SpecialServiceRules, KindBasis::ParentalLeaveBefore1992}),
        Kind(MarkWord(Mark::List1), BuiltInKind::List1, {{Mark::List1, one}}, SpecialServiceLeave(),
            {Threshold(7, 6, ThresholdFor::Women), Threshold(10, 0, ThresholdFor::Men)},
            {KindBasis::List1Pension, KindBasis::SpecialServiceRules, KindBasis::ParentalLeaveBefore1992}),
        Kind(MarkWord(Mark::List2), BuiltInKind::List2, {{Mark::List2, one}}, SpecialServiceLeave(),
            {Threshold(10, 0, ThresholdFor::Women), Threshold(12, 6, ThresholdFor::Men)},
            {KindBasis::List2Pension, KindBasis::SpecialServiceRules, KindBasis::ParentalLeaveBefore1992}),
        Kind("\xC3\xEE\xF1\xF1\xEB\xF3\xE6\xE1\xE0", // "Госслужба"
            BuiltInKind::CivilService, {{Mark::CivilService, one}, {Mark::Conscription, {2, 1}}}, {},
            {Tier(1, 10), Tier(5, 15), Tier(10, 20), Tier(15, 30)},
            {KindBasis::CivilServiceLength, KindBasis::ConscriptionDouble, KindBasis::CivilServiceBonus}),
    };
}

ServiceKind BuiltInKindOf(BuiltInKind builtIn)
{
    // An unknown builtIn gives a default ServiceKind.
    for (ServiceKind& kind : BuiltInKinds()) {
        if (kind.builtIn == builtIn)
            return std::move(kind);
    }
    return {};
}

std::vector<KindProblem> ValidateKind(const ServiceKind& kind, const std::vector<ServiceKind>& others)
{
    KindParse checked;
    // builtIn and everyPeriod are copied because SetName and MarksDone depend on them. Each entry
    // is quoted by its written text, so a problem names it as the texts would show it.
    checked.kind.builtIn = kind.builtIn;
    checked.kind.everyPeriod = kind.everyPeriod;
    KindBuilder builder(checked);
    builder.SetName(kind.name, others);
    for (const KindMark& entry : kind.marks)
        builder.AddMark(entry, MarkEntryText(entry));
    builder.MarksDone();
    for (const KindExclusion& entry : kind.takenOut)
        builder.AddTakenOut(entry, ExclusionText(entry));
    for (const KindThreshold& entry : kind.thresholds)
        builder.AddThreshold(entry, ThresholdText(entry));
    // Only the problems are returned; the rebuilt kind is dropped.
    return std::move(checked.problems);
}

KindParse ParseKind(const KindTexts& texts, const std::vector<ServiceKind>& others)
{
    KindParse result;
    result.kind.basis = {KindBasis::UserTable};
    KindBuilder builder(result);
    builder.SetName(texts.name, others);
    // Marks must be parsed before the taken-out entries, or a mark both taken and taken out would
    // not be found.
    ParseMarks(texts.marks, builder);
    ParseTakenOut(texts.takenOut, builder);
    ParseThresholds(texts.thresholds, builder);
    return result;
}

KindTexts KindTextsOf(const ServiceKind& kind)
{
    KindTexts texts;
    texts.name = kind.name;
    const auto join = [](AnsiString& text, const AnsiString& entry) {
        // Joins with ';' so that ForEachEntry splits the text back into the same entries.
        if (!text.empty())
            text += ';';
        text += entry;
    };
    for (const KindMark& entry : kind.marks)
        join(texts.marks, MarkEntryText(entry));
    for (const KindExclusion& entry : kind.takenOut)
        join(texts.takenOut, ExclusionText(entry));
    for (const KindThreshold& entry : kind.thresholds)
        join(texts.thresholds, ThresholdText(entry));
    return texts;
}
