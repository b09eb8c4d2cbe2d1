/*
 * Feeds a table view with either a period import's rows or a statement's rows, depending on which
 * constructor set its one non-null source pointer. For an import the columns run: the line number
 * with its tick, the table's own cells, then name, from, to, marks and findings, whose positions
 * all shift by the source column count that Reset reads from the import's table. Reset must
 * therefore run after construction and after each check before the table's cells show. data,
 * setData and flags dispatch on the source, and StatementData serves the statement case, where the
 * source column count stays zero. Ticks go through setData into the source's SetTicked and raise
 * tickedChanged.
 */
#include "PeriodImportModel.h"

#include "AnalysisText.h"
#include "NameCheck.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace {

// Makes a character readable in a finding: a line break as its text, a printable non-surrogate
// code point as itself, anything else as its code in at least four hex digits with the whole text
// upper-cased; a tab (9), for example, comes out with the code 0009.
QString CharacterShown(char32_t character)
{
    if (character == u'\n')
        return Texts::LineBreakText.toString();
    // A lone surrogate value cannot form a character on its own, so it takes the code form.
    if (QChar::isPrint(character) && !QChar::isSurrogate(character))
        return QString::fromUcs4(&character, 1);
    return Texts::CharacterCode.toString().arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
}

// A date as it will be stored: a partial one as written, "03.2015" or "2015".
QString StoredDateShown(CalendarDay day, MissingPart missing)
{
    return missing == MissingPart::None ? DayText(day) : PartialDateShown(CountedDate{day, missing});
}

} // namespace

