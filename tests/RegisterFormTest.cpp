// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "RegisterForm.h"
#include "DataFile.h"
#include "DateField.h"
#include "Dateinterval.h"
#include "FundPrintout.h"
#include "KindSettings.h"
#include "KindsDialog.h"
#include "Marks.h"
#include "PlainTextGlyphs.h"
#include "PrintedDocument.h"
#include "QtTestFiles.h"
#include "QtTestWidgets.h"
#include "RecordBook.h"
#include "RegisterDocument.h"
#include "RegisterModel.h"
#include "RegisterSettings.h"
#include "TextConversion.h"
#include "Texts.h"
#include "WorkProgress.h"
#include "WorkbookXml.h"
#include "Worksheet.h"
#endif

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextLayout>
#include <QGlyphRun>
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

// "Работник 0000" and on, each with one job: a list of several printed pages.
SavedRecordMap Workers(int count)
{
    SavedRecordMap records;
    for (int i = 0; i < count; ++i)
        records[ToAnsi(u"Работник %1"_s.arg(i, 4, 10, QChar(u'0')))] = {Job("Завод", "01.01.2010", "31.12.2019")};
    return records;
}

// Runs the event loop a pass at a time until `done`, for 20 s at most; false when it never was.
// Work painted a page a pass is caught half-way, where a wait of QTRY_ would miss it.
bool TurnUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    return done();
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return u"<failed: "_s + program + u">"_s;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& path)
{
    return Run(QStandardPaths::findExecutable(u"pdftotext"_s), {path, u"-"_s}).simplified();
}

// Whether the PDF files can be read back: pdftotext and pdfinfo (poppler-utils) are Linux programs,
// which the tests built for Windows lack; there the PDF is read on Linux. Where they belong, their
// absence is the tests' failure.
bool PdfReadable()
{
#ifdef Q_OS_WIN
    return !QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty();
#else
    return true;
#endif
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
        dialogs.printPages
            = [this](QWidget*, const QString& title, const std::function<void(QPagedPaintDevice & printer)>& paint) {
                  // Printed into a PDF file, whose text is read back.
                  QTemporaryDir folder;
                  const QString file = folder.filePath(u"print.pdf"_s);
                  {
                      QPdfWriter writer(file);
                      paint(writer);
                      printedOrientations.append(writer.pageLayout().orientation());
                  }
                  printed.append(PdfText(file));
                  printedTitles.append(title);
              };
        // The printer "chosen" prints into a PDF file; none when the user would have cancelled.
        dialogs.choosePrinter = [this](QWidget*, const QString& title) -> std::unique_ptr<QPrinter> {
            printedTitles.append(title);
            if (printerFile.isEmpty())
                return nullptr;
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printerFile);
            return printer;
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
    QString printerFile;
    QStringList printed;
    QStringList printedTitles;
    QList<QPageLayout::Orientation> printedOrientations;
};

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

// A register of 300 workers whose print goes to the printer without a preview above `pageLimit`
// pages, painted a page a turn of the event loop.
struct LongPrint {
    explicit LongPrint(int pageLimit)
        : form(w.Open())
    {
        form->SetPreviewPageLimit(pageLimit);
        form->SetDocumentPartBudget(std::chrono::nanoseconds(0));
    }

