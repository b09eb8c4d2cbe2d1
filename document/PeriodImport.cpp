/*
 * Turns a table of periods, from a file or pasted text, into periods ready to add. PeriodImport
 * works in stages, driven by repeated Work calls that each carry a budget. The TableReader reads
 * the text. GuessLayout then picks the date order, whether row 0 is a header, and which columns
 * hold the start, the end, the name and the marks. Rows are then checked in slices into ImportRow
 * values, each with notes and a tick. SetColumns and SetDateOrder restart the checking. The
 * finished rows and the columns they were checked with are swapped in together, and TickedPeriods
 * builds stored periods from the ticked rows.
 */
#include "PeriodImport.h"

#include "CsvWriter.h"
#include "DataFile.h"
#include "FailureText.h"
#include "Marks.h"
#include "NameKey.h"
#include "TextConversion.h"
#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <span>
#include <string_view>

namespace {

// The rows that the columns are guessed from.
constexpr size_t GuessRows = 1000;
// A row is about this many units of text long, for the slices of the check.
constexpr qsizetype RowUnits = 48;
// The longest cell that can be a date, time of day included.
constexpr qsizetype LongestDateCell = 40;
// Spreadsheet day numbers before 01.01.1910 are more likely counts than dates: they are no
// sign of a date column.
constexpr int32_t FirstLikelyDay = DayNumber(CalendarDay{std::chrono::year{1910} / 1 / 1});

// How words are compared: NameKey, the rule the analysis takes employers' names by.
QString WordKey(QStringView text)
{
    // NameKey works on ANSI text, so the word goes through ToAnsi and its key comes back as a
    // QString for comparing.
    return FromAnsi(NameKey(ToAnsi(text.toString())));
}

// A header caption in lower case, without blanks at the ends and a colon after it.
QString CaptionKey(QStringView text)
{
    // For example, " Начало:" becomes "начало". Inner runs of blanks collapse to one, and ё is
    // folded to е so that both spellings match.
    QString key = text.trimmed().toString().toLower();
    if (key.endsWith(u':'))
        key.chop(1);
    key.replace(u'ё', u'е');
    return key.simplified();
}

QStringList Keys(std::span<const QStringView> words, QString (*key)(QStringView))
{
    QStringList keys;
    for (const QStringView word : words)
        keys.append(key(word));
    return keys;
}

const QStringList& PresentKeys()
{
    // Built once on first use. ReadDateCell asks for it for every cell that is not pure ASCII.
    static const QStringList keys = Keys(Texts::PresentEndWords, WordKey);
    return keys;
}

std::optional<TableDate> ReadAscii(QStringView text, DateOrder order)
{
    // The length test must come first, because the buffer holds exactly LongestDateCell
    // characters. Any non-ASCII unit means the cell is no numeric date.
    if (text.size() > LongestDateCell)
        return std::nullopt;
    char ascii[LongestDateCell];
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return std::nullopt;
        ascii[i] = static_cast<char>(c);
    }
    return ReadTableDate(std::string_view(ascii, static_cast<size_t>(text.size())), order);
}

// The number of the month a word names: a name of Texts::MonthNames or MonthGenitiveNames, or
// three letters or more of one, a dot after them not counting; 0 for none.
int MonthOfWord(QStringView word)
{
    // The dot is dropped before the length test, so "мар." counts as three letters. Months are
    // tried in order by prefix, so the first month name that begins with the key wins.
    if (word.endsWith(u'.'))
        word.chop(1);
    if (word.size() < 3)
        return 0;
    const QString key = WordKey(word);
    for (int m = 0; m < 12; ++m) {
        for (const QStringView name : {Texts::MonthNames[m], Texts::MonthGenitiveNames[m]}) {
            if (name.startsWith(key))
                return m + 1;
        }
    }
    return 0;
}

