#pragma once

#include "Calendar.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What the register's printed list and workbook say beside the rows: as of which date, for which
// thresholds, and the filters that chose the rows shown.
struct RegisterHeading {
    CalendarDay asOf;
    std::vector<int32_t> thresholds;
    std::optional<CalendarDay> reachedFrom;
    std::optional<CalendarDay> reachedTo;
    QString nameSearch;
    QString counts; // the line of counts below the window's table
    QString kind; // the kind of service whose lengths the rows carry, as the workbook names it
};

// The heading's sentences above the rows: the date and the thresholds, the kind of service where it
// is not the insurance kind, then each filter that chose the rows, where one did.
QStringList RegisterHeadingLines(const RegisterHeading& heading);
