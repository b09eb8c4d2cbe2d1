// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "DateField.h"
#include "Dateinterval.h"
#include "PeriodImportForm.h"
#include "QtTestFiles.h"
#include "QtTestWidgets.h"
#include "RecordImportForm.h"
#include "StatementXml.h"
#include "TableReader.h"
#include "TestZip.h"
#include "TextConversion.h"
#include "WorkbookXml.h"
#include "Worksheet.h"
#endif

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The day the test windows take for today, so that no result depends on when the tests run.
const QDate FixedToday(2024, 3, 15);
// Reading a long text takes seconds under the sanitizers; no test waits for a person.
constexpr int LongWait = 60000;

// A column of a table view, row by row.
QStringList Column(const QTableView* table, int column, int role = Qt::DisplayRole)
{
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells.append(table->model()->index(row, column).data(role).toString());
    return cells;
}

// The column of the view whose header reads so; -1 when none does.
int ColumnNamed(const QTableView* table, const QString& header)
{
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (table->model()->headerData(column, Qt::Horizontal).toString() == header)
            return column;
    }
    return -1;
}

// The preview's columns of a row as it will be stored, and its findings: the name, the start, the
// end, the marks and the findings, found by their headers.
std::array<int, 5> StoredColumnsOf(const QTableView* table)
{
    return {ColumnNamed(table, u"Будет: название"_s), ColumnNamed(table, u"Будет: начало"_s),
        ColumnNamed(table, u"Будет: конец"_s), ColumnNamed(table, u"Будет: отметки"_s),
        ColumnNamed(table, u"Замечания"_s)};
}

// The main window over a data file, its messages recorded, its file dialogs and its clipboard
// answered by the test: no real dialog ever opens.
struct Window {
    explicit Window(const QString& dataFile)
        : path(dataFile)
    {
        UserDialogs dialogs;
        dialogs.showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        dialogs.askRetrySave = [](QWidget*, const QString&) { return false; };
        dialogs.askRetryLock = [](QWidget*, const QString&) { return false; };
        dialogs.askSaveAtClose = [](QWidget*, const QString&) { return CloseAnswer::CloseWithoutSaving; };
        dialogs.openFileName = [this](QWidget*, const QString& title, const QString& filter) {
            openTitles.append(title);
            openFilters.append(filter);
            return openPath;
        };
        dialogs.saveFileName = [this](QWidget*, const QString& title, const QString& suggested, const QString& filter) {
            saveTitles.append(title + u" | "_s + suggested + u" | "_s + filter);
            return savePath;
        };
        dialogs.clipboardText = [this] { return clipboard; };
        MainFormSettings settings;
        settings.today = [] { return FixedToday; };
        settings.lockWait = std::chrono::milliseconds(100);
        form = std::make_unique<TMainForm>(path, dialogs, settings);
        IntervalsListBox = Find<QListView>(*form, "IntervalsListBox");
        SavedListBox = Find<QListView>(*form, "SavedListBox");
        AliasEdit = Find<QLineEdit>(*form, "AliasEdit");
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the main window did not become active");
    }

    void Trigger(const char* item) { Find<QAction>(*form, item)->trigger(); }

    // The preview of the text pasted from the clipboard, once it has read its text and checked every
    // row; nullptr when it did not.
    PeriodImportForm* Pasted(const QString& text);

    // The preview of periods that the last command opened; nullptr when none is open.
    PeriodImportForm* PeriodPreview() const
    {
        const auto forms = form->findChildren<PeriodImportForm*>();
        for (PeriodImportForm* preview : forms) {
            if (preview->isVisible())
                return preview;
        }
        return nullptr;
    }

    RecordImportForm* RecordPreview() const
    {
        const auto forms = form->findChildren<RecordImportForm*>();
        for (RecordImportForm* preview : forms) {
            if (preview->isVisible())
                return preview;
        }
        return nullptr;
    }

    void ClickLine(QAbstractItemView* list, int row)
    {
        const QRect line = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    }

    QString path;
    QStringList messages;
    QStringList openTitles;
    QStringList openFilters;
    QString openPath;
    QStringList saveTitles;
    QString savePath;
    QString clipboard;
    std::unique_ptr<TMainForm> form;
    QListView* IntervalsListBox;
    QListView* SavedListBox;
    QLineEdit* AliasEdit;
};

// Waits, without a person, for the preview to read its text and check every row.
bool WaitReady(const PeriodImportForm* preview)
{
    return preview && QTest::qWaitFor([preview] { return preview->IsReady(); }, LongWait);
}

// The preview's table and its button, found by name.
QTableView* RowsOf(const QWidget* preview)
{
    return Find<QTableView>(*preview, "Rows");
}

QPushButton* AddButtonOf(const QWidget* preview)
{
    return Find<QPushButton>(*preview, "AddButton");
}

PeriodImportForm* Window::Pasted(const QString& text)
{
    clipboard = text;
    Trigger("PastePeriods");
    PeriodImportForm* preview = PeriodPreview();
    return WaitReady(preview) ? preview : nullptr;
}

// Exports every saved record to the CSV file `csv`, reads it back by "Импорт периодов из файла..."
// and adds every row to the working list; gives the bytes exported.
QByteArray ExportAndReadBack(Window& w, const QString& csv)
{
    w.savePath = csv;
    w.Trigger("ExportRecords");
    const QByteArray exported = ReadBytes(csv);
    w.openPath = csv;
    w.Trigger("ImportPeriods");
    PeriodImportForm* preview = w.PeriodPreview();
    if (!WaitReady(preview))
        return "<not read back>";
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    return exported;
}

// Picks the entry of a column choice as a person does: the box gets the focus, the key moves it.
void Choose(QComboBox* box, int index)
{
    box->setFocus();
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

// Ticks or unticks a row of the preview with Space, as a person does.
void ToggleRow(QTableView* rows, int row)
{
    rows->setFocus();
    rows->setCurrentIndex(rows->model()->index(row, 0));
    QTest::keyClick(rows->viewport(), Qt::Key_Space);
}

// The statement's file for "Импорт сведений о трудовой деятельности...": its preview, once open;
// nullptr when none opened.
PeriodImportForm* OpenStatement(Window& w, const QString& path)
{
    w.openPath = path;
    w.Trigger("ImportStatement");
    return w.PeriodPreview();
}

// A statement with the cases a working life brings: a period before 2020 given ready, a job with a
// transfer and a cancelled dismissal, a part-time job beside it, and a job still open from a month
// without its day.
QByteArray WorkingLife(StatementXml::Form form)
{
    using namespace StatementXml;
    return Document(Body(
                        {
                            {"087-101-000001", "ООО «Завод»\nфилиал № 2", "2015-09-01", "1", "0", "a1"},
                            {"087-101-000001", "ООО «Завод»", "2017-03-01", "2", "0", "a2"},
                            {"087-101-000001", "ООО «Завод»", "2019-06-30", "5", "0", "a3"},
                            {"087-101-000002", "АО «Институт»", "2018-01-15", "1", "1", "b1"},
                            {"087-101-000002", "АО «Институт»", "2019-12-31", "5", "1", "b2"},
                            {"087-101-000001", "ООО «Завод»", "2020-08-31", "5", "0", "a4"},
                            {"087-101-000003", "ГБУ «Школа»", "09.2020", "1", "0", "c1"},
                        },
                        {{"Колхоз «Заря»", "087-001-000001", "1995-09-01", "2001-08-31"}}, Cancel("a3")),
        form);
}

} // namespace

class ImportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuItemsAndKeys();
    void pastedTables_data();
    void pastedTables();
    void previewShowsEachRowAsStored();
    void previewTellsTheDaysTakenForPartialDates();
    void columnsCanBeChosen();
    void theTableTrapsNoTab();
    void monthFirstTablesAreReadAsMeant();
    void aPreviewOpenWhenTheMainWindowGoes();
    void addingIsOneStepOfUndo();
    void cancelAddsNothing();
    void tablesThatGiveNoPeriod_data();
    void tablesThatGiveNoPeriod();
    void badPastes_data();
    void badPastes();
    void tableFiles_data();
    void tableFiles();
    void refusedTableFiles_data();
    void refusedTableFiles();
    void longPasteKeepsTheWindowAnswering();
    void appendRefusesWhatTheFileCannotCarry();
    void exportReadsBackToTheSamePeriods();
    void exportOfTheSelectedRecord();
    void exportWithNothingOrFailing();
    void exportAsAWorkbook();
    void exportRefusesALinkItDidNotMake();
    void exportNeutralisesFormulasAndReadsThemBack();
    void statementPreviewAndAdding();
    void statementForms_data();
    void statementForms();
    void statementRows_data();
    void statementRows();
    void refusedStatements_data();
    void refusedStatements();
    void recordImportOutcomesAndUndo();
    void recordImportWhenAllAreTheSame();
    void recordImportSeesOtherWindowsWork();
    void recordImportCancelledHalfWay();
    void refusedRecordFiles_data();
    void refusedRecordFiles();
};

