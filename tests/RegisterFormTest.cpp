// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "RegisterForm.h"
#include "DataFile.h"
#include "DateField.h"
#include "Dateinterval.h"
#include "FundPrintout.h"
#include "PrintedDocument.h"
#include "QtTestFiles.h"
#include "QtTestWidgets.h"
#include "RegisterDocument.h"
#include "RegisterModel.h"
#include "RegisterSettings.h"
#include "TextConversion.h"
#endif

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate FixedToday(2024, 1, 1);

Interval Job(const char* name, const char* from, const char* to)
{
    return Interval(ToAnsi(QString::fromUtf8(name)), MDate(from), MDate(to));
}

SavedRecordMap ThreeRecords()
{
    return {
        {ToAnsi(u"Иванов"_s), FundPrintout()},
        {ToAnsi(u"Петров"_s), {Job("Больница", "01.03.2016", "31.12.2030")}},
        {ToAnsi(u"Сидоров"_s), {Job("Склад", "01.01.2020", "31.12.2020"), Job("Склад", "01.06.2020", "31.08.2021")}},
    };
}

// The register's settings file of the tests' own settings folder, emptied.
void ForgetThresholds()
{
    QFile::remove(StandardRegisterSettingsPath());
}

// A main window over a data file of the records, its day fixed and its dialogs recorded; and its
// register, opened by Ctrl+T and counted to its end.
struct Window {
    explicit Window(const QString& path, const SavedRecordMap* records = nullptr)
    {
        if (records && !WriteDataFile(path, *records).ok())
            qFatal("cannot write the data file");
        UserDialogs dialogs;
        dialogs.showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        dialogs.saveFileName = [this](QWidget*, const QString& title, const QString& suggested, const QString& filter) {
            asked.append({title, suggested, filter});
            return savePath;
        };
        dialogs.printPreview = [this](QWidget*, QTextDocument& document) {
            printed.append(document.toPlainText());
            printedTitles.append(document.metaInformation(QTextDocument::DocumentTitle));
            printedOrientations.append(PrintOrientation(document));
        };
        MainFormSettings settings;
        settings.today = [] { return FixedToday; };
        settings.lockWait = std::chrono::milliseconds(200);
        main = std::make_unique<TMainForm>(path, dialogs, settings);
        main->show();
    }

    // Opens the register from the menu "Файл".
    RegisterForm* Open()
    {
        Find<QAction>(*main, "RegisterItem")->trigger();
        form = main->findChild<RegisterForm*>(u"RegisterForm"_s);
        if (!form)
            qFatal("the register did not open");
        form->Model()->FinishNow();
        table = Find<QTableView>(*form, "RegisterTable");
        return form;
    }

    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            names.append(table->model()->index(row, RegisterModel::RecordColumn).data().toString());
        return names;
    }

    int RowNamed(const QString& name) const { return static_cast<int>(Names().indexOf(name)); }

    QString CellOf(const QString& name, int column) const
    {
        return table->model()->index(RowNamed(name), column).data().toString();
    }

    QStringList MainPeriodLines() const
    {
        auto* list = Find<QListView>(*main, "IntervalsListBox");
        QStringList lines;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            lines.append(list->model()->index(row, 0).data().toString());
        return lines;
    }

    void Click(const char* button) const { QTest::mouseClick(Find<QPushButton>(*form, button), Qt::LeftButton); }

    struct Asked {
        QString title;
        QString suggested;
        QString filter;
    };

    std::unique_ptr<TMainForm> main;
    RegisterForm* form = nullptr;
    QTableView* table = nullptr;
    QStringList messages;
    QList<Asked> asked;
    QString savePath;
    QStringList printed;
    QStringList printedTitles;
    QList<QPageLayout::Orientation> printedOrientations;
};

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return u"<failed: "_s + program + u">"_s;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Types the text into the control a character at a time, as the keyboard sends them.
void TypeText(QWidget* control, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Alt and the letter, as the keyboard sends them, to the control that has the focus.
void AltLetter(QWidget* window, QChar letter)
{
    QWidget* control = window->focusWidget() ? window->focusWidget() : window;
    QTest::sendKeyEvent(QTest::Click, control, Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier);
}

// Closes whatever modal dialog is open when the check runs, so that a test fails instead of
// waiting for a person.
void CloseModalLater(std::function<void(QWidget*)> check, bool& done)
{
    QTimer::singleShot(0, [check, &done] {
        QWidget* modal = QApplication::activeModalWidget();
        check(modal);
        done = true;
        if (modal)
            modal->close();
    });
}

} // namespace

class RegisterFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void opensFromTheMenuAndCloses();
    void fitsTheScreenAndResizes();
    void altLettersAndTab();
    void opensARecordInTheMainWindow();
    void followsThisAndOtherWindows();
    void aClosedRegisterCountsNothing();
    void thresholdsAreRememberedOrRefused();
    void aThousandRecords();
    void savesCsvAndPdfAndPrints();
    void noWordOfThePrintedHeaderIsBroken();
    void savingCancelledOrFailing();
    void findingsAreReadOut();
    void theStandardFileDialogOpensAndCloses();
    void theStandardPrintPreviewHasThePdfsOrientation();
};

void RegisterFormTest::initTestCase()
{
    // The user's own settings are never read nor written.
    QStandardPaths::setTestModeEnabled(true);
}

void RegisterFormTest::init()
{
    ForgetThresholds();
}

void RegisterFormTest::opensFromTheMenuAndCloses()
{
    QTemporaryDir dir;
    const SavedRecordMap records = ThreeRecords();
    Window w(dir.filePath(u"u.ini"_s), &records);
    auto* action = Find<QAction>(*w.main, "RegisterItem");
    QCOMPARE(action->text(), u"Сводка по записям..."_s);
    QCOMPARE(action->shortcut(), QKeySequence(u"Ctrl+T"_s));
    QVERIFY(Find<QMenu>(*w.main, "File")->actions().contains(action));
    QVERIFY(!w.main->findChild<RegisterForm*>());

    // The shortcut opens it from any field of the main window.
    QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
    QTest::keyClick(Find<QLineEdit>(*w.main, "AliasEdit"), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(w.main->findChild<RegisterForm*>());
    RegisterForm* form = w.Open();
    QVERIFY(form->isVisible());
    QVERIFY(!form->isModal());
    QCOMPARE(form->windowTitle(), u"Сводка по сохраненным записям"_s);
    QStringList headers;
    for (int column = 0; column < w.table->model()->columnCount(); ++column)
        headers.append(w.table->model()->headerData(column, Qt::Horizontal).toString());
    QCOMPARE(headers,
        (QStringList{u"Запись"_s, u"Периодов"_s, u"Совокупный стаж"_s, u"Страховой стаж"_s, u"Пособие"_s,
            u"Следующий порог"_s, u"Дата достижения"_s, u"Замечания"_s}));
    auto* asOf = Find<DateField>(*form, "AsOfDate");
    QCOMPARE(asOf->date(), FixedToday);
    QCOMPARE(asOf->accessibleName(), u"На дату"_s);
    QCOMPARE(Find<QLineEdit>(*form, "ThresholdsEdit")->text(), u"5, 8, 15"_s);
    QCOMPARE(w.Names(), (QStringList{u"Иванов"_s, u"Петров"_s, u"Сидоров"_s}));
    QCOMPARE(Find<QLabel>(*form, "CountsLabel")->text(), u"Записей: 3, показано: 3, с замечаниями: 1"_s);
    QVERIFY(!Find<QProgressBar>(*form, "RegisterProgress")->isVisible());
    QCOMPARE(w.CellOf(u"Петров"_s, RegisterModel::ThresholdDateColumn), u"29.02.2024"_s);

    // Another day recounts every row.
    asOf->setDate(QDate(2024, 3, 1));
    form->Model()->FinishNow();
    QCOMPARE(w.CellOf(u"Петров"_s, RegisterModel::NextThresholdColumn), u"15 лет"_s);

    w.Click("CloseButton");
    QVERIFY(!form->isVisible());
    action->trigger();
    QCOMPARE(w.main->findChildren<RegisterForm*>().size(), 1);
    QVERIFY(form->isVisible());
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
}

void RegisterFormTest::fitsTheScreenAndResizes()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    RegisterForm* form = w.Open();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(form->layout());
    QVERIFY(form->isSizeGripEnabled());
    QVERIFY(form->minimumSize() != form->maximumSize());
    const QRect available = form->screen()->availableGeometry();
    QVERIFY2(available.contains(form->geometry()), "the window leaves the screen's free area");
    const QSize before = w.table->size();
    form->resize(form->width() + 200, form->height() + 150);
    QTRY_VERIFY(w.table->width() > before.width());
    QVERIFY(w.table->height() > before.height());
    // Every caption and button keeps its text whole.
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->text()));
    }
}

