/*
 * Pairs a statement's events and ready periods into periods of work, matching events by employer
 * key and part-time flag. Pairing keeps a reference to the statement and rewrites its periods and
 * leftOut. Pair marks cancelled events, seeds ready periods, then takes the other dated events in
 * date order. Each event opens, closes or joins the period kept open under its flagged key in
 * m_open. m_byKey records every period made per flagged key, so that cancelled events can
 * afterwards be placed by binary search. StatementDateOf and FullName turn the statement's own
 * texts into dates and names.
 */
#include "Statement.h"

#include "Marks.h"
#include "TableDate.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

// The first line of a name that has one with more than blanks on it, trimmed.
QString FirstLine(const QString& name)
{
    // Lines split on '\n' alone; trimming drops a trailing '\r' as a blank. "  \n Alpha \nBeta"
    // gives "Alpha"; an empty or all-blank name gives an empty string.
    for (const QStringView line : QStringView(name).tokenize(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            return trimmed.toString();
    }
    return {};
}

// QChar::isDigit takes any Unicode decimal digit, not only ASCII ones; "077-105 012" gives
// "077105012".
QString DigitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// What events of one employer have in common, however its number or name is spelled: the digits
// of РегНомер, else those of ИНН, else the first line of the name in lower case, its blanks folded.
struct EmployerKey {
    // Prefixed with its source, so that events compare equal only when matched the same way.
    QString match;
    // The text the key came from, trimmed, which NewPeriod stores as the period's employerKey.
    QString shown;
    // True when neither number had a digit and the name was used; NewPeriod turns it into
    // NoEmployerNumber.
    bool byName = false;
};

// The prefixes keep a РегНомер and an ИНН of the same digits apart. Regardless of spelling, "
// 087-105 " and "087105" both give "reg:087105". With no digits in either, the name "  A   B\nC"
// gives "name:a b".
EmployerKey KeyOf(const QString& regNumber, const QString& inn, const QString& name)
{
    if (const QString digits = DigitsOf(regNumber); !digits.isEmpty())
        return {u"reg:"_s + digits, regNumber.trimmed(), false};
    if (const QString digits = DigitsOf(inn); !digits.isEmpty())
        return {u"inn:"_s + digits, inn.trimmed(), false};
    const QString line = FirstLine(name);
    return {u"name:"_s + line.simplified().toLower(), line, true};
}

// The part-time flag is appended to the key, so full-time and part-time work at one employer pair
// separately: "reg:087105|1".
QString WithFlag(const QString& key, bool partTime)
{
    return key + (partTime ? u"|1"_s : u"|0"_s);
}

// The earliest day a period shows, for its place among the others.
CalendarDay SortDay(const StatementPeriod& period, const std::vector<StatementEvent>& events)
{
    // Periods are built from events taken in date order, so the front event is the earliest. A
    // period with no day at all sorts last.
    if (period.from)
        return period.from->day;
    if (!period.events.empty() && events[period.events.front()].date)
        return events[period.events.front()].date->day;
    if (period.to)
        return period.to->day;
    return LastCalendarDay;
}

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

class Pairing {
public:
    // Every event starts with no period and not placed; both vectors are indexed like
    // statement.events.
    explicit Pairing(Statement& statement)
        : m_statement(statement)
        , m_periodOf(statement.events.size())
        , m_placed(statement.events.size(), false)
    {
    }

    void Pair()
    {
        // Pair replaces what an earlier pairing left, so running it twice gives the same result.
        m_statement.periods.clear();
        m_statement.leftOut.clear();
        // Cancelled events must be marked first, since EventsByDate leaves them out.
        MarkCancelled();
        // Ready periods come first, so one without an end is already open under its key when the
        // events are taken.
        for (const ReadyPeriod& ready : m_statement.readyPeriods)
            AddReady(ready);
        for (const std::size_t index : EventsByDate())
            Take(index);
        // Periods still open after every event get Mark::Open. This has to happen before
        // PlaceCancelled, whose Holds test reads it.
        for (const auto& [key, period] : m_open)
            m_statement.periods[period].marks = WithMark({}, Mark::Open);
        m_open.clear();
        PlaceCancelled();
        FindOutOfOrder();
        for (std::size_t i = 0; i < m_statement.events.size(); ++i) {
            if (!m_periodOf[i] && !m_placed[i])
                m_statement.leftOut.push_back(i);
        }
        // Sorting comes last because m_byKey and m_periodOf hold period indices as made. The
        // stable sort keeps the making order among equal days.
        std::stable_sort(m_statement.periods.begin(), m_statement.periods.end(),
            [this](const StatementPeriod& a, const StatementPeriod& b) {
                return SortDay(a, m_statement.events) < SortDay(b, m_statement.events);
            });
    }

private:
    // UUIDs compare trimmed and in lower case, and an empty one is dropped, so an event without a
    // UUID is never cancelled. With the cancellations {"A", " a ", "B"} and one event "a", named
    // is {a, b}, found is {a} and unknownCancellations is 1.
    void MarkCancelled()
    {
        std::unordered_set<QString> named;
        for (const QString& uuid : m_statement.cancellations)
            named.insert(uuid.trimmed().toLower());
        named.erase(QString());
        std::unordered_set<QString> found;
        for (StatementEvent& event : m_statement.events) {
            const QString uuid = event.uuid.trimmed().toLower();
            event.cancelled = !uuid.isEmpty() && named.count(uuid) != 0;
            if (event.cancelled)
                found.insert(uuid);
        }
        m_statement.unknownCancellations = static_cast<std::size_t>(named.size() - found.size());
    }

    // The events that take part, in the order of their dates, the statement's among one day's.
    std::vector<std::size_t> EventsByDate() const
    {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < m_statement.events.size(); ++i) {
            const StatementEvent& event = m_statement.events[i];
            if (!event.cancelled && event.date)
                order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return m_statement.events[a].date->day < m_statement.events[b].date->day;
        });
        return order;
    }

    static EmployerKey KeyOfEvent(const StatementEvent& event)
    {
        return KeyOf(event.employer.regNumber, event.employer.inn, event.employer.name);
    }

    // The index is recorded before the push, so it equals the new period's place in periods.
    std::size_t NewPeriod(const EmployerKey& key, bool partTime)
    {
        m_byKey[WithFlag(key.match, partTime)].push_back(m_statement.periods.size());
        StatementPeriod period;
        period.employerKey = key.shown;
        period.partTime = partTime;
        if (key.byName)
            period.findings |= static_cast<uint16_t>(PeriodFinding::NoEmployerNumber);
        m_statement.periods.push_back(std::move(period));
        return m_statement.periods.size() - 1;
    }

    // A ready period has no ИНН and is always keyed as full-time. A written end that is no date
    // gets DateNotReal and leaves the period closed, not open.
    void AddReady(const ReadyPeriod& ready)
    {
        const EmployerKey key = KeyOf(ready.regNumber, QString(), ready.employerName);
        const std::size_t index = NewPeriod(key, false);
        StatementPeriod& period = m_statement.periods[index];
        period.ready = true;
        period.employer = FirstLine(ready.employerName);
        period.from = StatementDateOf(ready.fromText);
        const bool noEnd = ready.toText.trimmed().isEmpty();
        if (!noEnd)
            period.to = StatementDateOf(ready.toText);
        if (!period.from || (!noEnd && !period.to))
            period.findings |= static_cast<uint16_t>(PeriodFinding::DateNotReal);
        if (period.from && period.to && period.to->day < period.from->day)
            period.findings |= static_cast<uint16_t>(PeriodFinding::EndBeforeStart);
        // Only a period with a known start and no written end is opened, so later events of its
        // employer can join or close it.
        if (noEnd && period.from)
            Open(WithFlag(key.match, false), index, period.from->day);
    }

    // Makes the period the one open under the key; one open there before ends the day before.
    void Open(const QString& key, std::size_t index, CalendarDay from)
    {
        if (const auto before = m_open.find(key); before != m_open.end()) {
            StatementPeriod& earlier = m_statement.periods[before->second];
            earlier.to = CountedDate{from - days{1}};
            earlier.findings |= static_cast<uint16_t>(PeriodFinding::RepeatedHire);
            m_statement.periods[index].findings |= static_cast<uint16_t>(PeriodFinding::RepeatedHire);
        }
        m_open[key] = index;
    }

    // A ready period already has its employer name. A paired one takes the first event that gives
    // a name with a nonblank line.
    void Join(std::size_t period, std::size_t event)
    {
        StatementPeriod& joined = m_statement.periods[period];
        joined.events.push_back(event);
        if (joined.employer.isEmpty())
            joined.employer = FirstLine(m_statement.events[event].employer.name);
        m_periodOf[event] = period;
    }

    // The period open under the key with the event's flag, else under the other flag.
    std::optional<std::size_t> OpenPeriod(const QString& key, bool partTime, bool* otherFlag = nullptr) const
    {
        if (const auto same = m_open.find(WithFlag(key, partTime)); same != m_open.end())
            return same->second;
        if (const auto other = m_open.find(WithFlag(key, !partTime)); other != m_open.end()) {
            if (otherFlag)
                *otherFlag = true;
            return other->second;
        }
        return std::nullopt;
    }

    // EventsByDate passes only events with a date, so `date` is set here.
    void Take(std::size_t index)
    {
        const StatementEvent& event = m_statement.events[index];
        const EmployerKey key = KeyOfEvent(event);
        const QString flagged = WithFlag(key.match, event.partTime);
        const CalendarDay day = event.date->day;
        switch (event.kind) {
        // A hire with nothing open under its key, or after the open period's start, begins a new
        // period. Open then ends any period still open under that key the day before.
        case EventKind::Hire: {
            if (const auto open = m_open.find(flagged); open != m_open.end()) {
                StatementPeriod& period = m_statement.periods[open->second];
                // A second hire on the day the period began is the same hire told twice.
                if (period.from && day <= period.from->day) {
                    period.findings |= static_cast<uint16_t>(PeriodFinding::RepeatedHire);
                    Join(open->second, index);
                    return;
                }
            }
            const std::size_t period = NewPeriod(key, event.partTime);
            m_statement.periods[period].from = event.date;
            Join(period, index);
            Open(flagged, period, day);
            return;
        }
        // Closes the matched period on the dismissal's date and removes it from m_open. A
        // dismissal with nothing open makes a closed period of its own, with NoHire.
        case EventKind::Dismissal: {
            bool otherFlag = false;
            std::optional<std::size_t> period = OpenPeriod(key.match, event.partTime, &otherFlag);
            if (period) {
                m_open.erase(WithFlag(key.match, otherFlag ? !event.partTime : event.partTime));
                if (otherFlag)
                    m_statement.periods[*period].findings |= static_cast<uint16_t>(PeriodFinding::PartTimeDiffers);
            } else {
                period = NewPeriod(key, event.partTime);
                m_statement.periods[*period].findings |= static_cast<uint16_t>(PeriodFinding::NoHire);
            }
            m_statement.periods[*period].to = event.date;
            Join(*period, index);
            return;
        }
        case EventKind::Transfer:
        case EventKind::Renaming:
        case EventKind::Setting:
        case EventKind::Suspension:
        // With nothing open, the period started here goes into m_open directly, so later events
        // join it and a dismissal can close it.
        case EventKind::Resumption: {
            if (const auto period = OpenPeriod(key.match, event.partTime)) {
                Join(*period, index);
                return;
            }
            const std::size_t period = NewPeriod(key, event.partTime);
            m_statement.periods[period].findings |= static_cast<uint16_t>(PeriodFinding::NoHire);
            Join(period, index);
            m_open[flagged] = period;
            return;
        }
        // A ban or unknown event with nothing open joins no period and ends in leftOut.
        case EventKind::Ban:
        case EventKind::Unknown:
            if (const auto period = OpenPeriod(key.match, event.partTime)) {
                Join(*period, index);
                if (event.kind == EventKind::Unknown)
                    m_statement.periods[*period].findings |= static_cast<uint16_t>(PeriodFinding::UnknownKind);
            }
            return;
        }
    }

    // An unknown start counts as started already; an open or unknown end counts as still running.
    static bool Holds(const StatementPeriod& period, CalendarDay day)
    {
        return (!period.from || period.from->day <= day) && (period.IsOpen() || !period.to || day <= period.to->day);
    }

    // A cancelled event goes to the period of its employer and flag that holds its date, else to
    // one of its employer that does; else it is left out.
    void PlaceCancelled()
    {
        // The periods of one key follow each other: each is found by halving.
        for (auto& [key, periods] : m_byKey) {
            // upper_bound in PeriodHolding needs each key's periods in the order of SortDay.
            std::stable_sort(periods.begin(), periods.end(), [this](std::size_t a, std::size_t b) {
                return SortDay(m_statement.periods[a], m_statement.events)
                    < SortDay(m_statement.periods[b], m_statement.events);
            });
        }
        for (std::size_t i = 0; i < m_statement.events.size(); ++i) {
            const StatementEvent& event = m_statement.events[i];
            if (!event.cancelled || !event.date)
                continue;
            // A cancelled event without a date is skipped and so stays in leftOut.
            const QString key = KeyOfEvent(event).match;
            std::optional<std::size_t> found = PeriodHolding(WithFlag(key, event.partTime), event.date->day);
            if (!found)
                found = PeriodHolding(WithFlag(key, !event.partTime), event.date->day);
            if (!found)
                continue;
            StatementPeriod& period = m_statement.periods[*found];
            period.cancelled.push_back(i);
            period.findings |= static_cast<uint16_t>(PeriodFinding::CancelledLeftOut);
            m_placed[i] = true;
        }
    }

    // The last period of the key that starts by the day, when it holds the day.
    std::optional<std::size_t> PeriodHolding(const QString& key, CalendarDay day) const
    {
        const auto bucket = m_byKey.find(key);
        if (bucket == m_byKey.end())
            return std::nullopt;
        const std::vector<std::size_t>& periods = bucket->second;
        // Finds the first period starting after the day. With periods from 2019-01-01 to
        // 2019-12-31 and from 2021-01-01, the day 2020-06-01 picks the 2019 one, which does not
        // hold it, so there is no result.
        const auto after = std::upper_bound(periods.begin(), periods.end(), day,
            [this](CalendarDay d, std::size_t p) { return d < SortDay(m_statement.periods[p], m_statement.events); });
        if (after == periods.begin() || !Holds(m_statement.periods[*(after - 1)], day))
            return std::nullopt;
        return *(after - 1);
    }

    // An employer's events that the statement lists later than one of a later date.
    void FindOutOfOrder()
    {
        // The key is the employer alone, without the flag, so full-time and part-time events are
        // compared together.
        std::unordered_map<QString, std::size_t> latest; // per employer: the event of the latest date so far
        // Events are visited in the statement's order. Only joined events are visited, and they
        // all have dates.
        for (std::size_t i = 0; i < m_statement.events.size(); ++i) {
            if (!m_periodOf[i])
                continue;
            const StatementEvent& event = m_statement.events[i];
            const QString key = KeyOfEvent(event).match;
            const auto before = latest.find(key);
            // Equal dates are in order. Listed 2021-05-01 then 2020-01-01 for one employer, both
            // events' periods get OutOfOrder.
            if (before == latest.end() || m_statement.events[before->second].date->day <= event.date->day) {
                latest[key] = i;
                continue;
            }
            for (const std::size_t e : {before->second, i})
                m_statement.periods[*m_periodOf[e]].findings |= static_cast<uint16_t>(PeriodFinding::OutOfOrder);
        }
    }

    Statement& m_statement;
    std::unordered_map<QString, std::size_t> m_open; // the period open under an employer's key with a flag
    std::unordered_map<QString, std::vector<std::size_t>> m_byKey; // the periods of an employer's key with a flag
    std::vector<std::optional<std::size_t>> m_periodOf; // per event: the period that holds it
    std::vector<bool> m_placed; // per event: a cancelled one that a period holds
};

} // namespace

