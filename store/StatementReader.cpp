/*
 * Reads a work book statement, plain XML or a ZIP archive of XML entries, from a device or a file
 * into a Statement with paired periods. ReadStatement reads at most MaxStatementBytes and picks
 * ReadArchive or ReadXml by the bytes. ReadArchive returns the first .xml entry that is a
 * statement or fails otherwise. StatementParser walks the XML once with QXmlStreamReader. It
 * records the depth at which each event, ready period, cancellation or person element began, and
 * gathers the text of the field element it is inside. After the pass it derives dates and kinds
 * and calls PairPeriods.
 */
#include "StatementReader.h"

#include "CodePage.h"
#include "DataFile.h"
#include "ZipReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The characters one entity may expand into. No entity is declared in a statement read, as its
// document type is refused; the limit stands in case one ever were.
constexpr int EntityExpansionLimit = 1024;
// How much of a device is read at a time.
constexpr qint64 ReadStep = 64 * 1024;

StatementFailure Failure(StatementFailure::Kind kind)
{
    StatementFailure failure;
    failure.kind = kind;
    return failure;
}

StatementRead Failed(StatementFailure failure)
{
    StatementRead read;
    read.failure = std::move(failure);
    return read;
}

// The size is the byte count when it is known; callers pass 0 when it is not.
StatementFailure TooLarge(qint64 size)
{
    StatementFailure failure = Failure(StatementFailure::Kind::TooLarge);
    failure.size = size;
    failure.limit = MaxStatementBytes;
    return failure;
}

// Compares the local name, so the root may carry any namespace prefix.
bool IsRoot(QStringView name)
{
    return name == u"ЭДПФР" || name == u"ЭДСФР";
}

// " TRUE " and "1" count as set; any other text, empty included, does not.
bool IsFlagSet(const QString& text)
{
    const QString flag = text.trimmed().toLower();
    return flag == u"1" || flag == u"true";
}

// "05" reads as 5, a dismissal; "9", "x" or an empty text give Unknown.
EventKind KindOf(const QString& text)
{
    bool number = false;
    const int kind = text.trimmed().toInt(&number);
    if (!number || kind < static_cast<int>(EventKind::Hire) || kind > static_cast<int>(EventKind::Resumption))
        return EventKind::Unknown;
    return static_cast<EventKind>(kind);
}

// The statement's elements, in one pass: each field element's text, its children's included, goes
// to the event, the ready period, the cancellation or the person it stands in.
// The text of a statement whose XML declaration names Windows-1251, decoded by the data file's
// converter: Qt built without ICU, as for Windows, decodes no Windows-1251 itself. None for any
// other statement, which the XML reader decodes as it declares.
std::optional<QString> DeclaredWindows1251(const QByteArray& bytes)
{
    // The declaration has to open the bytes exactly; a byte order mark or a leading blank means no
    // match.
    if (!bytes.startsWith("<?xml"))
        return std::nullopt;
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return std::nullopt;
    // Lower case, with single quotes made double, so encoding='CP1251' matches too; blanks around
    // '=' defeat the match.
    const QByteArray declaration = bytes.left(end).toLower().replace('\'', '"');
    if (!declaration.contains("encoding=\"windows-1251\"") && !declaration.contains("encoding=\"cp1251\""))
        return std::nullopt;
    const std::array<char16_t, 256>& units = Windows1251Units();
    // One character per byte, each taken from the converter's 256-entry table.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(units[static_cast<unsigned char>(bytes[i])]);
    return text;
}

class StatementParser {
public:
    explicit StatementParser(const QByteArray& bytes)
    {
        if (const std::optional<QString> text = DeclaredWindows1251(bytes))
            m_xml.addData(*text);
        else
            m_xml.addData(bytes);
        m_xml.setEntityExpansionLimit(EntityExpansionLimit);
    }