// The commands stand in "Файл" before "О программе" and at the end of "Правка", each with its
// key, which works from a text field too.
void ImportWindowTest::menuItemsAndKeys()
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath(u"u.ini"_s), Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n"));
    Window w(dir.filePath(u"u.ini"_s));
    const auto items = [](const QMenu* menu) {
        QStringList texts;
        for (const QAction* item : menu->actions())
            texts << (item->isSeparator() ? u"-"_s : item->text() + u' ' + item->shortcut().toString());
        return texts;
    };
    QCOMPARE(items(Find<QMenu>(*w.form, "File")),
        (QStringList{u"Подробный расчет... Ctrl+R"_s, u"Сводка по записям... Ctrl+T"_s, u"-"_s,
            u"Импорт периодов из файла... Ctrl+I"_s, u"Импорт сведений о трудовой деятельности... Ctrl+E"_s,
            u"Импорт записей из файла... Ctrl+Shift+I"_s, u"Экспорт записей... Ctrl+Shift+S"_s, u"-"_s,
            u"О программе "_s}));
    QCOMPARE(items(Find<QMenu>(*w.form, "Edit")).last(), u"Вставить периоды из таблицы... Ctrl+Shift+V"_s);

    w.clipboard = u"Завод\t01.09.1995\t31.08.2001"_s;
    QTest::keyClick(w.AliasEdit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    PeriodImportForm* preview = w.PeriodPreview();
    QVERIFY(preview);
    QCOMPARE(preview->windowModality(), Qt::WindowModal);
    QCOMPARE(preview->windowTitle(), u"Импорт периодов"_s);
    preview->close();
    // The field took no paste of its own.
    QCOMPARE(w.AliasEdit->text(), QString());

    QTest::keyClick(w.AliasEdit, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(w.AliasEdit, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(w.AliasEdit, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.openTitles,
        (QStringList{u"Импорт периодов из файла"_s, u"Импорт сведений о трудовой деятельности"_s,
            u"Импорт записей из файла"_s}));
    QCOMPARE(w.openFilters,
        (QStringList{u"Таблицы (*.csv *.tsv *.txt);;Все файлы (*)"_s,
            u"Сведения о трудовой деятельности (*.xml *.zip)"_s, u"Файлы записей (*.ini);;Все файлы (*)"_s}));
    QTest::keyClick(w.AliasEdit, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.saveTitles, QStringList{u"Экспорт записей | Записи.csv | Таблица CSV (*.csv);;Книга Excel (*.xlsx)"_s});
    // Every dialog was cancelled: nothing was said or changed.
    QCOMPARE(w.messages, QStringList());
    QCOMPARE(Lines(w.IntervalsListBox), QStringList());
}

void ImportWindowTest::pastedTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    const QString zavod = u"(01.09.1995-31.08.2001) Завод"_s;
    const QString school = u"(01.09.2001-15.06.2010) Школа"_s;
    QTest::newRow("LibreOffice") << u"Завод\t01.09.1995\t31.08.2001\nШкола\t01.09.2001\t15.06.2010\n"_s
                                 << QStringList{zavod, school};
    QTest::newRow("Excel") << u"Завод\t01.09.1995\t31.08.2001\r\nШкола\t01.09.2001\t15.06.2010\r\n"_s
                           << QStringList{zavod, school};
    QTest::newRow("Excel, a cell with a line break and quotes")
        << u"\"ООО \"\"Ромашка\"\"\r\nфилиал\"\t01.09.1995\t31.08.2001\r\n"_s
        << QStringList{u"(01.09.1995-31.08.2001) ООО \"Ромашка\" филиал"_s};
    QTest::newRow("a header, ; and a quoted ;")
        << u"Организация;Дата приема;Дата увольнения\r\n\"Завод; цех 1\";01.09.1995;31.08.2001\r\n"_s
        << QStringList{u"(01.09.1995-31.08.2001) Завод; цех 1"_s};
    QTest::newRow("dates first, the name last") << u"01.09.1995\t31.08.2001\tЗавод\r\n"_s << QStringList{zavod};
    QTest::newRow("every date form")
        << u"A\t01.09.1995\t1.9.1996\nB\t01/09/1995\t01-09-1996\nC\t1995-09-01\t01.09.96\nD\t34943\t35309\n"
           u"E\t01.09.29\t01.09.30\n"_s
        << QStringList{u"(01.09.1995-01.09.1996) A"_s, u"(01.09.1995-01.09.1996) B"_s, u"(01.09.1995-01.09.1996) C"_s,
               u"(01.09.1995-01.09.1996) D"_s, u"(01.09.2029-01.09.1930) E"_s};
    QTest::newRow("months and years without a day")
        << u"Завод\t03.2015\t2016\nШкола\tмарт 2017\t1.9.2018\nБанк\t2018-09\tпо декабрь 2019 г.\n"_s
        << QStringList{u"(  .03.2015-  .  .2016) Завод"_s, u"(  .03.2017-01.09.2018) Школа"_s,
               u"(  .09.2018-  .12.2019) Банк"_s};
    QTest::newRow("an end that has not come")
        << u"Завод\t01.09.1995\tпо н.в.\nШкола\t01.09.2001\t\nБанк\t01.09.2005\tпо настоящее время\n"_s
        << QStringList{u"(01.09.1995-н.в.) Завод"_s, u"(01.09.2001-н.в.) Школа"_s, u"(01.09.2005-н.в.) Банк"_s};
    QTest::newRow("characters the file cannot carry")
        << u"Рога & Копыта, склад | 2\t01.09.1995\t31.08.2001\nҚазақ\t01.09.2001\t15.06.2010\n"_s
        << QStringList{u"(01.09.1995-31.08.2001) Рога + Копыта; склад / 2"_s, u"(01.09.2001-15.06.2010) Казак"_s};
}

// Tables as people copy them become periods exactly as if their dates had been typed.
void ImportWindowTest::pastedTables()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.clipboard = text;
    w.Trigger("PastePeriods");
    QPointer<PeriodImportForm> preview = w.PeriodPreview();
    QVERIFY(WaitReady(preview));
    QVERIFY(Lines(w.IntervalsListBox).isEmpty());
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QCOMPARE(Lines(w.IntervalsListBox), lines);
    // The preview goes once it has done its work.
    QTRY_VERIFY(!preview);
    QCOMPARE(w.messages, QStringList());
}

// The preview shows each row as read and as it will be stored, with its findings; a row that
// cannot become a period is greyed and cannot be ticked.
void ImportWindowTest::previewShowsEachRowAsStored()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.clipboard = u"Место работы\tс\tпо\r\n"
                  u"Завод, цех\t1.9.95\t31.08.2001\r\n"
                  u"Школа\t01.09.2001\tпо н.в.\r\n"
                  u"Банк\t34943\t\r\n"
                  u"Ошибка\t31.02.2001\tвчера\r\n"
                  u"Склад\t01.01.2010\t01.01.2000\r\n"_s;
    w.Trigger("PastePeriods");
    PeriodImportForm* preview = w.PeriodPreview();
    QVERIFY(WaitReady(preview));
    QTableView* rows = RowsOf(preview);
    const auto [name, from, to, marks, findings] = StoredColumnsOf(rows);
    QVERIFY(name > 0 && from > 0 && to > 0 && marks > 0 && findings > 0);
    QCOMPARE(ColumnNamed(rows, u"1: Место работы"_s), 1);
    QCOMPARE(ColumnNamed(rows, u"2: с"_s), 2);
    QCOMPARE(Column(rows, 0), (QStringList{u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    QCOMPARE(
        Column(rows, 2), (QStringList{u"1.9.95"_s, u"01.09.2001"_s, u"34943"_s, u"31.02.2001"_s, u"01.01.2010"_s}));
    QCOMPARE(Column(rows, name), (QStringList{u"Завод; цех"_s, u"Школа"_s, u"Банк"_s, u"Ошибка"_s, u"Склад"_s}));
    QCOMPARE(Column(rows, from),
        (QStringList{u"01.09.1995"_s, u"01.09.2001"_s, u"01.09.1995"_s, QString(), u"01.01.2010"_s}));
    // "по н.в." and, at first, an empty end: the period runs on.
    QCOMPARE(Column(rows, to), (QStringList{u"31.08.2001"_s, u"по н.в."_s, u"по н.в."_s, QString(), u"01.01.2000"_s}));
    QCOMPARE(Column(rows, marks), (QStringList{QString(), u"по н.в."_s, u"по н.в."_s, QString(), QString()}));
    QCOMPARE(Column(rows, findings),
        (QStringList{u"Год из двух цифр: «1.9.95» прочитано как 01.09.1995; В названии заменены символы: «,» на «;»"_s,
            u"Конец «по н.в.»: работает по настоящее время"_s,
            u"Число 34943 прочитано как дата 01.09.1995; Конец не указан: работает по настоящее время"_s,
            u"Дата начала не распознана: «31.02.2001»; Дата окончания не распознана: «вчера»"_s,
            u"Конец периода раньше начала"_s}));
    QCOMPARE(Column(rows, 0, Qt::CheckStateRole), (QStringList{u"2"_s, u"2"_s, u"2"_s, u"0"_s, u"2"_s}));
    QVERIFY(!(rows->model()->index(3, 0).flags() & Qt::ItemIsUserCheckable));
    QVERIFY(rows->model()->index(0, 0).flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!rows->model()->index(3, findings).data(Qt::DecorationRole).isNull());
    QVERIFY(rows->model()->index(0, findings).data(Qt::DecorationRole).isNull());
    QCOMPARE(
        Find<QLabel>(*preview, "Status")->text(), u"Строк в таблице: 6. Первая строка — заголовок, она пропущена."_s);
    QCOMPARE(AddButtonOf(preview)->text(), u"&Добавить 4 периода"_s);

    // A person unticks a row; the unreadable one stays unticked.
    ToggleRow(rows, 4);
    ToggleRow(rows, 3);
    QCOMPARE(Column(rows, 0, Qt::CheckStateRole), (QStringList{u"2"_s, u"2"_s, u"2"_s, u"0"_s, u"0"_s}));
    QCOMPARE(AddButtonOf(preview)->text(), u"&Добавить 3 периода"_s);

    // The other reading of an empty end: a date, today at first; "по н.в." still runs on.
    auto* emptyEnd = Find<QComboBox>(*preview, "EmptyEndChoice");
    auto* present = Find<DateField>(*preview, "PresentDate");
    QCOMPARE(emptyEnd->currentText(), u"по настоящее время"_s);
    QVERIFY(!present->isEnabled());
    QCOMPARE(present->date(), FixedToday);
    Choose(emptyEnd, 1);
    QVERIFY(present->isEnabled());
    QCOMPARE(Column(rows, to).mid(1, 2), (QStringList{u"по н.в."_s, u"15.03.2024"_s}));
    present->setDate(QDate(2020, 1, 31));
    QCOMPARE(Column(rows, to).mid(1, 2), (QStringList{u"по н.в."_s, u"31.01.2020"_s}));
    QCOMPARE(Column(rows, marks).mid(1, 2), (QStringList{u"по н.в."_s, QString()}));
    QCOMPARE(rows->model()->index(2, findings).data().toString(),
        u"Число 34943 прочитано как дата 01.09.1995; Конец не указан: взята дата 31.01.2020"_s);
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QCOMPARE(Lines(w.IntervalsListBox),
        (QStringList{
            u"(01.09.1995-31.08.2001) Завод; цех"_s, u"(01.09.2001-н.в.) Школа"_s, u"(01.09.1995-31.01.2020) Банк"_s}));
    // The period that runs on is stored with the day it came in as its end.
    QCOMPARE(w.form->findChild<QAction*>(u"OpenPeriodItem"_s)->isChecked(), false);
    w.ClickLine(w.IntervalsListBox, 1);
    QCOMPARE(w.form->findChild<QAction*>(u"OpenPeriodItem"_s)->isChecked(), true);
}

// Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab leave the preview's table, as in the other windows;
// the arrows still move in it.
void ImportWindowTest::theTableTrapsNoTab()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    PeriodImportForm* preview = w.Pasted(u"Завод\t01.09.1995\t31.08.2001\nШкола\t01.09.2001\t15.06.2010\n"_s);
    QVERIFY(preview);
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QTableView* rows = RowsOf(preview);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const auto& k : keys) {
        rows->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), rows);
        rows->setCurrentIndex(rows->model()->index(0, 1));
        QTest::keyClick(rows, k.key, k.modifiers);
        QVERIFY2(QApplication::focusWidget() != rows, qPrintable(QKeySequence(k.key | k.modifiers).toString()));
        QCOMPARE(rows->currentIndex(), rows->model()->index(0, 1));
    }
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Down);
    QCOMPARE(rows->currentIndex().row(), 1);
}

