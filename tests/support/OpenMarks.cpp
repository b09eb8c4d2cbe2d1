/*
 * Builds marks with the open flag set and the open text in Win1251.
 */
#include "OpenMarks.h"

#include "Win1251.h"

PeriodMarks OpenMarks()
{
    PeriodMarks marks{{}, Win1251("по н.в.")};
    marks.known.Set(Mark::Open);
    return marks;
}