// Every button and caption has its Alt letter; Tab goes from control to control, and leaves the
// table instead of walking its cells.
void RegisterFormTest::altLettersAndTab()
{
    QTemporaryDir dir;
    const SavedRecordMap records = ThreeRecords();
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    QVERIFY(QTest::qWaitForWindowActive(form));

    const struct {
        QChar letter;
        const char* focused; // the control the caption's letter moves the focus to
    } captions[] = {{u'Н', "AsOfDate"}, {u'О', "ThresholdsEdit"}, {u'Д', "ReachedFrom"}, {u'И', "NameSearch"}};
    for (const auto& caption : captions) {
        AltLetter(form, caption.letter);
        QVERIFY2(form->focusWidget() == Find<QWidget>(*form, caption.focused), caption.focused);
    }

    QGuiApplication::clipboard()->clear();
    AltLetter(form, u'к');
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(u"Запись\tПериодов"_s));
    AltLetter(form, u'с');
    AltLetter(form, u'х');
    QCOMPARE(w.asked.size(), 2);
    QCOMPARE(w.asked[0].title, u"Сохранить сводку в CSV"_s);
    QCOMPARE(w.asked[1].title, u"Сохранить сводку в PDF"_s);
    AltLetter(form, u'п');
    QCOMPARE(w.printed.size(), 1);

    w.table->setFocus();
    w.table->setCurrentIndex(w.table->model()->index(0, 0));
    QTest::keyClick(w.table, Qt::Key_Tab);
    QCOMPARE(form->focusWidget(), Find<QWidget>(*form, "CopyButton"));
    w.table->setFocus();
    QTest::keyClick(w.table, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form->focusWidget(), Find<QWidget>(*form, "NameSearch"));
    // The date field's own Tab walks its day, month and year first, as every date field of Qt does.
    const char* const order[] = {"ThresholdsEdit", "ReachedFrom", "ReachedTo", "NameSearch", "RegisterTable",
        "CopyButton", "SaveCsvButton", "PrintButton", "SavePdfButton", "CloseButton"};
    for (size_t i = 1; i < std::size(order); ++i) {
        Find<QWidget>(*form, order[i - 1])->setFocus();
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QVERIFY2(form->focusWidget() == Find<QWidget>(*form, order[i]), order[i]);
    }

    AltLetter(form, u'з');
    QVERIFY(!form->isVisible());
}