// m_sourceColumns stays 0 here, so the table's own cells appear only after Reset.
PeriodImportModel::PeriodImportModel(PeriodImport& import, EmptyEndReading emptyEnd, QObject* parent)
    : QAbstractTableModel(parent)
    , m_import(&import)
    , m_emptyEnd(emptyEnd)
    , m_warning(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

// m_import stays null, which rowCount, data, setData and flags take as the sign to use the
// statement; m_emptyEnd keeps its default.
PeriodImportModel::PeriodImportModel(StatementImport& statement, QObject* parent)
    : QAbstractTableModel(parent)
    , m_statement(&statement)
    , m_warning(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

void PeriodImportModel::Reset()
{
    // Views drop every index between begin and end, so the column count can change here without
    // stale columns.
    beginResetModel();
    // Read now because a new check may give the table another width; a statement model keeps 0.
    m_sourceColumns = m_import ? static_cast<int>(m_import->Table().ColumnCount()) : 0;
    endResetModel();
}

void PeriodImportModel::SetEmptyEnd(EmptyEndReading emptyEnd)
{
    // Only the to, marks and findings columns depend on how an empty end reads, so only they are
    // repainted.
    m_emptyEnd = emptyEnd;
    // With no rows, the bottom-right index would be for row -1, so nothing is emitted.
    if (rowCount() > 0)
        emit dataChanged(index(0, ToColumn()), index(rowCount() - 1, FindingsColumn()));
}

// Builds the sentences in a fixed order: missing or unreadable start and end, two-digit years and
// day numbers for each side, dates taken with a missing part, an end of "present", an empty end as
// currently read, an end before its start, then the name's replaced characters.
QStringList PeriodImportModel::Findings(const ImportRow& row) const
{
    QStringList findings;
    // Pairs the cell as written, trimmed, with the day it was read as, for the two findings that
    // show both.
    const auto read
        = [](QStringView cell, CalendarDay day) { return std::pair(cell.trimmed().toString(), DayText(day)); };
    if (row.Has(ImportRow::NoFrom))
        findings.append(Texts::NoFromFinding.toString());
    if (row.Has(ImportRow::FromUnreadable))
        findings.append(Texts::FromUnreadableFinding.toString().arg(m_import->FromCell(row).trimmed()));
    if (row.Has(ImportRow::NoTo))
        findings.append(Texts::NoToFinding.toString());
    if (row.Has(ImportRow::ToUnreadable))
        findings.append(Texts::ToUnreadableFinding.toString().arg(m_import->ToCell(row).trimmed()));
    // Each tuple holds one side's flags, cell and day, so the start's findings come before the
    // end's with one loop body.
    for (const auto& [twoDigits, dayNumber, cell, day] :
        {std::tuple(ImportRow::FromTwoDigitYear, ImportRow::FromDayNumber, m_import->FromCell(row), DayOf(row.from)),
            std::tuple(ImportRow::ToTwoDigitYear, ImportRow::ToDayNumber, m_import->ToCell(row), DayOf(row.to))}) {
        const auto [text, date] = read(cell, day);
        if (row.Has(twoDigits))
            findings.append(Texts::TwoDigitYearFinding.toString().arg(text, date));
        if (row.Has(dayNumber))
            findings.append(Texts::DayNumberFinding.toString().arg(text, date));
    }
    for (const auto& [finding, cell, day, missing] :
        {std::tuple(Texts::FromTakenFinding, m_import->FromCell(row), row.from, row.fromMissing),
            std::tuple(Texts::ToTakenFinding, m_import->ToCell(row), row.to, row.toMissing)}) {
        // Only a date read with a part missing gets this finding, showing the cell beside the text
        // TakenDateText makes from its day and missing part.
        if (missing != MissingPart::None)
            findings.append(finding.toString().arg(cell.trimmed(), TakenDateText(CountedDate{DayOf(day), missing})));
    }
    if (row.Has(ImportRow::ToPresent))
        findings.append(Texts::PresentEndFinding.toString().arg(m_import->ToCell(row).trimmed()));
    if (row.Has(ImportRow::ToEmpty))
        findings.append(m_emptyEnd.open ? Texts::EmptyEndOpenFinding.toString()
                                        : Texts::EmptyEndFinding.toString().arg(DayText(m_emptyEnd.date)));
    // A period that runs on has no end to come before its start.
    const bool open = row.Open(m_emptyEnd.open);
    // End is given the date an empty end stands for, so this finding can appear or vanish when
    // SetEmptyEnd changes that date.
    if (row.CanAdd() && !open && row.End(m_emptyEnd.date) < DayOf(row.from))
        findings.append(Texts::EndBeforeStartFinding.toString());
    if (row.Has(ImportRow::NameChanged)) {
        std::vector<NameReplacement> replaced;
        // Called only to fill `replaced`; the name it returns is not needed here.
        m_import->StoredName(row, &replaced);
        QStringList shown;
        for (const NameReplacement& each : replaced) {
            const QString character = CharacterShown(each.character);
            // An empty replacement means the character was dropped; otherwise it was swapped for
            // that text.
            shown.append(each.replacement.isEmpty()
                    ? Texts::RemovedCharacterText.toString().arg(character)
                    : Texts::ReplacedCharacterText.toString().arg(character, each.replacement));
        }
        findings.append(Texts::NameChangedFinding.toString().arg(shown.join(u", ")));
    }
    return findings;
}

// `column` counts from 0 and the shown number from 1. The caption comes from the table's first row
// only when the layout marks it as a header and the table has a row; a blank caption falls back to
// the plain numbered text.
QString PeriodImportModel::SourceColumnName(int column, bool brief) const
{
    const QString number = QString::number(column + 1);
    const TextTable& table = m_import->Table();
    if (m_import->Layout().header && table.RowCount() > 0) {
        // simplified collapses inner whitespace, line breaks included, so a caption stays on one
        // line.
        const QString caption = table.Cell(0, static_cast<size_t>(column)).trimmed().toString().simplified();
        if (!caption.isEmpty())
            return (brief ? Texts::HeadedColumnShortText : Texts::HeadedColumnText).toString().arg(number, caption);
    }
    return Texts::ColumnText.toString().arg(number);
}

int PeriodImportModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_import ? m_import->Rows().size() : m_statement->Rows().size());
}

int PeriodImportModel::columnCount(const QModelIndex& parent) const
{
    // FindingsColumn is the last, so a three-column source table gives 0 + 3 + 5 + 1 = 9 columns,
    // and a statement gives 6.
    return parent.isValid() ? 0 : FindingsColumn() + 1;
}