// "март 2015": a month in words and a year, read as ReadTableDate reads "3.2015".
std::optional<TableDate> ReadMonthInWords(QStringView text)
{
    const qsizetype blank = text.indexOf(u' ');
    // The month word must come first, with at least one character before the blank. Everything
    // after the blank is taken as the year.
    if (blank <= 0)
        return std::nullopt;
    const int month = MonthOfWord(text.first(blank));
    if (month == 0)
        return std::nullopt;
    // For example, "март 2015" becomes "3.2015", read day-first. Only the month-and-year form is
    // accepted, so a full date written this way is refused.
    const QString numbers = QString::number(month) + u'.' + text.sliced(blank + 1).trimmed().toString();
    const std::optional<TableDate> date = ReadAscii(numbers, DateOrder::DayFirst);
    if (!date || date->form != TableDateForm::MonthYear)
        return std::nullopt;
    return date;
}

bool StartsWithWord(QStringView text, QStringView word)
{
    // The word must be followed by whitespace, so a longer word that merely begins with the same
    // letters is not cut.
    return text.size() > word.size() && text.startsWith(word, Qt::CaseInsensitive) && text[word.size()].isSpace();
}

// The cell without the words around a date: "с 01.09.1995", "по 31.08.2001 г.".
QStringView WithoutDateWords(QStringView text)
{
    // Both words are tried in turn, so a leading "с" and then a leading "по" can each be cut. The
    // year abbreviation is cut only when a digit or a blank stands before it, so a word that
    // merely ends in the same letters stays whole.
    for (const QStringView word : {Texts::DateFromWord, Texts::DateToWord}) {
        if (StartsWithWord(text, word))
            text = text.sliced(word.size()).trimmed();
    }
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.endsWith(Texts::YearWordShort, Qt::CaseInsensitive) && text.size() > Texts::YearWordShort.size()) {
        const QChar before = text[text.size() - Texts::YearWordShort.size() - 1];
        if (before.isDigit() || before.isSpace())
            text = text.chopped(Texts::YearWordShort.size()).trimmed();
    }
    return text;
}

// How the cells of one column read, over the rows the guess looks at.
struct ColumnCount {
    int dates = 0; // written dates, and "по н.в."
    int dayNumbers = 0; // likely spreadsheet day numbers
    int text = 0;
    int filled = 0;
    int changes = 0; // cells unlike the one above
    int numbers = 0;
    bool consecutive = true; // every number is one more than the one above: row numbers
    // The last whole number seen, used for the consecutive test.
    int64_t lastNumber = 0;
    // The cell above, used for counting changes. It starts empty, so a filled first cell counts as
    // a change.
    QStringView last;

    // Day numbers count only when the column is not a run of row numbers. A column holding 1, 2,
    // 3, 4 has numbers > 1 and is consecutive, so its evidence is its dates alone, here 0.
    int Evidence() const { return dates + (consecutive && numbers > 1 ? 0 : dayNumbers); }
};

bool IsWholeNumber(QStringView text, int64_t& value)
{
    // At most nine ASCII digits are accepted, so the value stays below one billion. Non-ASCII
    // digits are refused even though isDigit accepts them.
    if (text.isEmpty() || text.size() > 9)
        return false;
    value = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() >= 0x80)
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

std::vector<ColumnCount> CountColumns(const TextTable& table, size_t first, size_t last, DateOrder order)
{
    // One count per table column, over the half-open row range from first to last.
    std::vector<ColumnCount> counts(table.ColumnCount());
    for (size_t row = first; row < last; ++row) {
        for (size_t column = 0; column < counts.size(); ++column) {
            ColumnCount& count = counts[column];
            const QStringView cell = table.Cell(row, column);
            const DateCell date = ReadDateCell(cell, order);
            // Changes are counted before the empty test, so switching between empty and filled
            // also counts.
            if (cell.trimmed() != count.last.trimmed())
                ++count.changes;
            count.last = cell;
            if (date.kind == DateCell::Kind::Empty)
                continue;
            ++count.filled;
            int64_t number = 0;
            // A whole number counts only as a number, never as text or as a written date.
            if (IsWholeNumber(cell.trimmed(), number)) {
                if (count.numbers > 0 && number != count.lastNumber + 1)
                    count.consecutive = false;
                count.lastNumber = number;
                ++count.numbers;
                // A number is no name: a likely day number, or nothing.
                if (date.kind == DateCell::Kind::Date && DayNumber(date.date.day) >= FirstLikelyDay)
                    ++count.dayNumbers;
                continue;
            }
            // Any filled cell that is not a number breaks the run of row numbers.
            count.consecutive = false;
            if (date.kind == DateCell::Kind::Date || date.kind == DateCell::Kind::Present)
                ++count.dates;
            else
                ++count.text;
        }
    }
    return counts;
}

