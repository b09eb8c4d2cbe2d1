#include "RegisterModel.h"

#include "AnalysisText.h"
#include "InsuranceLength.h"
#include "KindText.h"
#include "TextConversion.h"
#include "Texts.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace std::chrono_literals;

namespace {

// A part of a pass between two looks at the event loop: short enough that a part and the
// window's own work of the turn (a look at another window's write, a repaint) fit in one frame,
// long enough that the loop's own work stays small beside it.
constexpr auto StandardPartBudget = 8ms;

constexpr uint64_t Last = std::numeric_limits<uint64_t>::max();

QString HeaderText(int column, const RegisterQuery& query)
{
    if (query.kind && column == RegisterModel::InsuranceColumn)
        return Texts::KindLengthColumn.toString().arg(KindName(*query.kind));
    if (query.kind && column == RegisterModel::SickLeaveColumn)
        return Texts::KindPercentColumn.toString();
    switch (column) {
    case RegisterModel::RecordColumn:
        return Texts::RecordColumn.toString();
    case RegisterModel::PeriodCountColumn:
        return Texts::PeriodCountColumn.toString();
    case RegisterModel::DesignedColumn:
        return Texts::DesignedColumn.toString();
    case RegisterModel::InsuranceColumn:
        return Texts::InsuranceColumn.toString();
    case RegisterModel::SickLeaveColumn:
        return Texts::SickLeaveColumn.toString();
    case RegisterModel::NextThresholdColumn:
        return Texts::NextThresholdColumn.toString();
    case RegisterModel::ThresholdDateColumn:
        return Texts::ThresholdDateColumn.toString();
    case RegisterModel::FindingsColumn:
        return Texts::FindingsColumn.toString();
    default:
        return {};
    }
}

// A signed number as a key that orders as the number does.
uint64_t Biased(int64_t value)
{
    return static_cast<uint64_t>(value) ^ (uint64_t{1} << 63);
}

// A normalised length as one number that orders as years, then months, then days.
uint64_t LengthKey(const ServiceLength& length)
{
    const auto part = [](int32_t value) { return static_cast<uint64_t>(std::clamp(value, 0, 0xFFFF)); };
    const uint64_t years = static_cast<uint32_t>(length.years) ^ 0x8000'0000u;
    return (years << 32) | (part(length.months) << 16) | part(length.days);
}

// The insurance kind's sick-leave percentage, or the chosen kind's percent where it has tiers.
QString SickLeaveCell(const RegisterEntry& entry, const RegisterQuery& query)
{
    if (query.kind)
        return entry.kindPercent >= 0 ? Texts::KindPercentText.toString().arg(entry.kindPercent) : QString();
    return SickLeavePercent(entry.sickLeavePercent, entry.underSixMonths);
}

} // namespace

RegisterModel::RegisterModel(const RecordBook& book, QObject* parent)
    : QAbstractTableModel(parent)
    , m_book(book)
    , m_partBudget(StandardPartBudget)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RegisterModel::Step);
    // Letter case by the characters' own rules, byte for byte in the records' code page.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const AnsiString lower = ToAnsi(FromAnsi(std::string_view(&c, 1)).toLower());
        m_fold[static_cast<size_t>(byte)] = static_cast<unsigned char>(lower.size() == 1 ? lower[0] : c);
    }
}

void RegisterModel::SetQuery(const RegisterQuery& query)
{
    if (query == m_rows.Query() && (m_rows.Running() || m_rows.Keeps(query)))
        return;
    Start(query, false);
}

void RegisterModel::RecordsChanged()
{
    Start(m_rows.Query(), true);
}

void RegisterModel::Pause()
{
    m_paused = true;
    m_timer.stop();
}

void RegisterModel::Resume()
{
    m_paused = false;
    Start(m_rows.Query(), true);
}

void RegisterModel::FinishNow()
{
    while (m_rows.Running())
        Step();
}

void RegisterModel::Start(const RegisterQuery& query, bool keep)
{
    // Rows that are not whole (a pass that dropped them had not ended) are counted again.
    if (!keep || !m_rows.Keeps(query)) {
        beginResetModel();
        m_rows.Begin(m_book, query, false);
        m_order.clear();
        m_shown.clear();
        endResetModel();
        emit countsChanged();
    } else {
        m_rows.Begin(m_book, query, true);
    }
    if (m_paused)
        return;
    emit passStarted();
    // A pass that keeps the rows has its first part from the event loop too: it follows a write
    // that was just learnt, and the two together would hold the window up longer than a frame.
    if (!keep)
        Step();
    if (m_rows.Running())
        m_timer.start();
}

void RegisterModel::Step()
{
    const RegisterRows::Change change = m_rows.Continue(m_book, m_partBudget);
    Apply(change);
    emit progressChanged(static_cast<qsizetype>(m_rows.Walked()), static_cast<qsizetype>(m_rows.Total()));
    if (!m_rows.Running()) {
        m_timer.stop();
        emit passFinished();
    }
}