QVariant PeriodImportModel::data(const QModelIndex& index, int role) const
{
    // Rows beyond the source's current size give nothing, which keeps the indexing below in range.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (m_statement)
        return StatementData(index, role);
    const ImportRow& row = m_import->Rows()[static_cast<size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == 0)
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    // The foreground applies to every column, so a row that cannot be added is greyed as a whole.
    if (role == Qt::ForegroundRole && !row.CanAdd())
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (role == Qt::DecorationRole && column == FindingsColumn() && !row.CanAdd())
        return m_warning;
    // Only display and tooltip text remain past this point.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // The line where the row began in the text, from LineOf, not the row's place in the list; it
    // has no tooltip.
    if (column == 0)
        return role == Qt::DisplayRole ? QVariant(static_cast<qulonglong>(m_import->Table().LineOf(row.row)))
                                       : QVariant();
    // Columns 1 to SourceColumns map to cells 0 to SourceColumns - 1.
    if (column <= SourceColumns()) {
        // One line per cell: a line break inside it shows as a blank.
        QString cell = m_import->Table().Cell(row.row, static_cast<size_t>(column - 1)).toString();
        // Carriage returns are blanked too, so a CRLF break shows as two blanks; the tooltip keeps
        // the breaks.
        return role == Qt::ToolTipRole ? cell : cell.replace(u'\r', u' ').replace(u'\n', u' ');
    }
    if (column == NameColumn())
        return m_import->StoredName(row);
    // A row that cannot be added shows empty stored columns.
    if (column == FromColumn())
        return row.CanAdd() ? StoredDateShown(DayOf(row.from), row.fromMissing) : QString();
    if (column == ToColumn()) {
        if (!row.CanAdd())
            return QString();
        // Whether the end is open depends on the current empty-end reading.
        return row.Open(m_emptyEnd.open) ? Texts::OpenEndCellText.toString()
                                         : StoredDateShown(row.End(m_emptyEnd.date), row.toMissing);
    }
    if (column == MarksColumn())
        return row.CanAdd() ? m_import->StoredMarks(row, m_emptyEnd.open) : QString();
    // Any column left is the findings column; they are computed anew on each call, one per line in
    // the tooltip.
    const QStringList findings = Findings(row);
    return role == Qt::ToolTipRole ? findings.join(u'\n') : findings.join(Texts::FindingSeparator);
}

bool PeriodImportModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only a check state on column 0 is accepted, and the tick lives in the source, not in the
    // model.
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || index.row() >= rowCount())
        return false;
    const size_t at = static_cast<size_t>(index.row());
    // Any state but Checked, a partial one included, counts as unticked.
    const bool ticked = value.value<Qt::CheckState>() == Qt::Checked;
    if (m_statement) {
        if (!m_statement->Rows()[at].canAdd)
            return false;
        m_statement->SetTicked(at, ticked);
    } else {
        if (!m_import->Rows()[at].CanAdd())
            return false;
        m_import->SetTicked(at, ticked);
    }
    // Only the check state changed, so views repaint the box alone; tickedChanged then tells
    // listeners that the ticked set changed.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit tickedChanged();
    return true;
}

Qt::ItemFlags PeriodImportModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const size_t at = static_cast<size_t>(index.row());
    // The box is checkable only where setData would accept it, on column 0 of a row that can be
    // added.
    if (index.column() == 0 && (m_statement ? m_statement->Rows()[at].canAdd : m_import->Rows()[at].CanAdd()))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant PeriodImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal captions; rows carry no header text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return (m_statement ? Texts::StatementNumberColumn : Texts::RowNumberColumn).toString();
    // For a statement SourceColumns is 0, so this branch never matches and the stored columns
    // follow column 0 directly.
    if (section <= SourceColumns())
        return SourceColumnName(section - 1, true);
    if (section == NameColumn())
        return Texts::StoredNameColumn.toString();
    if (section == FromColumn())
        return Texts::StoredFromColumn.toString();
    if (section == ToColumn())
        return Texts::StoredToColumn.toString();
    if (section == MarksColumn())
        return Texts::StoredMarksColumn.toString();
    if (section == FindingsColumn())
        return Texts::ImportFindingsColumn.toString();
    return {};
}

// Mirrors data for a statement's rows, which carry their findings ready-made and have no source
// cells; column 0 shows the period's position counting from 1.
QVariant PeriodImportModel::StatementData(const QModelIndex& index, int role) const
{
    const size_t at = static_cast<size_t>(index.row());
    const StatementRow& row = m_statement->Rows()[at];
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == 0)
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ForegroundRole && !row.canAdd)
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (role == Qt::DecorationRole && column == FindingsColumn() && !row.canAdd)
        return m_warning;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // A date the statement lacks shows as an empty cell.
    const auto shown = [](const std::optional<CountedDate>& date) {
        return date ? StoredDateShown(date->day, date->missing) : QString();
    };
    if (column == 0)
        return role == Qt::DisplayRole ? QVariant(static_cast<qulonglong>(at + 1)) : QVariant();
    if (column == NameColumn())
        return row.name;
    if (column == FromColumn())
        return shown(row.from);
    if (column == ToColumn())
        return row.open ? Texts::OpenEndCellText.toString() : shown(row.to);
    // Marks come from the source period at the same position, so the statement's rows and its
    // source's periods must stay aligned one to one.
    if (column == MarksColumn())
        return FromAnsi(m_statement->Source().periods[at].marks.text);
    // Any column left is the findings column, as in data.
    return role == Qt::ToolTipRole ? row.findings.join(u'\n') : row.findings.join(Texts::FindingSeparator);
}