// A month-first table from an English-locale spreadsheet: the preview guesses the order from a
// second number above 12 and reads 09/01/86 as 1 September; the order can be changed, and the
// rows are read again. The lists are named for screen readers by their captions.
void ImportWindowTest::monthFirstTablesAreReadAsMeant()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    PeriodImportForm* preview = w.Pasted(u"Plant\t09/01/86\t10/01/19\nSchool\t12/31/2001\t01/15/2005\n"_s);
    QVERIFY(preview);
    auto* order = Find<QComboBox>(*preview, "DateOrder");
    QCOMPARE(order->currentText(), u"ММ/ДД/ГГГГ"_s);
    QTableView* rows = RowsOf(preview);
    const int from = ColumnNamed(rows, u"Будет: начало"_s);
    const int to = ColumnNamed(rows, u"Будет: конец"_s);
    QCOMPARE(Column(rows, from), (QStringList{u"01.09.1986"_s, u"31.12.2001"_s}));
    QCOMPARE(Column(rows, to), (QStringList{u"01.10.2019"_s, u"15.01.2005"_s}));

    // Day first, as a person may choose: the second row's dates are no dates then.
    Choose(order, 0);
    QCOMPARE(order->currentText(), u"ДД.ММ.ГГГГ"_s);
    QVERIFY(WaitReady(preview));
    QCOMPARE(Column(rows, from), (QStringList{u"09.01.1986"_s, QString()}));
    Choose(order, 1);
    QVERIFY(WaitReady(preview));
    QCOMPARE(Column(rows, from), (QStringList{u"01.09.1986"_s, u"31.12.2001"_s}));
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QCOMPARE(Lines(w.IntervalsListBox),
        (QStringList{u"(01.09.1986-01.10.2019) Plant"_s, u"(31.12.2001-15.01.2005) School"_s}));

    // A Russian table stays day first.
    preview = w.Pasted(u"Завод\t09/01/1986\t10/01/2019\n"_s);
    QVERIFY(preview);
    QCOMPARE(Find<QComboBox>(*preview, "DateOrder")->currentText(), u"ДД.ММ.ГГГГ"_s);
    const struct {
        const char* control;
        QString name;
    } named[] = {{"NameColumn", u"Название"_s}, {"FromColumn", u"Начало"_s}, {"ToColumn", u"Конец"_s},
        {"MarksColumn", u"Отметки"_s}, {"DateOrder", u"Порядок в датах"_s}, {"EmptyEndChoice", u"Пустой конец"_s},
        {"PresentDate", u"Дата для пустого конца"_s}};
    for (const auto& n : named)
        QCOMPARE(Find<QWidget>(*preview, n.control)->accessibleName(), n.name);
}

// The main window goes (the program ends) while a preview is open over it: the preview goes with
// it, its table laid out no more once its rows are gone (the sanitizer build would see a read of
// freed memory).
void ImportWindowTest::aPreviewOpenWhenTheMainWindowGoes()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    QPointer<PeriodImportForm> preview = w.Pasted(u"Завод\t01.09.1995\t31.08.2001\n"_s);
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    w.form.reset();
    QVERIFY(!preview);
}

// The columns as guessed can be changed; the rows are checked again.
// A month and a year, or a year alone, is stored as written and counted as the day taken for it;
// the preview shows it as written and says which day is taken and why.
void ImportWindowTest::previewTellsTheDaysTakenForPartialDates()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.clipboard = u"Организация\tНачало\tКонец\r\n"
                  u"Завод\tмарта 2015 г.\t2016\r\n"
                  u"Школа\t2016\tпо н.в.\r\n"_s;
    w.Trigger("PastePeriods");
    PeriodImportForm* preview = w.PeriodPreview();
    QVERIFY(WaitReady(preview));
    QTableView* rows = RowsOf(preview);
    QCOMPARE(Column(rows, ColumnNamed(rows, u"Будет: начало"_s)), (QStringList{u"03.2015"_s, u"2016"_s}));
    QCOMPARE(Column(rows, ColumnNamed(rows, u"Будет: конец"_s)), (QStringList{u"2016"_s, u"по н.в."_s}));
    QCOMPARE(Column(rows, ColumnNamed(rows, u"Замечания"_s)),
        (QStringList{u"Дата начала «марта 2015 г.»: день не указан — взято 15-е число, 15.03.2015; "
                     u"Дата окончания «2016»: день и месяц не указаны — взято 1 июля, 01.07.2016"_s,
            u"Дата начала «2016»: день и месяц не указаны — взято 1 июля, 01.07.2016; "
            u"Конец «по н.в.»: работает по настоящее время"_s}));
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QCOMPARE(
        Lines(w.IntervalsListBox), (QStringList{u"(  .03.2015-  .  .2016) Завод"_s, u"(  .  .2016-н.в.) Школа"_s}));
    // The main window's list says the same of the periods it now holds: 1 July 2016 is in both.
    const QModelIndex first = w.IntervalsListBox->model()->index(0, 0);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.IntervalsListBox);
    QVERIFY(list && list->tableInterface());
    QAccessibleInterface* cell = list->tableInterface()->cellAt(first.row(), 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Description),
        u"Дата начала «03.2015»: день не указан — взято 15-е число, 15.03.2015\n"
        u"Дата окончания «2016»: день и месяц не указаны — взято 1 июля, 01.07.2016\n"
        u"Пересекается с периодом 2 на 1 дн."_s);
}

void ImportWindowTest::columnsCanBeChosen()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.clipboard = u"1\tЗавод\tТокарь\t01.09.1995\t31.08.2001\n2\tШкола\tУчитель\t01.09.2001\t15.06.2010\n"_s;
    w.Trigger("PastePeriods");
    PeriodImportForm* preview = w.PeriodPreview();
    QVERIFY(WaitReady(preview));
    auto* name = Find<QComboBox>(*preview, "NameColumn");
    auto* from = Find<QComboBox>(*preview, "FromColumn");
    auto* to = Find<QComboBox>(*preview, "ToColumn");
    QCOMPARE(name->currentText(), u"Столбец 2"_s);
    QCOMPARE(from->currentText(), u"Столбец 4"_s);
    QCOMPARE(to->currentText(), u"Столбец 5"_s);
    QCOMPARE(name->itemText(0), u"— нет —"_s);

    Choose(name, 3);
    QVERIFY(WaitReady(preview));
    QCOMPARE(Column(RowsOf(preview), ColumnNamed(RowsOf(preview), u"Будет: название"_s)),
        (QStringList{u"Токарь"_s, u"Учитель"_s}));
    // Without an end column no row can be added.
    Choose(to, 0);
    QVERIFY(WaitReady(preview));
    QVERIFY(!AddButtonOf(preview)->isEnabled());
    QCOMPARE(AddButtonOf(preview)->text(), u"&Добавить 0 периодов"_s);
    QVERIFY(
        Find<QLabel>(*preview, "Status")->text().endsWith(u"Выберите столбцы с датами начала и окончания периода."_s));
    Choose(to, 5);
    QVERIFY(WaitReady(preview));
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QCOMPARE(Lines(w.IntervalsListBox),
        (QStringList{u"(01.09.1995-31.08.2001) Токарь"_s, u"(01.09.2001-15.06.2010) Учитель"_s}));
}