    QTemporaryDir dir;
    const SavedRecordMap records = Workers(300);
    Window w{dir.filePath(u"u.ini"_s), &records};
    RegisterForm* form;
};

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
    void savesAWorkbookOfTheRowsShown();
    void aWorkbookHoldsTheRowsNotYetCounted();
    void noWordOfThePrintedHeaderIsBroken();
    void savingCancelledOrFailing();
    void theFileTypeChosenGivesTheExtension_data();
    void theFileTypeChosenGivesTheExtension();
    void aLongPdfCancelledHalfWayChangesNothing();
    void plainCellsAreLaidOutAsQtLaysThemOut_data();
    void plainCellsAreLaidOutAsQtLaysThemOut();
    void thePagesCountedAreThePagesWritten();
    void aLongPrintGoesToThePrinterWithoutAPreview();
    void aLongPrintCancelledHalfWayIsToldOf();
    void manyForeignWritesLeaveTheRowsOfAFreshRegister();
    void findingsAreReadOut();
    void theStandardFileDialogOpensAndCloses();
    void theStandardPrintPreviewHasThePdfsOrientation();
    void theRowsFollowTheChosenKind();
    void userKindsAreDefinedAndCounted();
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
    AltLetter(form, u'р');
    AltLetter(form, u'х');
    QCOMPARE(w.asked.size(), 3);
    QCOMPARE(w.asked[0].title, u"Сохранить сводку в CSV"_s);
    QCOMPARE(w.asked[1].title, u"Сохранить сводку в Excel"_s);
    QCOMPARE(w.asked[2].title, u"Сохранить сводку в PDF"_s);
    AltLetter(form, u'п');
    QTRY_COMPARE(w.printed.size(), 1);
    AltLetter(form, u'в');
    QCOMPARE(form->focusWidget(), Find<QWidget>(*form, "KindBox"));

    w.table->setFocus();
    w.table->setCurrentIndex(w.table->model()->index(0, 0));
    QTest::keyClick(w.table, Qt::Key_Tab);
    QCOMPARE(form->focusWidget(), Find<QWidget>(*form, "CopyButton"));
    w.table->setFocus();
    QTest::keyClick(w.table, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form->focusWidget(), Find<QWidget>(*form, "NameSearch"));
    // The date field's own Tab walks its day, month and year first, as every date field of Qt does.
    const char* const order[] = {"ThresholdsEdit", "KindBox", "ReachedFrom", "ReachedTo", "NameSearch", "RegisterTable",
        "CopyButton", "SaveCsvButton", "SaveExcelButton", "PrintButton", "SavePdfButton", "CloseButton"};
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
    if (!PdfReadable())
        QSKIP("pdftotext and pdfinfo (poppler-utils), which read the PDF back, are Linux programs: the PDF is read "
              "there");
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
    QTRY_VERIFY(!form->MakingDocument());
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
    QTRY_COMPARE(w.printed.size(), 1);
    QCOMPARE(w.printedTitles, QStringList{u"Сводка по сохраненным записям"_s});
    QCOMPARE(w.printedOrientations, QList<QPageLayout::Orientation>{QPageLayout::Landscape});
    QVERIFY(w.printed.first().contains(u"Петров"_s));
    QVERIFY(!w.printed.first().contains(u"Иванов"_s));
    QVERIFY(w.messages.isEmpty());
}

// "Сохранить Excel..." writes the rows shown, in the order shown, with the filters that chose them
// in the title row; the lengths, the benefit and the day reached as numbers and a date.
void RegisterFormTest::savesAWorkbookOfTheRowsShown()
{
    QTemporaryDir dir;
    const SavedRecordMap records = ThreeRecords();
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    auto* button = Find<QPushButton>(*form, "SaveExcelButton");
    QCOMPARE(button->text(), u"Сохранить Excel..."_s);
    // The longest insurance service first.
    w.table->sortByColumn(RegisterModel::InsuranceColumn, Qt::DescendingOrder);
    QCOMPARE(w.Names(), (QStringList{u"Иванов"_s, u"Петров"_s, u"Сидоров"_s}));

    w.savePath = dir.filePath(u"сводка.xlsx"_s);
    w.Click("SaveExcelButton");
    QCOMPARE(w.asked.size(), 1);
    QCOMPARE(w.asked[0].title, u"Сохранить сводку в Excel"_s);
    QCOMPARE(w.asked[0].filter, u"Книга Excel (*.xlsx)"_s);
    QVERIFY(w.asked[0].suggested.endsWith(u"Сводка по записям.xlsx"_s));
    QCOMPARE(w.messages, QStringList());
    WorkbookSheet sheet = ReadWorkbook(w.savePath);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.At(u"A1"_s).value,
        u"Сводка по сохраненным записям. Вид стажа: Страховой. На дату 01.01.2024; пороги, лет: 5, 8, 15."_s);
    QCOMPARE(sheet.At(u"A2"_s).value, u"Запись"_s);
    QCOMPARE(sheet.frozenAt, u"A3"_s);
    QCOMPARE(sheet.filter, u"A2:O5"_s);
    QCOMPARE(sheet.Values(u"A3 A4 A5"_s), (QStringList{u"Иванов"_s, u"Петров"_s, u"Сидоров"_s}));
    // Петров: 7 years, 10 months and a day of insurance service, 80 %, 8 years on 29.02.2024.
    QCOMPARE(
        sheet.Values(u"G4 H4 I4 K4 M4 N4"_s), (QStringList{u"7"_s, u"10"_s, u"1"_s, u"0.8"_s, u"8"_s, u"45351"_s}));
    QCOMPARE(sheet.At(u"K4"_s).format, u"0%"_s);
    QCOMPARE(sheet.At(u"N4"_s).format, uR"(dd\.mm\.yyyy)"_s);

    // The filters that chose the rows, a searched letter Windows-1251 lacks included.
    TypeText(Find<QLineEdit>(*form, "NameSearch"), u"ов"_s);
    QTest::keyClicks(Find<QLineEdit>(*form, "ReachedFrom"), u"01012024"_s);
    QCOMPARE(w.Names(), QStringList{u"Петров"_s});
    w.Click("SaveExcelButton");
    sheet = ReadWorkbook(w.savePath);
    QCOMPARE(sheet.At(u"A1"_s).value,
        u"Сводка по сохраненным записям. Вид стажа: Страховой. На дату 01.01.2024; пороги, лет: 5, 8, 15. "
        u"Достигают порога с 01.01.2024 по …. Поиск записи: «ов»."_s);
    QCOMPARE(sheet.At(u"A3"_s).value, u"Петров"_s);
    QCOMPARE(sheet.rows, 3);
    TypeText(Find<QLineEdit>(*form, "NameSearch"), u"Қ"_s);
    QCOMPARE(w.Names(), QStringList());
    w.Click("SaveExcelButton");
    sheet = ReadWorkbook(w.savePath);
    QVERIFY2(sheet.At(u"A1"_s).value.endsWith(u"Поиск записи: «овҚ»."_s), qPrintable(sheet.At(u"A1"_s).value));
    QCOMPARE(sheet.rows, 2);
    QCOMPARE(w.messages, QStringList());
}