QString FullName(const StatementPerson& person)
{
    // Blank parts are dropped and inner runs of blanks are folded: " Ivanov ", "", "Petr
    // Ivanovich" gives "Ivanov Petr Ivanovich".
    QStringList parts;
    for (const QString& part : {person.surname, person.name, person.patronymic}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.simplified());
    }
    return parts.join(u' ');
}

std::optional<CountedDate> StatementDateOf(QStringView text)
{
    text = text.trimmed();
    // An XML date may carry its time zone: "2021-03-01Z", "2021-03-01+03:00".
    if (text.size() > 10 && text[4] == u'-' && text[7] == u'-') {
        const QStringView zone = text.sliced(10);
        if (zone == u"Z" || (zone.size() == 6 && (zone[0] == u'+' || zone[0] == u'-') && zone[3] == u':'))
            text = text.first(10);
    }
    // Non-ASCII text is refused before toStdString, so ReadTableDate sees only single-byte
    // characters.
    if (!IsAscii(text))
        return std::nullopt;
    const std::string ascii = text.toString().toStdString();
    const std::optional<TableDate> date = ReadTableDate(ascii);
    // Two-digit years and bare day numbers are refused even when ReadTableDate reads them.
    if (!date || date->form == TableDateForm::TwoDigitYear || date->form == TableDateForm::DayNumber)
        return std::nullopt;
    return CountedDate{date->day, MissingPartOf(date->form)};
}

void PairPeriods(Statement& statement)
{
    // A temporary Pairing does the work; its maps are gone when the call returns.
    Pairing(statement).Pair();
}
