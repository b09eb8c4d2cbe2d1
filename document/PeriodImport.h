#pragma once

#include "MDate.h"
#include "NameCheck.h"
#include "TableDate.h"
#include "TableReader.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What a date cell of a table holds.
struct DateCell {
    enum class Kind {
        Empty, // blanks or nothing
        Date,
        Present, // "по настоящее время", "по н.в." and the like: an end that has not come
        Unreadable,
    };
    Kind kind = Kind::Empty;
    TableDate date{};
};

// Reads a date cell: a date in a form ReadTableDate knows, or a month named in words and a year
// ("март 2015", "марта 2015 г.", "мар. 2015": Texts::MonthNames and MonthGenitiveNames, or three
// letters or more of one), "с" or "по" before it and "г." after it not counting; one of
// Texts::PresentEndWords, compared without case, blanks and dots. A cell the program's CSV
// neutralised is read without the mark (WithoutNeutralisingMark). Day and month come in `order`.
DateCell ReadDateCell(QStringView cell, DateOrder order = DateOrder::DayFirst);

// The order of day and month in the dates of the first rows: month first only when some cell reads
// as a date that way alone (its second number above 12: "12/31/2001") and none the other way
// alone (its first number above 12: "31/12/2001"); day first otherwise, Russian tables' order.
DateOrder GuessDateOrder(const TextTable& table);

// The columns of a table that hold the name, the start and the end of a period, and its marks
// (the column "Отметки" of the records' CSV export).
struct ImportColumns {
    static constexpr int None = -1;
    int name = None;
    int from = None;
    int to = None;
    int marks = None;

    bool operator==(const ImportColumns&) const = default;
};

struct TableLayout {
    ImportColumns columns;
    bool header = false; // the first row names the columns: it is no period
    DateOrder order = DateOrder::DayFirst;
};

// Finds the order of day and month (GuessDateOrder), then the columns by what the first rows hold,
// their dates read in that order. The start and the end are the two columns
// where most cells read as dates (written dates before spreadsheet day numbers, a column of row
// numbers 1, 2, 3... never), the one on the left the start; the name is the column of most other
// text, the one whose text changes most from row to row where two have as much. The first row
// is a header when its cells in the date columns are text while the rows below hold dates; its
// captions (Texts::NameHeaderWords...) then name the columns they stand over, the marks column
// among them, which only a caption names. Never fails: a column not found is None.
TableLayout GuessLayout(const TextTable& table);

// One row of the table as it would become a period.
struct ImportRow {
    enum Note : uint16_t {
        NoFrom = 1 << 0, // no start column, or the cell is empty or missing
        FromUnreadable = 1 << 1,
        NoTo = 1 << 2, // no end column
        ToUnreadable = 1 << 3,
        ToEmpty = 1 << 4, // empty or missing: the period runs on, or ends on the date chosen for it
        ToPresent = 1 << 5, // "по н.в.": the period runs on
        FromTwoDigitYear = 1 << 6,
        ToTwoDigitYear = 1 << 7,
        FromDayNumber = 1 << 8,
        ToDayNumber = 1 << 9,
        NameChanged = 1 << 10, // characters the data file cannot carry were replaced
        MarkedOpen = 1 << 11, // the marks cell names "по н.в.": the period runs on
    };
    static constexpr uint16_t Unusable = NoFrom | FromUnreadable | NoTo | ToUnreadable;

    uint32_t row = 0; // of the table
    int32_t from = 0; // DayNumber of the start and the end, where they were read
    int32_t to = 0;
    uint16_t notes = 0;
    bool ticked = false;
    // A partial date (a month and a year, or a year alone): `from` and `to` hold the days taken.
    MissingPart fromMissing = MissingPart::None;
    MissingPart toMissing = MissingPart::None;

    bool CanAdd() const { return (notes & Unusable) == 0; }
    bool Has(Note note) const { return (notes & note) != 0; }
    // Whether the period runs on: its end or its marks say "по н.в.", or its end is empty and
    // `emptyOpen` reads an empty end so.
    bool Open(bool emptyOpen) const;
    // The end of a period that does not run on, with `emptyEnd` standing for an empty one.
    CalendarDay End(CalendarDay emptyEnd) const;
};