// A workbook saved while the rows are still being counted holds every row the filters pass.
void RegisterFormTest::aWorkbookHoldsTheRowsNotYetCounted()
{
    QTemporaryDir dir;
    SavedRecordMap records;
    for (int i = 0; i < 2000; ++i)
        records[ToAnsi(u"Работник %1"_s.arg(i, 4, 10, QChar(u'0')))] = {Job("Завод", "01.09.1995", "31.08.2001")};
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    form->Model()->SetPartBudget(std::chrono::nanoseconds(1));
    Find<DateField>(*form, "AsOfDate")->setDate(QDate(2024, 6, 1));
    QVERIFY(form->Model()->Busy());
    QVERIFY(w.table->model()->rowCount() < 2000);
    w.savePath = dir.filePath(u"сводка.xlsx"_s);
    w.Click("SaveExcelButton");
    QCOMPARE(w.messages, QStringList());
    const WorkbookSheet sheet = ReadWorkbook(w.savePath);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.rows, 2002);
    QCOMPARE(sheet.At(u"A2002"_s).value, u"Работник 1999"_s);
    QVERIFY2(sheet.At(u"A1"_s).value.contains(u"На дату 01.06.2024"_s), qPrintable(sheet.At(u"A1"_s).value));
    QCOMPARE(w.table->model()->rowCount(), 2000);
}

// A record name longer than a line squeezes the other columns, but no word of the header is broken
// inside.
void RegisterFormTest::noWordOfThePrintedHeaderIsBroken()
{
    if (!PdfReadable())
        QSKIP("pdftotext (poppler-utils), which reads the PDF back, is a Linux program: the PDF is read there");
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed: run scripts/deps.sh");
    QTemporaryDir dir;
    SavedRecordMap records = ThreeRecords();
    // A name that is one word longer than the page is wide: it must break, no other word need.
    records[ToAnsi(QString(300, QChar(u'Ж')))] = {Job("Завод", "01.01.2000", "31.12.2023")};
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    w.savePath = dir.filePath(u"сводка.pdf"_s);
    w.Click("SavePdfButton");
    QTRY_VERIFY(!form->MakingDocument());
    const QString text = Run(pdftotext, {w.savePath, u"-"_s});
    const QString words = text.simplified();
    for (const QString& word :
        {u"Совокупный"_s, u"Страховой"_s, u"Следующий"_s, u"достижения"_s, u"Замечания"_s, u"Периодов"_s, u"Пособие"_s})
        QVERIFY2(words.contains(word), qPrintable(word + u" broken in: "_s + text));
}

void RegisterFormTest::savingCancelledOrFailing()
{
    QTemporaryDir dir;
    Window w(dir.filePath(u"u.ini"_s));
    w.Open();
    w.savePath.clear(); // the dialog was cancelled
    w.Click("SaveCsvButton");
    w.Click("SaveExcelButton");
    w.Click("SavePdfButton");
    QCOMPARE(w.asked.size(), 3);
    QVERIFY(w.messages.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

#ifndef Q_OS_WIN
    // A link at the chosen name that points at no file: refused, named, nothing made. On Windows
    // QFile::link makes a shortcut, a file like any other, and a symbolic link needs rights a user
    // lacks there.
    w.savePath = dir.filePath(u"сводка.xlsx"_s);
    QVERIFY(QFile::link(dir.filePath(u"нет такого.xlsx"_s), w.savePath));
    w.Click("SaveExcelButton");
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(
        w.messages[0].startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(w.savePath)
            + u":\nпод этим именем стоит ссылка на "_s + QDir::toNativeSeparators(dir.filePath(u"нет такого.xlsx"_s))),
        qPrintable(w.messages[0]));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"нет такого.xlsx"_s)));
    w.messages.clear();