// The added rows are one step: one undo takes them all back, one redo brings them all again.
void ImportWindowTest::addingIsOneStepOfUndo()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    auto* add = Find<QPushButton>(*w.form, "AddInterval");
    QTest::keyClicks(w.AliasEdit, "A");
    Find<QLineEdit>(*w.form, "DateTimePickerFrom")->setText(u"01.01.2000"_s);
    Find<QLineEdit>(*w.form, "DateTimePickerTo")->setText(u"31.12.2000"_s);
    QTest::mouseClick(add, Qt::LeftButton);
    const QString a = u"(01.01.2000-31.12.2000) A"_s;

    w.clipboard = u"B\t01.01.2001\t31.12.2001\nC\t01.01.2002\t31.12.2002\nD\t01.01.2003\t31.12.2003\n"_s;
    w.Trigger("PastePeriods");
    QVERIFY(WaitReady(w.PeriodPreview()));
    QTest::mouseClick(AddButtonOf(w.PeriodPreview()), Qt::LeftButton);
    const QStringList all{
        a, u"(01.01.2001-31.12.2001) B"_s, u"(01.01.2002-31.12.2002) C"_s, u"(01.01.2003-31.12.2003) D"_s};
    QCOMPARE(Lines(w.IntervalsListBox), all);
    QCOMPARE(Find<QLabel>(*w.form, "TotalIntervalValue")->text(), u"4 л., 0 мес., 2 дн."_s);
    // The keys reach the main window once it is active again.
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));

    w.IntervalsListBox->setFocus();
    QTest::keyClick(w.IntervalsListBox, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(w.IntervalsListBox), QStringList{a});
    QTest::keyClick(w.IntervalsListBox, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Lines(w.IntervalsListBox), all);
    QTest::keyClick(w.IntervalsListBox, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.IntervalsListBox, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(w.IntervalsListBox), QStringList());
    QVERIFY(!Find<QAction>(*w.form, "Undo")->isEnabled());
}

// "Отмена", Escape or closing the preview adds nothing and leaves nothing to undo.
void ImportWindowTest::cancelAddsNothing()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.clipboard = u"Завод\t01.09.1995\t31.08.2001\n"_s;
    for (const int way : {0, 1, 2}) {
        w.Trigger("PastePeriods");
        QPointer<PeriodImportForm> preview = w.PeriodPreview();
        QVERIFY(WaitReady(preview));
        if (way == 0)
            QTest::mouseClick(Find<QPushButton>(*preview, "CancelButton"), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(preview, Qt::Key_Escape);
        else
            preview->close();
        QTRY_VERIFY(!preview);
    }
    QCOMPARE(Lines(w.IntervalsListBox), QStringList());
    QVERIFY(!Find<QAction>(*w.form, "Undo")->isEnabled());
    QCOMPARE(w.messages, QStringList());
}

void ImportWindowTest::tablesThatGiveNoPeriod_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("findings");
    QTest::newRow("one column") << u"01.09.1995\r\n02.09.1995\r\n"_s
                                << u"Строк в таблице: 2. В каждой строке только одна ячейка: столбцы не найдены. Нужны "
                                   u"хотя бы дата начала и дата окончания, разделенные табуляцией (как при копировании "
                                   u"из таблицы) или «;»."_s
                                << QStringList{u"Нет даты окончания"_s, u"Нет даты окончания"_s};
    QTest::newRow("no date can be read")
        << u"Завод\tвчера\tсегодня\r\nШкола\tдавно\tнедавно\r\n"_s
        << u"Строк в таблице: 2. Выберите столбцы с датами начала и окончания периода."_s
        << QStringList{u"Нет даты начала; Нет даты окончания"_s, u"Нет даты начала; Нет даты окончания"_s};
}

// A table none of whose rows can become a period says why, row by row and above the rows, and
// offers nothing to add.
void ImportWindowTest::tablesThatGiveNoPeriod()
{
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QStringList, findings);
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.clipboard = text;
    w.Trigger("PastePeriods");
    PeriodImportForm* preview = w.PeriodPreview();
    QVERIFY(WaitReady(preview));
    QCOMPARE(Find<QLabel>(*preview, "Status")->text(), status);
    QCOMPARE(Column(RowsOf(preview), ColumnNamed(RowsOf(preview), u"Замечания"_s)), findings);
    QVERIFY(!AddButtonOf(preview)->isEnabled());
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QVERIFY(preview->isVisible());
    QCOMPARE(Lines(w.IntervalsListBox), QStringList());
}

void ImportWindowTest::badPastes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no text") << QString()
                             << u"В буфере обмена нет текста. Выделите строки таблицы (название, начало "
                                u"и конец периода) и скопируйте их."_s;
    QTest::newRow("blanks") << u" \r\n\t "_s
                            << u"В буфере обмена нет текста. Выделите строки таблицы (название, "
                               u"начало и конец периода) и скопируйте их."_s;
    QTest::newRow("100 MB") << QString(50 * 1024 * 1024, u'x')
                            << u"Текст таблицы слишком большой: 50 МБ. Программа читает таблицы не больше 32 МБ."_s;
}

// A paste that is no table is told in a message; no preview opens and nothing is added.
void ImportWindowTest::badPastes()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.clipboard = text;
    w.Trigger("PastePeriods");
    QCOMPARE(w.messages, QStringList{message});
    QVERIFY(!w.PeriodPreview());
    QCOMPARE(Lines(w.IntervalsListBox), QStringList());
}

void ImportWindowTest::tableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = u"Название;Начало;Конец\r\nЗавод «Луч»;01.09.1995;31.08.2001\r\n"_s;
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("Windows-1251") << Ansi("Название;Начало;Конец\r\nЗавод «Луч»;01.09.1995;31.08.2001\r\n");
    QTest::newRow("UTF-16 with a byte-order mark") << utf16;
}

// A table file in each encoding it may come in reads to the same period.
void ImportWindowTest::tableFiles()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.openPath = dir.filePath(u"стаж.csv"_s);
    WriteBytes(w.openPath, bytes);
    w.Trigger("ImportPeriods");
    PeriodImportForm* preview = w.PeriodPreview();
    QVERIFY(WaitReady(preview));
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QCOMPARE(Lines(w.IntervalsListBox), QStringList{u"(01.09.1995-31.08.2001) Завод «Луч»"_s});
    QCOMPARE(w.messages, QStringList());
}

void ImportWindowTest::refusedTableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size"); // the file made this long, when not 0
    QTest::addColumn<QString>("message");
    const QString binary = u"Файл %1 не похож на текстовую таблицу: в нем есть нулевые байты. Это двоичный файл или "
                           u"текст в кодировке, которую программа не читает (UTF-16 или UTF-32 без метки). Сохраните "
                           u"таблицу как CSV или текст в UTF-8 или Windows-1251."_s;
    const QString text = u"Завод\t01.09.1995\t31.08.2001\r\n"_s;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << qint64(0) << binary;
    QTest::newRow("UTF-16 without its mark")
        << QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) << qint64(0) << binary;
    QTest::newRow("empty") << QByteArray() << qint64(0) << u"Файл %1 пуст: в нем нет строк таблицы."_s;
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n  \r\n") << qint64(0)
                                 << u"Файл %1 пуст: в нем нет строк таблицы."_s;
    QTest::newRow("too large") << QByteArray() << qint64(TableReader::MaxChars + 1)
                               << u"Файл %1 слишком большой: 33 МБ. Программа читает таблицы не больше 32 МБ."_s;
    QTest::newRow("missing") << QByteArray() << qint64(-1) << u"Файл %1 не найден."_s;
}

// A file that is no table is refused in a message naming it; nothing opens and nothing is added.
void ImportWindowTest::refusedTableFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.openPath = dir.filePath(u"таблица.csv"_s);
    if (size >= 0)
        WriteBytes(w.openPath, bytes);
    if (size > 0) {
        QFile file(w.openPath);
        QVERIFY(file.resize(size));
    }
    w.Trigger("ImportPeriods");
    QCOMPARE(w.messages, QStringList{message.arg(QDir::toNativeSeparators(w.openPath))});
    QVERIFY(!w.PeriodPreview());
    QCOMPARE(Lines(w.IntervalsListBox), QStringList());
}

