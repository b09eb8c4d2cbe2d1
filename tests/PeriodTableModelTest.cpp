// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "PeriodTableModel.h"
#include "FundPrintout.h"
#include "Win1251.h"
#endif

#include <QIcon>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace {

// A fixed calculation day, 15 March 2024, so results do not depend on the day the tests run; the
// future-date finding and every total below are measured against it.
const CalendarDay AsOf = sys_days{2024y / March / 15};

// Reads one cell through the model's own index and data calls, as a view would, so an index
// outside the model is read the same way.
QVariant Cell(const PeriodTableModel& model, int row, int column, int role = Qt::DisplayRole)
{
    return model.data(model.index(row, column), role);
}

} // namespace

// Qt Test runs each private slot as a test; findings_data fills the table of rows, and findings
// runs once for each of them.
class PeriodTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void headers();
    void fundPrintoutRows();
    void fundPrintoutTotals();
    void findings_data();
    void findings();
    void periodOutsideTheInsuranceCount();
    void newAnalysisResetsTheViews();
};

void PeriodTableModelTest::headers()
{
    PeriodTableModel model;
    // Ten columns exist before any analysis is set, but no rows.
    QCOMPARE(model.columnCount(), 10);
    QCOMPARE(model.rowCount(), 0);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers.append(model.headerData(column, Qt::Horizontal).toString());
    QCOMPARE(headers,
        (QStringList{u"№"_s, u"Название"_s, u"Начало"_s, u"Конец"_s, u"Совокупный стаж"_s, u"Страховой: лет"_s,
            u"Страховой: мес."_s, u"Страховой: дн."_s, u"Календарных дней"_s, u"Замечания"_s}));
    // One column past the last has no header: an invalid variant, not an empty string.
    QVERIFY(!model.headerData(model.columnCount(), Qt::Horizontal).isValid());
}

// Each line of the Fund's printout, as the Fund prints it, beside the designed length.
void PeriodTableModelTest::fundPrintoutRows()
{
    const IntervalList periods = FundPrintout();
    PeriodTableModel model;
    // The model is given the periods, their analysis and the same calculation day; every test
    // passes the same empty second argument to AnalysePeriods.
    model.SetAnalysis(periods, AnalysePeriods(periods, "", AsOf), AsOf);
    QCOMPARE(model.rowCount(), 6);
    for (int row = 0; row < model.rowCount(); ++row) {
        // Rows line up with FundLines in order; the count of six was checked just above, so the
        // index stays in range.
        const FundLine& line = FundLines[static_cast<std::size_t>(row)];
        const QByteArray name = line.name;
        // The number column counts from 1: row 0 shows 1.
        QCOMPARE(Cell(model, row, PeriodTableModel::NumberColumn), QVariant(row + 1));
        QCOMPARE(Cell(model, row, PeriodTableModel::NameColumn).toString(), QString::fromUtf8(line.name));
        QCOMPARE(Cell(model, row, PeriodTableModel::FromColumn).toString(), QString::fromLatin1(line.from));
        QCOMPARE(Cell(model, row, PeriodTableModel::ToColumn).toString(), QString::fromLatin1(line.to));
        QCOMPARE(Cell(model, row, PeriodTableModel::DesignedColumn).toString(), QString::fromUtf8(line.designed));
        QCOMPARE(Cell(model, row, PeriodTableModel::InsuranceYearsColumn).toInt(), line.years);
        QCOMPARE(Cell(model, row, PeriodTableModel::InsuranceMonthsColumn).toInt(), line.months);
        QCOMPARE(Cell(model, row, PeriodTableModel::InsuranceDaysColumn).toInt(), line.days);
        QCOMPARE(Cell(model, row, PeriodTableModel::CalendarDaysColumn).toInt(), line.calendarDays);
        // A row with no finding has an empty findings text, no icon and no accessible description.
        QCOMPARE(Cell(model, row, PeriodTableModel::FindingsColumn).toString(), QString());
        QVERIFY2(!Cell(model, row, PeriodTableModel::FindingsColumn, Qt::DecorationRole).isValid(), name);
        QVERIFY2(!Cell(model, row, PeriodTableModel::NameColumn, Qt::AccessibleDescriptionRole).isValid(), name);
        // Numbers stand right, as in a spreadsheet; texts left.
        QCOMPARE(Cell(model, row, PeriodTableModel::InsuranceDaysColumn, Qt::TextAlignmentRole)
                     .value<Qt::Alignment>()
                     .testFlag(Qt::AlignRight),
            true);
        QCOMPARE(Cell(model, row, PeriodTableModel::NameColumn, Qt::TextAlignmentRole)
                     .value<Qt::Alignment>()
                     .testFlag(Qt::AlignLeft),
            true);

        // Each Fund row has an insurance line in the analysis; its whole months and leftover days
        // are checked besides the years, months and days shown.
        const InsuranceLine& insurance = *model.analysis().rows[static_cast<std::size_t>(row)].insurance;
        QCOMPARE(insurance.wholeMonths, line.wholeMonths);
        QCOMPARE(insurance.partialDays, line.partialDays);
    }
    // Row 6 and column ColumnCount are each one past the end, so both give invalid results.
    QVERIFY(!model.index(6, 0).isValid());
    QVERIFY(!Cell(model, 0, PeriodTableModel::ColumnCount).isValid());
}

