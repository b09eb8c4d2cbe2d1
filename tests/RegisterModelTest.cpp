// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "RegisterModel.h"
#include "DataFile.h"
#include "FundPrintout.h"
#include "InsuranceByHand.h"
#include "OpenMarks.h"
#include "QtTestFiles.h"
#include "RegisterDocument.h"
#include "RegisterSettings.h"
#include "TextConversion.h"
#include "Totals.h"
#include "Worksheet.h"
#endif

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace {

using Records = std::vector<std::pair<QString, IntervalList>>;

// The day every test counts as of: never the day the tests run.
const CalendarDay AsOf{year{2024} / 1 / 1};

QString Cell(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole)
{
    return model.data(model.index(row, column), role).toString();
}

// The record names of the rows shown, top to bottom.
QStringList Names(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(Cell(model, row, RegisterModel::RecordColumn));
    return names;
}

// The cells of the row of that record, left to right; empty when it is not shown.
QStringList RowOf(const QAbstractItemModel& model, const QString& name)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (Cell(model, row, RegisterModel::RecordColumn) != name)
            continue;
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(Cell(model, row, column));
        return cells;
    }
    return {};
}

int RowNamed(const QAbstractItemModel& model, const QString& name)
{
    return static_cast<int>(Names(model).indexOf(name));
}

// A data file of the records in a folder of its own, loaded into a book, and a register over it
// counted to its end.
struct Register {
    explicit Register(const Records& records, std::vector<int32_t> thresholds = {5, 8, 15})
        : path(folder.filePath(u"u.ini"_s))
    {
        SavedRecordMap map;
        for (const auto& [name, periods] : records)
            map[ToAnsi(name)] = periods;
        if (!WriteDataFile(path, map).ok())
            qFatal("cannot write the data file");
        book = std::make_unique<RecordBook>(DataFileLocation{path, path, {}});
        if (!book->Load({}).ok())
            qFatal("cannot read the data file");
        model = std::make_unique<RegisterModel>(*book);
        model->SetQuery({AsOf, std::move(thresholds)});
        model->FinishNow();
    }

    QTemporaryDir folder;
    QString path;
    std::unique_ptr<RecordBook> book;
    std::unique_ptr<RegisterModel> model;
};

Interval Job(const char* from, const char* to)
{
    return Interval(ToAnsi(u"Завод"_s), MDate(from), MDate(to));
}

// Records whose next threshold of 5 years is reached on known days, one that never reaches it and
// one past it; and lengths whose texts sort otherwise than the lengths.
Records DatedRecords()
{
    return {
        // The 60th month's 30 partial days make it a month on its 30th day, or on the last of February.
        {u"Январь"_s, {Job("01.02.2020", "31.12.2030")}}, // 30.01.2025
        {u"Февраль"_s, {Job("01.03.2020", "31.12.2030")}}, // 28.02.2025
        {u"Март"_s, {Job("01.04.2020", "31.12.2030")}}, // 30.03.2025
        {u"Декабрь"_s, {Job("01.01.2021", "31.12.2030")}}, // 30.12.2025
        {u"Три года"_s, {Job("01.01.2015", "31.12.2017")}}, // не достигается
        {u"Десять лет"_s, {Job("01.01.2010", "31.12.2019")}}, // все достигнуты
    };
}

} // namespace

class RegisterModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsOfHandCountedRecords_data();
    void rowsOfHandCountedRecords();
    void findingsAreCountedAndWorded();
    void filtersByTheDayTheThresholdIsReached_data();
    void filtersByTheDayTheThresholdIsReached();
    void filtersByName_data();
    void filtersByName();
    void sortsLengthsAndDatesAsSuch_data();
    void sortsLengthsAndDatesAsSuch();
    void sortsTheBenefitCappedBelowSixtyPercent();
    void rowsComeInPartsAndKeepTheirPlace();
    void aClosedRegisterCountsNothing();
    void followsTheRecords();
    void csvAndClipboardText();
    void thresholdListsAreReadOrRefused_data();
    void thresholdListsAreReadOrRefused();
    void thresholdsAreRemembered();
    void currentStaffReachAThresholdNextMonth();
};