// A paste of 100,000 rows is read a slice at a time: the window answers meanwhile, a progress bar
// shows, the user can stop it, and nothing is added without "Добавить".
void ImportWindowTest::longPasteKeepsTheWindowAnswering()
{
    constexpr int RowCount = 100'000;
    QString text;
    for (int i = 0; i < RowCount; ++i)
        text += u"Период %1\t01.09.1995\t31.08.2001\r\n"_s.arg(i + 1);
    ImportPacing pacing;
    pacing.sliceUnits = 16 * 1024;
    pacing.progressDelay = std::chrono::milliseconds(0);
    int added = 0;
    const auto add = [&added](IntervalList periods) { added += static_cast<int>(periods.size()); };

    // Stopped while reading.
    auto stopped = std::make_unique<PeriodImportForm>(text, FixedToday, add, pacing);
    stopped->show();
    auto* progress = Find<QProgressBar>(*stopped, "Progress");
    QTRY_VERIFY(progress->isVisible());
    QTRY_VERIFY(progress->value() > 0);
    QVERIFY(!stopped->IsReady());
    QVERIFY(!AddButtonOf(stopped.get())->isEnabled());
    QTest::mouseClick(Find<QPushButton>(*stopped, "CancelButton"), Qt::LeftButton);
    QVERIFY(!stopped->isVisible());
    const size_t rowsWhenStopped = stopped->Import().Table().RowCount();
    QTest::qWait(50);
    QCOMPARE(stopped->Import().Table().RowCount(), rowsWhenStopped);
    QVERIFY(rowsWhenStopped < RowCount);
    stopped.reset();

    // Read to the end: the bar goes, every row is there.
    PeriodImportForm whole(text, FixedToday, add, pacing);
    whole.show();
    QTRY_VERIFY(Find<QProgressBar>(whole, "Progress")->isVisible());
    QVERIFY(QTest::qWaitFor([&whole] { return whole.IsReady(); }, LongWait));
    QVERIFY(!Find<QProgressBar>(whole, "Progress")->isVisible());
    QCOMPARE(RowsOf(&whole)->model()->rowCount(), RowCount);
    QCOMPARE(AddButtonOf(&whole)->text(), u"&Добавить 100000 периодов"_s);
    QCOMPARE(added, 0);
    QTest::mouseClick(AddButtonOf(&whole), Qt::LeftButton);
    QCOMPARE(added, RowCount);
}

// The worksheet takes periods from a table only when the data file could carry them back.
void ImportWindowTest::appendRefusesWhatTheFileCannotCarry()
{
    QTemporaryDir dir;
    QStringList messages;
    const QString path = dir.filePath(u"u.ini"_s);
    Worksheet sheet(DataFileLocation{path, path, {}}, std::chrono::milliseconds(100));
    connect(&sheet, &Worksheet::message, [&messages](const QString& text) { messages.append(text); });
    sheet.AppendPeriods({Interval("A", MDate("01.01.2000"), MDate("31.12.2000")),
        Interval("B,C", MDate("01.01.2001"), MDate("31.12.2001"))});
    QCOMPARE(messages, QStringList{u"Недопустимый символ в названии «,»"_s});
    QVERIFY(sheet.Periods().empty());
    QVERIFY(!sheet.CanUndo());
    sheet.AppendPeriods({});
    QVERIFY(!sheet.CanUndo());
    sheet.AppendPeriods({Interval("A", MDate("01.01.2000"), MDate("31.12.2000"))});
    QCOMPARE(sheet.Periods().size(), size_t(1));
}

// Every saved record goes out as CSV, one row per period; "Импорт периодов из файла..." reads the
// file back to the same periods, names with ";", quotes and blanks included.
void ImportWindowTest::exportReadsBackToTheSamePeriods()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path,
        Ansi("Иванов|Завод \"Луч\"; цех,01.09.1995,31.08.2001& Школа ,01.09.2001,15.06.2010,по н.в.&\r\n"
             "Пусто|\r\n"
             "Петров; П.|,01.01.2000,31.12.2000,РКС;вахта&Банк\tфилиал,05.05.2005,06.06.2006&\r\n"));
    Window w(path);
    const QString csv = dir.filePath(u"записи.csv"_s);
    QCOMPARE(ExportAndReadBack(w, csv),
        "\xEF\xBB\xBF"
        "Запись;Период;Начало;Конец;Отметки\r\n"
        "Иванов;\"Завод \"\"Луч\"\"; цех\";01.09.1995;31.08.2001;\r\n"
        "Иванов;\" Школа \";01.09.2001;15.06.2010;по н.в.\r\n"
        "\"Петров; П.\";;01.01.2000;31.12.2000;\"РКС;вахта\"\r\n"
        "\"Петров; П.\";\"Банк\tфилиал\";05.05.2005;06.06.2006;\r\n");
    // "Пусто" has no period: no row, and not counted.
    QCOMPARE(w.messages, QStringList{u"Записей: 2, периодов: 4. Записаны в файл "_s + QDir::toNativeSeparators(csv)});
    QCOMPARE(Lines(w.IntervalsListBox),
        (QStringList{u"(01.09.1995-31.08.2001) Завод \"Луч\"; цех"_s, u"(01.09.2001-н.в.)  Школа "_s,
            u"(01.01.2000-31.12.2000)  [РКС; вахта]"_s, u"(05.05.2005-06.06.2006) Банк\tфилиал"_s}));
    // Saved as a record, the periods stand in the data file as the same bytes as the records'.
    w.messages.clear();
    auto* saveEdit = Find<QLineEdit>(*w.form, "SaveEdit");
    saveEdit->setText(u"Все"_s);
    QTest::mouseClick(Find<QPushButton>(*w.form, "SaveUserButton"), Qt::LeftButton);
    QCOMPARE(w.messages, QStringList{u"Информация добавлена"_s});
    // The open period is saved on the window's day, as every save stamps it.
    QVERIFY(ReadBytes(path).contains(
        Ansi("Все|Завод \"Луч\"; цех,01.09.1995,31.08.2001& Школа ,01.09.2001,15.03.2024,по н.в.&"
             ",01.01.2000,31.12.2000,РКС;вахта&Банк\tфилиал,05.05.2005,06.06.2006&\r\n")));
}

// With a line of the saved list selected, only its record goes out, and the dialog names it.
void ImportWindowTest::exportOfTheSelectedRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\nПетров|Школа,01.09.2001,15.06.2010&\r\n"));
    Window w(path);
    w.ClickLine(w.SavedListBox, 1);
    w.savePath = dir.filePath(u"петров.csv"_s);
    w.Trigger("ExportRecords");
    QCOMPARE(w.saveTitles,
        QStringList{u"Экспорт записи «Петров» | Петров.csv | Таблица CSV (*.csv);;Книга Excel (*.xlsx)"_s});
    QCOMPARE(ReadBytes(w.savePath),
        QByteArray("\xEF\xBB\xBFЗапись;Период;Начало;Конец;Отметки\r\nПетров;Школа;01.09.2001;15.06.2010;\r\n"));
    QCOMPARE(w.messages, QStringList{u"Записей: 1, периодов: 1. Записаны в файл "_s + QDir::toNativeSeparators(w.savePath)});
}

void ImportWindowTest::exportWithNothingOrFailing()
{
    QTemporaryDir dir;
    Window empty(dir.filePath(u"u.ini"_s));
    empty.savePath = dir.filePath(u"записи.csv"_s);
    empty.Trigger("ExportRecords");
    QCOMPARE(empty.messages, QStringList{u"Сохраненных записей нет: экспортировать нечего."_s});
    QVERIFY(empty.saveTitles.isEmpty());
    empty.form->close();

    const QString path = dir.filePath(u"u2.ini"_s);
    WriteBytes(path, Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n"));
    Window w(path);
    // Cancelled: nothing written, nothing said.
    w.Trigger("ExportRecords");
    QCOMPARE(w.messages, QStringList());
    // A folder that does not exist.
    w.savePath = dir.filePath(u"нет/записи.csv"_s);
    w.Trigger("ExportRecords");
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(
        w.messages[0].startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(w.savePath) + u":\n"_s), qPrintable(w.messages[0]));
}

// A name ending in ".xlsx" makes the export an Excel workbook: a row a period, the dates as dates;
// a workbook that cannot be written leaves nothing and says why.
void ImportWindowTest::exportAsAWorkbook()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path,
        Ansi("=2*3|Завод,01.09.1995,31.08.2001&\r\n"
             "Пусто|\r\n"
             "Петров; П.|Школа,31.02.2010,15.06.2010&Банк,05.05.2005,06.06.2006&\r\n"));
    Window w(path);
    w.savePath = dir.filePath(u"записи.XLSX"_s);
    w.Trigger("ExportRecords");
    QCOMPARE(w.saveTitles, QStringList{u"Экспорт записей | Записи.csv | Таблица CSV (*.csv);;Книга Excel (*.xlsx)"_s});
    QCOMPARE(w.messages, QStringList{u"Записей: 2, периодов: 3. Записаны в файл "_s + QDir::toNativeSeparators(w.savePath)});
    const WorkbookSheet sheet = ReadWorkbook(w.savePath);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.name, u"Записи"_s);
    QStringList cells;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column)
            cells.append(sheet.At(CellReference(row, column)).value);
    }
    QCOMPARE(cells,
        (QStringList{u"Запись"_s, u"Период"_s, u"Начало"_s, u"Конец"_s, u"Отметки"_s, //
            u"=2*3"_s, u"Завод"_s, u"34943"_s, u"37134"_s, u""_s, //
            u"Петров; П."_s, u"Школа"_s, u"31.02.2010"_s, u"40344"_s, u""_s, //
            u"Петров; П."_s, u"Банк"_s, u"38477"_s, u"38874"_s, u""_s}));
    QCOMPARE(sheet.At(u"A2"_s).type, u"inlineStr"_s);
    QCOMPARE(sheet.At(u"C3"_s).type, u"inlineStr"_s);
    QVERIFY(sheet.comments.count(u"C3"_s));
    QCOMPARE(sheet.At(u"C4"_s).type, QString());
    QCOMPARE(sheet.filter, u"A1:E4"_s);

    w.messages.clear();
    w.savePath = dir.filePath(u"нет/записи.xlsx"_s);
    w.Trigger("ExportRecords");
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(w.messages[0].startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(w.savePath) + u":\nне удалось создать файл ("_s),
        qPrintable(w.messages[0]));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{u"u.ini"_s, u"записи.XLSX"_s}));
}