    StatementRead Parse()
    {
        while (!m_xml.atEnd()) {
            // A document type or an entity reference fails the read outright, with its line.
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                return FailedAt(StatementFailure::Kind::Doctype);
            case QXmlStreamReader::StartElement:
                // Depth is checked before anything else, so an over-deep document stops at its
                // first too-deep element.
                if (++m_depth > MaxStatementDepth)
                    return FailedAt(StatementFailure::Kind::TooDeep);
                if (m_depth == 1 && !IsRoot(m_xml.name())) {
                    StatementFailure failure = Failure(StatementFailure::Kind::NotStatement);
                    failure.detail = m_xml.qualifiedName().toString();
                    return Failed(std::move(failure));
                }
                Start(m_xml.name());
                break;
            // Text counts only inside a field, and a field's child elements add theirs to it.
            case QXmlStreamReader::Characters:
                if (m_fieldDepth)
                    m_fieldText += m_xml.text();
                break;
            case QXmlStreamReader::EndElement:
                // End runs before the depth drops, so m_depth still equals the depth that Start
                // recorded.
                End();
                --m_depth;
                break;
            default:
                break;
            }
        }
        if (m_xml.hasError()) {
            StatementFailure failure = FailureAt(StatementFailure::Kind::NotXml);
            failure.column = m_xml.columnNumber();
            failure.detail = m_xml.errorString();
            return Failed(std::move(failure));
        }
        // A statement with neither events nor ready periods is refused, even when it names a
        // person.
        if (m_read.statement.events.empty() && m_read.statement.readyPeriods.empty())
            return Failed(Failure(StatementFailure::Kind::NoEvents));
        StatementPerson& person = m_read.statement.person;
        // Person fields that ЗЛ left empty take what the same-named elements outside it gave.
        for (auto [part, loose] : {std::pair(&person.surname, &m_loosePerson.surname),
                 std::pair(&person.name, &m_loosePerson.name), std::pair(&person.patronymic, &m_loosePerson.patronymic),
                 std::pair(&person.snils, &m_loosePerson.snils)}) {
            if (part->isEmpty())
                *part = *loose;
        }
        // Dates and kinds are derived from the kept texts only after the pass, so the first text
        // of each field decides them.
        for (StatementEvent& event : m_read.statement.events) {
            event.date = StatementDateOf(event.dateText);
            event.kind = KindOf(event.kindText);
        }
        PairPeriods(m_read.statement);
        return std::move(m_read);
    }