void RegisterModelTest::initTestCase()
{
    // The user's own settings are never read nor written.
    QStandardPaths::setTestModeEnabled(true);
}

void RegisterModelTest::rowsOfHandCountedRecords_data()
{
    QTest::addColumn<IntervalList>("periods");
    QTest::addColumn<QStringList>("cells"); // every cell after the name

    QTest::newRow("the Fund's printout") << FundPrintout()
                                         << QStringList{u"6"_s, u"11 л., 8 мес., 25 дн."_s, u"11 л., 8 мес., 28 дн."_s,
                                                u"100 %"_s, u"15 лет"_s, u"не достигается"_s, u"0"_s};
    QTest::newRow("exactly five years") << IntervalList{Job("01.01.2015", "31.12.2019")}
                                        << QStringList{u"1"_s, u"5 л., 0 мес., 0 дн."_s, u"5 л., 0 мес., 0 дн."_s,
                                               u"80 %"_s, u"8 лет"_s, u"не достигается"_s, u"0"_s};
    // On 28.02.2024 it is 7 years 11 months and 28 days; February is whole on its 29th.
    QTest::newRow("exactly eight years on a leap day")
        << IntervalList{Job("01.03.2016", "31.12.2030")}
        << QStringList{u"1"_s, u"7 л., 10 мес., 1 дн."_s, u"7 л., 10 мес., 1 дн."_s, u"80 %"_s, u"8 лет"_s,
               u"29.02.2024"_s, u"0"_s};
    QTest::newRow("the periods end before the next threshold")
        << IntervalList{Job("01.01.2018", "31.12.2022"), Job("01.01.2023", "29.12.2025")}
        << QStringList{u"2"_s, u"6 л., 0 мес., 1 дн."_s, u"6 л., 0 мес., 1 дн."_s, u"80 %"_s, u"8 лет"_s,
               u"не достигается"_s, u"0"_s};
    QTest::newRow("an empty record") << IntervalList{}
                                     << QStringList{u"0"_s, u"0 дн."_s, u"0 дн."_s, u"60 %, до МРОТ"_s,
                                            u"5 лет"_s, u"не достигается"_s, u"0"_s};
    QTest::newRow("every threshold behind") << IntervalList{Job("01.01.2000", "31.12.2019")}
                                            << QStringList{u"1"_s, u"20 л., 0 мес., 0 дн."_s, u"20 л., 0 мес., 0 дн."_s,
                                                   u"100 %"_s, u"все достигнуты"_s, QString(), u"0"_s};
    QTest::newRow("a record that starts after the date")
        << IntervalList{Job("01.01.2025", "31.12.2035")}
        << QStringList{u"1"_s, u"0 дн."_s, u"0 дн."_s, u"60 %, до МРОТ"_s, u"5 лет"_s, u"30.12.2029"_s, u"0"_s};
}

// Each row says what the hand counts say, among other records.
void RegisterModelTest::rowsOfHandCountedRecords()
{
    QFETCH(IntervalList, periods);
    QFETCH(QStringList, cells);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    Register r({{u"Другой"_s, {Job("01.01.2001", "31.12.2001")}}, {name, periods}, {u"Я"_s, {}}});
    QCOMPARE(r.model->RecordCount(), 3);
    QCOMPARE(RowOf(*r.model, name), QStringList{name} + cells);
}