#endif

    for (const char* button : {"SaveCsvButton", "SaveExcelButton", "SavePdfButton"}) {
        w.savePath = dir.filePath(u"нет такой папки/сводка"_s);
        w.Click(button);
        QTRY_VERIFY2(w.messages.size() == 1, button);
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
        QTRY_VERIFY2(w.messages.size() == 1, button);
        QVERIFY2(w.messages.first().contains(u"ссылка на "_s + notes), qPrintable(w.messages.first()));
        QCOMPARE(ReadBytes(notes), QByteArray("her notes"));
        w.messages.clear();
    }
}

// A PDF file of many pages is written in parts; "Отмена" half-way leaves the file that stood there
// as it was, and no other; the window's controls wait meanwhile and come back after.
void RegisterFormTest::aLongPdfCancelledHalfWayChangesNothing()
{
    QTemporaryDir dir;
    const SavedRecordMap records = Workers(300);
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    form->SetDocumentPartBudget(std::chrono::nanoseconds(0));
    w.savePath = dir.filePath(u"сводка.pdf"_s);
    QFile old(w.savePath);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);

    w.Click("SavePdfButton");
    QVERIFY(form->MakingDocument());
    QVERIFY(!Find<QLineEdit>(*form, "NameSearch")->isEnabled());
    QCoreApplication::processEvents();
    QVERIFY(form->MakingDocument());
    auto* progress = form->findChild<WorkProgress*>();
    QVERIFY(progress);
    progress->reject();
    QVERIFY(!form->MakingDocument());
    QTest::qWait(50);
    QCOMPARE(ReadBytes(w.savePath), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
    QVERIFY(Find<QLineEdit>(*form, "NameSearch")->isEnabled());
    QVERIFY(w.messages.isEmpty());

    w.Click("SavePdfButton");
    QTRY_VERIFY_WITH_TIMEOUT(!form->MakingDocument(), 20000);
    QVERIFY(ReadBytes(w.savePath).startsWith("%PDF-"));
    if (!PdfReadable())
        return;
    const QString text = PdfText(w.savePath);
    for (const QString& expected : {u"Работник 0000"_s, u"Работник 0299"_s, u"Записей: 300, показано: 300"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    const QString info = Run(QStandardPaths::findExecutable(u"pdfinfo"_s), {w.savePath});
    const QRegularExpressionMatch pages = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    QVERIFY2(pages.hasMatch() && pages.captured(1).toInt() > 3, qPrintable(info));
    QVERIFY2(info.contains(u"landscape"_s) || info.contains(u"841.89 x 595.276"_s) || info.contains(u"842 x 595"_s),
        qPrintable(info));
}

// The table's cells are put on the PDF's pages glyph by glyph: a plain text is as wide as Qt's own
// layout makes it (with the font's kerning between neighbours), its glyphs within half a pixel of
// Qt's places; any other text is left to Qt's layout. Under both font sets.
void RegisterFormTest::plainCellsAreLaidOutAsQtLaysThemOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("bold");
    QTest::newRow("name") << u"Алексеев Александр Викторович 45641"_s << true << false;
    QTest::newRow("length") << u"14 л., 11 мес., 8 дн."_s << true << false;
    QTest::newRow("date") << u"06.02.2025"_s << true << false;
    QTest::newRow("percent and dash") << u"100 % — «Уют» № 5…"_s << true << false;
    QTest::newRow("kerning pairs") << u"ГУП «Г.Т.У.», Тульская, Ъ-Ы"_s << true << false;
    QTest::newRow("bold") << u"Гусь Ф.У., Туров Ё.Ё."_s << true << true;
    QTest::newRow("empty") << QString() << true << false;
    QTest::newRow("latin may join") << u"ООО Office"_s << false << false;
    QTest::newRow("combining mark") << u"Ии\u0306"_s << false << false;
    QTest::newRow("another script") << u"Ли 李"_s << false << false;
}

void RegisterFormTest::plainCellsAreLaidOutAsQtLaysThemOut()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QFETCH(bool, bold);
    QFont font = PrintFont(8);
    font.setPixelSize(33);
    font.setBold(bold);
    PlainTextGlyphs glyphs(font);
    const std::optional<qreal> width = glyphs.Width(text);
    QCOMPARE(width.has_value(), plain);
    QList<quint32> indexes{7};
    QList<QPointF> positions{QPointF(1, 2)};
    QCOMPARE(glyphs.Append(text, QPointF(100, 50), indexes, positions), plain);
    if (!plain) {
        QCOMPARE(indexes, QList<quint32>{7});
        QCOMPARE(positions.size(), 1);
        return;
    }
    QCOMPARE(*width, QFontMetricsF(font).horizontalAdvance(text));
    QCOMPARE(indexes.size(), text.size() + 1);
    // Where Qt's own layout puts the same glyphs.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (text.isEmpty())
        return;
    QCOMPARE(runs.size(), 1);
    QCOMPARE(indexes.mid(1), runs.front().glyphIndexes());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QPointF qt = runs.front().positions()[i];
        const QPointF ours = positions[i + 1];
        QVERIFY2(std::abs(ours.x() - (100 + qt.x())) <= 0.5, qPrintable(u"glyph %1"_s.arg(i)));
        QCOMPARE(ours.y(), 50.0);
    }
}

