#pragma once

#include "RegisterHeading.h"
#include "RegisterRows.h"

#include <QString>

#include <cstdint>
#include <vector>

// The register as an Excel workbook to compute with: the sheet "Сводка" with a title row (the
// register's caption, the kind of service, the date, the thresholds and the filters), the header
// row, frozen and with the buttons that sort and filter, then the rows `shown` of `rows`, in that
// order. A row holds the record's name as text; the number of periods; each length the rows carry
// as its years, months and days, and the whole of it in years with a decimal (a month 1/12 of a
// year, a day 1/360, the reckoning of insurance service) for sorting; the benefit as a percentage
// and whether it is capped; the next threshold in years (or "все достигнуты") and the day the
// periods reach it as a date (or "не достигается"); the number of findings.
// The file at `path` is written whole or not at all: empty when written, else why, in words to
// stand in a message that names the file.
QString WriteRegisterWorkbook(
    const QString& path, const RegisterRows& rows, const std::vector<uint32_t>& shown, const RegisterHeading& heading);

// The title row of the register's workbook.
QString RegisterWorkbookTitle(const RegisterHeading& heading);

// A length in years with a decimal, a month 1/12 of a year and a day 1/360, to four decimals.
double DecimalYears(const ServiceLength& length);