// The findings are counted as the analysis words them, with the texts as the cell's tooltip and
// its accessible description; the finding of a date after the "as of" date is none here.
void RegisterModelTest::findingsAreCountedAndWorded()
{
    const IntervalList wrong{Job("01.01.2020", "31.12.2020"), Job("01.06.2020", "31.08.2021"),
        Job("31.02.2021", "01.03.2021"), Job("31.12.2022", "01.01.2022"), Job("01.01.2023", "31.12.2030"),
        Job("30.02.2019", "31.04.2019")};
    Register r({{u"Ошибки"_s, wrong}, {u"Порядок"_s, {Job("01.01.2020", "31.12.2030")}}});
    const int row = RowNamed(*r.model, u"Ошибки"_s);
    // A finding each, and two for the period with two unreal dates.
    QCOMPARE(Cell(*r.model, row, RegisterModel::FindingsColumn), u"6"_s);
    const QString findings = u"Период 1: Пересекается с периодом 2 на 214 дн.\n"
                             u"Период 2: Пересекается с периодом 1 на 214 дн.\n"
                             u"Период 3: Дата начала 31.02.2021 не существует в календаре, период не входит в "
                             u"страховой стаж\n"
                             u"Период 4: Конец периода раньше начала, период не входит в страховой стаж\n"
                             u"Период 6: Дата начала 30.02.2019 не существует в календаре, период не входит в "
                             u"страховой стаж\n"
                             u"Период 6: Дата окончания 31.04.2019 не существует в календаре, период не входит в "
                             u"страховой стаж"_s;
    QCOMPARE(Cell(*r.model, row, RegisterModel::FindingsColumn, Qt::ToolTipRole), findings);
    QCOMPARE(Cell(*r.model, row, RegisterModel::FindingsColumn, Qt::AccessibleDescriptionRole), findings);
    QCOMPARE(r.model->FindingsText(row), findings);
    // Union of 2020 and the overlap to August 2021, and 2023 to the date; the reversed 2022 counts nowhere.
    QCOMPARE(Cell(*r.model, row, RegisterModel::InsuranceColumn), u"2 л., 8 мес., 1 дн."_s);
    QVERIFY(Cell(*r.model, row, RegisterModel::InsuranceColumn, Qt::ToolTipRole).isEmpty());

    const int clean = RowNamed(*r.model, u"Порядок"_s);
    QCOMPARE(Cell(*r.model, clean, RegisterModel::FindingsColumn), u"0"_s);
    QVERIFY(!r.model->data(r.model->index(clean, RegisterModel::FindingsColumn), Qt::ToolTipRole).isValid());
    QCOMPARE(r.model->WithFindingsCount(), 1);
}

void RegisterModelTest::filtersByTheDayTheThresholdIsReached_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("shown");

    const QStringList all{u"Декабрь"_s, u"Десять лет"_s, u"Март"_s, u"Три года"_s, u"Февраль"_s, u"Январь"_s};
    QTest::newRow("no filter") << QString() << QString() << all;
    QTest::newRow("a range") << u"01.02.2025"_s << u"31.03.2025"_s << QStringList{u"Март"_s, u"Февраль"_s};
    QTest::newRow("one day, both ends counted") << u"30.01.2025"_s << u"30.01.2025"_s << QStringList{u"Январь"_s};
    QTest::newRow("from a day on") << u"01.03.2025"_s << QString() << QStringList{u"Декабрь"_s, u"Март"_s};
    QTest::newRow("up to a day") << QString() << u"28.02.2025"_s << QStringList{u"Февраль"_s, u"Январь"_s};
    QTest::newRow("nobody then") << u"01.01.2026"_s << QString() << QStringList();
    QTest::newRow("an empty range") << u"01.03.2025"_s << u"01.02.2025"_s << QStringList();
}

void RegisterModelTest::filtersByTheDayTheThresholdIsReached()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, shown);
    Register r(DatedRecords(), {5});
    const auto day = [](const QString& text) {
        return text.isEmpty() ? std::nullopt : std::optional<CalendarDay>(Day(text.toLatin1().constData()));
    };
    r.model->SetReachedFilter(day(from), day(to));
    QCOMPARE(Names(*r.model), shown);
    QCOMPARE(r.model->ShownCount(), shown.size());
    QCOMPARE(r.model->RecordCount(), 6);
    r.model->SetReachedFilter(std::nullopt, std::nullopt);
    QCOMPARE(r.model->ShownCount(), 6);
}

void RegisterModelTest::filtersByName_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("nothing typed") << QString()
                                   << QStringList{u"IVANOV"_s, u"Ёлкин"_s, u"Иванов Иван"_s, u"Кто?"_s, u"Петров"_s,
                                          u"иванова Анна"_s};
    QTest::newRow("letter case aside") << u"ИВАН"_s << QStringList{u"Иванов Иван"_s, u"иванова Анна"_s};
    QTest::newRow("inside the name") << u"ов"_s << QStringList{u"Иванов Иван"_s, u"Петров"_s, u"иванова Анна"_s};
    QTest::newRow("Latin letters") << u"ivan"_s << QStringList{u"IVANOV"_s};
    QTest::newRow("Ё") << u"ёл"_s << QStringList{u"Ёлкин"_s};
    QTest::newRow("a blank counts") << u"в и"_s << QStringList{u"Иванов Иван"_s};
    // Not the "?" that stands for it in Windows-1251.
    QTest::newRow("a letter no name can hold") << u"Қ"_s << QStringList();
    QTest::newRow("a question mark") << u"?"_s << QStringList{u"Кто?"_s};
    QTest::newRow("nobody") << u"Сидоров"_s << QStringList();
}