void RegisterModel::Apply(RegisterRows::Change change)
{
    if (change == RegisterRows::Change::Appended) {
        Appended(m_order.size());
    } else if (change == RegisterRows::Change::Replaced) {
        Reshow([this] {
            Order();
            Filter();
        });
    } else {
        return;
    }
    emit countsChanged();
}

void RegisterModel::Appended(std::size_t first)
{
    std::vector<Keyed> added;
    added.reserve(m_rows.Size() - first);
    for (std::size_t row = first; row < m_rows.Size(); ++row)
        added.push_back(KeyOf(row));
    std::sort(added.begin(), added.end());
    if (m_order.empty() || KeyOf(m_order.back()) < added.front()) {
        // In the order of the records, as the rows come: they go after the rows shown.
        std::vector<uint32_t> passing;
        for (const Keyed& keyed : added) {
            m_order.push_back(keyed.second);
            if (Passes(keyed.second))
                passing.push_back(keyed.second);
        }
        if (passing.empty())
            return;
        const int at = static_cast<int>(m_shown.size());
        beginInsertRows({}, at, at + static_cast<int>(passing.size()) - 1);
        m_shown.insert(m_shown.end(), passing.begin(), passing.end());
        endInsertRows();
        return;
    }
    Reshow([&] {
        std::vector<uint32_t> merged;
        merged.reserve(m_order.size() + added.size());
        auto next = added.begin();
        for (const uint32_t row : m_order) {
            const Keyed keyed = KeyOf(row);
            for (; next != added.end() && *next < keyed; ++next)
                merged.push_back(next->second);
            merged.push_back(row);
        }
        for (; next != added.end(); ++next)
            merged.push_back(next->second);
        m_order.swap(merged);
        Filter();
    });
}

RegisterModel::Keyed RegisterModel::KeyOf(std::size_t row) const
{
    const RegisterEntry& entry = m_rows.At(row);
    uint64_t key = 0;
    switch (m_sortColumn) {
    case PeriodCountColumn:
        key = entry.periodCount;
        break;
    case DesignedColumn:
        key = LengthKey(entry.designedTotal);
        break;
    case InsuranceColumn:
        key = LengthKey(entry.insuranceTotal);
        break;
    case SickLeaveColumn:
        // The capped benefit comes before the same percentage without the cap.
        key = m_rows.Query().kind
            ? static_cast<uint64_t>(entry.kindPercent + 1)
            : uint64_t(std::max<int>(entry.sickLeavePercent, 0)) * 2 + (entry.underSixMonths ? 0 : 1);
        break;
    case NextThresholdColumn:
        key = !entry.HasNext()   ? Last
            : entry.nextDays > 0 ? static_cast<uint64_t>(entry.nextDays)
                                 : static_cast<uint64_t>(entry.nextYears) * 360;
        break;
    case ThresholdDateColumn:
        // Dates in calendar order, then "не достигается", then the records past every threshold.
        key = !entry.HasNext() ? Last : entry.reaches ? Biased(entry.reachedDay) : Last - 1;
        break;
    case FindingsColumn:
        key = entry.findingCount;
        break;
    default:
        // The rows come in the order of the names.
        key = row;
        break;
    }
    // A descending order reverses the keys; rows with one key stay in the order of their names.
    return {m_sortOrder == Qt::DescendingOrder ? ~key : key, static_cast<uint32_t>(row)};
}

void RegisterModel::Order()
{
    std::vector<Keyed> keyed;
    keyed.reserve(m_rows.Size());
    for (std::size_t row = 0; row < m_rows.Size(); ++row)
        keyed.push_back(KeyOf(row));
    std::sort(keyed.begin(), keyed.end());
    m_order.resize(keyed.size());
    for (std::size_t at = 0; at < keyed.size(); ++at)
        m_order[at] = keyed[at].second;
}

void RegisterModel::Filter()
{
    m_shown.clear();
    for (const uint32_t row : m_order) {
        if (Passes(row))
            m_shown.push_back(row);
    }
}

bool RegisterModel::Passes(std::size_t row) const
{
    if (m_reachedFrom || m_reachedTo) {
        const RegisterEntry& entry = m_rows.At(row);
        if (!entry.HasNext() || !entry.reaches || (m_reachedFrom && entry.reachedDay < DayNumber(*m_reachedFrom))
            || (m_reachedTo && entry.reachedDay > DayNumber(*m_reachedTo)))
            return false;
    }
    if (m_nameNeverMatches)
        return false;
    if (m_nameFilter.empty())
        return true;
    const std::string_view name = m_rows.Name(row);
    const std::size_t size = m_nameFilter.size();
    for (std::size_t at = 0; at + size <= name.size(); ++at) {
        std::size_t matched = 0;
        while (matched < size
            && m_fold[static_cast<unsigned char>(name[at + matched])]
                == static_cast<unsigned char>(m_nameFilter[matched]))
            ++matched;
        if (matched == size)
            return true;
    }
    return false;
}