void PeriodTableModelTest::fundPrintoutTotals()
{
    const IntervalList periods = FundPrintout();
    PeriodTableModel model;
    model.SetAnalysis(periods, AnalysePeriods(periods, "", AsOf), AsOf);
    const PeriodAnalysis& analysis = model.analysis();
    // The six rows together make 11 years, 8 months and 28 days of insurance time.
    QCOMPARE(analysis.insuranceTotal.years, 11);
    QCOMPARE(analysis.insuranceTotal.months, 8);
    QCOMPARE(analysis.insuranceTotal.days, 28);
    // The designed total is held as Windows-1251 bytes, so the expected text goes through Win1251
    // before the compare.
    QCOMPARE(QString::fromStdString(analysis.designedTotalText), QString::fromStdString(Win1251(FundDesignedTotal)));
    // The calendar total is the plain sum of the six rows' calendar days, 4288, and the overlap is
    // zero.
    QCOMPARE(analysis.calendarDays, 83 + 734 + 1826 + 880 + 438 + 327);
    QCOMPARE(analysis.overlapDays, 0);
    // Three gaps are found among the six periods.
    QCOMPARE(analysis.gaps.size(), std::size_t(3));
}

void PeriodTableModelTest::findings_data()
{
    // Each period takes two strings, its start then its end; row is the 0-based row that must
    // carry the finding.
    QTest::addColumn<QStringList>("dates"); // from, to, from, to...
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("finding");
    QTest::newRow("start not real") << QStringList{u"31.02.2020"_s, u"31.03.2020"_s} << 0
                                    << u"Дата начала 31.02.2020 не существует в календаре"_s;
    // An untouched masked field is quoted in the message as it stands, spaces and dots included.
    QTest::newRow("end untouched") << QStringList{u"01.01.2020"_s, u"  .  .    "_s} << 0
                                   << u"Дата окончания   .  .     не существует в календаре"_s;
    QTest::newRow("end before start") << QStringList{u"31.12.2020"_s, u"01.01.2020"_s} << 0
                                      << u"Конец периода раньше начала"_s;
    // 31.12.2024 lies after the calculation day 15.03.2024.
    QTest::newRow("in the future") << QStringList{u"01.01.2024"_s, u"31.12.2024"_s} << 0
                                   << u"Дата периода позже даты расчета 15.03.2024"_s;
    // The second period overlaps the first from 01.06.2020 to 31.12.2020: 30+31+31+30+31+30+31 =
    // 214 days, reported on row 1 and naming period 1.
    QTest::newRow("overlap") << QStringList{u"01.01.2020"_s, u"31.12.2020"_s, u"01.06.2020"_s, u"31.08.2021"_s} << 1
                             << u"Пересекается с периодом 1 на 214 дн."_s;
    // The trailing spaces are what the masked field leaves after a two-digit year.
    QTest::newRow("a two-digit year") << QStringList{u"01.09.95  "_s, u"31.08.2001"_s} << 0
                                      << u"Дата начала 01.09.95: год 95 — возможно, 1995?"_s;
}