void RegisterModelTest::filtersByName()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    Register r({{u"Иванов Иван"_s, {}}, {u"иванова Анна"_s, {}}, {u"Петров"_s, {}}, {u"IVANOV"_s, {}}, {u"Ёлкин"_s, {}},
        {u"Кто?"_s, {}}});
    r.model->SetNameFilter(search);
    QCOMPARE(Names(*r.model), shown);
    r.model->SetNameFilter(QString());
    QCOMPARE(r.model->ShownCount(), 6);
}

void RegisterModelTest::sortsLengthsAndDatesAsSuch_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending");

    QTest::newRow("dates, then none, then past every threshold")
        << int(RegisterModel::ThresholdDateColumn)
        << QStringList{u"Январь"_s, u"Февраль"_s, u"Март"_s, u"Декабрь"_s, u"Три года"_s, u"Десять лет"_s};
    // 3 y; 3 y 9 m; 3 y 10 m; 3 y 11 m; 3 y; 10 y: the texts would put "10 л." first.
    QTest::newRow("insurance lengths") << int(RegisterModel::InsuranceColumn)
                                       << QStringList{u"Три года"_s, u"Декабрь"_s, u"Март"_s, u"Февраль"_s, u"Январь"_s,
                                              u"Десять лет"_s};
    QTest::newRow("designed lengths") << int(RegisterModel::DesignedColumn)
                                      << QStringList{u"Три года"_s, u"Декабрь"_s, u"Март"_s, u"Февраль"_s, u"Январь"_s,
                                             u"Десять лет"_s};
    QTest::newRow("next thresholds, then past every one")
        << int(RegisterModel::NextThresholdColumn)
        << QStringList{u"Декабрь"_s, u"Март"_s, u"Три года"_s, u"Февраль"_s, u"Январь"_s, u"Десять лет"_s};
    QTest::newRow("names") << int(RegisterModel::RecordColumn)
                           << QStringList{
                                  u"Декабрь"_s, u"Десять лет"_s, u"Март"_s, u"Три года"_s, u"Февраль"_s, u"Январь"_s};
}

// Lengths sort as lengths and dates as dates, not as their texts; records with one value stay in
// the order of their names, either way.
void RegisterModelTest::sortsLengthsAndDatesAsSuch()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    Records records = DatedRecords();
    Register r(records, {3, 5});
    r.model->sort(column, Qt::AscendingOrder);
    QCOMPARE(Names(*r.model), ascending);
    r.model->sort(column, Qt::DescendingOrder);
    QStringList descending = Names(*r.model);
    // Reversed, but each run of equal values keeps its names in ascending order.
    QCOMPARE(descending.size(), ascending.size());
    QStringList values;
    for (int row = 0; row < r.model->rowCount(); ++row)
        values.append(Cell(*r.model, row, column));
    for (int row = 1; row < r.model->rowCount(); ++row) {
        if (values[row] == values[row - 1])
            QVERIFY2(descending[row - 1] < descending[row], qPrintable(descending.join(u", "_s)));
    }
    QStringList reversedValues;
    r.model->sort(column, Qt::AscendingOrder);
    for (int row = r.model->rowCount() - 1; row >= 0; --row)
        reversedValues.append(Cell(*r.model, row, column));
    QCOMPARE(values, reversedValues);
}