// The pages the list counts for the choice of a preview are the pages its PDF and its print have.
void RegisterFormTest::thePagesCountedAreThePagesWritten()
{
    QTemporaryDir dir;
    const SavedRecordMap records = Workers(300);
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    const std::unique_ptr<RegisterDocument> list = form->Document();
    while (!list->Prepare(std::chrono::hours(1))) { }
    const int pages = list->PageCount();
    QVERIFY2(pages > 3, qPrintable(QString::number(pages)));
    const QString pdf = dir.filePath(u"сводка.pdf"_s);
    QString error;
    QVERIFY2(list->SavePdf(pdf, &error), qPrintable(error));
    QCOMPARE(list->PagesPainted(), pages);
    const QString printed = dir.filePath(u"печать.pdf"_s);
    {
        QPdfWriter writer(printed);
        list->Print(writer);
    }
    QCOMPARE(list->PagesPainted(), pages);
    if (!PdfReadable())
        return;
    const QRegularExpression count(u"Pages:\\s+(\\d+)"_s);
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    QCOMPARE(count.match(Run(pdfinfo, {pdf})).captured(1).toInt(), pages);
    QCOMPARE(count.match(Run(pdfinfo, {printed})).captured(1).toInt(), pages);
    // The same rows, however their glyphs went to the page.
    QCOMPARE(PdfText(pdf), PdfText(printed));
}

// A print of more pages than a preview shows at once goes to the printer chosen in the print
// dialog, in parts with the window answering, after a message says so; a cancelled print dialog
// prints nothing.
void RegisterFormTest::aLongPrintGoesToThePrinterWithoutAPreview()
{
    LongPrint print(2);
    Window& w = print.w;
    RegisterForm* form = print.form;

    w.Click("PrintButton");
    QTRY_VERIFY(!form->MakingDocument());
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(w.messages[0].startsWith(u"Сводка занимает "_s), qPrintable(w.messages[0]));
    QCOMPARE(w.printedTitles, QStringList{u"Сводка по сохраненным записям"_s});
    QVERIFY(w.printed.isEmpty());

    w.messages.clear();
    w.printerFile = print.dir.filePath(u"принтер.pdf"_s);
    w.Click("PrintButton");
    // The message comes once the rows are taken, before the first page is painted.
    QVERIFY(TurnUntil([&w] { return !w.messages.isEmpty(); }));
    QVERIFY(form->MakingDocument());
    QVERIFY(!Find<QLineEdit>(*form, "NameSearch")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!form->MakingDocument(), 20000);
    QCOMPARE(w.messages.size(), 1);
    const QRegularExpressionMatch told = QRegularExpression(u"занимает (\\d+) стр"_s).match(w.messages[0]);
    QVERIFY2(told.hasMatch(), qPrintable(w.messages[0]));
    QVERIFY(w.printed.isEmpty());
    if (PdfReadable()) {
        const QString info = Run(QStandardPaths::findExecutable(u"pdfinfo"_s), {w.printerFile});
        QCOMPARE(QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info).captured(1), told.captured(1));
        const QString text = PdfText(w.printerFile);
        for (const QString& expected : {u"Работник 0000"_s, u"Работник 0299"_s, u"Записей: 300, показано: 300"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }
    QVERIFY(Find<QLineEdit>(*form, "NameSearch")->isEnabled());
}

// "Отмена" while a long print is painted stops it; where the system cannot withdraw the job (a
// print into a file, CUPS), the message says which pages still go to the printer.
void RegisterFormTest::aLongPrintCancelledHalfWayIsToldOf()
{
    LongPrint print(1);
    Window& w = print.w;
    RegisterForm* form = print.form;
    w.printerFile = print.dir.filePath(u"принтер.pdf"_s);

    w.Click("PrintButton");
    // A page a pass of the event loop once the print has begun.
    QVERIFY(TurnUntil([&w] { return !w.messages.isEmpty(); }));
    QCOMPARE(w.messages.size(), 1);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(form->MakingDocument());
    // The print's own progress window, not the one of taking the rows, which is on its way out.
    WorkProgress* printing = nullptr;
    for (WorkProgress* shown : form->findChildren<WorkProgress*>()) {
        if (Find<QLabel>(*shown, "WorkLabel")->text().startsWith(u"Печать сводки"_s))
            printing = shown;
    }
    QVERIFY(printing);
    printing->reject();
    QVERIFY(!form->MakingDocument());
    QVERIFY(Find<QLineEdit>(*form, "NameSearch")->isEnabled());
    QCOMPARE(w.messages.size(), 2);
    const QRegularExpressionMatch cut = QRegularExpression(u"первые (\\d+) стр. из (\\d+)"_s).match(w.messages[1]);
    QVERIFY2(cut.hasMatch(), qPrintable(w.messages[1]));
    QVERIFY(cut.captured(1).toInt() < cut.captured(2).toInt());
    if (!PdfReadable())
        return;
    const QString info = Run(QStandardPaths::findExecutable(u"pdfinfo"_s), {w.printerFile});
    QCOMPARE(QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info).captured(1).toInt(), std::max(1, cut.captured(1).toInt()));
}