private:
    StatementFailure FailureAt(StatementFailure::Kind kind) const
    {
        StatementFailure failure = Failure(kind);
        failure.line = m_xml.lineNumber();
        return failure;
    }

    StatementRead FailedAt(StatementFailure::Kind kind) const { return Failed(FailureAt(kind)); }

    // Inside a field, no element starts a container or a new field. A cancellation takes
    // precedence, and an event or ready period starts only outside the other containers.
    void Start(QStringView name)
    {
        if (name == u"ЗЛ" && !m_personDepth)
            m_personDepth = m_depth;
        if (m_fieldDepth)
            return;
        if (name == u"МероприятиеОтменяемое" && !m_cancelDepth) {
            m_cancelDepth = m_depth;
        } else if (name == u"Мероприятие" && !m_eventDepth && !m_cancelDepth && !m_readyDepth) {
            m_eventDepth = m_depth;
            m_event = {};
        } else if (name == u"ПериодРаботы" && !m_eventDepth && !m_cancelDepth && !m_readyDepth) {
            m_readyDepth = m_depth;
            m_ready = {};
        } else if (QString* field = FieldOf(name)) {
            m_field = field;
            m_fieldDepth = m_depth;
            m_fieldText.clear();
        }
    }

    void End()
    {
        if (m_depth == m_fieldDepth) {
            // A text several elements gave is kept whole; the first of a field's elements counts.
            if (m_field == &m_cancelledUuid)
                m_read.statement.cancellations.push_back(m_fieldText.trimmed());
            else if (m_field->isEmpty())
                *m_field = m_field == &m_event.employer.name || m_field == &m_ready.employerName
                    ? m_fieldText
                    : m_fieldText.trimmed();
            m_fieldDepth = 0;
            m_field = nullptr;
        }
        if (m_depth == m_cancelDepth) {
            m_cancelDepth = 0;
        } else if (m_depth == m_eventDepth) {
            // The part-time text is gathered apart and read when its event ends, then cleared for
            // the next event.
            m_event.partTime = IsFlagSet(m_partTimeText);
            m_partTimeText.clear();
            m_read.statement.events.push_back(std::move(m_event));
            m_eventDepth = 0;
        } else if (m_depth == m_readyDepth) {
            m_read.statement.readyPeriods.push_back(std::move(m_ready));
            m_readyDepth = 0;
        } else if (m_depth == m_personDepth) {
            m_personDepth = 0;
        }
    }

    // Where the text of an element of the name goes where it stands, or nowhere.
    QString* FieldOf(QStringView name)
    {
        // Inside a cancellation only UUID counts, so its other elements never reach an event.
        if (m_cancelDepth)
            return name == u"UUID" ? &m_cancelledUuid : nullptr;
        if (m_eventDepth) {
            StatementEmployer& employer = m_event.employer;
            const std::pair<QStringView, QString*> fields[] = {{u"РегНомер", &employer.regNumber},
                {u"НаименованиеОрганизации", &employer.name}, {u"ИНН", &employer.inn}, {u"КПП", &employer.kpp},
                {u"UUID", &m_event.uuid}, {u"Дата", &m_event.dateText}, {u"Вид", &m_event.kindText},
                {u"Должность", &m_event.post}, {u"ЯвляетсяСовместителем", &m_partTimeText},
                {u"СтруктурноеПодразделение", &m_event.department}, {u"Основание", &m_event.basis}};
            return Find(fields, name);
        }
        if (m_readyDepth) {
            const std::pair<QStringView, QString*> fields[]
                = {{u"НаименованиеРаботодателя", &m_ready.employerName}, {u"РегНомер", &m_ready.regNumber},
                    {u"ПериодРаботыС", &m_ready.fromText}, {u"ПериодРаботыПо", &m_ready.toText}};
            return Find(fields, name);
        }
        // The person's own elements stand in ЗЛ; elsewhere they count only where ЗЛ gives none.
        StatementPerson& person = m_personDepth ? m_read.statement.person : m_loosePerson;
        // An element whose name is not in the table gives no field, and its text is dropped.
        const std::pair<QStringView, QString*> fields[] = {{u"Фамилия", &person.surname}, {u"Имя", &person.name},
            {u"Отчество", &person.patronymic}, {u"СНИЛС", &person.snils}};
        return Find(fields, name);
    }

    template <std::size_t N> static QString* Find(const std::pair<QStringView, QString*> (&fields)[N], QStringView name)
    {
        for (const auto& [element, field] : fields) {
            if (element == name)
                return field;
        }
        return nullptr;
    }

    // m_field points into m_event, m_ready, a person or m_cancelledUuid. These are all members, so
    // the pointer stays valid while the parser lives.
    QXmlStreamReader m_xml;
    StatementRead m_read;
    int m_depth = 0;
    // Where the element being read began (its depth), or 0 outside it.
    int m_eventDepth = 0;
    int m_readyDepth = 0;
    int m_cancelDepth = 0;
    int m_personDepth = 0;
    int m_fieldDepth = 0;
    QString* m_field = nullptr;
    QString m_fieldText;
    StatementEvent m_event;
    QString m_partTimeText;
    ReadyPeriod m_ready;
    QString m_cancelledUuid;
    StatementPerson m_loosePerson;
};

StatementRead ReadXml(const QByteArray& bytes)
{
    return StatementParser(bytes).Parse();
}

// The zip reader gives no size for too large an entry, so 0 stands for an unknown size.
StatementFailure ArchiveFailure(const ZipFailure& failure, const QString& entry)
{
    StatementFailure read;
    switch (failure.kind) {
    case ZipFailure::Kind::TooLarge:
        read = TooLarge(0);
        break;
    case ZipFailure::Kind::Unsupported:
        read = Failure(StatementFailure::Kind::ArchiveUnsupported);
        break;
    default:
        read = Failure(StatementFailure::Kind::ArchiveDamaged);
        break;
    }
    read.entry = entry;
    return read;
}

