#pragma once

#include "PeriodMarks.h"

// The marks of an open period as the data file gives them: "по н.в.", Mark::Open.
PeriodMarks OpenMarks();
