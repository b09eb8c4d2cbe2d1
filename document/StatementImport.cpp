/*
 * Turns a parsed statement into the rows of the periods preview, lets the user tick among them,
 * and turns the ticked ones into intervals for the working list; it also words events and read
 * failures as text. The constructor builds one StatementRow per statement period, in the same
 * order, through RowOf, which fixes the stored name, the dates, whether the row can be added and
 * its findings from FindingsOf. TickedPeriods pairs row i with period i to take its marks, so
 * m_rows and the statement's periods must stay the same length and order after construction.
 * SetTicked keeps a row that cannot be added unticked.
 */
#include "StatementImport.h"

#include "AnalysisText.h"
#include "FailureText.h"
#include "NameCheck.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QDir>

#include <utility>

namespace {

// A date with no part missing is shown as its day; a date missing its day or month goes through
// PartialDateShown, so the user sees it as written rather than as the day taken for it.
QString DateShown(const CountedDate& date)
{
    return date.missing == MissingPart::None ? DayText(date.day) : PartialDateShown(date);
}

// Indices are looked up in statement.events without a check, so each must be below its size.
// Without withEmployer each event is only its kind and date, and a cancelled one carries no mark
// (see EventShown).
QString EventsShown(const Statement& statement, const std::vector<std::size_t>& indices, bool withEmployer = false)
{
    QStringList shown;
    for (const std::size_t index : indices)
        shown.append(EventShown(statement.events[index], withEmployer));
    return shown.join(u", ");
}

QStringList FindingsOf(const Statement& statement, const StatementPeriod& period)
{
    // Findings come in a fixed order: taken as ready, the events that made the period, the
    // cancelled ones, running on, partial dates, then the PeriodFinding flags in the order of the
    // table below. Each is one whole sentence.
    QStringList findings;
    if (period.ready)
        findings.append(Texts::StatementReadyFinding.toString());
    if (!period.events.empty()) {
        QString events = EventsShown(statement, period.events);
        // The event list starts the sentence, so its first letter is raised. It is never empty
        // here: period.events is not, and EventText always puts at least a space between kind and
        // date.
        events[0] = events[0].toUpper();
        findings.append(Texts::StatementEventsFinding.toString().arg(events));
    }
    if (!period.cancelled.empty())
        findings.append(Texts::StatementCancelledFinding.toString().arg(EventsShown(statement, period.cancelled)));
    if (period.IsOpen())
        findings.append(Texts::StatementOpenFinding.toString());
    // Only a start or end that exists and lacks a part gets a finding, naming the date as written
    // and the day put in its place; a full date or an absent one adds nothing.
    for (const auto& [date, finding] :
        {std::pair(period.from, Texts::FromTakenFinding), std::pair(period.to, Texts::ToTakenFinding)}) {
        if (date && date->missing != MissingPart::None)
            findings.append(finding.toString().arg(PartialDateShown(*date), TakenDateText(*date)));
    }
    const std::pair<PeriodFinding, QStringView> words[] = {{PeriodFinding::NoHire, Texts::StatementNoHireFinding},
        {PeriodFinding::RepeatedHire, Texts::StatementRepeatedHireFinding},
        {PeriodFinding::UnknownKind, Texts::StatementUnknownKindFinding},
        {PeriodFinding::OutOfOrder, Texts::StatementOutOfOrderFinding},
        {PeriodFinding::PartTimeDiffers, Texts::StatementPartTimeDiffersFinding},
        {PeriodFinding::DateNotReal, Texts::StatementDateNotRealFinding},
        {PeriodFinding::EndBeforeStart, Texts::StatementEndBeforeStartFinding},
        {PeriodFinding::NoEmployerNumber, Texts::StatementNoEmployerNumberFinding}};
    for (const auto& [finding, text] : words) {
        if (period.Has(finding))
            findings.append(text.toString());
    }
    return findings;
}

StatementRow RowOf(const Statement& statement, const StatementPeriod& period)
{
    // A part-time period's employer is wrapped in PartTimeNameText before StorableName, so the
    // mark is stored with the name. An open row keeps no end; TickedPeriods supplies one.
    StatementRow row;
    const QString name = period.partTime ? Texts::PartTimeNameText.toString().arg(period.employer) : period.employer;
    row.name = StorableName(name);
    row.from = period.from;
    row.open = period.IsOpen();
    if (!row.open)
        row.to = period.to;
    // A period whose end comes before its start counts in no figure: it is shown, not offered.
    row.canAdd
        = period.Complete() && !period.Has(PeriodFinding::EndBeforeStart) && (row.open || row.to->day >= row.from->day);
    row.ticked = row.canAdd;
    row.findings = FindingsOf(statement, period);
    return row;
}

} // namespace

StatementImport::StatementImport(Statement statement)
    : m_statement(std::move(statement))
{
    // Reserves once so building a row per period does not reallocate; row i stays the row of
    // period i.
    m_rows.reserve(m_statement.periods.size());
    for (const StatementPeriod& period : m_statement.periods)
        m_rows.push_back(RowOf(m_statement, period));
}

void StatementImport::SetTicked(std::size_t index, bool ticked)
{
    // An index at or past the row count, or a row that cannot be added, is ignored, so ticking
    // never takes in a row whose dates cannot be stored.
    if (index < m_rows.size() && m_rows[index].canAdd)
        m_rows[index].ticked = ticked;
}

std::size_t StatementImport::TickedCount() const
{
    std::size_t count = 0;
    for (const StatementRow& row : m_rows)
        count += row.ticked ? 1 : 0;
    return count;
}

QString StatementImport::PersonName() const
{
    // simplified() trims and collapses inner runs of whitespace, so an absent part of the name
    // leaves no double space and a name of no parts gives an empty string.
    return FullName(m_statement.person).simplified();
}