// The benefit sorts as the money it gives: under six months of service 60 % up to the minimum
// wage is less than 60 % of the earnings, then 80 % and 100 %.
void RegisterModelTest::sortsTheBenefitCappedBelowSixtyPercent()
{
    // Named so that an equal key would put it after "Три года".
    Register r({{u"Январь"_s, {Job("01.10.2023", "31.12.2023")}}, {u"Три года"_s, {Job("01.01.2021", "31.12.2023")}},
        {u"Шесть лет"_s, {Job("01.01.2018", "31.12.2023")}}, {u"Десять лет"_s, {Job("01.01.2014", "31.12.2023")}}});
    r.model->sort(RegisterModel::SickLeaveColumn, Qt::AscendingOrder);
    QCOMPARE(Names(*r.model), (QStringList{u"Январь"_s, u"Три года"_s, u"Шесть лет"_s, u"Десять лет"_s}));
    QCOMPARE(Cell(*r.model, 0, RegisterModel::SickLeaveColumn), u"60 %, до МРОТ"_s);
    QCOMPARE(Cell(*r.model, 1, RegisterModel::SickLeaveColumn), u"60 %"_s);
    r.model->sort(RegisterModel::SickLeaveColumn, Qt::DescendingOrder);
    QCOMPARE(Names(*r.model), (QStringList{u"Десять лет"_s, u"Шесть лет"_s, u"Три года"_s, u"Январь"_s}));
}