ImportColumns GuessColumns(const std::vector<ColumnCount>& counts)
{
    std::vector<int> dateColumns;
    for (size_t column = 0; column < counts.size(); ++column) {
        const ColumnCount& count = counts[column];
        // A column is a date column when its evidence is positive and at least half its filled
        // cells. With 10 filled cells, 5 dates qualify and 4 do not.
        if (count.Evidence() > 0 && count.Evidence() * 2 >= count.filled)
            dateColumns.push_back(static_cast<int>(column));
    }
    // Written dates rank before day numbers. The stable sort keeps columns with equal counts in
    // left-to-right order.
    std::stable_sort(dateColumns.begin(), dateColumns.end(), [&counts](int a, int b) {
        const ColumnCount& x = counts[static_cast<size_t>(a)];
        const ColumnCount& y = counts[static_cast<size_t>(b)];
        if (x.dates != y.dates)
            return x.dates > y.dates;
        return x.Evidence() > y.Evidence();
    });
    ImportColumns columns;
    if (!dateColumns.empty())
        columns.from = dateColumns[0];
    // With two date columns or more, the top two are used: the left one is the start and the right
    // one the end, whatever their rank. With one date column it is the start only.
    if (dateColumns.size() > 1) {
        columns.to = std::max(dateColumns[0], dateColumns[1]);
        columns.from = std::min(dateColumns[0], dateColumns[1]);
    }
    // The name is the other column with the most text cells, and a tie goes to the column whose
    // cells change more often. A column without text is never chosen, and among full ties the
    // leftmost stays.
    for (size_t column = 0; column < counts.size(); ++column) {
        const int c = static_cast<int>(column);
        if (c == columns.from || c == columns.to || counts[column].text == 0)
            continue;
        if (columns.name == ImportColumns::None)
            columns.name = c;
        const ColumnCount& best = counts[static_cast<size_t>(columns.name)];
        if (counts[column].text > best.text
            || (counts[column].text == best.text && counts[column].changes > best.changes))
            columns.name = c;
    }
    return columns;
}

// The column whose header caption is one of the words; None when there is none.
int CaptionedColumn(const TextTable& table, std::span<const QStringView> words)
{
    const QStringList keys = Keys(words, CaptionKey);
    // Only row 0 is read, and the leftmost match wins. A caption matches when it equals a key or
    // begins with a key followed by a blank.
    for (size_t column = 0; column < table.CellCount(0); ++column) {
        const QString caption = CaptionKey(table.Cell(0, column));
        if (keys.contains(caption))
            return static_cast<int>(column);
        for (const QString& key : keys) {
            if (caption.startsWith(key + u' '))
                return static_cast<int>(column);
        }
    }
    return ImportColumns::None;
}

// A size in whole megabytes, rounded up.
QString TooLarge(const QString& shown, qint64 size)
{
    return Texts::TableFileTooLargeMessage.toString().arg(
        shown, MegabytesText(size), MegabytesText(TableReader::MaxChars));
}

bool IsHeaderCell(QStringView cell, DateOrder order)
{
    // A header cell is one that does not read as a date.
    return ReadDateCell(cell, order).kind == DateCell::Kind::Unreadable;
}

} // namespace