// Enter or a double click opens the record in the main window as its saved list opens one: the
// name in the name field, the periods in the list, and the read-outs counted; a record another
// window saved opens too.
void RegisterFormTest::opensARecordInTheMainWindow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    const SavedRecordMap records = ThreeRecords();
    Window w(path, &records);
    RegisterForm* form = w.Open();
    QVERIFY(QTest::qWaitForWindowActive(form));

    w.table->setFocus();
    w.table->setCurrentIndex(w.table->model()->index(w.RowNamed(u"Иванов"_s), RegisterModel::PeriodCountColumn));
    QTest::keyClick(w.table, Qt::Key_Return);
    QCOMPARE(Find<QLineEdit>(*w.main, "SaveEdit")->text(), u"Иванов"_s);
    QCOMPARE(w.MainPeriodLines().size(), 6);
    QCOMPARE(w.MainPeriodLines().first(), u"(30.07.1975-20.10.1975) Завод"_s);
    QCOMPARE(Find<QLabel>(*w.main, "TotalIntervalValue")->text(), u"11 л., 8 мес., 25 дн."_s);
    QVERIFY(w.messages.isEmpty());

    const QRect cell = w.table->visualRect(w.table->model()->index(w.RowNamed(u"Сидоров"_s), 0));
    QTest::mouseClick(w.table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Find<QLineEdit>(*w.main, "SaveEdit")->text(), u"Сидоров"_s);
    QCOMPARE(
        w.MainPeriodLines(), (QStringList{u"(01.01.2020-31.12.2020) Склад"_s, u"(01.06.2020-31.08.2021) Склад"_s}));
    // The open is a step of the main window's history, as the designed open is.
    Find<QAction>(*w.main, "Undo")->trigger();
    QCOMPARE(w.MainPeriodLines().size(), 6);

    Window other(path);
    other.main->AddIntervalClick(); // an untouched period
    Find<QLineEdit>(*other.main, "SaveEdit")->setText(u"Чужой"_s);
    other.main->SaveUserButtonClick();
    QTRY_VERIFY(w.Names().contains(u"Чужой"_s));
    w.table->setFocus();
    w.table->setCurrentIndex(w.table->model()->index(w.RowNamed(u"Чужой"_s), 0));
    QTest::keyClick(w.table, Qt::Key_Enter);
    QCOMPARE(Find<QLineEdit>(*w.main, "SaveEdit")->text(), u"Чужой"_s);
    QCOMPARE(w.MainPeriodLines(), QStringList{u"(  .  .    -  .  .    ) "_s});
    QVERIFY(w.messages.isEmpty());
}

// The register follows this window's saves and deletes at once, and another window's as soon as
// that window has written the data file.
void RegisterFormTest::followsThisAndOtherWindows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    const SavedRecordMap records = ThreeRecords();
    Window w(path, &records);
    w.Open();
    auto* saveEdit = Find<QLineEdit>(*w.main, "SaveEdit");
    saveEdit->setText(u"Алексеев"_s);
    w.main->SaveUserButtonClick();
    QTRY_COMPARE(w.Names(), (QStringList{u"Алексеев"_s, u"Иванов"_s, u"Петров"_s, u"Сидоров"_s}));
    QCOMPARE(w.CellOf(u"Алексеев"_s, RegisterModel::PeriodCountColumn), u"0"_s);

    Window other(path);
    auto* otherList = Find<QListView>(*other.main, "SavedListBox");
    otherList->setCurrentIndex(otherList->model()->index(1, 0)); // the file's lines: Алексеев, Иванов, ...
    other.main->SavedListBoxKeyDown(Qt::Key_Delete);
    QTRY_COMPARE(w.Names(), (QStringList{u"Алексеев"_s, u"Петров"_s, u"Сидоров"_s}));
    Find<QLineEdit>(*other.main, "SaveEdit")->setText(u"Петров"_s);
    other.main->SaveUserButtonClick(); // an empty list over Петров
    QTRY_COMPARE(w.CellOf(u"Петров"_s, RegisterModel::PeriodCountColumn), u"0"_s);
    QCOMPARE(Find<QLabel>(*w.form, "CountsLabel")->text(), u"Записей: 3, показано: 3, с замечаниями: 1"_s);
}

// A closed register counts nothing, not even when the records change; opened again it shows
// them as they are.
void RegisterFormTest::aClosedRegisterCountsNothing()
{
    QTemporaryDir dir;
    const SavedRecordMap records = ThreeRecords();
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    form->close();
    Find<QLineEdit>(*w.main, "SaveEdit")->setText(u"Новый"_s);
    w.main->SaveUserButtonClick();
    QTest::qWait(50);
    QCOMPARE(form->Model()->RecordCount(), 3);
    QVERIFY(!form->Model()->Busy());
    w.Open();
    QCOMPARE(w.Names(), (QStringList{u"Иванов"_s, u"Новый"_s, u"Петров"_s, u"Сидоров"_s}));
}