template <typename Change> void RegisterModel::Reshow(const Change& change)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<AnsiString> names;
    names.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) {
        const bool shown = index.isValid() && index.row() < ShownCount();
        names.emplace_back(shown ? m_rows.Name(m_shown[static_cast<std::size_t>(index.row())]) : std::string_view());
    }
    change();
    std::vector<int> shownAt(m_rows.Size(), -1);
    for (std::size_t at = 0; at < m_shown.size(); ++at)
        shownAt[m_shown[at]] = static_cast<int>(at);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const std::optional<std::size_t> row = m_rows.Find(names[static_cast<std::size_t>(i)]);
        const int at = row ? shownAt[*row] : -1;
        after.append(at >= 0 ? index(at, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RegisterModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    Reshow([this] {
        Order();
        Filter();
    });
}

void RegisterModel::SetNameFilter(const QString& text)
{
    AnsiString folded = ToAnsi(text);
    for (char& c : folded)
        c = static_cast<char>(m_fold[static_cast<unsigned char>(c)]);
    const bool never = FirstCharacterAnsiLacks(text).has_value();
    if (folded == m_nameFilter && never == m_nameNeverMatches)
        return;
    m_nameFilter = std::move(folded);
    m_nameNeverMatches = never;
    Reshow([this] { Filter(); });
    emit countsChanged();
}

void RegisterModel::SetReachedFilter(std::optional<CalendarDay> from, std::optional<CalendarDay> to)
{
    if (from == m_reachedFrom && to == m_reachedTo)
        return;
    m_reachedFrom = from;
    m_reachedTo = to;
    Reshow([this] { Filter(); });
    emit countsChanged();
}

QString RegisterModel::RecordName(int row) const
{
    if (row < 0 || row >= ShownCount())
        return QString();
    return FromAnsi(m_rows.Name(m_shown[static_cast<std::size_t>(row)]));
}

QString RegisterModel::FindingsText(int row) const
{
    if (row < 0 || row >= ShownCount() || m_rows.At(m_shown[static_cast<std::size_t>(row)]).findingCount == 0)
        return QString();
    const std::optional<IntervalList> periods
        = m_book.PeriodsInFile(m_rows.Name(m_shown[static_cast<std::size_t>(row)]));
    if (!periods)
        return QString();
    PeriodAnalysis analysis;
    RegisterRowOf(*periods, Query().asOf, Query().thresholds, analysis);
    QStringList lines;
    for (std::size_t i = 0; i < periods->size(); ++i) {
        if (!HasFinding(analysis.rows[i]))
            continue;
        for (const QString& finding : FindingTexts((*periods)[i], analysis.rows[i], Query().asOf))
            lines.append(Texts::RegisterFindingLine.toString().arg(i + 1).arg(finding));
    }
    return lines.join(u'\n');
}

int RegisterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ShownCount();
}

int RegisterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= ShownCount() || index.column() >= ColumnCount)
        return {};
    const std::size_t row = m_shown[static_cast<std::size_t>(index.row())];
    const RegisterEntry& entry = m_rows.At(row);
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == PeriodCountColumn || index.column() == FindingsColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && index.column() == FindingsColumn) {
        const QString findings = FindingsText(index.row());
        return findings.isEmpty() ? QVariant() : QVariant(findings);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case RecordColumn:
        return FromAnsi(m_rows.Name(row));
    case PeriodCountColumn:
        return QString::number(entry.periodCount);
    case DesignedColumn:
        return LengthString(entry.designedTotal);
    case InsuranceColumn:
        return LengthString(entry.insuranceTotal);
    case SickLeaveColumn:
        return SickLeaveCell(entry, m_rows.Query());
    case NextThresholdColumn:
        if (m_rows.Query().kind && m_rows.Query().kind->thresholds.empty())
            return QString();
        if (!entry.HasNext())
            return Texts::AllThresholdsReachedText.toString();
        if (entry.nextDays > 0)
            return ShortLengthText(InsuranceService(entry.nextDays));
        return Texts::RegisterThresholdText.toString().arg(entry.nextYears).arg(YearsWord(entry.nextYears));
    case ThresholdDateColumn:
        if (!entry.HasNext())
            return QString();
        return entry.reaches ? DayText(DayOf(entry.reachedDay)) : Texts::NotReachedText.toString();
    case FindingsColumn:
        return QString::number(entry.findingCount);
    default:
        return {};
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return HeaderText(section, m_rows.Query());
}
