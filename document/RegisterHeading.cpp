#include "RegisterHeading.h"

#include "AnalysisText.h"
#include "RegisterSettings.h"
#include "Texts.h"

namespace {

QString DayOrAny(const std::optional<CalendarDay>& day)
{
    return day ? DayText(*day) : Texts::AnyDateText.toString();
}

} // namespace

QStringList RegisterHeadingLines(const RegisterHeading& heading)
{
    QStringList lines{
        Texts::RegisterDocumentDateText.toString().arg(DayText(heading.asOf), ThresholdsText(heading.thresholds))};
    // The insurance kind is named by the column of its length; another kind by a line of its own.
    if (!heading.kind.isEmpty() && heading.kind != Texts::InsuranceKindName)
        lines.append(Texts::RegisterKindText.toString().arg(heading.kind));
    if (heading.reachedFrom || heading.reachedTo)
        lines.append(Texts::RegisterDocumentReachedText.toString().arg(
            DayOrAny(heading.reachedFrom), DayOrAny(heading.reachedTo)));
    if (!heading.nameSearch.isEmpty())
        lines.append(Texts::RegisterDocumentSearchText.toString().arg(heading.nameSearch));
    return lines;
}