StatementRead ReadArchive(const QByteArray& bytes)
{
    const ZipDirectory directory = ReadZipDirectory(bytes);
    if (directory.failure.failed())
        return Failed(ArchiveFailure(directory.failure, QString()));
    StatementFailure firstFailure;
    int xmlFiles = 0;
    // Entries are tried in directory order; only names ending in ".xml", in any case, are read.
    for (const ZipEntry& entry : directory.entries) {
        if (!entry.name.endsWith(u".xml"_s, Qt::CaseInsensitive))
            continue;
        ++xmlFiles;
        const ZipFile file = ReadZipFile(bytes, entry, MaxStatementBytes);
        StatementRead read;
        if (file.failure.failed()) {
            read.failure = ArchiveFailure(file.failure, entry.name);
        } else {
            read = ReadXml(file.bytes);
            read.entry = entry.name;
            read.failure.entry = read.failure.failed() ? entry.name : QString();
            // Any result but NotStatement ends the search, a NotXml or NoEvents failure as well as
            // success.
            if (read.failure.kind != StatementFailure::Kind::NotStatement)
                return read;
        }
        // Only an entry that could not be unpacked is remembered. With a.xml no statement and
        // b.xml damaged, the read fails as damaged with b.xml as its entry.
        if (!firstFailure.failed() && read.failure.kind != StatementFailure::Kind::NotStatement)
            firstFailure = read.failure;
    }
    if (firstFailure.failed())
        return Failed(std::move(firstFailure));
    StatementFailure none = Failure(StatementFailure::Kind::NoStatementInArchive);
    none.xmlFiles = xmlFiles;
    return Failed(std::move(none));
}

} // namespace

StatementRead ReadStatement(QIODevice& device)
{
    // A sequential device gives no size, so the limit is enforced only while reading.
    const qint64 left = device.isSequential() ? -1 : device.size() - device.pos();
    if (left > MaxStatementBytes)
        return Failed(TooLarge(left));
    // One byte past the limit tells a device that holds too much from one that holds just enough.
    QByteArray bytes;
    bytes.reserve(left >= 0 ? left + 1 : ReadStep);
    QByteArray chunk(ReadStep, Qt::Uninitialized);
    while (bytes.size() <= MaxStatementBytes) {
        // Each read asks for no more than fits under the limit plus one byte, so bytes never grow
        // past MaxStatementBytes + 1.
        const qint64 read = device.read(chunk.data(), std::min<qint64>(ReadStep, MaxStatementBytes + 1 - bytes.size()));
        if (read < 0) {
            StatementFailure failure = Failure(StatementFailure::Kind::FileFailed);
            failure.file = StoreFailure(StoreFailure::Kind::ReadFailed);
            failure.file.systemText = device.errorString();
            return Failed(std::move(failure));
        }
        if (read == 0)
            break;
        bytes.append(chunk.constData(), read);
    }
    const qint64 got = bytes.size();
    if (got > MaxStatementBytes)
        return Failed(TooLarge(left > 0 ? left : 0));
    if (bytes.isEmpty())
        return Failed(Failure(StatementFailure::Kind::Empty));
    return LooksLikeZip(bytes) ? ReadArchive(bytes) : ReadXml(bytes);
}

StatementRead ReadStatementFile(const QString& path)
{
    QFile file;
    const DataFileResult opened = OpenDataFile(path, file);
    // A missing file gets its own failure kind, apart from other open failures.
    if (opened.state == DataFileResult::State::Missing)
        return Failed(Failure(StatementFailure::Kind::Missing));
    if (!opened.ok()) {
        StatementFailure failure = Failure(StatementFailure::Kind::FileFailed);
        failure.file = opened.failure;
        return Failed(std::move(failure));
    }
    return ReadStatement(file);
}