// The rows come a part at a time; the model tells its views of every change in order, and a
// row kept by a view stays on its record whatever the sort, the filter or the records do.
void RegisterModelTest::rowsComeInPartsAndKeepTheirPlace()
{
    Records records;
    for (int i = 0; i < 1000; ++i)
        records.push_back(
            {u"Запись %1"_s.arg(i, 4, 10, QChar(u'0')), {Job("01.01.2015", i % 2 ? "31.12.2019" : "31.12.2030")}});
    Register r(records);
    QAbstractItemModelTester tester(r.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QPersistentModelIndex kept(r.model->index(500, RegisterModel::RecordColumn));
    QCOMPARE(kept.data().toString(), u"Запись 0500"_s);

    // As of another day, in parts of a few dozen records each.
    r.model->SetPartBudget(nanoseconds{0});
    r.model->SetQuery({AsOf + days{1}, {5, 8, 15}});
    QVERIFY(r.model->Busy());
    QVERIFY(r.model->RecordCount() > 0);
    QVERIFY(r.model->RecordCount() < 1000);
    QCOMPARE(r.model->rowCount(), r.model->RecordCount());
    QVERIFY(!kept.isValid()); // the rows were counted again from the first
    QPersistentModelIndex first(r.model->index(0, RegisterModel::RecordColumn));
    QPersistentModelIndex second(r.model->index(1, RegisterModel::RecordColumn));
    // Sorted while the rows come: the new ones go into their places.
    r.model->sort(RegisterModel::InsuranceColumn, Qt::DescendingOrder);
    QTRY_VERIFY(!r.model->Busy());
    QCOMPARE(r.model->RecordCount(), 1000);
    QCOMPARE(first.data().toString(), u"Запись 0000"_s);
    QCOMPARE(first.row(), 0);
    // Nine years of the even records first, then five of the odd ones, each in the order of names.
    QCOMPARE(second.data().toString(), u"Запись 0001"_s);
    QCOMPARE(second.row(), 500);
    QCOMPARE(Cell(*r.model, 0, RegisterModel::InsuranceColumn), u"9 л., 0 мес., 2 дн."_s);
    QCOMPARE(Cell(*r.model, 999, RegisterModel::InsuranceColumn), u"5 л., 0 мес., 0 дн."_s);

    // The filter takes the row out and gives it back at its place.
    r.model->SetNameFilter(u"Запись 01"_s);
    QCOMPARE(r.model->ShownCount(), 100);
    QVERIFY(!first.isValid());
    QPersistentModelIndex fifteen(r.model->index(RowNamed(*r.model, u"Запись 0150"_s), 0));
    r.model->SetNameFilter(QString());
    QCOMPARE(fifteen.data().toString(), u"Запись 0150"_s);

    // A change of the records keeps the rows until the pass ends, and the view's row on its record.
    r.model->RecordsChanged();
    QCOMPARE(fifteen.data().toString(), u"Запись 0150"_s);
    QTRY_VERIFY(!r.model->Busy());
    QCOMPARE(fifteen.data().toString(), u"Запись 0150"_s);
    QCOMPARE(r.model->RecordCount(), 1000);
}

// Paused, as a closed window pauses it, the register counts nothing; resumed, it counts again.
void RegisterModelTest::aClosedRegisterCountsNothing()
{
    Records records;
    for (int i = 0; i < 300; ++i)
        records.push_back({u"Запись %1"_s.arg(i, 3, 10, QChar(u'0')), {Job("01.01.2015", "31.12.2019")}});
    Register r(records);
    r.model->SetPartBudget(nanoseconds{0});
    r.model->SetQuery({AsOf + days{1}, {5}});
    const int counted = r.model->RecordCount();
    QVERIFY(r.model->Busy());
    r.model->Pause();
    QTest::qWait(50);
    QCOMPARE(r.model->RecordCount(), counted);
    r.model->Resume();
    QTRY_VERIFY(!r.model->Busy());
    QCOMPARE(r.model->RecordCount(), 300);
}

// The register follows this window's saves and deletes, and another window's saves and deletes
// merged into the file, with the version of a record both changed kept beside it, once the file
// is looked at again.
void RegisterModelTest::followsTheRecords()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"u.ini"_s);
    WriteBytes(path, Ansi("Иванов|Завод,01.01.2015,31.12.2019&\r\nПетров|Завод,01.01.2016,31.12.2019&\r\n"));
    QStringList messages;
    Worksheet mine(DataFileLocation{path, path, {}}, milliseconds(100));
    Worksheet theirs(DataFileLocation{path, path, {}}, milliseconds(100));
    for (Worksheet* sheet : {&mine, &theirs})
        connect(sheet, &Worksheet::message, [&messages](const QString& text) { messages.append(text); });
    mine.LoadDataFile();
    theirs.LoadDataFile();
    mine.AddPeriod({u"Школа"_s, u"01.01.2010"_s, u"31.12.2019"_s});
    theirs.AddPeriod({u"Банк"_s, u"01.01.2019"_s, u"31.12.2019"_s});
    RegisterModel model(mine.Book());
    connect(&mine, &Worksheet::recordsChanged, &model, &RegisterModel::RecordsChanged);
    model.SetQuery({AsOf, {5, 8}});
    model.FinishNow();
    QCOMPARE(Names(model), (QStringList{u"Иванов"_s, u"Петров"_s}));
    QPersistentModelIndex petrov(model.index(1, RegisterModel::RecordColumn));

    const struct {
        const char* what;
        std::function<void()> step;
        QStringList names;
    } steps[] = {
        {"this window saves", [&] { QVERIFY(mine.SaveRecord(u"Алексеев"_s)); },
            {u"Алексеев"_s, u"Иванов"_s, u"Петров"_s}},
        {"both windows change one record",
            [&] {
                QVERIFY(theirs.SaveRecord(u"Петров"_s));
                QVERIFY(mine.SaveRecord(u"Петров"_s));
            },
            {u"Алексеев"_s, u"Иванов"_s, u"Петров"_s, u"Петров (2)"_s}},
        {"this window deletes", [&] { mine.DeleteRecord(0); }, {u"Алексеев"_s, u"Петров"_s, u"Петров (2)"_s}},
        {"another window saves",
            [&] {
                QVERIFY(theirs.SaveRecord(u"Сидоров"_s));
                mine.RefreshFromFile();
            },
            {u"Алексеев"_s, u"Петров"_s, u"Петров (2)"_s, u"Сидоров"_s}},
        {"another window deletes",
            [&] {
                theirs.DeleteRecord(2); // its lines: Иванов, Петров, Сидоров
                mine.RefreshFromFile();
            },
            {u"Алексеев"_s, u"Петров"_s, u"Петров (2)"_s}},
    };
    for (const auto& step : steps) {
        step.step();
        QTRY_VERIFY2(!model.Busy(), step.what);
        QVERIFY2(Names(model) == step.names, qPrintable(Names(model).join(u", "_s)));
        // A record put in or taken out before it does not move the view's row off its record.
        QVERIFY2(petrov.data().toString() == u"Петров"_s, step.what);
    }
    // Each version counts as what it is, and the view's row stayed on its record.
    QCOMPARE(RowOf(model, u"Петров"_s).at(RegisterModel::InsuranceColumn), u"10 л., 0 мес., 0 дн."_s);
    QCOMPARE(RowOf(model, u"Петров (2)"_s).at(RegisterModel::InsuranceColumn), u"1 л., 0 мес., 0 дн."_s);
    QCOMPARE(petrov.data().toString(), u"Петров"_s);
    QCOMPARE(Cell(model, petrov.row(), RegisterModel::InsuranceColumn), u"10 л., 0 мес., 0 дн."_s);
}