DateCell ReadDateCell(QStringView cell, DateOrder order)
{
    // The cell is read without its neutralising mark and its outer blanks.
    cell = WithoutNeutralisingMark(cell).trimmed();
    if (cell.isEmpty())
        return {};
    // The tries go in this order: a plain ASCII date, the words for an ongoing period, the cell
    // without its date words, and last a month in words.
    if (const auto date = ReadAscii(cell, order))
        return {DateCell::Kind::Date, *date};
    // Words come only in Cyrillic: a cell of ASCII alone is no date.
    if (std::all_of(cell.begin(), cell.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return {DateCell::Kind::Unreadable, {}};
    if (PresentKeys().contains(WordKey(cell)))
        return {DateCell::Kind::Present, {}};
    const QStringView withoutWords = WithoutDateWords(cell);
    if (const auto date = ReadAscii(withoutWords, order))
        return {DateCell::Kind::Date, *date};
    if (const auto date = ReadMonthInWords(withoutWords))
        return {DateCell::Kind::Date, *date};
    return {DateCell::Kind::Unreadable, {}};
}

DateOrder GuessDateOrder(const TextTable& table)
{
    bool dayFirst = false;
    bool monthFirst = false;
    // Only the first GuessRows rows are looked at.
    const size_t rows = std::min(table.RowCount(), GuessRows);
    for (size_t row = 0; row < rows; ++row) {
        for (size_t column = 0; column < table.CellCount(row); ++column) {
            const QStringView cell = table.Cell(row, column);
            const bool asDayFirst = ReadDateCell(cell, DateOrder::DayFirst).kind == DateCell::Kind::Date;
            const bool asMonthFirst = ReadDateCell(cell, DateOrder::MonthFirst).kind == DateCell::Kind::Date;
            // A cell counts as evidence only when it reads in one order and not the other.
            // "31.12.2001" is day-first only, "12.31.2001" is month-first only, and "05.06.2001"
            // is evidence for neither.
            dayFirst = dayFirst || (asDayFirst && !asMonthFirst);
            monthFirst = monthFirst || (asMonthFirst && !asDayFirst);
        }
    }
    // Month-first is chosen only when some cell needs it and none needs day-first. Contradicting
    // evidence, or none at all, falls back to day-first.
    return monthFirst && !dayFirst ? DateOrder::MonthFirst : DateOrder::DayFirst;
}

TableLayout GuessLayout(const TextTable& table)
{
    TableLayout layout;
    const size_t rows = table.RowCount();
    // An empty table keeps the default layout.
    if (rows == 0)
        return layout;
    const DateOrder order = GuessDateOrder(table);
    layout.order = order;
    const size_t last = std::min(rows, GuessRows);
    // With two rows or more, columns are first guessed from row 1 on, as if row 0 were a header,
    // and row 0 is then tested against that guess.
    if (rows >= 2) {
        const ImportColumns below = GuessColumns(CountColumns(table, 1, last, order));
        const QStringView from
            = below.from == ImportColumns::None ? QStringView() : table.Cell(0, static_cast<size_t>(below.from));
        const QStringView to
            = below.to == ImportColumns::None ? QStringView() : table.Cell(0, static_cast<size_t>(below.to));
        const bool captioned = CaptionedColumn(table, Texts::FromHeaderWords) != ImportColumns::None
            || CaptionedColumn(table, Texts::ToHeaderWords) != ImportColumns::None;
        // Row 0 is a header when the start column's cell there is not a date and either there is
        // no end column, its cell is not a date, or some caption names a start or an end. A row
        // such as "Место, Начало, Конец" above dates is a header.
        layout.header = below.from != ImportColumns::None && IsHeaderCell(from, order)
            && (below.to == ImportColumns::None || IsHeaderCell(to, order) || captioned);
        if (layout.header) {
            layout.columns = below;
            const int name = CaptionedColumn(table, Texts::NameHeaderWords);
            const int fromCaption = CaptionedColumn(table, Texts::FromHeaderWords);
            const int toCaption = CaptionedColumn(table, Texts::ToHeaderWords);
            // Captions override the guess. A start caption and an end caption that find the same
            // column are both ignored, and the guessed columns stay.
            if (fromCaption != ImportColumns::None && fromCaption != toCaption)
                layout.columns.from = fromCaption;
            if (toCaption != ImportColumns::None && toCaption != fromCaption)
                layout.columns.to = toCaption;
            if (name != ImportColumns::None)
                layout.columns.name = name;
            // Marks are only ever found by caption.
            layout.columns.marks = CaptionedColumn(table, Texts::MarksHeaderWords);
            ImportColumns& c = layout.columns;
            // Collisions are settled in favour of the dates: the name gives way to either date
            // column, the end gives way to the start, and the marks give way to all three.
            if (c.name == c.from || c.name == c.to)
                c.name = ImportColumns::None;
            if (c.from == c.to)
                c.to = ImportColumns::None;
            if (c.marks == c.name || c.marks == c.from || c.marks == c.to)
                c.marks = ImportColumns::None;
            return layout;
        }
    }
    // Without a header, the columns are guessed again over all rows from row 0, and no caption is
    // consulted.
    layout.columns = GuessColumns(CountColumns(table, 0, last, order));
    return layout;
}

bool ImportRow::Open(bool emptyOpen) const
{
    // An empty end makes the period open only when the caller asks for it through emptyOpen. A
    // present-day end or an Open mark always makes it open.
    return Has(ToPresent) || Has(MarkedOpen) || (emptyOpen && Has(ToEmpty));
}

CalendarDay ImportRow::End(CalendarDay emptyEnd) const
{
    // An empty end and a present-day end both give emptyEnd. Any other row gives its own end day.
    return notes & (ToEmpty | ToPresent) ? emptyEnd : DayOf(to);
}

PeriodImport::PeriodImport(QString text)
    : m_reader(std::move(text))
{
}

bool PeriodImport::Work(qsizetype budget)
{
    // Each call does one stage's share of the work. The result is true only once the rows are
    // ready.
    switch (m_stage) {
    case Stage::Reading:
        // Until the reader reports that it is done, this call returns false. After that the layout
        // is guessed and checking begins, but this call still returns false so that the next call
        // checks rows.
        if (!m_reader.Read(budget))
            return false;
        m_layout = GuessLayout(m_reader.Table());
        m_order = m_layout.order;
        SetColumns(m_layout.columns);
        return false;
    case Stage::Checking:
        // The budget in text units becomes rows at RowUnits each, with at least one. A budget of
        // 4800 checks 100 rows.
        CheckRows(static_cast<size_t>(std::max<qsizetype>(1, budget / RowUnits)));
        return m_stage == Stage::Ready;
    case Stage::Ready:
        return true;
    }
    return true;
}

double PeriodImport::Progress() const
{
    // Reading progress is the reader's position in the text, and an empty text counts as done.
    if (m_stage == Stage::Reading)
        return m_reader.Size() == 0 ? 1.0
                                    : static_cast<double>(m_reader.Position()) / static_cast<double>(m_reader.Size());
    const size_t rows = Table().RowCount();
    if (m_stage == Stage::Checking && rows > 0)
        return static_cast<double>(m_nextRow) / static_cast<double>(rows);
    return 1.0;
}

void PeriodImport::SetColumns(const ImportColumns& columns)
{
    m_columns = columns;
    // Checking restarts from the first data row into m_checking. Meanwhile m_rows and
    // m_checkedColumns keep the previous result until the new one is complete.
    m_nextRow = m_layout.header ? 1 : 0;
    m_checking.clear();
    m_checking.reserve(Table().RowCount());
    m_stage = Stage::Checking;
}

void PeriodImport::SetDateOrder(DateOrder order)
{
    m_order = order;
    // Every row reads its dates with m_order, so all rows are checked again.
    SetColumns(m_columns);
}

void PeriodImport::CheckRows(size_t count)
{
    const size_t rows = Table().RowCount();
    // A slice checks at most count rows from m_nextRow, and the result is published only after the
    // last row.
    const size_t end = std::min(rows, m_nextRow + count);
    for (; m_nextRow < end; ++m_nextRow)
        m_checking.push_back(CheckRow(m_nextRow));
    if (m_nextRow < rows)
        return;
    m_rows = std::move(m_checking);
    m_checking = {};
    m_checkedColumns = m_columns;
    // Ticks are counted once here. SetTicked keeps the count in step afterwards.
    m_ticked = static_cast<size_t>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const ImportRow& row) { return row.ticked; }));
    m_stage = Stage::Ready;
}