// Names a spreadsheet would take for formulas (any member of a shared folder can save one) go out
// neutralised, and "Импорт периодов из файла..." reads them back exactly, a period named "-" too.
void ImportWindowTest::exportNeutralisesFormulasAndReadsThemBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path,
        Ansi("=HYPERLINK(\"http://example.org\")|=2*3,01.09.1995,31.08.2001&-,01.09.2001,15.06.2010&"
             "'-x,01.01.2011,31.12.2011&@склад,01.01.2012,31.12.2012&\r\n"));
    Window w(path);
    QCOMPARE(ExportAndReadBack(w, dir.filePath(u"записи.csv"_s)),
        "\xEF\xBB\xBF"
        "Запись;Период;Начало;Конец;Отметки\r\n"
        "\"'=HYPERLINK(\"\"http://example.org\"\")\";'=2*3;01.09.1995;31.08.2001;\r\n"
        "\"'=HYPERLINK(\"\"http://example.org\"\")\";'-;01.09.2001;15.06.2010;\r\n"
        "\"'=HYPERLINK(\"\"http://example.org\"\")\";''-x;01.01.2011;31.12.2011;\r\n"
        "\"'=HYPERLINK(\"\"http://example.org\"\")\";'@склад;01.01.2012;31.12.2012;\r\n");
    QCOMPARE(Lines(w.IntervalsListBox),
        (QStringList{u"(01.09.1995-31.08.2001) =2*3"_s, u"(01.09.2001-15.06.2010) -"_s,
            u"(01.01.2011-31.12.2011) '-x"_s, u"(01.01.2012-31.12.2012) @склад"_s}));
}

// Another member of the shared folder put a link to the user's notes at the name she exports to:
// nothing is written through it, and the message names where it points.
void ImportWindowTest::exportRefusesALinkItDidNotMake()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n"));
    const QString notes = dir.filePath(u"notes.txt"_s);
    WriteBytes(notes, "her notes");
    Window w(path);
    w.savePath = dir.filePath(u"Записи.csv"_s);
    if (!MakeForeignLink(notes, w.savePath))
        QSKIP("only root can make a link as another user");
    w.Trigger("ExportRecords");
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(w.messages[0].startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(w.savePath) + u":\n"_s)
            && w.messages[0].contains(u"ссылка на "_s + notes) && w.messages[0].contains(u"nobody"_s),
        qPrintable(w.messages[0]));
    QCOMPARE(ReadBytes(notes), QByteArray("her notes"));
    QVERIFY(QFileInfo(w.savePath).isSymLink());
}

