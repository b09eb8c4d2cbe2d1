#pragma once

#include <cstdint>
#include <string>

// What a period is beside its name and dates: the marks a user put on it. The figures read which
// known marks a period carries; how the marks are written in the data file (the period's fourth
// piece), and the words that name them, belong to the store (Marks.h), the one place that reads
// and writes them.

// The marks the program knows. A period carries any number of them.
enum class Mark : uint8_t {
    Open, // the person works there still: the period runs on to the day a figure is counted for
    FarNorth, // РКС: the Far North
    NorthEquivalent, // МКС: an area equal to the Far North
    Medical, // medical work in a town: 1 year as 1 year
    MedicalVillage, // medical work in a village: 1 year as 1 year 3 months
    MedicalSurgery, // listed surgical work: 1 year as 1 year 6 months
    Teaching, // teaching work
    List1, // work of List 1
    List2, // work of List 2
    CivilService, // state or municipal service
    Conscription, // military service by conscription
    UnpaidLeave, // leave without pay inside a job
    ParentalLeave, // parental leave inside a job
    Count,
};

// A set of known marks, one bit each.
struct MarkSet {
    uint32_t bits = 0;

    bool Has(Mark mark) const { return (bits >> static_cast<unsigned>(mark)) & 1u; }
    void Set(Mark mark, bool on = true)
    {
        const uint32_t bit = 1u << static_cast<unsigned>(mark);
        bits = on ? (bits | bit) : (bits & ~bit);
    }
    bool Empty() const { return bits == 0; }
    bool operator==(const MarkSet&) const = default;
};

// A period's marks: the known ones as a set, and the text that holds them as the data file does,
// verbatim, marks this program does not know included (a newer program's marks survive an older
// one). The store makes both from the text and keeps them in step; a period without marks has an
// empty text and an empty set, and stands in the data file exactly as the three-piece period of
// old.
struct PeriodMarks {
    MarkSet known;
    std::string text; // Windows-1251 bytes
};