// A list of whole years is taken, remembered in the user's settings and shown as a list; another
// text is refused with the wrong part named, and the list stays.
void RegisterFormTest::thresholdsAreRememberedOrRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    const SavedRecordMap records = ThreeRecords();
    {
        Window w(path, &records);
        RegisterForm* form = w.Open();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* thresholds = Find<QLineEdit>(*form, "ThresholdsEdit");
        thresholds->setFocus();
        thresholds->selectAll();
        QTest::keyClicks(thresholds, u"3;1 25"_s);
        QTest::keyClick(thresholds, Qt::Key_Return);
        form->Model()->FinishNow();
        QCOMPARE(thresholds->text(), u"1, 3, 25"_s);
        QCOMPARE(w.CellOf(u"Сидоров"_s, RegisterModel::NextThresholdColumn), u"3 года"_s);
        QCOMPARE(LoadThresholds(StandardRegisterSettingsPath()), (std::vector<int32_t>{1, 3, 25}));
        QVERIFY(w.messages.isEmpty());

        thresholds->selectAll();
        QTest::keyClicks(thresholds, u"5, 0.5"_s);
        QTest::keyClick(thresholds, Qt::Key_Return);
        QCOMPARE(w.messages,
            QStringList{u"Порог «0.5» — не целое число лет от 1 до 60. Пороги остались прежними: 1, 3, 25."_s});
        QCOMPARE(thresholds->text(), u"1, 3, 25"_s);
        thresholds->clear();
        QTest::keyClick(thresholds, Qt::Key_Return);
        QCOMPARE(w.messages.size(), 2);
        QVERIFY2(w.messages.last().startsWith(u"Введите пороги"_s), qPrintable(w.messages.last()));
        QCOMPARE(thresholds->text(), u"1, 3, 25"_s);
        QCOMPARE(LoadThresholds(StandardRegisterSettingsPath()), (std::vector<int32_t>{1, 3, 25}));
        // The data file holds records, never the register's settings.
        QVERIFY(!ReadBytes(path).contains("register"));
    }
    Window again(path);
    QCOMPARE(Find<QLineEdit>(*again.Open(), "ThresholdsEdit")->text(), u"1, 3, 25"_s);
}