// Records from another office's file: new ones added, the same skipped, different ones kept
// beside the ones here under "Name (2)"; the file written once, the saved list gets the new
// lines, the user is told, and one undo takes them all back.
void ImportWindowTest::recordImportOutcomesAndUndo()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    const QByteArray here = Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\nПетров|Школа,01.09.2001,15.06.2010&\r\n");
    WriteBytes(path, here);
    Window w(path);
    w.openPath = dir.filePath(u"другой отдел/u.ini"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"другой отдел"_s));
    WriteBytes(w.openPath,
        Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\nПетров|Школа,01.09.2001,15.06.2011&\r\n"
             "Сидоров|Банк,01.03.2012,31.03.2013&\r\n"));
    w.Trigger("ImportRecords");
    // The file is read on a thread of its own: the preview follows.
    QTRY_VERIFY(w.RecordPreview());
    RecordImportForm* preview = w.RecordPreview();
    QCOMPARE(preview->windowModality(), Qt::WindowModal);
    auto* records = Find<QTableView>(*preview, "Records");
    QCOMPARE(Column(records, 0), (QStringList{u"Иванов"_s, u"Петров"_s, u"Сидоров"_s}));
    QCOMPARE(Column(records, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
    QCOMPARE(Column(records, 2),
        (QStringList{u"такая же уже есть — пропущена"_s,
            u"отличается от записи здесь — будет сохранена как «Петров (2)»"_s, u"новая — будет добавлена"_s}));
    QCOMPARE(
        Find<QLabel>(*preview, "Summary")->text(), u"Новых записей: 1, отличающихся: 1, таких же, как здесь: 1."_s);
    // Nothing changed before "Импортировать".
    QCOMPARE(ReadBytes(path), here);

    QPointer<RecordImportForm> closing = preview;
    QTest::mouseClick(Find<QPushButton>(*preview, "ImportButton"), Qt::LeftButton);
    QTRY_VERIFY(!closing);
    QCOMPARE(w.messages,
        QStringList{u"Импорт записей из файла "_s + QDir::toNativeSeparators(w.openPath)
            + u" завершен.\n\nДобавлены записи (1):\n«Сидоров»\n\n"
              u"Отличающиеся записи сохранены рядом с записями этого файла (1):\n«Петров» — как «Петров (2)»\n\n"
              u"Пропущены записи, которые здесь уже есть такими же: 1."_s});
    QCOMPARE(Lines(w.SavedListBox), (QStringList{u"Иванов"_s, u"Петров"_s, u"Петров (2)"_s, u"Сидоров"_s}));
    const QByteArray imported
        = Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\nПетров|Школа,01.09.2001,15.06.2010&\r\n"
               "Петров (2)|Школа,01.09.2001,15.06.2011&\r\nСидоров|Банк,01.03.2012,31.03.2013&\r\n");
    QCOMPARE(ReadBytes(path), imported);

    auto* undo = Find<QAction>(*w.form, "Undo");
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(Lines(w.SavedListBox), (QStringList{u"Иванов"_s, u"Петров"_s}));
    QCOMPARE(ReadBytes(path), here);
    QVERIFY(!undo->isEnabled());
    Find<QAction>(*w.form, "Redo")->trigger();
    QCOMPARE(Lines(w.SavedListBox), (QStringList{u"Иванов"_s, u"Петров"_s, u"Петров (2)"_s, u"Сидоров"_s}));
    QCOMPARE(ReadBytes(path), imported);

    // "Отмена" changes nothing.
    w.messages.clear();
    w.Trigger("ImportRecords");
    QTRY_VERIFY(w.RecordPreview());
    QCOMPARE(Column(Find<QTableView>(*w.RecordPreview(), "Records"), 2).last(), u"такая же уже есть — пропущена"_s);
    QTest::mouseClick(Find<QPushButton>(*w.RecordPreview(), "CancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!w.RecordPreview());
    QCOMPARE(w.messages, QStringList());
    QCOMPARE(ReadBytes(path), imported);
}

// A file whose records are all here already: nothing to import.
void ImportWindowTest::recordImportWhenAllAreTheSame()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n"));
    Window w(path);
    w.openPath = dir.filePath(u"копия.ini"_s);
    WriteBytes(w.openPath, Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n"));
    w.Trigger("ImportRecords");
    QTRY_VERIFY(w.RecordPreview());
    QVERIFY(!Find<QPushButton>(*w.RecordPreview(), "ImportButton")->isEnabled());
    QCOMPARE(Find<QLabel>(*w.RecordPreview(), "Summary")->text(),
        u"Новых записей: 0, отличающихся: 0, таких же, как здесь: 1."_s);
    w.RecordPreview()->close();
}

// The records are compared with the data file as it will be, another window's latest save included.
void ImportWindowTest::recordImportSeesOtherWindowsWork()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n"));
    Window w(path);
    Window other(path);
    other.form->findChild<QLineEdit*>(u"SaveEdit"_s)->setText(u"Кузнецов"_s);
    QTest::mouseClick(Find<QPushButton>(*other.form, "SaveUserButton"), Qt::LeftButton);
    QCOMPARE(other.messages, QStringList{u"Информация добавлена"_s});

    w.openPath = dir.filePath(u"отдел.ini"_s);
    WriteBytes(w.openPath, Ansi("Кузнецов|\r\nОрлов|\r\n"));
    w.Trigger("ImportRecords");
    QTRY_VERIFY(w.RecordPreview());
    QCOMPARE(Column(Find<QTableView>(*w.RecordPreview(), "Records"), 2),
        (QStringList{u"такая же уже есть — пропущена"_s, u"новая — будет добавлена"_s}));
    QTest::mouseClick(Find<QPushButton>(*w.RecordPreview(), "ImportButton"), Qt::LeftButton);
    QCOMPARE(ReadBytes(path), Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\nКузнецов|\r\nОрлов|\r\n"));
    QCOMPARE(Lines(w.SavedListBox), (QStringList{u"Иванов"_s, u"Орлов"_s}));
}

// "Отмена" while the records are made ready for an import, half-way, changes nothing: not the
// file, the saved list or the history. Made ready to the end, the import brings them all.
void ImportWindowTest::recordImportCancelledHalfWay()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    const QByteArray here = Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n");
    WriteBytes(path, here);
    Window w(path);
    w.openPath = dir.filePath(u"отдел.ini"_s);
    QByteArray other;
    constexpr int Count = 400;
    for (int record = 0; record < Count; ++record)
        other += "Record " + QByteArray::number(1000 + record) + "|Work,01.01.2000,31.12.2000&\r\n";
    WriteBytes(w.openPath, other);

    w.Trigger("ImportRecords");
    QTRY_VERIFY(w.RecordPreview());
    RecordImportForm* preview = w.RecordPreview();
    preview->SetPartBudget(std::chrono::nanoseconds(0));
    QTest::mouseClick(Find<QPushButton>(*preview, "ImportButton"), Qt::LeftButton);
    QVERIFY(preview->Prepared() > 0);
    QVERIFY(preview->Prepared() < Count);
    QVERIFY(!Find<QPushButton>(*preview, "ImportButton")->isEnabled());
    QTest::mouseClick(Find<QPushButton>(*preview, "CancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!w.RecordPreview());
    // Nothing goes on after it either.
    QTest::qWait(50);
    QCOMPARE(w.messages, QStringList());
    QCOMPARE(ReadBytes(path), here);
    QCOMPARE(Lines(w.SavedListBox), QStringList{u"Иванов"_s});
    QVERIFY(!Find<QAction>(*w.form, "Undo")->isEnabled());

    w.Trigger("ImportRecords");
    QTRY_VERIFY(w.RecordPreview());
    w.RecordPreview()->SetPartBudget(std::chrono::nanoseconds(0));
    QPointer<RecordImportForm> closing = w.RecordPreview();
    QTest::mouseClick(Find<QPushButton>(*w.RecordPreview(), "ImportButton"), Qt::LeftButton);
    // Once the records are being stored, the import goes to its end: "Отмена" waits.
    while (closing && closing->Prepared() < Count)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(closing);
    QVERIFY(closing->Stored() > 0 && closing->Stored() < Count);
    auto* cancel = Find<QPushButton>(*closing, "CancelButton");
    QVERIFY(!cancel->isEnabled());
    closing->reject();
    QVERIFY(closing && closing->isVisible());
    QTRY_VERIFY(!closing);
    QCOMPARE(w.messages.size(), 1);
    // Ten records named, the rest counted.
    QVERIFY2(w.messages[0].contains(u"Добавлены записи (400):\n«Record 1000»\n"_s), qPrintable(w.messages[0]));
    QVERIFY2(w.messages[0].contains(u"«Record 1009»\nи еще 390"_s), qPrintable(w.messages[0]));
    QVERIFY(!w.messages[0].contains(u"Record 1010"_s));
    QCOMPARE(Lines(w.SavedListBox).size(), Count + 1);
    QCOMPARE(ReadBytes(path), other + here);
    Find<QAction>(*w.form, "Undo")->trigger();
    QCOMPARE(Lines(w.SavedListBox), QStringList{u"Иванов"_s});
    QCOMPARE(ReadBytes(path), here);
}

void ImportWindowTest::refusedRecordFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("a CSV table")
        << QByteArray("\xEF\xBB\xBFЗапись;Период;Начало;Конец\r\nИванов;Завод;01.09.1995;31.08.2001\r\n")
        << u"Файл %1 — не файл записей программы: строка 1 не похожа на запись (название, «|», "
           u"периоды):\nЗапись;Период;Начало;Конец"_s;
    QTest::newRow("a foreign line after records")
        << Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n[Настройки]\r\n")
        << u"Файл %1 — не файл записей программы: строка 2 не похожа на запись (название, «|», периоды):\n[Настройки]"_s;
    QTest::newRow("binary") << QByteArray("A|\r\n\0\0\x01\x02", 8)
                            << u"Файл %1 — не файл записей программы: в нем есть нулевые байты (это двоичный файл)."_s;
    QTest::newRow("empty") << QByteArray("\r\n") << u"В файле %1 нет ни одной записи."_s;
    QTest::newRow("missing") << QByteArray("<none>") << u"Файл %1 не найден."_s;
}

// Another file that is no data file of the program is refused with its reason; nothing changes.
void ImportWindowTest::refusedRecordFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    const QByteArray here = Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n");
    WriteBytes(path, here);
    Window w(path);
    w.openPath = dir.filePath(u"чужой.ini"_s);
    if (bytes != "<none>")
        WriteBytes(w.openPath, bytes);
    w.Trigger("ImportRecords");
    QTRY_COMPARE(w.messages, QStringList{message.arg(QDir::toNativeSeparators(w.openPath))});
    QVERIFY(!w.RecordPreview());
    QCOMPARE(Lines(w.SavedListBox), QStringList{u"Иванов"_s});
    QCOMPARE(ReadBytes(path), here);
    QVERIFY(!Find<QAction>(*w.form, "Undo")->isEnabled());
}

// A statement's periods in the preview: ready ones as given, paired ones with their events, the
// part-time job named so, the cancelled dismissal said and left out, the open job "по н.в.";
// "Добавить" appends them as one step and offers the person's name without saving.
void ImportWindowTest::statementPreviewAndAdding()
{
    QTemporaryDir dir;
    const QString statement = dir.filePath(u"сведения.xml"_s);
    WriteBytes(statement, WorkingLife(StatementXml::Form::Pfr2020));
    Window w(dir.filePath(u"u.ini"_s));
    PeriodImportForm* preview = OpenStatement(w, statement);
    QVERIFY2(preview, qPrintable(w.messages.join(u'\n')));
    QVERIFY(preview->IsReady());
    QCOMPARE(preview->windowTitle(), u"Импорт сведений о трудовой деятельности"_s);
    QVERIFY(!Find<QWidget>(*preview, "Choices")->isVisible());

    QTableView* rows = RowsOf(preview);
    const auto [name, from, to, marks, findings] = StoredColumnsOf(rows);
    QVERIFY(name > 0 && from > 0 && to > 0 && marks > 0 && findings > 0);
    QCOMPARE(Column(rows, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    QCOMPARE(Column(rows, name),
        (QStringList{u"Колхоз «Заря»"_s, u"ООО «Завод»"_s, u"АО «Институт» (совм.)"_s, u"ГБУ «Школа»"_s}));
    QCOMPARE(Column(rows, from), (QStringList{u"01.09.1995"_s, u"01.09.2015"_s, u"15.01.2018"_s, u"09.2020"_s}));
    QCOMPARE(Column(rows, to), (QStringList{u"31.08.2001"_s, u"31.08.2020"_s, u"31.12.2019"_s, u"по н.в."_s}));
    QCOMPARE(Column(rows, marks), (QStringList{QString(), QString(), QString(), u"по н.в."_s}));
    QCOMPARE(Column(rows, findings),
        (QStringList{u"Период до 2020 года из сведений — взят как есть"_s,
            u"Из мероприятий: Прием 01.09.2015, перевод 01.03.2017, увольнение 31.08.2020; "
            u"Отменены и не учтены: увольнение 30.06.2019"_s,
            u"Из мероприятий: Прием 15.01.2018, увольнение 31.12.2019"_s,
            u"Из мероприятий: Прием 09.2020; Увольнения нет — работа продолжается (по н.в.); "
            u"Дата начала «09.2020»: день не указан — взято 15-е число, 15.09.2020"_s}));
    QCOMPARE(Column(rows, 0, Qt::CheckStateRole), QStringList(4, QString::number(Qt::Checked)));
    QVERIFY(Find<QLabel>(*preview, "Status")
                ->text()
                .startsWith(
                    u"Сведения о трудовой деятельности: Иванова Анна Петровна. СНИЛС 123-456-789 01. Периодов: 4."_s));
    auto* offer = Find<QCheckBox>(*preview, "RecordNameOffer");
    QVERIFY(offer->isVisible() && offer->isChecked());
    QVERIFY(offer->text().contains(u"Иванова Анна Петровна"_s));
    QCOMPARE(AddButtonOf(preview)->text(), u"&Добавить 4 периода"_s);

    // An unticked row stays out; ticked again, it comes in.
    ToggleRow(rows, 0);
    QCOMPARE(AddButtonOf(preview)->text(), u"&Добавить 3 периода"_s);
    ToggleRow(rows, 0);
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QTRY_VERIFY(!w.PeriodPreview());
    const QStringList added = Lines(w.IntervalsListBox);
    QCOMPARE(added.size(), 4);
    QVERIFY2(
        added[0].contains(u"Колхоз «Заря»"_s) && added[0].contains(u"01.09.1995-31.08.2001"_s), qPrintable(added[0]));
    QVERIFY2(added[2].contains(u"АО «Институт» (совм.)"_s), qPrintable(added[2]));
    // The open job runs on: the list says so, and its start keeps what was written.
    QVERIFY2(added[3].contains(u"н.в."_s) && added[3].contains(u".09.2020"_s), qPrintable(added[3]));
    auto* saveEdit = Find<QLineEdit>(*w.form, "SaveEdit");
    QCOMPARE(saveEdit->text(), u"Иванова Анна Петровна"_s);
    // Offered, not saved: the data file holds nothing until the user saves.
    QCOMPARE(Lines(w.SavedListBox), QStringList());
    QCOMPARE(w.messages, QStringList());

    w.IntervalsListBox->setFocus();
    QTest::keyClick(w.IntervalsListBox, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(w.IntervalsListBox), QStringList());
}

void ImportWindowTest::statementForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("takeName");
    using StatementXml::Form;
    QTest::newRow("newer namespace, prefixed") << WorkingLife(Form::Prefixed2023) << u"stat.xml"_s << true;
    QTest::newRow("older namespace, prefixed") << WorkingLife(Form::Prefixed2020) << u"stat.xml"_s << false;
    QTest::newRow("zip with its signature") << MakeZip(
        {{"СТД-СФР.xml", WorkingLife(Form::Sfr2023), true, 1 << 11}, {"СТД-СФР.xml.sig", "signature", false}})
                                            << u"stat.zip"_s << true;
}

// Every form of the statement gives the same periods; the name left unticked stays out of the field.
void ImportWindowTest::statementForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, file);
    QFETCH(bool, takeName);
    QTemporaryDir dir;
    WriteBytes(dir.filePath(file), bytes);
    Window w(dir.filePath(u"u.ini"_s));
    PeriodImportForm* preview = OpenStatement(w, dir.filePath(file));
    QVERIFY2(preview, qPrintable(w.messages.join(u'\n')));
    QTableView* rows = RowsOf(preview);
    QCOMPARE(Column(rows, ColumnNamed(rows, u"Будет: конец"_s)),
        (QStringList{u"31.08.2001"_s, u"31.08.2020"_s, u"31.12.2019"_s, u"по н.в."_s}));
    auto* offer = Find<QCheckBox>(*preview, "RecordNameOffer");
    if (offer->isChecked() != takeName)
        QTest::mouseClick(offer, Qt::LeftButton);
    QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QCOMPARE(Lines(w.IntervalsListBox).size(), 4);
    QCOMPARE(Find<QLineEdit>(*w.form, "SaveEdit")->text(), takeName ? u"Иванова Анна Петровна"_s : QString());
}