// Another window saves thirty times while the register is open: each write is read on a thread of
// its own, and the rows end as a register opened afresh on the file counts them.
void RegisterFormTest::manyForeignWritesLeaveTheRowsOfAFreshRegister()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    SavedRecordMap records;
    for (int i = 0; i < 200; ++i)
        records[ToAnsi(u"Работник %1"_s.arg(i, 4, 10, QChar(u'0')))] = {Job("Завод", "01.01.2010", "31.12.2019")};
    Window w(path, &records);
    w.Open();
    RecordBook other({path, path, {}});
    QVERIFY(other.Load({}).ok());
    for (int save = 0; save < 30; ++save) {
        const QString name = u"Работник %1"_s.arg(save * 7 % 230, 4, 10, QChar(u'0'));
        if (save % 5 == 4)
            other.Erase(ToAnsi(name));
        else
            other.Save(
                ToAnsi(name), {Job("Склад", "01.01.2000", qPrintable(u"31.12.20%1"_s.arg(save, 2, 10, QChar(u'0'))))});
        QVERIFY(other.Write().ok());
        QTest::qWait(save % 3 == 0 ? 0 : 40);
    }

    Worksheet fresh({path, path, {}}, std::chrono::milliseconds(200));
    fresh.LoadDataFile();
    RegisterModel freshRows(fresh.Book());
    freshRows.SetQuery(w.form->Model()->Query());
    freshRows.FinishNow();
    const auto rows = [](const QAbstractItemModel& model) {
        QStringList lines;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells.append(model.index(row, column).data().toString());
            lines.append(cells.join(u'|'));
        }
        return lines;
    };
    QVERIFY(!rows(freshRows).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(rows(*w.form->Model()), rows(freshRows), 20000);
    QVERIFY(!w.main->findChild<Worksheet*>()->Following());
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

// A name typed without an extension takes the one of the file type chosen in the dialog, which
// is how the type chosen decides the format.
void RegisterFormTest::theFileTypeChosenGivesTheExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("given");
    const QString excel = u"Книга Excel (*.xlsx)"_s;
    QTest::newRow("no extension") << u"/home/a/записи"_s << excel << u"/home/a/записи.xlsx"_s;
    QTest::newRow("CSV") << u"/home/a/записи"_s << u"Таблица CSV (*.csv)"_s << u"/home/a/записи.csv"_s;
    QTest::newRow("an extension of its own") << u"/home/a/записи.txt"_s << excel << u"/home/a/записи.txt"_s;
    QTest::newRow("the other type's extension") << u"/home/a/записи.csv"_s << excel << u"/home/a/записи.csv"_s;
    QTest::newRow("a folder with a point") << u"/home/a.b/записи"_s << excel << u"/home/a.b/записи.xlsx"_s;
    QTest::newRow("every file") << u"/home/a/записи"_s << u"Все файлы (*)"_s << u"/home/a/записи"_s;
    QTest::newRow("no type chosen") << u"/home/a/записи"_s << QString() << u"/home/a/записи"_s;
}

void RegisterFormTest::theFileTypeChosenGivesTheExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, chosen);
    QFETCH(QString, given);
    QCOMPARE(WithChosenSuffix(path, chosen), given);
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
    while (!list->Prepare(std::chrono::hours(1))) { }
    const auto expect = [](QPageLayout::Orientation orientation, bool& done) {
        CloseModalLater(
            [orientation](QWidget* modal) {
                auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
                QVERIFY(preview);
                QCOMPARE(preview->printer()->pageLayout().orientation(), orientation);
            },
            done);
    };
    bool done = false;
    expect(QPageLayout::Landscape, done);
    StandardDialogs().printPages(
        nullptr, Texts::RegisterCaption.toString(), [&list](QPagedPaintDevice& printer) { list->Print(printer); });
    QVERIFY(done);
    QTextDocument upright;
    done = false;
    expect(QPageLayout::Portrait, done);
    StandardDialogs().printPreview(nullptr, upright);
    QVERIFY(done);
}

