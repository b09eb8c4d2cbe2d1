/*
 * Tests the statement reader. Each test builds statement bytes with Document and Body, or reads a
 * file, zip archive or custom device, and passes them through ReadStatement or ReadStatementFile.
 * It then checks either the failure kind or a text picture of the result. Describe and its helpers
 * reduce a Statement to one line per period plus a "left out" line, so whole pairings compare as
 * string vectors. The tests cover pairing events into periods, findings on odd input, XML forms
 * and encodings, hostile XML, size limits, file errors, archives and a long statement.
 */
#include "InsuranceByHand.h"
#include "StatementReader.h"
#include "StatementXml.h"
#include "TestFiles.h"
#include "TestZip.h"
#include "Win1251.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace StatementXml;

namespace {

// Puts the bytes in a read-only QBuffer, so the in-memory tests read through the same device entry
// point as any other source.
StatementRead Read(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadStatement(buffer);
}

// Gives "?" for an absent date. Otherwise it gives the day with a note for a partial date. In the
// cases below, "2015-03" shows as "15.03.2015 (no day)" and "2016" as "01.07.2016 (year alone)".
std::string DateShown(const std::optional<CountedDate>& date)
{
    if (!date)
        return "?";
    std::string text = DayText(date->day);
    if (date->missing == MissingPart::Day)
        text += " (no day)";
    if (date->missing == MissingPart::DayAndMonth)
        text += " (year alone)";
    return text;
}

std::string FindingsOf(const StatementPeriod& period)
{
    // The output order follows this array, not the order in which the reader found the findings,
    // so a period with both shows "no hire, out of order". A finding missing from this array never
    // appears in a description, and no test can see it.
    const std::pair<PeriodFinding, const char*> names[] = {{PeriodFinding::NoHire, "no hire"},
        {PeriodFinding::RepeatedHire, "repeated hire"}, {PeriodFinding::UnknownKind, "unknown kind"},
        {PeriodFinding::OutOfOrder, "out of order"}, {PeriodFinding::CancelledLeftOut, "cancelled left out"},
        {PeriodFinding::PartTimeDiffers, "part-time differs"}, {PeriodFinding::DateNotReal, "date not real"},
        {PeriodFinding::EndBeforeStart, "end before start"}, {PeriodFinding::NoEmployerNumber, "no number"}};
    // Starts empty, so a period with no findings gives "" and Describe adds no parentheses.
    std::string text;
    for (const auto& [finding, name] : names) {
        if (period.Has(finding))
            text += std::string(text.empty() ? "" : ", ") + name;
    }
    return text;
}

// Joins with a bare comma. An empty vector gives "", which is why ready periods without events
// show as "[]".
std::string Indices(const std::vector<std::size_t>& indices)
{
    std::string text;
    for (const std::size_t i : indices)
        text += (text.empty() ? "" : ",") + std::to_string(i);
    return text;
}

// A period as one line: "Завод 01.09.2020-31.08.2021 [0,1]", with "part-time", "ready", the
// cancelled events and the findings where there are any; an open end is "open".
std::string Describe(const StatementPeriod& period)
{
    // Uses IsOpen rather than an empty "to". An end date that could not be read also leaves "to"
    // empty, and that must show as "?" (the Школа ready case), not as "open".
    std::string text = period.employer.toStdString() + (period.partTime ? " part-time" : "")
        + (period.ready ? " ready" : "") + " " + DateShown(period.from) + "-"
        + (period.IsOpen() ? "open" : DateShown(period.to)) + " [" + Indices(period.events) + "]";
    if (!period.cancelled.empty())
        text += " cancelled [" + Indices(period.cancelled) + "]";
    if (const std::string findings = FindingsOf(period); !findings.empty())
        text += " (" + findings + ")";
    return text;
}

// Lists the periods in the statement's own order, then adds a single line for the events that fell
// into no period, but only when there are any.
std::vector<std::string> Describe(const Statement& statement)
{
    std::vector<std::string> lines;
    for (const StatementPeriod& period : statement.periods)
        lines.push_back(Describe(period));
    if (!statement.leftOut.empty())
        lines.push_back("left out [" + Indices(statement.leftOut) + "]");
    return lines;
}

using Lines = std::vector<std::string>;

// One row of a pairing table. The events and ready periods go to Body, "more" is raw XML appended
// to the body, and "periods" holds the expected Describe lines.
struct PairingCase {
    const char* name;
    std::vector<Event> events;
    std::vector<Ready> ready;
    QString more; // cancellations
    Lines periods;
};

// Each statement, read, gives the periods of its case.
template <std::size_t N> void ExpectPeriods(const PairingCase (&cases)[N])
{
    // ASSERT_TRUE inside this void function returns at the first unreadable case, so later cases
    // in the table go unchecked until that one reads.
    for (const PairingCase& c : cases) {
        const StatementRead read = Read(Document(Body(c.events, c.ready, c.more)));
        ASSERT_TRUE(read.ok()) << c.name;
        EXPECT_EQ(Describe(read.statement), c.periods) << c.name;
    }
}

// Events become periods by the rule: a hire opens one at an employer, the next dismissal with the
// same key closes it; transfers keep it; a hire never closed runs on.
TEST(Statement, PairsEventsIntoPeriods)
{
    // Event fields are registration number, employer name, date, kind code, then optionally
    // part-time flag, uuid and ИНН. The period takes the employer name's first line, trimmed. A
    // part-time job at the same employer is a period of its own. Cancelling "a2" cancels the event
    // with uuid "A2", so the match ignores case. A time zone suffix on a date is dropped. ИНН "77
    // 0123 4567" matches "7701234567". Without either number, names match regardless of case and
    // blanks. A ready period without an end is continued and closed by the later events at its
    // employer.
    const PairingCase cases[] = {
        {"hire and dismissal at two employers",
            {{"087-001-000001", "ООО «Ромашка»\n    филиал в Туле", "2020-03-02", "1"},
                {"087-001-000001", "ООО «Ромашка»", "2021-06-30", "5"},
                {"087-002-000002", "  АО Завод  ", "2021-07-01", "1"},
                {"087-002-000002", "АО Завод", "2023-12-29", "5"}},
            {}, {}, {"ООО «Ромашка» 02.03.2020-30.06.2021 [0,1]", "АО Завод 01.07.2021-29.12.2023 [2,3]"}},
        {"a part-time job beside a full one at the same employer",
            {{"087-001-000001", "Школа", "2020-09-01", "1"}, {"087-001-000001", "Школа", "2021-01-11", "1", "1"},
                {"087-001-000001", "Школа", "2021-05-31", "5", "true"}, {"087-001-000001", "Школа", "2022-08-31", "5"}},
            {}, {}, {"Школа 01.09.2020-31.08.2022 [0,3]", "Школа part-time 11.01.2021-31.05.2021 [1,2]"}},
        {"a transfer inside one employer",
            {{"087-001-000001", "Завод", "2020-02-03", "1"}, {"087-001-000001", "Завод", "2021-04-01", "2"},
                {"087-001-000001", "Завод", "2022-04-01", "3"}, {"087-001-000001", "Завод", "2023-01-31", "5"}},
            {}, {}, {"Завод 03.02.2020-31.01.2023 [0,1,2,3]"}},
        {"a job still open", {{"087-001-000001", "Банк", "2022-10-03", "1"}}, {}, {}, {"Банк 03.10.2022-open [0]"}},
        {"a cancelled dismissal keeps the job open",
            {{"087-001-000001", "Банк", "2021-10-01", "1", "0", "a1"},
                {"087-001-000001", "Банк", "2022-10-03", "5", "0", "A2"}},
            {}, Cancel("a2"), {"Банк 01.10.2021-open [0] cancelled [1] (cancelled left out)"}},
        {"ready periods before 2020, as given", {{"087-003-000003", "Фирма", "2020-02-01", "1"}},
            {{"НИИ", "087-009-000009", "1995-09-01", "2001-08-31"}, {"Школа", "", "2001-09-01", "2019-12-31"}}, {},
            {"НИИ ready 01.09.1995-31.08.2001 []", "Школа ready 01.09.2001-31.12.2019 [] (no number)",
                "Фирма 01.02.2020-open [0]"}},
        {"a ready period without an end, closed by a later dismissal",
            {{"087-003-000003", "Фирма", "2020-05-12", "2"}, {"087-003-000003", "Фирма", "2021-03-31", "5"}},
            {{"Фирма", "087-003-000003", "2012-04-02", ""}}, {}, {"Фирма ready 02.04.2012-31.03.2021 [0,1]"}},
        {"partial dates and a time zone",
            {{"087-001-000001", "Завод", "2021-03-01+03:00", "1"}, {"087-001-000001", "Завод", "2022-05-31Z", "5"}},
            {{"Артель", "", "2015-03", "2016"}, {"Кооператив", "", "03.2017", "12.2019"}}, {},
            {"Артель ready 15.03.2015 (no day)-01.07.2016 (year alone) [] (no number)",
                "Кооператив ready 15.03.2017 (no day)-15.12.2019 (no day) [] (no number)",
                "Завод 01.03.2021-31.05.2022 [0,1]"}},
        {"the employer by ИНН when it has no number",
            {{"", "ИП Петров", "2020-03-02", "1", "0", "", "7701234567"},
                {"", "ИП Петров А. А.", "2020-12-30", "5", "0", "", "77 0123 4567"}},
            {}, {}, {"ИП Петров 02.03.2020-30.12.2020 [0,1]"}},
        {"the employer by its name when it has no number at all",
            {{"", "Артель", "2020-03-02", "1"}, {"", " артель ", "2020-12-30", "5"}}, {}, {},
            {"Артель 02.03.2020-30.12.2020 [0,1] (no number)"}},
        {"a suspension and a resumption keep the job",
            {{"087-001-000001", "Завод", "2020-02-03", "1"}, {"087-001-000001", "Завод", "2021-04-01", "7"},
                {"087-001-000001", "Завод", "2021-10-01", "8"}},
            {}, {}, {"Завод 03.02.2020-open [0,1,2]"}},
    };
    ExpectPeriods(cases);
}

// What does not pair as the rule expects is paired as far as it goes and said so.
TEST(Statement, SaysWhatDoesNotPair)
{
    // The first repeated hire ends its period the day before the next hire: the second hire on
    // 2021-04-01 closes the first at 31.03.2021. Events are paired in date order, and their
    // indices keep the order they were listed in ("[1,0]"). A dismissal dated before its hire
    // pairs with nothing earlier. An unknown kind joins an open period at its employer but is left
    // out elsewhere. Events whose dates cannot be read, bans with no job, and cancelled hires with
    // no period all go to "left out".
    const PairingCase cases[] = {
        {"a dismissal with no hire",
            {{"087-001-000001", "Завод", "2021-03-31", "5"}, {"087-002-000002", "Банк", "2021-04-01", "1"}}, {}, {},
            {"Завод ?-31.03.2021 [0] (no hire)", "Банк 01.04.2021-open [1]"}},
        {"a transfer with no hire",
            {{"087-001-000001", "Завод", "2020-03-02", "2"}, {"087-001-000001", "Завод", "2021-03-31", "5"}}, {}, {},
            {"Завод ?-31.03.2021 [0,1] (no hire)"}},
        {"two hires at one employer without a dismissal",
            {{"087-001-000001", "Завод", "2020-03-02", "1"}, {"087-001-000001", "Завод", "2021-04-01", "1"},
                {"087-001-000001", "Завод", "2022-03-31", "5"}},
            {}, {},
            {"Завод 02.03.2020-31.03.2021 [0] (repeated hire)", "Завод 01.04.2021-31.03.2022 [1,2] (repeated hire)"}},
        {"the same hire told twice",
            {{"087-001-000001", "Завод", "2020-03-02", "1"}, {"087-001-000001", "Завод", "2020-03-02", "1"}}, {}, {},
            {"Завод 02.03.2020-open [0,1] (repeated hire)"}},
        {"an event of an unknown kind",
            {{"087-001-000001", "Завод", "2020-03-02", "1"}, {"087-001-000001", "Завод", "2020-06-01", "9"},
                {"087-002-000002", "Банк", "2020-06-01", "перевод"}},
            {}, {}, {"Завод 02.03.2020-open [0,1] (unknown kind)", "left out [2]"}},
        {"dates out of order",
            {{"087-001-000001", "Завод", "2021-03-31", "5"}, {"087-001-000001", "Завод", "2020-03-02", "1"}}, {}, {},
            {"Завод 02.03.2020-31.03.2021 [1,0] (out of order)"}},
        {"a dismissal listed after its hire but dated before it",
            {{"087-001-000001", "Завод", "2021-05-01", "1"}, {"087-001-000001", "Завод", "2021-03-01", "5"}}, {}, {},
            {"Завод ?-01.03.2021 [1] (no hire, out of order)", "Завод 01.05.2021-open [0] (out of order)"}},
        {"a date that is no date",
            {{"087-001-000001", "Завод", "2021-02-30", "1"}, {"087-001-000001", "Завод", "2021-12-31", "5"},
                {"087-002-000002", "Банк", "", "1"}},
            {}, {}, {"Завод ?-31.12.2021 [1] (no hire)", "left out [0,2]"}},
        {"a dismissal whose part-time flag is not the hire's",
            {{"087-001-000001", "Школа", "2020-09-01", "1", "1"}, {"087-001-000001", "Школа", "2021-05-31", "5"}}, {},
            {}, {"Школа part-time 01.09.2020-31.05.2021 [0,1] (part-time differs)"}},
        {"a ban with no job there", {{"087-001-000001", "Суд", "2021-01-15", "6"}}, {}, {}, {"left out [0]"}},
        {"a cancelled hire of no period", {{"087-001-000001", "Завод", "2021-01-15", "1", "0", "u1"}}, {}, Cancel("u1"),
            {"left out [0]"}},
        {"a ready period whose dates are no dates", {{"087-001-000001", "Завод", "2021-01-15", "1"}},
            {{"НИИ", "087-009-000009", "1995-13-01", "2001-08-31"}, {"Школа", "087-008-000008", "2001-09-01", "вчера"},
                {"Фабрика", "087-007-000007", "2010-09-01", "2005-08-31"}},
            {},
            {"НИИ ready ?-31.08.2001 [] (date not real)", "Школа ready 01.09.2001-? [] (date not real)",
                "Фабрика ready 01.09.2010-31.08.2005 [] (end before start)", "Завод 15.01.2021-open [0]"}},
    };
    ExpectPeriods(cases);
}

// The events and the person come as written, with every field.
TEST(Statement, KeepsThePersonAndTheEventsAsWritten)
{
    // The person, КПП, post, department and basis are not in the rows; they come from what
    // Document and Body write. The second cancellation, "nobody", names no event.
    const StatementRead read = Read(
        Document(Body({{"087-001-000001", "ООО «Ромашка»\nфилиал", "2021-03-01", "1", "1", "5e1c0a-01", "7701234567"},
                          {"087-001-000001", "ООО «Ромашка»", "2022-03-01", "5", "1", "x"}},
            {}, Cancel("x") + Cancel("nobody"))));
    ASSERT_TRUE(read.ok());
    const Statement& statement = read.statement;
    EXPECT_EQ(statement.person.surname, u"Иванова"_s);
    EXPECT_EQ(statement.person.name, u"Анна"_s);
    EXPECT_EQ(statement.person.patronymic, u"Петровна"_s);
    EXPECT_EQ(statement.person.snils, u"123-456-789 01"_s);
    EXPECT_EQ(FullName(statement.person), u"Иванова Анна Петровна"_s);
    ASSERT_EQ(statement.events.size(), 2u);
    const StatementEvent& hire = statement.events[0];
    EXPECT_EQ(hire.employer.regNumber, u"087-001-000001"_s);
    EXPECT_EQ(hire.employer.name, u"ООО «Ромашка»\nфилиал"_s);
    EXPECT_EQ(hire.employer.inn, u"7701234567"_s);
    EXPECT_EQ(hire.employer.kpp, u"770101001"_s);
    EXPECT_EQ(hire.uuid, u"5e1c0a-01"_s);
    EXPECT_EQ(hire.dateText, u"2021-03-01"_s);
    EXPECT_EQ(DateShown(hire.date), "01.03.2021");
    EXPECT_EQ(hire.kind, EventKind::Hire);
    EXPECT_EQ(hire.kindText, u"1"_s);
    EXPECT_EQ(hire.post, u"Инженер"_s);
    EXPECT_TRUE(hire.partTime);
    EXPECT_EQ(hire.department, u"Отдел"_s);
    EXPECT_EQ(hire.basis, u"Приказ от 01.02.2021 № 5"_s);
    EXPECT_FALSE(hire.cancelled);
    EXPECT_TRUE(statement.events[1].cancelled);
    // Cancellations keep every uuid given, in order, including the one that matched nothing. Only
    // that one is counted as unknown.
    EXPECT_EQ(statement.cancellations, (std::vector<QString>{u"x"_s, u"nobody"_s}));
    EXPECT_EQ(statement.unknownCancellations, 1u);

    // The job runs on: the data file's fourth piece will say "по н.в.".
    ASSERT_EQ(statement.periods.size(), 1u);
    const StatementPeriod& period = statement.periods[0];
    // The period shows the one-line employer, while the hire keeps its two-line name exactly as
    // written.
    EXPECT_EQ(period.employer, u"ООО «Ромашка»"_s);
    EXPECT_EQ(period.employerKey, u"087-001-000001"_s);
    EXPECT_TRUE(period.IsOpen());
    // The marks are compared as Windows-1251 bytes, the encoding they are kept in.
    EXPECT_EQ(period.marks.text, Win1251("по н.в."));
    EXPECT_FALSE(period.to);
    // An open period still counts as complete: a missing end date does not make it incomplete.
    EXPECT_TRUE(period.Complete());
}

// Both namespaces, prefixed elements or not, and no namespace read alike.
TEST(Statement, ReadsEveryFormOfTheElements)
{
    // One body holds a cancelled dismissal (u2) and a ready period. It is written in each of the
    // five forms, and every form must give the same lines and the same person.
    const QString body = Body(
        {{"087-001-000001", "Завод", "2020-03-02", "1"}, {"087-001-000001", "Завод", "2021-03-31", "5", "0", "u2"},
            {"087-002-000002", "Банк", "2021-04-01", "1"}},
        {{"НИИ", "087-009-000009", "1995-09-01", "2001-08-31"}}, Cancel("u2"));
    const Lines expected{"НИИ ready 01.09.1995-31.08.2001 []",
        "Завод 02.03.2020-open [0] cancelled [1] (cancelled left out)", "Банк 01.04.2021-open [2]"};
    for (const Form form : {Form::Pfr2020, Form::Sfr2023, Form::Prefixed2020, Form::Prefixed2023, Form::NoNamespace}) {
        const StatementRead read = Read(Document(body, form));
        // The form is streamed as an int, so a failing line says which form failed.
        ASSERT_TRUE(read.ok()) << static_cast<int>(form);
        EXPECT_EQ(Describe(read.statement), expected) << static_cast<int>(form);
        EXPECT_EQ(FullName(read.statement.person), u"Иванова Анна Петровна"_s) << static_cast<int>(form);
    }
}

// A statement in Windows-1251 and one with an XML signature read as any other.
TEST(Statement, ReadsAnEncodingAndASignature)
{
    const QString body = Body({{"087-001-000001", "Завод", "2020-03-02", "1"}});
    QByteArray cp1251 = Document(body);
    // The declaration is rewritten while the bytes are still UTF-8, where it is plain ASCII. Then
    // the whole text is converted to Windows-1251, so the Cyrillic names decode to "Завод" only if
    // the reader honours the declared encoding.
    cp1251.replace("encoding=\"UTF-8\"", "encoding=\"windows-1251\"");
    const QString text = QString::fromUtf8(cp1251);
    cp1251 = QByteArray::fromStdString(Win1251(text.toUtf8().constData()));
    const StatementRead fromCp1251 = Read(cp1251);
    // Prints the reader's own explanation if the converted statement fails.
    ASSERT_TRUE(fromCp1251.ok()) << fromCp1251.failure.detail.toStdString();
    EXPECT_EQ(Describe(fromCp1251.statement), (Lines{"Завод 02.03.2020-open [0]"}));

    // A signature element in its own namespace, appended after the body. The reader only has to
    // pass it by; nothing here checks its values.
    const QString signature = u"<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"
                              u"<ds:Reference URI=\"\"><ds:DigestValue>AAAA</ds:DigestValue></ds:Reference>"
                              u"</ds:SignedInfo><ds:SignatureValue>BBBB</ds:SignatureValue></ds:Signature>"_s;
    // Named with a trailing underscore because signed is a C++ keyword.
    const StatementRead signed_ = Read(Document(body + signature));
    ASSERT_TRUE(signed_.ok());
    EXPECT_EQ(Describe(signed_.statement), (Lines{"Завод 02.03.2020-open [0]"}));
}

// Maps failure kinds to text, so a failed EXPECT_EQ prints names rather than numbers. A kind added
// to the enum without a case here shows as "?".
const char* KindName(StatementFailure::Kind kind)
{
    using Kind = StatementFailure::Kind;
    switch (kind) {
    case Kind::None:
        return "none";
    case Kind::Missing:
        return "missing";
    case Kind::FileFailed:
        return "file failed";
    case Kind::Empty:
        return "empty";
    case Kind::TooLarge:
        return "too large";
    case Kind::NotXml:
        return "not xml";
    case Kind::Doctype:
        return "doctype";
    case Kind::TooDeep:
        return "too deep";
    case Kind::NotStatement:
        return "not a statement";
    case Kind::NoEvents:
        return "no events";
    case Kind::ArchiveDamaged:
        return "archive damaged";
    case Kind::ArchiveUnsupported:
        return "archive unsupported";
    case Kind::NoStatementInArchive:
        return "no statement in archive";
    }
    return "?";
}

// Builds the root plus depth nested <a> elements, so the document is depth + 1 levels deep. For
// example, Nested(2) is "<ЭДПФР><a><a></a></a></ЭДПФР>" with three levels.
// Nested(MaxStatementDepth - 1) therefore reaches exactly MaxStatementDepth levels and must still
// be read.
QByteArray Nested(int depth)
{
    QByteArray text = "<ЭДПФР>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</ЭДПФР>";
}

struct HostileCase {
    const char* name;
    QByteArray bytes;
    StatementFailure::Kind kind;
};

// Hostile and foreign XML ends in a failure the windows can word, never in a hang or in growth.
TEST(Statement, RefusesHostileAndForeignXml)
{
    using Kind = StatementFailure::Kind;
    const QByteArray good = Document(Body({{"087-001-000001", "Завод", "2020-03-02", "1"}}));
    // Nine entity levels, each ten times the last. a is 10 characters, b is 100, and so on, so &i;
    // would expand to 10^9 characters. The expected Doctype kind shows the document is refused at
    // its declaration, before any expansion.
    const QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE ЭДПФР [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                              "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                              "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                              "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
                              "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
                              "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n"
                              "<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">\n"
                              "]>\n<ЭДПФР><ЗЛ><Фамилия>&i;</Фамилия></ЗЛ></ЭДПФР>\n";
    // An undeclared entity without a DOCTYPE, half of a good document, an undeclared prefix and a
    // CSV line are all plain XML errors. An HTML root is well-formed but not a statement. A person
    // with no events reads but yields NoEvents.
    const HostileCase cases[] = {
        {"a good statement", good, Kind::None},
        {"an external entity",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE ЭДПФР [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
            "<ЭДПФР><ЗЛ><Фамилия>&x;</Фамилия></ЗЛ></ЭДПФР>",
            Kind::Doctype},
        {"an external document type", "<!DOCTYPE ЭДПФР SYSTEM \"http://example.invalid/stat.dtd\"><ЭДПФР/>",
            Kind::Doctype},
        {"a billion laughs", laughs, Kind::Doctype},
        {"an undeclared entity", "<ЭДПФР><ЗЛ><Фамилия>&lol;</Фамилия></ЗЛ></ЭДПФР>", Kind::NotXml},
        {"deep nesting", Nested(100000), Kind::TooDeep},
        {"nesting just deep enough", Nested(MaxStatementDepth - 1), Kind::NoEvents},
        {"not well-formed", good.left(good.size() / 2), Kind::NotXml},
        {"a prefix never declared", "<n:ЭДПФР><n:Мероприятие/></n:ЭДПФР>", Kind::NotXml},
        {"another document", "<?xml version=\"1.0\"?><html><body>Сведения</body></html>", Kind::NotStatement},
        {"a table", "Завод;01.09.1995;31.08.2001\r\n", Kind::NotXml},
        {"no events", Document(Person), Kind::NoEvents},
        {"no bytes", "", Kind::Empty},
    };
    for (const HostileCase& c : cases) {
        const StatementRead read = Read(c.bytes);
        EXPECT_EQ(KindName(read.failure.kind), std::string(KindName(c.kind))) << c.name;
        // No failure may hand back partial data: every failed read must leave both events and
        // periods empty.
        if (c.kind != Kind::None) {
            EXPECT_TRUE(read.statement.events.empty() && read.statement.periods.empty()) << c.name;
        }
    }
    // For a foreign root, the detail is the element's name with its prefix as written.
    const StatementRead another = Read("<?xml version=\"1.0\"?>\n<x:Отчет xmlns:x=\"urn:x\"/>");
    EXPECT_EQ(another.failure.detail, u"x:Отчет"_s);
    const StatementRead broken = Read("<ЭДПФР>\n<ЗЛ>\n</ЭДПФР>");
    // The mismatched end tag sits on the third line, so failure lines count from 1.
    EXPECT_EQ(broken.failure.line, 3);
    EXPECT_FALSE(broken.failure.detail.isEmpty());
}

// An endless device, as a pipe that never ends: it is read to the limit and no further.
class EndlessDevice : public QIODevice {
public:
    // Opens itself, so it can be passed straight to ReadStatement. Being sequential, it has no
    // size to refuse by in advance. readData never returns 0 or fails, so only the reader's limit
    // stops the reading; served counts every byte handed out.
    EndlessDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 served = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        std::fill_n(data, maxSize, ' ');
        served += maxSize;
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// Every read fails with -1 after setting an error string, which the reader must carry into
// failure.file.systemText.
class BrokenDevice : public QIODevice {
public:
    BrokenDevice() { open(QIODevice::ReadOnly); }

protected:
    qint64 readData(char*, qint64) override
    {
        setErrorString(u"device broke"_s);
        return -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// A file larger than the limit is refused by its size before a byte is read; one that does not
// tell its size is read one byte past the limit at most.
TEST(Statement, RefusesWhatIsTooLargeBeforeReadingIt)
{
    // A file of 100 << 20 = 104,857,600 bytes: the root tag, then zero bytes added by resize. The
    // refusal must report that size and the limit.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"huge.xml"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<ЭДПФР>");
        ASSERT_TRUE(file.resize(100 << 20));
    }
    const StatementRead huge = ReadStatementFile(path);
    EXPECT_EQ(KindName(huge.failure.kind), std::string("too large"));
    EXPECT_EQ(huge.failure.size, 100 << 20);
    EXPECT_EQ(huge.failure.limit, MaxStatementBytes);

    EndlessDevice endless;
    const StatementRead piped = ReadStatement(endless);
    EXPECT_EQ(KindName(piped.failure.kind), std::string("too large"));
    EXPECT_EQ(piped.failure.limit, MaxStatementBytes);
    // QIODevice can fetch ahead into its own buffer, so the bound allows 1 << 20 = 1,048,576 bytes
    // past the limit.
    EXPECT_LE(endless.served, MaxStatementBytes + (1 << 20));

    BrokenDevice broken;
    const StatementRead failed = ReadStatement(broken);
    EXPECT_EQ(KindName(failed.failure.kind), std::string("file failed"));
    EXPECT_EQ(failed.failure.file.systemText, u"device broke"_s);
}

TEST(Statement, ReadsFilesAndSaysWhyNot)
{
    // The directory lists a good statement, an empty file, an archive holding the statement and
    // its signature, and a directory named like an XML file. An absent file is only named in the
    // cases.
    QTemporaryDir dir;
    const QByteArray good = Document(Body({{"087-001-000001", "Завод", "2020-03-02", "1"}}));
    WriteFileBytes(dir.filePath(u"сведения.xml"_s), good);
    WriteFileBytes(dir.filePath(u"empty.xml"_s), {});
    WriteFileBytes(dir.filePath(u"сведения.zip"_s),
        MakeZip({{"сведения.xml", good, true, 1 << 11}, {"сведения.xml.sig", "signature", false}}));
    QDir(dir.path()).mkdir(u"folder.xml"_s);
    // The entry field is the archive member that was read, and is empty for a plain file.
    const struct {
        const char* file;
        const char* kind;
        const char* entry;
    } cases[] = {
        {"сведения.xml", "none", ""},
        {"сведения.zip", "none", "сведения.xml"},
        {"empty.xml", "empty", ""},
        {"absent.xml", "missing", ""},
        {"folder.xml", "file failed", ""},
    };
    for (const auto& c : cases) {
        const StatementRead read = ReadStatementFile(dir.filePath(QString::fromUtf8(c.file)));
        EXPECT_EQ(KindName(read.failure.kind), std::string(c.kind)) << c.file;
        EXPECT_EQ(read.entry.toStdString(), c.entry) << c.file;
        if (read.ok()) {
            EXPECT_EQ(Describe(read.statement), (Lines{"Завод 02.03.2020-open [0]"})) << c.file;
        }
    }
    // A directory fails as "file failed", with the store's reason NotRegular.
    EXPECT_EQ(ReadStatementFile(dir.filePath(u"folder.xml"_s)).failure.file.kind, StoreFailure::Kind::NotRegular);
}

// xmlFiles is the number of .xml members the reader is expected to have seen, and is checked only
// when no statement was found.
struct ArchiveCase {
    const char* name;
    std::vector<ZipMember> members;
    const char* kind;
    const char* entry; // the file read, or the one the failure concerns
    int xmlFiles;
};

// An archive is read for the first .xml file that is a statement; its signature and other files
// are passed by, and a bomb stops at the limit.
TEST(Statement, ReadsTheStatementOfAnArchive)
{
    const QByteArray good = Document(Body({{"087-001-000001", "Завод", "2020-03-02", "1"}}));
    const QByteArray other = "<?xml version=\"1.0\"?><Опись><Файл>сведения.xml</Файл></Опись>";
    QByteArray bomb = Document(Body({{"087-001-000001", "Завод", "2020-03-02", "1"}}));
    // MaxStatementBytes spaces inserted before <ЗЛ> make the inflated document longer than the
    // limit by the whole original document, while it stays a statement otherwise.
    bomb.insert(bomb.indexOf("<ЗЛ>"), QByteArray(MaxStatementBytes, ' '));
    // The .xml match ignores case (STD.XML), and the .sig and non-XML members are passed by. An
    // XML member that is no statement, or one that inflates too far, is skipped when a later
    // member is a statement. If it is the only candidate, its failure stands and names it. Damage,
    // encryption and broken XML stop at the member concerned.
    const ArchiveCase cases[] = {
        {"a statement and its signature", {{"STD.XML", good}, {"STD.XML.sig", "\x30\x82", false}}, "none", "STD.XML",
            1},
        {"another XML file first", {{"opis.xml", other}, {"docs/statement.xml", good, false}}, "none",
            "docs/statement.xml", 2},
        {"a statement that inflates past the limit", {{"statement.xml", bomb}}, "too large", "statement.xml", 1},
        {"a bomb first, then a statement", {{"bomb.xml", bomb}, {"statement.xml", good}}, "none", "statement.xml", 2},
        {"a damaged statement", {{"statement.xml", good, true, 0, std::nullopt, std::nullopt, 1}}, "archive damaged",
            "statement.xml", 1},
        {"an encrypted statement", {{"statement.xml", good, true, 1}}, "archive unsupported", "statement.xml", 1},
        {"no XML file", {{"statement.pdf", "%PDF-1.4"}, {"readme.txt", "text"}}, "no statement in archive", "", 0},
        {"XML files that are no statement", {{"a.xml", other}, {"b.xml", other}}, "no statement in archive", "", 2},
        {"a broken statement", {{"statement.xml", good.left(100)}}, "not xml", "statement.xml", 1},
        {"nothing in it", {}, "no statement in archive", "", 0},
    };
    for (const ArchiveCase& c : cases) {
        const StatementRead read = Read(MakeZip(c.members));
        EXPECT_EQ(KindName(read.failure.kind), std::string(c.kind)) << c.name;
        // A successful read names its entry in read.entry, and a failure names it in
        // failure.entry. A single expected string covers both.
        EXPECT_EQ((read.ok() ? read.entry : read.failure.entry).toStdString(), c.entry) << c.name;
        if (read.failure.kind == StatementFailure::Kind::NoStatementInArchive) {
            EXPECT_EQ(read.failure.xmlFiles, c.xmlFiles) << c.name;
        }
        if (read.failure.kind == StatementFailure::Kind::TooLarge) {
            EXPECT_EQ(read.failure.limit, MaxStatementBytes) << c.name;
        }
        if (read.ok()) {
            EXPECT_EQ(Describe(read.statement), (Lines{"Завод 02.03.2020-open [0]"})) << c.name;
        }
    }
    QByteArray cut = MakeZip({{"statement.xml", good}});
    // Cutting the last ten bytes breaks the archive's end record, which the zip format keeps at
    // the very end of the file.
    cut.truncate(cut.size() - 10);
    EXPECT_EQ(KindName(Read(cut).failure.kind), std::string("archive damaged"));
}

// Every event of a long statement is paired, the cancelled ones placed among thousands of periods
// of one employer.
TEST(Statement, PairsEveryEventOfALongStatement)
{
    // 5000 hires at one employer with uuids u0 to u4999; every fourth one (i % 4 == 3) is
    // cancelled, 1250 in all.
    constexpr int Count = 5000;
    std::vector<std::string> dates;
    std::vector<std::string> uuids;
    for (int i = 0; i < Count; ++i) {
        // The day runs 1 to 28, the month advances every 28 events and the year every 336 = 28 *
        // 12. Every date is therefore real and later than the last. For example, i = 29 gives
        // 2000-02-02, and i = 4999 falls in 2014.
        const int day = i % 28 + 1;
        const int month = i / 28 % 12 + 1;
        dates.push_back(std::to_string(2000 + i / 336) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-"
            + (day < 10 ? "0" : "") + std::to_string(day));
        uuids.push_back("u" + std::to_string(i));
    }
    std::vector<Event> events;
    QString more;
    for (int i = 0; i < Count; ++i) {
        const size_t at = static_cast<size_t>(i);
        events.push_back({"087-001-000001", "Завод", dates[at].c_str(), "1", "0", uuids[at].c_str()});
        if (i % 4 == 3)
            more += Cancel(uuids[at].c_str());
    }
    const StatementRead read = Read(Document(Body(events, {}, more)));
    ASSERT_TRUE(read.ok()) << KindName(read.failure.kind);
    const Statement& statement = read.statement;
    // Each hire not cancelled ends the one before; each cancelled hire falls in the period before it.
    ASSERT_EQ(statement.periods.size(), static_cast<size_t>(Count - Count / 4));
    EXPECT_TRUE(statement.leftOut.empty());
    // The last hire, i = 4999, is cancelled. So the open period is the one started by i = 4998 and
    // holds the cancelled 4999.
    EXPECT_TRUE(statement.periods.back().IsOpen());
    size_t cancelled = 0;
    for (const StatementPeriod& period : statement.periods) {
        cancelled += period.cancelled.size();
        for (const size_t event : period.cancelled)
            EXPECT_TRUE(statement.events[event].date->day >= period.from->day) << event;
    }
    EXPECT_EQ(cancelled, static_cast<size_t>(Count / 4));
}

} // namespace