// How the preview reads an empty end: the period runs on ("по н.в."), or ends on `date`.
struct EmptyEndReading {
    bool open = true;
    CalendarDay date;
};

// Periods from a pasted text or a file's table, a slice at a time: the rows are read, the
// columns found, then every row is checked. Each row that can become a period is ticked; the
// ticked ones become periods with names and marks the data file can carry (StorableName) and
// dates stored as "DD.MM.YYYY", a partial date as "  .MM.YYYY" or "  .  .YYYY"; a period that runs
// on carries the mark "по н.в.".
class PeriodImport {
public:
    enum class Stage { Reading, Checking, Ready };

    // The text must not be longer than TableReader::MaxChars.
    explicit PeriodImport(QString text);

    // Goes on with the work for about `budget` units of text (rows count as their usual length).
    // True when everything is Ready.
    bool Work(qsizetype budget);
    Stage CurrentStage() const { return m_stage; }
    // How far the current stage is, from 0 to 1.
    double Progress() const;

    const TextTable& Table() const { return m_reader.Table(); }
    QChar Separator() const { return m_reader.Separator(); }
    // Known once the reading is done.
    const TableLayout& Layout() const { return m_layout; }
    // The columns the rows were last checked with.
    const ImportColumns& CheckedColumns() const { return m_checkedColumns; }
    // Other columns: every row is checked again, and the ticks are as a new check sets them.
    void SetColumns(const ImportColumns& columns);
    // The order of day and month the dates are read in: the guessed one (Layout), until another
    // is set; then every row is checked again, as for other columns.
    DateOrder Order() const { return m_order; }
    void SetDateOrder(DateOrder order);

    // The rows as last checked, the header left out; empty until the first check is done.
    const std::vector<ImportRow>& Rows() const { return m_rows; }
    // Ticks or unticks a row that can become a period; other rows stay unticked.
    void SetTicked(size_t index, bool ticked);
    size_t TickedCount() const { return m_ticked; }

    // The cells of the row's name, start and end, as checked.
    QStringView NameCell(const ImportRow& row) const;
    QStringView FromCell(const ImportRow& row) const;
    QStringView ToCell(const ImportRow& row) const;
    QStringView MarksCell(const ImportRow& row) const;
    // The name as it will be stored, without the mark of a neutralised cell, and what had to be
    // replaced in it.
    QString StoredName(const ImportRow& row, std::vector<NameReplacement>* replaced = nullptr) const;
    // The marks as they will be stored, "по н.в." added to those of a period that runs on.
    QString StoredMarks(const ImportRow& row, bool emptyOpen) const;
    // The ticked rows as periods, in the table's order. A period that runs on is stored with
    // `today` as its end where its end cell holds no date; an empty end is read as `emptyEnd` says.
    IntervalList TickedPeriods(CalendarDay today, const EmptyEndReading& emptyEnd) const;

private:
    void CheckRows(size_t count);
    ImportRow CheckRow(size_t row) const;
    PeriodMarks MarksOf(const ImportRow& row, bool emptyOpen) const;

    TableReader m_reader;
    Stage m_stage = Stage::Reading;
    TableLayout m_layout;
    ImportColumns m_columns; // being checked
    ImportColumns m_checkedColumns; // of m_rows
    DateOrder m_order = DateOrder::DayFirst;
    size_t m_nextRow = 0;
    std::vector<ImportRow> m_checking;
    std::vector<ImportRow> m_rows;
    size_t m_ticked = 0;
};

// A table's text from the bytes of a file: UTF-8 with or without a byte-order mark, UTF-16 with
// one, anything else as Windows-1251. Nothing when the bytes hold a zero byte: a binary file, or
// a text in an encoding it does not tell (UTF-16 or UTF-32 without the mark).
std::optional<QString> DecodeTableBytes(const QByteArray& bytes);

// The text of a table file, or why there is none (a message for the user naming the file).
struct TableFileText {
    QString text;
    QString failure;
};

// Reads a table file of at most TableReader::MaxChars bytes and decodes it as above.
TableFileText ReadTableFile(const QString& path);

// Why a pasted text cannot be read as a table (a message for the user): it is blank, or longer
// than TableReader::MaxChars. Empty when it can.
QString PastedTextFailure(const QString& text);