void ImportWindowTest::statementRows_data()
{
    using namespace StatementXml;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("status");
    QTest::newRow("month and year, ISO") << Document(
        Body({{"1", "Завод", "2021-03", "1"}, {"1", "Завод", "2021-10-31", "5"}}))
                                         << 0 << u"03.2021"_s << u"31.10.2021"_s
                                         << u"Дата начала «03.2021»: день не указан — взято 15-е число, 15.03.2021"_s
                                         << true << u"Периодов: 1."_s;
    QTest::newRow("month and year, Russian")
        << Document(Body({{"1", "Завод", "01.09.2020", "1"}, {"1", "Завод", "10.2021", "5"}})) << 0 << u"01.09.2020"_s
        << u"10.2021"_s << u"Дата окончания «10.2021»: день не указан — взято 15-е число, 15.10.2021"_s << true
        << u"Периодов: 1."_s;
    QTest::newRow("year alone, ready period")
        << Document(Body({}, {{"Колхоз", "2", "1998", "2001-08-31"}})) << 0 << u"1998"_s << u"31.08.2001"_s
        << u"Дата начала «1998»: день и месяц не указаны — взято 1 июля, 01.07.1998"_s << true << u"Периодов: 1."_s;
    QTest::newRow("dismissal without a hire")
        << Document(Body({{"1", "Завод", "2021-05-31", "5"}})) << 0 << QString() << u"31.05.2021"_s
        << u"Нет приема — дата начала неизвестна, период не добавить"_s << false << u"Периодов: 1."_s;
    QTest::newRow("two hires without a dismissal")
        << Document(Body({{"1", "Завод", "2021-01-10", "1"}, {"1", "Завод", "2021-06-01", "1"}})) << 0
        << u"10.01.2021"_s << u"31.05.2021"_s << u"Повторный прием без увольнения — период закрыт днем раньше"_s << true
        << u"Периодов: 2."_s;
    QTest::newRow("unknown kind")
        << Document(Body({{"1", "Завод", "2021-01-10", "1"}, {"1", "Завод", "2021-02-01", "9"},
               {"1", "Завод", "2021-03-01", "5"}}))
        << 0 << u"10.01.2021"_s << u"01.03.2021"_s
        << u"Из мероприятий: Прием 10.01.2021, мероприятие вида «9» 01.02.2021, увольнение 01.03.2021; Мероприятие "
           u"неизвестного вида не учтено в датах"_s
        << true << u"Периодов: 1."_s;
    QTest::newRow("dates out of order") << Document(
        Body({{"1", "Завод", "2021-06-30", "5"}, {"1", "Завод", "2021-01-10", "1"}}))
                                        << 0 << u"10.01.2021"_s << u"30.06.2021"_s
                                        << u"В сведениях мероприятия идут не по порядку дат — проверьте период"_s
                                        << true << u"Периодов: 1."_s;
    QTest::newRow("ready period reversed")
        << Document(Body({}, {{"Колхоз", "2", "2001-08-31", "1995-09-01"}})) << 0 << u"31.08.2001"_s << u"01.09.1995"_s
        << u"Окончание раньше начала — такой период не считается"_s << false << u"Периодов: 1."_s;
    QTest::newRow("events left out")
        << Document(Body({{"1", "Завод", "2021-01-10", "1"}, {"2", "Школа", "2021-02-01", "6"},
                             {"2", "Школа", "2021-03-01", "7", "0", "x1"}},
               {}, Cancel("x1")))
        << 0 << u"10.01.2021"_s << u"по н.в."_s << u"Увольнения нет — работа продолжается (по н.в.)"_s << true
        << u"Не вошли ни в один период: запрет занимать должность 01.02.2021 (Школа); приостановление договора "
           u"01.03.2021, отменено (Школа)."_s;
}

// Each finding of a statement's period in words on its row; a period that cannot be added is
// neither ticked nor tickable; events of no period said above the rows.
void ImportWindowTest::statementRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, finding);
    QFETCH(bool, ticked);
    QFETCH(QString, status);
    QTemporaryDir dir;
    WriteBytes(dir.filePath(u"stat.xml"_s), bytes);
    Window w(dir.filePath(u"u.ini"_s));
    PeriodImportForm* preview = OpenStatement(w, dir.filePath(u"stat.xml"_s));
    QVERIFY2(preview, qPrintable(w.messages.join(u'\n')));
    QTableView* rows = RowsOf(preview);
    QVERIFY(row < rows->model()->rowCount());
    const auto cell
        = [&](const QString& header) { return rows->model()->index(row, ColumnNamed(rows, header)).data().toString(); };
    QCOMPARE(cell(u"Будет: начало"_s), from);
    QCOMPARE(cell(u"Будет: конец"_s), to);
    QVERIFY2(cell(u"Замечания"_s).contains(finding), qPrintable(cell(u"Замечания"_s)));
    const QModelIndex tick = rows->model()->index(row, 0);
    QCOMPARE(tick.data(Qt::CheckStateRole).toInt() == Qt::Checked, ticked);
    QCOMPARE(tick.flags().testFlag(Qt::ItemIsUserCheckable), ticked);
    const QString said = Find<QLabel>(*preview, "Status")->text();
    QVERIFY2(said.contains(status), qPrintable(said));
    // What is ticked is what comes in, partial dates as written.
    const int count = static_cast<int>(Column(rows, 0, Qt::CheckStateRole).count(QString::number(Qt::Checked)));
    QCOMPARE(AddButtonOf(preview)->isEnabled(), count > 0);
    if (count > 0)
        QTest::mouseClick(AddButtonOf(preview), Qt::LeftButton);
    QCOMPARE(Lines(w.IntervalsListBox).size(), count);
}

void ImportWindowTest::refusedStatements_data()
{
    using namespace StatementXml;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a statement") << QByteArray("<?xml version=\"1.0\"?><Книга><Глава/></Книга>")
                                     << u"Файл %1 — не сведения о трудовой деятельности: в нем документ «Книга», а "
                                        u"не ЭДПФР или ЭДСФР."_s;
    QTest::newRow("no events") << Document(Person)
                               << u"В сведениях о трудовой деятельности из файла %1 нет ни одного мероприятия и ни "
                                  u"одного периода работы."_s;
    QTest::newRow("not xml") << QByteArray("<ЭДПФР>\n<СТД-ПФР>\n</ЭДПФР>") << u"Файл %1 — не XML: ошибка в строке 3"_s;
    QTest::newRow("billion laughs") << QByteArray(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE ЭДПФР [\n<!ENTITY a \"aaaaaaaaaa\">\n"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
        "]>\n<ЭДПФР>&c;</ЭДПФР>") << u"Файл %1 не прочитан: в строке 6 объявлен тип документа (DOCTYPE)"_s;
    QTest::newRow("external entity") << QByteArray(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE ЭДПФР [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
        "<ЭДПФР>&x;</ЭДПФР>") << u"Файл %1 не прочитан: в строке 2 объявлен тип документа (DOCTYPE)"_s;
    QTest::newRow("too deep") << QByteArray("<ЭДПФР>") + QByteArray("<a>").repeated(100)
                              << u"Файл %1 — не сведения о трудовой деятельности: элементы вложены глубже 64 уровней"_s;
    QTest::newRow("empty") << QByteArray() << u"Файл %1 пуст."_s;
    QTest::newRow("too large") << QByteArray(9 << 20, ' ')
                               << u"Файл %1 слишком большой: 9 МБ. Сведения о трудовой деятельности занимают не больше "
                                  u"8 МБ."_s;
    QTest::newRow("zip without a statement")
        << MakeZip({{"readme.txt", "text"}, {"other.xml", "<Книга/>"}})
        << u"В архиве %1 нет сведений о трудовой деятельности (XML-файлов в нем: 1)."_s;
    QTest::newRow("zip bomb") << MakeZip({{"bomb.xml", QByteArray(9 << 20, ' ')}})
                              << u"В архиве %1 файл «bomb.xml» распаковывается больше чем в 8 МБ."_s;
    QTest::newRow("encrypted zip") << MakeZip({{"stat.xml", WorkingLife(Form::Pfr2020), false, 1}})
                                   << u"В архиве %1 файл «stat.xml» зашифрован"_s;
}

// A file that is no statement one can take gives a message that names it and says why, opens no
// preview and adds nothing; an entity is never expanded, nothing fetched.
void ImportWindowTest::refusedStatements()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"stat.xml"_s);
    WriteBytes(path, bytes);
    Window w(dir.filePath(u"u.ini"_s));
    QCOMPARE(OpenStatement(w, path), nullptr);
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(w.messages[0].startsWith(message.arg(QDir::toNativeSeparators(path))), qPrintable(w.messages[0]));
    QCOMPARE(Lines(w.IntervalsListBox), QStringList());
    QVERIFY(!Find<QAction>(*w.form, "Undo")->isEnabled());
}

QTEST_MAIN(ImportWindowTest)
#include "ImportWindowTest.moc"