// The shown rows as CSV for a Russian spreadsheet and as tab-separated text.
void RegisterModelTest::csvAndClipboardText()
{
    Register r({{u"Иванов; Иван"_s, {Job("01.01.2015", "31.12.2019")}}, {u"Петров \"Пётр\""_s, {}},
                   {u"Сидоров"_s, {Job("01.01.2021", "31.12.2021")}}, {u"=Кузнецов"_s, {}}},
        {5});
    r.model->SetNameFilter(u"ов"_s);
    const QByteArray header = u"Запись;Периодов;Совокупный стаж;Страховой стаж;Пособие;Следующий порог;"
                              u"Дата достижения;Замечания\r\n"_s.toUtf8();
    // A name a spreadsheet would take for a formula is neutralised.
    const QByteArray expected = "\xEF\xBB\xBF" + header + u"'=Кузнецов;0;0 дн.;0 дн.;60 %, до МРОТ;5 лет;не достигается;0\r\n"_s.toUtf8()
        + u"\"Иванов; Иван\";1;5 л., 0 мес., 0 дн.;5 л., 0 мес., 0 дн.;80 %;все достигнуты;;0\r\n"
          u"\"Петров \"\"Пётр\"\"\";0;0 дн.;0 дн.;60 %, до МРОТ;5 лет;не достигается;0\r\n"
          u"Сидоров;1;1 л., 0 мес., 0 дн.;1 л., 0 мес., 0 дн.;60 %;5 лет;не достигается;0\r\n"_s.toUtf8();
    QCOMPARE(RegisterCsv(*r.model), expected);

    const QString clipboardHeader
        = u"Запись\tПериодов\tСовокупный стаж\tСтраховой стаж\tПособие\tСледующий порог\tДата достижения\tЗамечания\n"_s;
    r.model->SetNameFilter(u"Сидоров"_s);
    QCOMPARE(RegisterClipboardText(*r.model),
        clipboardHeader + u"Сидоров\t1\t1 л., 0 мес., 0 дн.\t1 л., 0 мес., 0 дн.\t60 %\t5 лет\tне достигается\t0\n"_s);
    r.model->SetNameFilter(u"Кузнецов"_s);
    QCOMPARE(RegisterClipboardText(*r.model),
        clipboardHeader + u"'=Кузнецов\t0\t0 дн.\t0 дн.\t60 %, до МРОТ\t5 лет\tне достигается\t0\n"_s);
}

void RegisterModelTest::thresholdListsAreReadOrRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("years");
    QTest::addColumn<QString>("wrongPart");

    QTest::newRow("commas") << u"5, 8"_s << QList<int>{5, 8} << QString();
    QTest::newRow("semicolons and blanks, any order, twice") << u" 8;5  5 ,1"_s << QList<int>{1, 5, 8} << QString();
    QTest::newRow("the bounds") << u"1, 60"_s << QList<int>{1, 60} << QString();
    QTest::newRow("tiers") << u"1, 3, 5, 10, 15, 20, 25"_s << QList<int>{1, 3, 5, 10, 15, 20, 25} << QString();
    QTest::newRow("nothing") << u" , "_s << QList<int>{} << QString();
    QTest::newRow("a word") << u"5, пять"_s << QList<int>{} << u"пять"_s;
    QTest::newRow("no years") << u"0, 5"_s << QList<int>{} << u"0"_s;
    QTest::newRow("too many") << u"5, 61"_s << QList<int>{} << u"61"_s;
    QTest::newRow("a fraction") << u"7.5"_s << QList<int>{} << u"7.5"_s;
    QTest::newRow("a sign") << u"-3"_s << QList<int>{} << u"-3"_s;
    QTest::newRow("digits of another script") << u"５"_s << QList<int>{} << u"５"_s;
}