ImportRow PeriodImport::CheckRow(size_t index) const
{
    const TextTable& table = Table();
    ImportRow row;
    row.row = static_cast<uint32_t>(index);
    const auto cell = [&](int column) {
        return column == ImportColumns::None ? QStringView() : table.Cell(index, static_cast<size_t>(column));
    };
    // A missing start column and an empty start cell both note NoFrom. Text or a present-day word
    // where the start should be notes FromUnreadable.
    if (m_columns.from == ImportColumns::None) {
        row.notes |= ImportRow::NoFrom;
    } else {
        const DateCell from = ReadDateCell(cell(m_columns.from), m_order);
        if (from.kind == DateCell::Kind::Empty)
            row.notes |= ImportRow::NoFrom;
        else if (from.kind != DateCell::Kind::Date)
            row.notes |= ImportRow::FromUnreadable;
        else {
            row.from = DayNumber(from.date.day);
            // The part that the written form leaves out is kept, so the stored date text can carry
            // it.
            row.fromMissing = MissingPartOf(from.date.form);
            if (from.date.form == TableDateForm::TwoDigitYear)
                row.notes |= ImportRow::FromTwoDigitYear;
            if (from.date.form == TableDateForm::DayNumber)
                row.notes |= ImportRow::FromDayNumber;
        }
    }
    if (m_columns.to == ImportColumns::None) {
        row.notes |= ImportRow::NoTo;
    } else {
        // The end is read like the start, except that an empty end and a present-day end get their
        // own notes. These later decide whether the period ends on the import day or on the
        // empty-end day.
        const DateCell to = ReadDateCell(cell(m_columns.to), m_order);
        if (to.kind == DateCell::Kind::Empty)
            row.notes |= ImportRow::ToEmpty;
        else if (to.kind == DateCell::Kind::Present)
            row.notes |= ImportRow::ToPresent;
        else if (to.kind == DateCell::Kind::Unreadable)
            row.notes |= ImportRow::ToUnreadable;
        else {
            row.to = DayNumber(to.date.day);
            row.toMissing = MissingPartOf(to.date.form);
            if (to.date.form == TableDateForm::TwoDigitYear)
                row.notes |= ImportRow::ToTwoDigitYear;
            if (to.date.form == TableDateForm::DayNumber)
                row.notes |= ImportRow::ToDayNumber;
        }
    }
    // NameChanged warns that the stored name will differ from the cell, since StoredName passes
    // such a name through StorableName.
    if (FirstRefusedCharacter(WithoutNeutralisingMark(cell(m_columns.name))))
        row.notes |= ImportRow::NameChanged;
    // The marks cell is made storable and converted to ANSI before its known marks are read. An
    // Open mark makes the row open whatever its end.
    if (m_columns.marks != ImportColumns::None
        && KnownMarks(ToAnsi(StorableName(cell(m_columns.marks)))).Has(Mark::Open))
        row.notes |= ImportRow::MarkedOpen;
    // Every row that can be added starts ticked.
    row.ticked = row.CanAdd();
    return row;
}