// "Вид стажа:" as of 01.01.2024. Иванова: 10 years in a village's hospital (12 y 6 m at 5/4) and a
// town's hospital from 2010 on (14 y 0 m 1 d): 26 y 6 m 1 d; not every period is in a village, so
// 30 years are needed, reached when 210 months of the town's job have passed: on 30.06.2027.
// Петров: 20 years in a town, whose periods end before 30. The filter by the date works on the
// kind; the copy, the print and the workbook's title name it; "Страховой" brings the rows back.
void RegisterFormTest::theRowsFollowTheChosenKind()
{
    ForgetThresholds();
    QTemporaryDir dir;
    const auto marked = [](const char* name, const char* from, const char* to, const char* marks) {
        return Interval(
            ToAnsi(QString::fromUtf8(name)), MDate(from), MDate(to), ParseMarks(ToAnsi(QString::fromUtf8(marks))));
    };
    const SavedRecordMap records{
        {ToAnsi(u"Иванова"_s),
            {marked("ЦРБ", "01.01.2000", "31.12.2009", "мед. село"),
                marked("Больница", "01.01.2010", "01.01.2024", "по н.в.;мед.")}},
        {ToAnsi(u"Петров"_s), {marked("Поликлиника", "01.09.2000", "31.08.2020", "мед.")}},
        {ToAnsi(u"Сидоров"_s), {Job("Склад", "01.01.2020", "31.12.2020")}},
    };
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    auto* kinds = Find<QComboBox>(*form, "KindBox");
    QCOMPARE(kinds->currentText(), u"Страховой"_s);
    QCOMPARE(kinds->count(), 7);
    QCOMPARE(
        w.table->model()->headerData(RegisterModel::InsuranceColumn, Qt::Horizontal).toString(), u"Страховой стаж"_s);
    const QString insurance = w.CellOf(u"Иванова"_s, RegisterModel::InsuranceColumn);

    kinds->setCurrentIndex(kinds->findText(u"Медицинский"_s));
    // The first rows are there at once; the rest are counted from the event loop.
    QVERIFY(w.table->model()->rowCount() > 0);
    form->Model()->FinishNow();
    QCOMPARE(w.table->model()->headerData(RegisterModel::InsuranceColumn, Qt::Horizontal).toString(),
        u"Стаж: Медицинский"_s);
    QCOMPARE(w.table->model()->headerData(RegisterModel::SickLeaveColumn, Qt::Horizontal).toString(), u"Надбавка"_s);
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::InsuranceColumn), u"26 л., 6 мес., 1 дн."_s);
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::NextThresholdColumn), u"30 л."_s);
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::ThresholdDateColumn), u"30.06.2027"_s);
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::SickLeaveColumn), QString());
    QCOMPARE(w.CellOf(u"Петров"_s, RegisterModel::InsuranceColumn), u"20 л., 0 мес., 0 дн."_s);
    QCOMPARE(w.CellOf(u"Петров"_s, RegisterModel::ThresholdDateColumn), u"не достигается"_s);
    QCOMPARE(w.CellOf(u"Сидоров"_s, RegisterModel::InsuranceColumn), u"0 дн."_s);

    QTest::keyClicks(Find<QLineEdit>(*form, "ReachedFrom"), u"01062027"_s);
    QTest::keyClicks(Find<QLineEdit>(*form, "ReachedTo"), u"31072027"_s);
    QCOMPARE(w.Names(), QStringList{u"Иванова"_s});

    QTest::mouseClick(Find<QPushButton>(*form, "CopyButton"), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.contains(u"Стаж: Медицинский"_s) && copied.contains(u"26 л., 6 мес., 1 дн."_s), qPrintable(copied));
    QTest::mouseClick(Find<QPushButton>(*form, "PrintButton"), Qt::LeftButton);
    QTRY_COMPARE(w.printed.size(), 1);
    if (PdfReadable())
        QVERIFY2(w.printed.first().contains(u"Вид стажа: Медицинский."_s), qPrintable(w.printed.first()));

    // The civil-service kind's tiers fill the percent column.
    kinds->setCurrentIndex(kinds->findText(u"Госслужба"_s));
    form->Model()->FinishNow();
    QCOMPARE(w.table->model()->rowCount(), 0);
    Find<DateField>(*form, "ReachedFrom")->setDate(QDate());
    Find<DateField>(*form, "ReachedTo")->setDate(QDate());

    kinds->setCurrentIndex(0);
    form->Model()->FinishNow();
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::InsuranceColumn), insurance);
    QCOMPARE(
        w.table->model()->headerData(RegisterModel::InsuranceColumn, Qt::Horizontal).toString(), u"Страховой стаж"_s);
}