// A period with a finding says so in its findings cell, its tooltip, and with a warning icon.
void PeriodTableModelTest::findings()
{
    QFETCH(QStringList, dates);
    QFETCH(int, row);
    QFETCH(QString, finding);
    IntervalList periods;
    // Strings are taken in pairs; a lone trailing string is skipped by the i + 1 test.
    for (qsizetype i = 0; i + 1 < dates.size(); i += 2)
        periods.emplace_back("p", MDate(dates[i].toStdString()), MDate(dates[i + 1].toStdString()));
    PeriodTableModel model;
    model.SetAnalysis(periods, AnalysePeriods(periods, "", AsOf), AsOf);

    // Contains, not equals, lets the cell hold more text than this one finding; on failure the
    // whole cell text is printed.
    QVERIFY2(Cell(model, row, PeriodTableModel::FindingsColumn).toString().contains(finding),
        qPrintable(Cell(model, row, PeriodTableModel::FindingsColumn).toString()));
    QVERIFY(Cell(model, row, PeriodTableModel::FindingsColumn, Qt::ToolTipRole).toString().contains(finding));
    // The icon must be a non-null QIcon, not merely a valid variant.
    QVERIFY(!Cell(model, row, PeriodTableModel::FindingsColumn, Qt::DecorationRole).value<QIcon>().isNull());
    // The other cells of the row carry no tooltip or icon of their own.
    QVERIFY(!Cell(model, row, PeriodTableModel::NameColumn, Qt::DecorationRole).isValid());
    // A screen reader hears the findings on whichever cell of the row it is.
    for (int column = 0; column < model.columnCount(); ++column)
        QVERIFY2(Cell(model, row, column, Qt::AccessibleDescriptionRole).toString().contains(finding),
            qPrintable(model.headerData(column, Qt::Horizontal).toString()));
}

void PeriodTableModelTest::periodOutsideTheInsuranceCount()
{
    // 31.02.2020 is no real date, so this period falls outside the insurance count.
    const IntervalList periods{Interval("p", MDate("31.02.2020"), MDate("31.03.2020"))};
    PeriodTableModel model;
    model.SetAnalysis(periods, AnalysePeriods(periods, "", AsOf), AsOf);
    // The designed length is still shown for it: one month and one day.
    QCOMPARE(Cell(model, 0, PeriodTableModel::DesignedColumn).toString(), u"1 мес., 1 дн."_s);
    // The insurance and calendar cells give invalid variants, so a view shows them empty rather
    // than as zero.
    for (const int column : {PeriodTableModel::InsuranceYearsColumn, PeriodTableModel::InsuranceMonthsColumn,
             PeriodTableModel::InsuranceDaysColumn, PeriodTableModel::CalendarDaysColumn})
        QVERIFY2(!Cell(model, 0, column).isValid(), qPrintable(model.headerData(column, Qt::Horizontal).toString()));
}

void PeriodTableModelTest::newAnalysisResetsTheViews()
{
    PeriodTableModel model;
    // The spy counts modelReset signals from its creation on, so the count starts at zero before
    // the first SetAnalysis.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const IntervalList periods = FundPrintout();
    model.SetAnalysis(periods, AnalysePeriods(periods, "", AsOf), AsOf);
    QCOMPARE(reset.count(), 1);
    // An empty list still makes a reset, and it leaves no rows.
    model.SetAnalysis({}, AnalysePeriods({}, "", AsOf), AsOf);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(model.rowCount(), 0);
}

// QTEST_MAIN makes the application and runs the slots; the .moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(PeriodTableModelTest)
#include "PeriodTableModelTest.moc"