void PeriodImport::SetTicked(size_t index, bool ticked)
{
    ImportRow& row = m_rows.at(index);
    // A row that cannot be added never changes, and setting the same tick again is ignored, so
    // m_ticked stays the true count. A bad index throws from at().
    if (!row.CanAdd() || row.ticked == ticked)
        return;
    row.ticked = ticked;
    m_ticked = ticked ? m_ticked + 1 : m_ticked - 1;
}

QStringView PeriodImport::NameCell(const ImportRow& row) const
{
    // Cells are taken by m_checkedColumns, the columns m_rows were checked with, and not by the
    // columns being checked anew.
    return m_checkedColumns.name == ImportColumns::None
        ? QStringView()
        : Table().Cell(row.row, static_cast<size_t>(m_checkedColumns.name));
}

QStringView PeriodImport::FromCell(const ImportRow& row) const
{
    return m_checkedColumns.from == ImportColumns::None
        ? QStringView()
        : Table().Cell(row.row, static_cast<size_t>(m_checkedColumns.from));
}

QStringView PeriodImport::ToCell(const ImportRow& row) const
{
    return m_checkedColumns.to == ImportColumns::None ? QStringView()
                                                      : Table().Cell(row.row, static_cast<size_t>(m_checkedColumns.to));
}

QStringView PeriodImport::MarksCell(const ImportRow& row) const
{
    return m_checkedColumns.marks == ImportColumns::None
        ? QStringView()
        : Table().Cell(row.row, static_cast<size_t>(m_checkedColumns.marks));
}

QString PeriodImport::StoredName(const ImportRow& row, std::vector<NameReplacement>* replaced) const
{
    // The stored name is the cell without its neutralising mark, made storable.
    return StorableName(WithoutNeutralisingMark(NameCell(row)), replaced);
}

QString PeriodImport::StoredMarks(const ImportRow& row, bool emptyOpen) const
{
    return FromAnsi(MarksOf(row, emptyOpen).text);
}