QStringList StatementImport::Summary() const
{
    // Lines in this order: the person and the SNILS only when not blank, the number of rows
    // always, the events left out of every period with their employer and cancellation mark, and
    // the count of unknown cancellations only when above zero.
    QStringList lines;
    if (const QString person = PersonName(); !person.isEmpty())
        lines.append(Texts::StatementPersonText.toString().arg(person));
    if (const QString snils = m_statement.person.snils.trimmed(); !snils.isEmpty())
        lines.append(Texts::StatementSnilsText.toString().arg(snils));
    lines.append(Texts::StatementPeriodsText.toString().arg(QString::number(m_rows.size())));
    if (!m_statement.leftOut.empty()) {
        QStringList events;
        for (const std::size_t index : m_statement.leftOut)
            events.append(EventShown(m_statement.events[index], true));
        lines.append(Texts::StatementLeftOutText.toString().arg(events.join(Texts::FindingSeparator)));
    }
    if (m_statement.unknownCancellations > 0)
        lines.append(
            Texts::StatementUnknownCancellationsText.toString().arg(QString::number(m_statement.unknownCancellations)));
    return lines;
}

IntervalList StatementImport::TickedPeriods(CalendarDay today) const
{
    // Only ticked rows give intervals, in row order. The name goes through ToAnsi, where each
    // character Windows-1251 lacks becomes one "?"; both dates go through their stored text into
    // MDate; the marks come from the period of the same index.
    IntervalList periods;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const StatementRow& row = m_rows[i];
        if (!row.ticked)
            continue;
        // An open period is stored with the day it was brought in as its end, as the table import does.
        const CountedDate end = row.open ? CountedDate{today} : *row.to;
        periods.emplace_back(ToAnsi(row.name), MDate(StoredDateText(*row.from)), MDate(StoredDateText(end)),
            m_statement.periods[i].marks);
    }
    return periods;
}

QString EventShown(const StatementEvent& event, bool withEmployer)
{
    // The kind indexes EventKindWords by the enumerator's value, except Unknown, which shows the
    // kind text as read. With withEmployer a cancelled event is marked and the first line of its
    // employer's name follows in brackets, as in "прием" and a date, then the name; without it
    // neither is added.
    const auto kind = static_cast<std::size_t>(event.kind);
    const QString kindText = event.kind == EventKind::Unknown
        ? Texts::UnknownEventKindText.toString().arg(event.kindText.trimmed())
        : Texts::EventKindWords[kind].toString();
    const QString date
        = event.date ? DateShown(*event.date) : Texts::EventNoDateText.toString().arg(event.dateText.trimmed());
    QString shown = Texts::EventText.toString().arg(kindText, date);
    if (event.cancelled && withEmployer)
        shown = Texts::EventCancelledText.toString().arg(shown);
    if (withEmployer)
        shown = Texts::EventOfEmployerText.toString().arg(shown, event.employer.name.section(u'\n', 0, 0).trimmed());
    return shown;
}

QString StatementFailureMessage(const StatementFailure& failure, const QString& path)
{
    using Kind = StatementFailure::Kind;
    // The path is shown with native separators, and the limit is put in megabytes once, though
    // only the size cases use it. None gives an empty message.
    const QString file = QDir::toNativeSeparators(path);
    const QString limit = MegabytesText(failure.limit);
    switch (failure.kind) {
    case Kind::None:
        return {};
    case Kind::Missing:
        return Texts::FileMissingMessage.toString().arg(file);
    case Kind::FileFailed:
        return Texts::FileReadFailedMessage.toString().arg(file, FailureText(failure.file));
    case Kind::Empty:
        return Texts::StatementEmptyMessage.toString().arg(file);
    case Kind::TooLarge:
        // An archive entry too large to unpack is named in its own message, ahead of any size.
        if (!failure.entry.isEmpty())
            return Texts::StatementEntryTooLargeMessage.toString().arg(file, failure.entry, limit);
        // A size only known to be above the limit is told as that.
        if (failure.size <= 0)
            return Texts::StatementBeyondLimitMessage.toString().arg(file, limit);
        return Texts::StatementTooLargeMessage.toString().arg(file, MegabytesText(failure.size), limit);
    case Kind::NotXml:
        return Texts::StatementNotXmlMessage.toString().arg(
            file, QString::number(failure.line), QString::number(failure.column), failure.detail);
    case Kind::Doctype:
        return Texts::StatementDoctypeMessage.toString().arg(file, QString::number(failure.line));
    case Kind::TooDeep:
        return Texts::StatementTooDeepMessage.toString().arg(
            file, QString::number(MaxStatementDepth), QString::number(failure.line));
    case Kind::NotStatement:
        return Texts::StatementNotStatementMessage.toString().arg(file, failure.detail);
    case Kind::NoEvents:
        return Texts::StatementNoEventsMessage.toString().arg(file);
    case Kind::ArchiveDamaged:
        // An empty entry name means the archive's directory could not be read, rather than one
        // file in it.
        return failure.entry.isEmpty() ? Texts::StatementArchiveDirectoryDamagedMessage.toString().arg(file)
                                       : Texts::StatementArchiveDamagedMessage.toString().arg(file, failure.entry);
    case Kind::ArchiveUnsupported:
        return Texts::StatementArchiveUnsupportedMessage.toString().arg(file, failure.entry);
    case Kind::NoStatementInArchive:
        return Texts::StatementNotInArchiveMessage.toString().arg(file, QString::number(failure.xmlFiles));
    }
    // Reached only for a kind value outside the enumerators, which gives an empty message as None
    // does.
    return {};
}
