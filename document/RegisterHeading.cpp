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
    if (heading.reachedFrom || heading.reachedTo)
        lines.append(Texts::RegisterDocumentReachedText.toString().arg(
            DayOrAny(heading.reachedFrom), DayOrAny(heading.reachedTo)));
    if (!heading.nameSearch.isEmpty())
        lines.append(Texts::RegisterDocumentSearchText.toString().arg(heading.nameSearch));
    return lines;
}
