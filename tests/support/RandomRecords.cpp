/*
 * Draws random field contents, date texts, periods and parser inputs from the caller's
 * std::mt19937, so a fixed seed repeats the same values. Each function keeps to the bytes its
 * header allows and reaches its edge forms by fixed odds.
 */
#include "RandomRecords.h"

#include <cstdio>

AnsiString RandomText(std::mt19937& random, size_t minLength, size_t maxLength)
{
    static const AnsiString forbidden(",&|\r\n\0", 6);
    std::uniform_int_distribution<size_t> length(minLength, maxLength);
    std::uniform_int_distribution<int> byte(1, 255);
    AnsiString text;
    // The length is drawn once, and rejected bytes are drawn again without counting, so minLength
    // 1 and maxLength 12 give 1 to 12 bytes. The zero byte in `forbidden` is never drawn anyway,
    // since bytes start at 1.
    for (size_t n = length(random); text.size() < n;) {
        const char c = static_cast<char>(byte(random));
        if (forbidden.find(c) == AnsiString::npos)
            text += c;
    }
    return text;
}

AnsiString RandomDateText(std::mt19937& random)
{
    // Case 0 and case 1 each come one time in four, and any other text comes the remaining half.
    // The day ranges to 31 in every month, so 31.02.2000 can come.
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: {
        char text[16];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", std::uniform_int_distribution<int>(1, 31)(random),
            std::uniform_int_distribution<int>(1, 12)(random), std::uniform_int_distribution<int>(1900, 2100)(random));
        return text;
    }
    case 1:
        return "  .  .    ";
    default:
        return RandomText(random, 1, 12);
    }
}

IntervalList RandomPeriods(std::mt19937& random, int maxCount)
{
    IntervalList periods;
    for (int n = std::uniform_int_distribution<int>(0, maxCount)(random); n > 0; --n) {
        Interval& period = periods.emplace_back(
            RandomText(random, 0, 20), MDate(RandomDateText(random)), MDate(RandomDateText(random)));
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
            period.marks.text = RandomText(random, 1, 12);
    }
    return periods;
}

AnsiString RandomParserText(std::mt19937& random, size_t maxLength)
{
    static const AnsiString common("/,.|&0123456789 \t+-", 19);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    AnsiString text;
    if (kind(random) < 3) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d.%02d.%04d", std::uniform_int_distribution<int>(0, 99)(random),
            std::uniform_int_distribution<int>(0, 99)(random), std::uniform_int_distribution<int>(0, 9999)(random));
        text = date;
        // Seven times in ten, one position of the always ten-byte date is overwritten with a
        // separator, digit, blank or sign, which may equal the byte it replaces.
        if (kind(random) < 7)
            text[std::uniform_int_distribution<size_t>(0, text.size() - 1)(random)]
                = common[byte(random) % common.size()];
        return text.substr(0, maxLength);
    }
    for (size_t n = std::uniform_int_distribution<size_t>(0, maxLength)(random); text.size() < n;) {
        if (kind(random) < 7)
            text += common[byte(random) % common.size()];
        else
            text += static_cast<char>(byte(random));
    }
    return text;
}