PeriodMarks PeriodImport::MarksOf(const ImportRow& row, bool emptyOpen) const
{
    // Only a column of marks gives a text to read; most tables have none.
    PeriodMarks marks;
    if (m_checkedColumns.marks != ImportColumns::None)
        marks = ParseMarks(ToAnsi(StorableName(MarksCell(row).trimmed())));
    // The Open mark is added to an open row even when its marks cell lacks it.
    return row.Open(emptyOpen) ? WithMark(marks, Mark::Open) : marks;
}

IntervalList PeriodImport::TickedPeriods(CalendarDay today, const EmptyEndReading& emptyEnd) const
{
    IntervalList periods;
    // m_ticked is exactly the number of periods this loop adds.
    periods.reserve(m_ticked);
    const AnsiString todayText = StoredDateText(today);
    const AnsiString emptyEndText = StoredDateText(emptyEnd.date);
    for (const ImportRow& row : m_rows) {
        if (!row.ticked)
            continue;
        // An end that has not come is stored as the day the period was brought in.
        const bool noEndDate = row.notes & (ImportRow::ToEmpty | ImportRow::ToPresent);
        const bool open = row.Open(emptyEnd.open);
        // A written end keeps its missing part. An end that has not come uses the import day for
        // an open row and the chosen empty-end day otherwise.
        const AnsiString end = !noEndDate ? StoredDateText(CountedDate{DayOf(row.to), row.toMissing})
            : open                        ? todayText
                                          : emptyEndText;
        periods.emplace_back(ToAnsi(StoredName(row)),
            MDate(StoredDateText(CountedDate{DayOf(row.from), row.fromMissing})), MDate(end),
            MarksOf(row, emptyEnd.open));
    }
    return periods;
}

std::optional<QString> DecodeTableBytes(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    // A UTF-16 byte order mark, little- or big-endian, selects that decoding and is then dropped.
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(view.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return QString(decoder.decode(view.sliced(2)));
    }
    // Without such a mark, a zero byte means the file is not text.
    if (view.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(view);
    // Valid UTF-8 is taken as it is. Otherwise the bytes are read as ANSI through FromAnsi.
    if (!utf8.hasError())
        return text;
    return FromAnsi(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

TableFileText ReadTableFile(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file;
    const DataFileResult opened = OpenDataFile(path, file);
    if (opened.state == DataFileResult::State::Missing)
        return {{}, Texts::FileMissingMessage.toString().arg(shown)};
    if (!opened.ok())
        return {{}, Texts::FileReadFailedMessage.toString().arg(shown, FailureText(opened.failure))};
    // Each byte decodes to at most one UTF-16 unit, so a file within MaxChars bytes also stays
    // within MaxChars of text. The read asks for one byte more than the limit, so a file that grew
    // after the size test is still caught.
    if (file.size() > TableReader::MaxChars)
        return {{}, TooLarge(shown, file.size())};
    const QByteArray bytes = file.read(TableReader::MaxChars + 1);
    if (file.error() != QFileDevice::NoError) {
        StoreFailure failure(StoreFailure::Kind::ReadFailed);
        failure.systemText = file.errorString();
        return {{}, Texts::FileReadFailedMessage.toString().arg(shown, FailureText(failure))};
    }
    if (bytes.size() > TableReader::MaxChars)
        return {{}, TooLarge(shown, bytes.size())};
    // A file holding only blanks counts as empty.
    if (bytes.trimmed().isEmpty())
        return {{}, Texts::EmptyTableFileMessage.toString().arg(shown)};
    std::optional<QString> text = DecodeTableBytes(bytes);
    if (!text)
        return {{}, Texts::TableFileBinaryMessage.toString().arg(shown)};
    // On success the message is empty.
    return {std::move(*text), {}};
}

QString PastedTextFailure(const QString& text)
{
    // An empty result means the pasted text is accepted.
    if (text.trimmed().isEmpty())
        return Texts::NoClipboardTextMessage.toString();
    if (text.size() > TableReader::MaxChars)
        return Texts::TableTooLargeMessage.toString().arg(
            MegabytesText(text.size()), MegabytesText(TableReader::MaxChars));
    return {};
}
