#pragma once

#include "PartialDate.h"
#include "PeriodMarks.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The electronic work book's statement (СТД-ПФР, СТД-СФР) as plain values: the person, the events
// as the statement lists them, and the periods of work paired from them. The statement lists
// events, not periods: a hire opens a period at an employer, the next dismissal there closes it.
// Texts are the statement's own, as written; no words of the program's are here.

struct StatementPerson {
    QString surname; // Фамилия
    QString name; // Имя
    QString patronymic; // Отчество
    QString snils; // СНИЛС, as written
};

// "Фамилия Имя Отчество", the parts there are, one blank between them.
QString FullName(const StatementPerson& person);

struct StatementEmployer {
    QString regNumber; // РегНомер in the Social Fund
    QString name; // НаименованиеОрганизации, as written: line breaks and all
    QString inn; // ИНН
    QString kpp; // КПП
};

// The kinds of event (Вид), by their numbers in the statement.
enum class EventKind : uint8_t {
    Unknown = 0, // a number other than 1..8, or none
    Hire = 1,
    Transfer = 2,
    Renaming = 3, // the employer's new name
    Setting = 4, // a post or a rank set
    Dismissal = 5,
    Ban = 6, // a court's ban on holding a post
    Suspension = 7, // the contract suspended
    Resumption = 8, // and resumed
};

struct StatementEvent {
    StatementEmployer employer;
    QString uuid;
    QString dateText; // Дата, as written
    std::optional<CountedDate> date; // none when the text is no date (StatementDateOf)
    QString kindText; // Вид, as written
    EventKind kind = EventKind::Unknown;
    QString post; // Должность
    bool partTime = false; // ЯвляетсяСовместителем: "1" or "true"
    QString department; // СтруктурноеПодразделение
    QString basis; // Основание
    bool cancelled = false; // a МероприятиеОтменяемое names its UUID
};

// A period of work before 2020 as the statement gives it ready (ТрудоваяДеятельность/ПериодРаботы).
struct ReadyPeriod {
    QString employerName; // НаименованиеРаботодателя, as written
    QString regNumber;
    QString fromText; // ПериодРаботыС and ПериодРаботыПо, as written; the end may be missing
    QString toText;
};

// What the pairing found on a period, one bit each.
enum class PeriodFinding : uint16_t {
    NoHire = 1 << 0, // its events begin without a hire (a dismissal or a transfer): its start is unknown
    RepeatedHire = 1 << 1, // a hire came while it was open at the same employer: it ends the day before that
                           // hire, or, on the day it began, the hire joins it
    UnknownKind = 1 << 2, // it holds an event of an unknown kind, kept but not paired
    OutOfOrder = 1 << 3, // the statement lists its events, or those of its employer, out of the order of their dates
    CancelledLeftOut = 1 << 4, // a cancelled event of it was left out (StatementPeriod::cancelled)
    PartTimeDiffers = 1 << 5, // closed by a dismissal whose part-time flag is not the hire's
    DateNotReal = 1 << 6, // a ready period whose start, or written end, is no date
    EndBeforeStart = 1 << 7, // a ready period whose end lies before its start
    NoEmployerNumber = 1 << 8, // neither РегНомер nor ИНН: its events were matched by the employer's name
};

struct StatementPeriod {
    QString employer; // the first line of the employer's name, trimmed
    QString employerKey; // what its events were matched by: РегНомер, else ИНН, else the name
    bool partTime = false;
    bool ready = false; // given ready by the statement, not paired from events
    std::optional<CountedDate> from; // none: not known (NoHire, DateNotReal)
    std::optional<CountedDate> to; // none: it runs on (Mark::Open in `marks`), or not known
    // Mark::Open with the data file's text for it when a hire was never closed; else empty.
    PeriodMarks marks;
    std::vector<std::size_t> events; // indices into Statement::events, in the order of their dates
    std::vector<std::size_t> cancelled; // the cancelled events of it, left out
    uint16_t findings = 0;

    bool Has(PeriodFinding finding) const { return (findings & static_cast<uint16_t>(finding)) != 0; }
    bool IsOpen() const { return marks.known.Has(Mark::Open); }
    // Whether it can become a period of the list: its start known, and its end known or open.
    bool Complete() const { return from && (to || IsOpen()); }
};

struct Statement {
    StatementPerson person;
    std::vector<StatementEvent> events; // in the statement's order, the cancelled ones included
    std::vector<ReadyPeriod> readyPeriods; // in the statement's order
    std::vector<QString> cancellations; // the UUIDs named by МероприятиеОтменяемое
    std::vector<StatementPeriod> periods; // PairPeriods
    // Events no period holds: with a date that is no date, of an unknown kind or a ban where no
    // period of their employer was open, cancelled ones of no period. In the statement's order.
    std::vector<std::size_t> leftOut;
    std::size_t unknownCancellations = 0; // cancellations that name no event of the statement
};

// A date of the statement: "YYYY-MM-DD" (with a time zone after it, as XML dates may have),
// "DD.MM.YYYY", or a partial date: "YYYY-MM", "MM.YYYY" or "YYYY" (PartialDate.h). None otherwise.
std::optional<CountedDate> StatementDateOf(QStringView text);

// Pairs the statement's events and ready periods into `periods` and `leftOut`, in place of what
// they held, and marks the cancelled events:
// - an event whose UUID a cancellation names is cancelled and takes no part in the pairing;
// - the others with a date are taken in the order of their dates, the statement's order among
//   those of one day, each by its key: the employer (РегНомер, else ИНН, else the name) and the
//   part-time flag;
// - a hire opens a period; the next dismissal with the same key closes it on its own date, a
//   dismissal with the other flag closing one of the employer that is open alone
//   (PartTimeDiffers); transfers, renamings, settings, suspensions and resumptions join the period
//   open, or begin one whose start is unknown (NoHire); a dismissal with nothing open makes a
//   period of its own with an unknown start; a ban or an event of an unknown kind joins the period
//   open, or is left out;
// - a hire never closed runs on: Mark::Open;
// - a ready period stands as given; one without an end is open to the events after it, as a hire is.
// The periods are in the order of their starts, those with an unknown start by their first event.
// Never fails.
void PairPeriods(Statement& statement);