// The user's kinds: a wrong entry of kinds.ini is told once, when the kinds are first needed, and
// left out; a kind defined in "Правка" / "Виды стажа..." is refused with a message naming its
// wrong entry (a coefficient of 0 or 100, a built-in name), the dialog staying; once right, it is
// written and the register lists and counts it. Иванова's 10 years in a village at 1.5 are 15
// years, short of 20 by periods that end, before the first tier: 0 %.
void RegisterFormTest::userKindsAreDefinedAndCounted()
{
    ForgetThresholds();
    const QString kindsPath = KindsSettingsPath(StandardRegisterSettingsPath());
    QFile::remove(kindsPath);
    QVERIFY(SaveUserKinds(kindsPath,
        {{ToAnsi(u"Вахта"_s), ToAnsi(u"вахта=2"_s), {}, "10"},
            {ToAnsi(u"Медики села"_s), ToAnsi(u"мед. село=1,5"_s), ToAnsi(u"без сохранения"_s), "20;25=5%"}}));
    QTemporaryDir dir;
    const SavedRecordMap records{{ToAnsi(u"Иванова"_s),
        {Interval(ToAnsi(u"ЦРБ"_s), MDate("01.01.2000"), MDate("31.12.2009"), ParseMarks(ToAnsi(u"мед. село"_s))),
            Interval(ToAnsi(u"Больница"_s), MDate("01.01.2010"), MDate("31.12.2012"), ParseMarks(ToAnsi(u"мед."_s)))}}};
    Window w(dir.filePath(u"u.ini"_s), &records);
    RegisterForm* form = w.Open();
    QCOMPARE(w.messages.size(), 1);
    QVERIFY2(w.messages.first().startsWith(
                 u"Вид стажа пропущен: Неизвестная отметка — поле «Отметки»: «вахта=2» (вид стажа «Вахта»)."_s),
        qPrintable(w.messages.first()));
    Find<QAction>(*w.main, "DetailedCalculation")->trigger();
    QCOMPARE(w.messages.size(), 1);
    w.messages.clear();

    auto* kinds = Find<QComboBox>(*form, "KindBox");
    QCOMPARE(kinds->count(), 8);
    kinds->setCurrentIndex(kinds->findText(u"Медики села"_s));
    form->Model()->FinishNow();
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::InsuranceColumn), u"15 л., 0 мес., 0 дн."_s);
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::NextThresholdColumn), u"20 л."_s);
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::ThresholdDateColumn), u"не достигается"_s);
    QCOMPARE(w.CellOf(u"Иванова"_s, RegisterModel::SickLeaveColumn), u"0 %"_s);

    Find<QAction>(*w.main, "KindsItem")->trigger();
    auto* dialog = w.main->findChild<KindsDialog*>(u"KindsDialog"_s);
    QVERIFY2(dialog, "missing: KindsDialog");
    auto* table = Find<QTableWidget>(*dialog, "UserKindsTable");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 1)->text(), u"вахта=2"_s);
    table->setCurrentCell(0, 0);
    QTest::mouseClick(Find<QPushButton>(*dialog, "DeleteKindButton"), Qt::LeftButton);
    QCOMPARE(table->rowCount(), 1);
    QTest::mouseClick(Find<QPushButton>(*dialog, "AddKindButton"), Qt::LeftButton);
    QCOMPARE(table->rowCount(), 2);
    const struct {
        const char* name;
        const char* marks;
        const char* message; // empty: taken
    } entries[] = {
        {"Ноль", "пед.=0",
            "Коэффициент должен быть больше 0 и не больше 10 — поле «Отметки»: «пед.=0» (вид стажа «Ноль»)."},
        {"Сто", "пед.=100",
            "Коэффициент должен быть больше 0 и не больше 10 — поле «Отметки»: «пед.=100» (вид стажа «Сто»)."},
        {"Госслужба", "пед.",
            "Это название встроенного вида стажа — поле «Название»: «Госслужба» (вид стажа «Госслужба»)."},
        {"Учителя вдвойне", "пед.=2", ""},
    };
    for (const auto& entry : entries) {
        table->item(1, 0)->setText(QString::fromUtf8(entry.name));
        table->item(1, 1)->setText(QString::fromUtf8(entry.marks));
        table->item(1, 3)->setText(u"25"_s);
        dialog->accept();
        if (*entry.message) {
            QCOMPARE(w.messages, QStringList{QString::fromUtf8(entry.message)});
            QVERIFY2(dialog->isVisible(), entry.name);
            QCOMPARE(table->currentRow(), 1);
            w.messages.clear();
        }
    }
    QVERIFY(w.messages.isEmpty());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(kinds->count(), 9);
    QCOMPARE(kinds->itemText(8), u"Учителя вдвойне"_s);
    QCOMPARE(kinds->currentText(), u"Медики села"_s);
    const UserKindsLoad load = LoadUserKinds(kindsPath);
    QVERIFY(load.problems.isEmpty());
    QCOMPARE(load.kinds.size(), size_t{2});
    QFile::remove(kindsPath);
}

QTEST_MAIN(RegisterFormTest)
#include "RegisterFormTest.moc"
