#pragma once

#include "KindAnalysis.h"
#include "Kinds.h"
#include "MDate.h"

#include <QString>
#include <QStringList>

// A kind of service counted over a list (KindAnalysis.h) in the words that the analysis window,
// the certificate and the register show, so that all of them say it alike.

// The kind's name as the user reads it.
QString KindName(const ServiceKind& kind);
// A length without its empty parts: "1 л. 3 мес.", "10 л."; "0 дн." for none.
QString ShortLengthText(const ServiceLength& length);
// A coefficient as a year counted: "1 год за 1 год 3 мес.", "1 день за 2 дня" for a whole number.
QString CoefficientText(const Coefficient& coefficient);
// The next threshold of the result: its length, "для кого" where it is not for everyone ("15 лет",
// "10 лет (мужчинам)"); "все пороги достигнуты" when none is left; empty for a kind without thresholds.
QString NextThresholdText(const ServiceKind& kind, const KindResult& result);
// The day the next threshold is reached, or why there is none; empty without a next threshold.
QString NextThresholdDateText(const KindResult& result);
// "15 %" for a kind with tiers; empty for one without.
QString KindPercentText(const KindResult& result);
// What an act or the program's own choice says, with its source: "400-ФЗ ст. 33 ч. 3: ...".
QString KindBasisText(KindBasis basis);
// The method of the total: the calendar rule, or exact coefficients with a fraction of a day dropped.
QString KindMethodText(const KindResult& result);

// How the kind's total came about, one line each: the periods it takes (by their numbers from 1,
// their lines, marks and coefficients), what it took out and on which rule, the parts at each
// coefficient, the total and the day it is counted for, every threshold with its date, the
// percent, the findings, the method and the basis. `periods` are the list the result was counted
// over, as of `asOf`.
QStringList KindExplanationLines(
    const ServiceKind& kind, const KindResult& result, const IntervalList& periods, CalendarDay asOf);