// A thousand records: all counted, sorted by a click on a header, chosen by name as it is typed
// and by the day they reach the next threshold.
void RegisterFormTest::aThousandRecords()
{
    QTemporaryDir dir;
    SavedRecordMap records;
    for (int i = 0; i < 1000; ++i) {
        const QString name = u"Работник %1"_s.arg(i, 4, 10, QChar(u'0'));
        const QString start = u"01.%1.20%2"_s.arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(10 + i % 10);
        records[ToAnsi(name)] = {Interval(ToAnsi(u"Завод"_s), MDate(ToAnsi(start)), MDate("31.12.2030"))};
        if (i % 100 == 0)
            records[ToAnsi(name)].push_back(Job("Склад", "31.02.2020", "01.03.2020"));
    }
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_VERIFY(!form->Model()->Busy());
    QCOMPARE(w.table->model()->rowCount(), 1000);
    auto* counts = Find<QLabel>(*form, "CountsLabel");
    QCOMPARE(counts->text(), u"Записей: 1000, показано: 1000, с замечаниями: 10"_s);
    QVERIFY(!Find<QProgressBar>(*form, "RegisterProgress")->isVisible());

    // The longest service first, by a click on its header; and the other way by a second click.
    QHeaderView* header = w.table->horizontalHeader();
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    clickHeader(RegisterModel::InsuranceColumn);
    const QString first = w.table->model()->index(0, RegisterModel::InsuranceColumn).data().toString();
    const QString last = w.table->model()->index(999, RegisterModel::InsuranceColumn).data().toString();
    clickHeader(RegisterModel::InsuranceColumn);
    QCOMPARE(w.table->model()->index(0, RegisterModel::InsuranceColumn).data().toString(), last);
    QCOMPARE(w.table->model()->index(999, RegisterModel::InsuranceColumn).data().toString(), first);
    // From January 2010 to the date: 14 years; from December 2019: 4 years and a month.
    QVERIFY2(QSet<QString>({first, last}) == QSet<QString>({u"14 л., 0 мес., 1 дн."_s, u"4 л., 1 мес., 1 дн."_s}),
        qPrintable(first + u" / "_s + last));

    // The same by keyboard: Ctrl+Down in a cell of the column sorts it descending, Ctrl+Up
    // ascending; the table tells a screen reader how it is sorted.
    w.table->setFocus();
    w.table->setCurrentIndex(w.table->model()->index(500, RegisterModel::InsuranceColumn));
    QTest::keyClick(w.table, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(header->sortIndicatorSection(), int(RegisterModel::InsuranceColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    const QString longest = w.table->model()->index(0, RegisterModel::InsuranceColumn).data().toString();
    QCOMPARE(longest, u"14 л., 0 мес., 1 дн."_s);
    QCOMPARE(w.table->accessibleDescription(), u"Сортировка: Страховой стаж, по убыванию"_s);
    QTest::keyClick(w.table, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(w.table->model()->index(0, RegisterModel::InsuranceColumn).data().toString(), u"4 л., 1 мес., 1 дн."_s);
    QCOMPARE(w.table->accessibleDescription(), u"Сортировка: Страховой стаж, по возрастанию"_s);
    w.table->setCurrentIndex(w.table->model()->index(0, RegisterModel::RecordColumn));
    QTest::keyClick(w.table, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(w.table->model()->index(0, RegisterModel::RecordColumn).data().toString(), u"Работник 0000"_s);
    QCOMPARE(w.table->accessibleDescription(), u"Сортировка: Запись, по возрастанию"_s);

    auto* search = Find<QLineEdit>(*form, "NameSearch");
    TypeText(search, u"работник 09"_s);
    QCOMPARE(w.table->model()->rowCount(), 100);
    QCOMPARE(counts->text(), u"Записей: 1000, показано: 100, с замечаниями: 10"_s);
    search->clear();
    QCOMPARE(w.table->model()->rowCount(), 1000);

    // Those who reach their next threshold in the first half of 2024.
    QTest::keyClicks(Find<QLineEdit>(*form, "ReachedFrom"), u"01012024"_s);
    QTest::keyClicks(Find<QLineEdit>(*form, "ReachedTo"), u"30062024"_s);
    const int shown = w.table->model()->rowCount();
    QVERIFY(shown > 0 && shown < 1000);
    for (int row = 0; row < shown; ++row) {
        const QDate reached = QDate::fromString(
            w.table->model()->index(row, RegisterModel::ThresholdDateColumn).data().toString(), u"dd.MM.yyyy"_s);
        QVERIFY(reached >= QDate(2024, 1, 1) && reached <= QDate(2024, 6, 30));
    }
}

void RegisterFormTest::savesCsvAndPdfAndPrints()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed: run scripts/deps.sh");
    QTemporaryDir dir;
    const SavedRecordMap records = ThreeRecords();
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    TypeText(Find<QLineEdit>(*form, "NameSearch"), u"ов"_s);
    QTest::keyClicks(Find<QLineEdit>(*form, "ReachedFrom"), u"01012024"_s);
    QCOMPARE(w.Names(), QStringList{u"Петров"_s});

    w.savePath = dir.filePath(u"сводка.csv"_s);
    w.Click("SaveCsvButton");
    QCOMPARE(w.asked.size(), 1);
    QCOMPARE(w.asked[0].filter, u"Таблица CSV (*.csv)"_s);
    QVERIFY(w.asked[0].suggested.endsWith(u"Сводка по записям.csv"_s));
    QCOMPARE(ReadBytes(w.savePath), RegisterCsv(*form->Model()));
    QVERIFY(ReadBytes(w.savePath).startsWith("\xEF\xBB\xBF" + u"Запись;Периодов;"_s.toUtf8()));
    QVERIFY(ReadBytes(w.savePath).contains(u"\r\nПетров;1;7 л., 10 мес., 1 дн.;"_s.toUtf8()));

    w.savePath = dir.filePath(u"сводка.pdf"_s);
    w.Click("SavePdfButton");
    QCOMPARE(w.asked.size(), 2);
    QCOMPARE(w.asked[1].filter, u"Документ PDF (*.pdf)"_s);
    QVERIFY(w.asked[1].suggested.endsWith(u"Сводка по записям.pdf"_s));
    const QString text = Run(pdftotext, {w.savePath, u"-"_s}).simplified();
    for (const QString& expected : {u"Сводка по сохраненным записям"_s, u"На дату 01.01.2024; пороги, лет: 5, 8, 15."_s,
             u"Достигают порога с 01.01.2024 по …"_s, u"Поиск записи: «ов»."_s, u"Петров"_s, u"29.02.2024"_s,
             u"Записей: 3, показано: 1, с замечаниями: 1"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" missing from: "_s + text));
    QVERIFY2(!text.contains(u"Сидоров"_s), qPrintable(text));

    // Pages across, on paper as in the PDF.
    const QString info = Run(QStandardPaths::findExecutable(u"pdfinfo"_s), {w.savePath});
    QVERIFY2(info.contains(u"Page size:       842 x 595 pts (A4)"_s), qPrintable(info));
    w.Click("PrintButton");
    QCOMPARE(w.printed.size(), 1);
    QCOMPARE(w.printedTitles, QStringList{u"Сводка по сохраненным записям"_s});
    QCOMPARE(w.printedOrientations, QList<QPageLayout::Orientation>{QPageLayout::Landscape});
    QVERIFY(w.printed.first().contains(u"Петров"_s));
    QVERIFY(!w.printed.first().contains(u"Иванов"_s));
    QVERIFY(w.messages.isEmpty());
}

// A record name longer than a line squeezes the other columns, but no word of the header is broken
// inside.
void RegisterFormTest::noWordOfThePrintedHeaderIsBroken()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed: run scripts/deps.sh");
    QTemporaryDir dir;
    SavedRecordMap records = ThreeRecords();
    // A name that is one word longer than the page is wide: it must break, no other word need.
    records[ToAnsi(QString(300, QChar(u'Ж')))] = {Job("Завод", "01.01.2000", "31.12.2023")};
    Window w(dir.filePath(u"u.ini"_s), &records);
    w.Open();
    w.savePath = dir.filePath(u"сводка.pdf"_s);
    w.Click("SavePdfButton");
    const QString text = Run(pdftotext, {w.savePath, u"-"_s});
    const QString words = text.simplified();
    for (const QString& word : {u"Совокупный"_s, u"Страховой"_s, u"Следующий"_s, u"достижения"_s, u"Замечания"_s,
             u"Периодов"_s, u"Пособие"_s})
        QVERIFY2(words.contains(word), qPrintable(word + u" broken in: "_s + text));
}

void RegisterFormTest::savingCancelledOrFailing()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.Open();
    w.savePath.clear(); // the dialog was cancelled
    w.Click("SaveCsvButton");
    w.Click("SavePdfButton");
    QCOMPARE(w.asked.size(), 2);
    QVERIFY(w.messages.isEmpty());

    for (const char* button : {"SaveCsvButton", "SavePdfButton"}) {
        w.savePath = dir.filePath(u"нет такой папки/сводка"_s);
        w.Click(button);
        QVERIFY2(w.messages.size() == 1, button);
        QVERIFY2(w.messages.first().startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(w.savePath)),
            qPrintable(w.messages.first()));
        QVERIFY(!QFile::exists(w.savePath));
        w.messages.clear();
    }

    // Another member of a shared folder's link to the user's notes, at the name she saves to.
    const QString notes = dir.filePath(u"notes.txt"_s);
    WriteBytes(notes, "her notes");
    for (const char* button : {"SaveCsvButton", "SavePdfButton"}) {
        w.savePath = dir.filePath(QString::fromLatin1(button));
        if (!MakeForeignLink(notes, w.savePath))
            QSKIP("only root can make a link as another user");
        w.Click(button);
        QVERIFY2(w.messages.size() == 1, button);
        QVERIFY2(w.messages.first().contains(u"ссылка на "_s + notes), qPrintable(w.messages.first()));
        QCOMPARE(ReadBytes(notes), QByteArray("her notes"));
        w.messages.clear();
    }
}

// A screen reader hears the findings of a record in its findings cell.
void RegisterFormTest::findingsAreReadOut()
{
    QTemporaryDir dir;
    const SavedRecordMap records = ThreeRecords();
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    QCOMPARE(w.table->accessibleName(), u"Сводка по записям"_s);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w.table);
    QVERIFY(table && table->tableInterface());
    const int row = w.RowNamed(u"Сидоров"_s);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(row, RegisterModel::FindingsColumn);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), u"2"_s);
    QCOMPARE(cell->text(QAccessible::Description),
        u"Период 1: Пересекается с периодом 2 на 214 дн.\nПериод 2: Пересекается с периодом 1 на 214 дн."_s);
    QCOMPARE(form->Model()->data(form->Model()->index(row, RegisterModel::FindingsColumn), Qt::ToolTipRole).toString(),
        cell->text(QAccessible::Description));
    QCOMPARE(Find<DateField>(*form, "AsOfDate")->accessibleName(), u"На дату"_s);
    QCOMPARE(Find<QLineEdit>(*form, "ReachedFrom")->accessibleName(), u"Достигают порога с"_s);

    // The search field's clear button is named too.
    auto* search = Find<QLineEdit>(*form, "NameSearch");
    TypeText(search, u"ов"_s);
    const QList<QToolButton*> clears = search->findChildren<QToolButton*>();
    QCOMPARE(clears.size(), 1);
    QAccessibleInterface* clear = QAccessible::queryAccessibleInterface(clears.first());
    QVERIFY(clear);
    QCOMPARE(clear->text(QAccessible::Name), u"Очистить поиск"_s);
    clear->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(search->text(), QString());
}