void RegisterModelTest::thresholdListsAreReadOrRefused()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, years);
    QFETCH(QString, wrongPart);
    const ThresholdParse parse = ParseThresholds(text);
    QCOMPARE(QList<int>(parse.years.begin(), parse.years.end()), years);
    QCOMPARE(parse.ok(), !years.isEmpty());
    QCOMPARE(parse.wrongPart, wrongPart);
    if (parse.ok())
        QCOMPARE(ParseThresholds(ThresholdsText(parse.years)).years, parse.years);
}

// The thresholds are kept in the settings file given; a file without a list that reads gives the
// standard one.
void RegisterModelTest::thresholdsAreRemembered()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"settings/register.ini"_s);
    QCOMPARE(LoadThresholds(path), StandardThresholds());
    QCOMPARE(StandardThresholds(), (std::vector<int32_t>{5, 8, 15}));
    QVERIFY(SaveThresholds(path, {1, 3, 25}));
    QCOMPARE(LoadThresholds(path), (std::vector<int32_t>{1, 3, 25}));
    QVERIFY(QFile::exists(path));
    {
        QSettings broken(path, QSettings::IniFormat);
        broken.setValue(u"register/thresholds"_s, u"5, 99"_s);
    }
    QCOMPARE(LoadThresholds(path), StandardThresholds());
    // The standard file lies in the per-user settings folder, apart from the data file.
    QVERIFY(StandardRegisterSettingsPath().endsWith(u"/register.ini"_s));
    QVERIFY(
        StandardRegisterSettingsPath().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
}

// "Who reaches 8 years next month?" As of 15.12.2026 with the threshold of 8 years, January 2027
// shows the staff whose open periods carry them there, and none whose period was saved closed on
// the day of its save, starts later or reaches it in February.
void RegisterModelTest::currentStaffReachAThresholdNextMonth()
{
    const auto open
        = [](const char* from) { return Interval(ToAnsi(u"Завод"_s), MDate(from), MDate("13.12.2026"), OpenMarks()); };
    Register r({
        // February 2019 to November 2026 are 94 whole months; December makes 95, 30 days of January the 96th.
        {u"Иванов"_s, {open("01.02.2019")}},
        {u"Петров"_s, {Job("01.02.2019", "13.12.2026")}},
        // 17 days of January 2019 and 13 of January 2027 make the 96th month.
        {u"Сидоров"_s, {open("15.01.2019")}},
        // Six years, then 22 months and 15 days to the date.
        {u"Смирнов"_s, {Job("01.01.2010", "31.12.2015"), open("01.02.2025")}},
        // The 96th month is February 2027, whole on its 28th.
        {u"Кузнецов"_s, {open("01.03.2019")}},
        {u"Попов"_s, {open("01.01.2027")}},
        {u"Васильев"_s, {open("01.01.2015")}},
    });
    r.model->SetQuery({Day("15.12.2026"), {8}});
    r.model->FinishNow();
    QCOMPARE(RowOf(*r.model, u"Иванов"_s),
        (QStringList{u"Иванов"_s, u"1"_s, u"7 л., 10 мес., 15 дн."_s, u"7 л., 10 мес., 15 дн."_s, u"80 %"_s, u"8 лет"_s,
            u"30.01.2027"_s, u"0"_s}));
    QCOMPARE(RowOf(*r.model, u"Петров"_s).at(RegisterModel::ThresholdDateColumn), u"не достигается"_s);
    QCOMPARE(RowOf(*r.model, u"Кузнецов"_s).at(RegisterModel::ThresholdDateColumn), u"28.02.2027"_s);
    QCOMPARE(RowOf(*r.model, u"Попов"_s).at(RegisterModel::InsuranceColumn), u"0 дн."_s);
    QCOMPARE(RowOf(*r.model, u"Васильев"_s).at(RegisterModel::NextThresholdColumn), u"все достигнуты"_s);

    r.model->SetReachedFilter(Day("01.01.2027"), Day("31.01.2027"));
    QCOMPARE(Names(*r.model), (QStringList{u"Иванов"_s, u"Сидоров"_s, u"Смирнов"_s}));
    QCOMPARE(r.model->WithFindingsCount(), 0);
}

QTEST_GUILESS_MAIN(RegisterModelTest)
#include "RegisterModelTest.moc"