// The real file dialog for the CSV file opens as a modal dialog, and closes.
void RegisterFormTest::theStandardFileDialogOpensAndCloses()
{
    QTemporaryDir dir;
    bool done = false;
    CloseModalLater(
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), u"Сохранить сводку в CSV"_s);
            QVERIFY(dialog->nameFilters().contains(u"Таблица CSV (*.csv)"_s));
        },
        done);
    QCOMPARE(StandardDialogs().saveFileName(
                 nullptr, u"Сохранить сводку в CSV"_s, dir.filePath(u"a.csv"_s), u"Таблица CSV (*.csv)"_s),
        QString());
    QVERIFY(done);
}

// The real print preview stands the list's pages across, as its PDF does; the certificate's stand
// upright.
void RegisterFormTest::theStandardPrintPreviewHasThePdfsOrientation()
{
    QTemporaryDir dir;
    const SavedRecordMap records = ThreeRecords();
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    const std::unique_ptr<RegisterDocument> list = form->Document();
    QTextDocument upright;
    for (const auto& [document, orientation] : {std::pair<QTextDocument*, QPageLayout::Orientation>{
                                                    &list->document(), QPageLayout::Landscape},
             {&upright, QPageLayout::Portrait}}) {
        bool done = false;
        CloseModalLater(
            [&](QWidget* modal) {
                auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
                QVERIFY(preview);
                QCOMPARE(preview->printer()->pageLayout().orientation(), orientation);
            },
            done);
        StandardDialogs().printPreview(nullptr, *document);
        QVERIFY(done);
    }
}

QTEST_MAIN(RegisterFormTest)
#include "RegisterFormTest.moc"
