// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "AnalysisForm.h"
#include "CertificateDocument.h"
#include "DateField.h"
#include "Dateinterval.h"
#include "FundPrintout.h"
#include "Marks.h"
#include "OpenMarks.h"
#include "PeriodTableModel.h"
#include "QtTestFiles.h"
#include "QtTestKeys.h"
#include "QtTestWidgets.h"
#include "Win1251.h"
#endif

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate FixedToday(2024, 3, 15);

// The analysis window with its dialogs recorded instead of shown.
struct Analysis {
    Analysis()
    {
        UserDialogs dialogs;
        dialogs.showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        dialogs.pdfFileName = [this](QWidget*, const QString& suggested) {
            suggestedNames.append(suggested);
            return pdfPath;
        };
        dialogs.printPreview = [this](QWidget*, QTextDocument& document) { printed.append(document.toPlainText()); };
        dialogs.setClipboard = [this](std::unique_ptr<QMimeData> data) { copied = std::move(data); };
        form = std::make_unique<AnalysisForm>(dialogs, FixedToday);
        form->show();
        table = Find<QTableView>(*form, "PeriodTable");
        asOf = Find<DateField>(*form, "AsOfDate");
        hire = Find<QLineEdit>(*form, "HireDate");
        currentJob = Find<QCheckBox>(*form, "CurrentJob");
        explanation = Find<QPlainTextEdit>(*form, "Explanation");
    }

    QString Value(const char* name) const { return Find<QLabel>(*form, name)->text(); }
    void Click(const char* button) const { QTest::mouseClick(Find<QPushButton>(*form, button), Qt::LeftButton); }
    void ClickRow(int row) const
    {
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QStringList messages;
    QStringList suggestedNames;
    QStringList printed;
    QString pdfPath;
    std::unique_ptr<QMimeData> copied; // what "Копировать" put on the clipboard
    std::unique_ptr<AnalysisForm> form;
    QTableView* table;
    DateField* asOf;
    QLineEdit* hire;
    QCheckBox* currentJob;
    QPlainTextEdit* explanation;
};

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

// The main window over a data file in a folder of its own, its messages and the analysis
// window's file dialog and print preview recorded; the analysis window opened from its menu.
struct MainAndAnalysis {
    MainAndAnalysis()
    {
        UserDialogs dialogs;
        dialogs.showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        dialogs.pdfFileName = [this](QWidget*, const QString& suggested) {
            suggestedNames.append(QFileInfo(suggested).fileName());
            return QString();
        };
        dialogs.printPreview = [this](QWidget*, QTextDocument& document) { printed.append(document.toPlainText()); };
        MainFormSettings settings;
        settings.today = [this] { return today; };
        main = std::make_unique<TMainForm>(dir.filePath(u"u.ini"_s), dialogs, settings);
        main->show();
    }

    void Add(const QString& name, const QString& from, const QString& to) const
    {
        Find<QLineEdit>(*main, "AliasEdit")->setText(name);
        Find<QLineEdit>(*main, "DateTimePickerFrom")->setText(from);
        Find<QLineEdit>(*main, "DateTimePickerTo")->setText(to);
        QTest::mouseClick(Find<QPushButton>(*main, "AddInterval"), Qt::LeftButton);
    }
    void Save(const QString& name) const
    {
        Find<QLineEdit>(*main, "SaveEdit")->setText(name);
        QTest::mouseClick(Find<QPushButton>(*main, "SaveUserButton"), Qt::LeftButton);
    }
    void Open(int line) const
    {
        auto* saved = Find<QListView>(*main, "SavedListBox");
        saved->setCurrentIndex(saved->model()->index(line, 0));
        main->SavedListBoxDblClick();
    }
    AnalysisForm* Analysis() const
    {
        Find<QAction>(*main, "DetailedCalculation")->trigger();
        return Find<AnalysisForm>(*main, "AnalysisForm");
    }
    QString Employee() const { return Find<QLineEdit>(*Analysis(), "EmployeeName")->text(); }
    QString CertificateText() const { return Analysis()->Certificate()->document().toPlainText(); }

    QTemporaryDir dir;
    QDate today = FixedToday;
    QStringList messages;
    QStringList suggestedNames;
    QStringList printed;
    std::unique_ptr<TMainForm> main;
};

} // namespace

class AnalysisFormTest : public QObject {
    Q_OBJECT

private slots:
    void opensFromTheMenuAndCloses();
    void followsTheWorkingList();
    void layoutResizes();
    void fundPrintout();
    void explainsTheSelectedPeriod();
    void asOfDateHireDateAndCurrentJob();
    void copyPutsTabSeparatedText();
    void savePdf();
    void savePdfCancelledOrFailing();
    void printShowsTheCertificate();
    void standardDialogsOpenAndClose();
    void certificateNamesThePerson();
    void asOfReturnsToTodayForAnotherList();
    void tabLeavesTheTable();
    void keysOfTheWindow();
    void totalsAndRowsAreReadByKeyboardAndScreenReader();
    void opensWithinTheScreenShowingEveryColumn();
    void openPeriodsCountToTheAsOfDate();
    void theCurrentJobBecomesAnOpenPeriod();
    void kindsTableExplainsAndGoesIntoTheCertificate();
};

void AnalysisFormTest::opensFromTheMenuAndCloses()
{
    QTemporaryDir dir;
    MainFormSettings settings;
    settings.today = [] { return FixedToday; };
    TMainForm main(dir.filePath(u"u.ini"_s), {}, settings);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto* action = Find<QAction>(main, "DetailedCalculation");
    QCOMPARE(action->text(), u"Подробный расчет..."_s);
    QCOMPARE(action->shortcut(), QKeySequence(u"Ctrl+R"_s));
    QVERIFY(Find<QMenu>(main, "File")->actions().contains(action));
    QVERIFY(!main.findChild<AnalysisForm*>());

    // The shortcut opens it from any field of the main window.
    QTest::keyClick(Find<QLineEdit>(main, "AliasEdit"), Qt::Key_R, Qt::ControlModifier);
    auto* form = main.findChild<AnalysisForm*>(u"AnalysisForm"_s);
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QVERIFY(!form->isModal());
    QCOMPARE(form->windowTitle(), u"Подробный расчет стажа"_s);
    QCOMPARE(Find<QLineEdit>(*form, "HireDate")->displayText(), u"15.03.2024"_s);
    QCOMPARE(Find<DateField>(*form, "AsOfDate")->date(), FixedToday);

    QTest::mouseClick(Find<QPushButton>(*form, "CloseButton"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    action->trigger();
    QCOMPARE(main.findChildren<AnalysisForm*>().size(), 1);
    QVERIFY(form->isVisible());
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
}

// While it is open, the window shows the working list as it changes, and names the record it is.
void AnalysisFormTest::followsTheWorkingList()
{
    QTemporaryDir dir;
    UserDialogs dialogs;
    dialogs.showMessage = [](QWidget*, const QString&) {};
    MainFormSettings settings;
    settings.today = [] { return FixedToday; };
    TMainForm main(dir.filePath(u"u.ini"_s), dialogs, settings);
    main.show();
    const auto add = [&](const QString& name, const QString& from, const QString& to) {
        Find<QLineEdit>(main, "AliasEdit")->setText(name);
        Find<QLineEdit>(main, "DateTimePickerFrom")->setText(from);
        Find<QLineEdit>(main, "DateTimePickerTo")->setText(to);
        QTest::mouseClick(Find<QPushButton>(main, "AddInterval"), Qt::LeftButton);
    };
    add(u"Завод"_s, u"01.07.2016"_s, u"30.06.2021"_s);
    Find<QAction>(main, "DetailedCalculation")->trigger();
    auto* form = Find<AnalysisForm>(main, "AnalysisForm");
    auto* table = Find<QTableView>(*form, "PeriodTable");
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(Find<QLabel>(*form, "InsuranceTotalValue")->text(), u"5 л., 0 мес., 0 дн."_s);

    add(u"Школа"_s, u"01.01.2000"_s, u"31.12.2000"_s);
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(Find<QLabel>(*form, "InsuranceTotalValue")->text(), u"6 л., 0 мес., 0 дн."_s);
    Find<QLineEdit>(main, "IncomeDate")->setText(u"01.03.2024"_s);
    QCOMPARE(Find<QLineEdit>(*form, "HireDate")->displayText(), u"01.03.2024"_s);

    // Saved and open, the list is that record; changed, it is no longer.
    Find<QLineEdit>(main, "SaveEdit")->setText(u"Иванов"_s);
    QTest::mouseClick(Find<QPushButton>(main, "SaveUserButton"), Qt::LeftButton);
    auto* saved = Find<QListView>(main, "SavedListBox");
    saved->setCurrentIndex(saved->model()->index(0, 0));
    main.SavedListBoxDblClick();
    QVERIFY(form->Certificate()->document().toPlainText().contains(u"Запись: Иванов"_s));
    add(u"Фирма"_s, u"01.01.2022"_s, u"31.12.2022"_s);
    QVERIFY(!form->Certificate()->document().toPlainText().contains(u"Запись:"_s));

    // Hidden, it is left alone.
    form->close();
    QTest::mouseClick(Find<QPushButton>(main, "ClearButton"), Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 3);
}

void AnalysisFormTest::layoutResizes()
{
    Analysis a;
    QVERIFY(a.form->layout());
    QVERIFY(a.form->minimumSize() != a.form->maximumSize());
    const QSize before = a.table->size();
    a.form->resize(a.form->width() + 200, a.form->height() + 150);
    QTRY_VERIFY(a.table->width() > before.width());
    QVERIFY(a.table->height() > before.height());
    // Every button's text fits.
    for (QPushButton* button : a.form->findChildren<QPushButton*>())
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), qPrintable(button->text()));
}

void AnalysisFormTest::fundPrintout()
{
    Analysis a;
    a.form->SetPeriods(FundPrintout(), u"  .  .    "_s, QString());
    QCOMPARE(a.table->model()->rowCount(), 6);
    QCOMPARE(a.table->model()->index(2, 1).data().toString(), u"НИИ"_s);
    QCOMPARE(a.Value("DesignedTotalValue"), QString::fromUtf8(FundDesignedTotal));
    QCOMPARE(a.Value("InsuranceTotalValue"), QString::fromUtf8(FundInsuranceTotal));
    QCOMPARE(a.Value("CalendarDaysValue"), u"4288"_s);
    QCOMPARE(a.Value("OverlapDaysValue"), u"0"_s);
    auto* gaps = Find<QListWidget>(*a.form, "GapsList");
    QCOMPARE(gaps->count(), 3);
    QCOMPARE(gaps->item(0)->text(), u"с 21.10.1975 по 01.11.1975 — 12 дн."_s);
    // No hire date: the current job is not counted, the thresholds cannot be dated.
    QVERIFY(Find<QLabel>(*a.form, "CurrentJobNote")->isVisible());
    QCOMPARE(a.Value("InsuranceAsOfValue"), QString::fromUtf8(FundInsuranceTotal));
    QCOMPARE(a.Value("SickLeaveValue"), u"100 % среднего заработка"_s);
    QCOMPARE(a.Value("Threshold15Value"), u"не определить: текущая работа не учтена"_s);
    QCOMPARE(a.Value("InsuranceAsOfCaption"), u"Страховой стаж на 15.03.2024:"_s);
}

void AnalysisFormTest::explainsTheSelectedPeriod()
{
    Analysis a;
    a.form->SetPeriods(FundPrintout(), QString(), QString());
    QCOMPARE(a.explanation->toPlainText(), QString());
    QCOMPARE(a.explanation->placeholderText(), u"Выберите период в таблице."_s);

    a.ClickRow(0);
    const QString first = a.explanation->toPlainText();
    QVERIFY2(first.contains(u"Полные календарные месяцы: август 1975 – сентябрь 1975, всего 2"_s), qPrintable(first));
    QVERIFY(first.contains(u"июль 1975 — 2 дн., октябрь 1975 — 20 дн.; всего 22 дн."_s));

    QTest::keyClick(a.table, Qt::Key_Down);
    QVERIFY(a.explanation->toPlainText().startsWith(u"Период 2: 02.11.1975 – 04.11.1977."_s));

    // A new count keeps the selected period and its explanation.
    a.asOf->setDate(QDate(2023, 1, 1));
    QCOMPARE(a.table->currentIndex().row(), 1);
    QVERIFY(a.explanation->toPlainText().startsWith(u"Период 2:"_s));
    // A shorter list drops it.
    const IntervalList fund = FundPrintout();
    a.form->SetPeriods(IntervalList(fund.begin(), fund.begin() + 1), QString(), QString());
    QCOMPARE(a.explanation->toPlainText(), QString());
}

// The "as of" date, the hire date and whether the current job counts drive the sick-leave
// percentage and the threshold dates.
void AnalysisFormTest::asOfDateHireDateAndCurrentJob()
{
    Analysis a;
    // 5 years of insurance service exactly, before the hire date.
    a.form->SetPeriods({Interval("p", MDate("01.07.2016"), MDate("30.06.2021"))}, u"01.07.2021"_s, QString());
    QVERIFY(!Find<QLabel>(*a.form, "CurrentJobNote")->isVisible());
    QCOMPARE(a.Value("InsuranceTotalValue"), u"5 л., 0 мес., 0 дн."_s);
    QCOMPARE(a.Value("Threshold5Value"), u"достигнут до даты приема"_s);
    // The current job, 01.07.2021 to 15.03.2024: 2 y 8 m 15 d, and 8 years after 3 years of it.
    QCOMPARE(a.Value("InsuranceAsOfValue"), u"7 л., 8 мес., 15 дн."_s);
    QCOMPARE(a.Value("SickLeaveValue"), u"80 % среднего заработка"_s);
    QCOMPARE(a.Value("Threshold8Value"), u"30.06.2024"_s);
    QCOMPARE(a.Value("Threshold15Value"), u"30.06.2031"_s);

    a.asOf->setDate(QDate(2024, 6, 30));
    QCOMPARE(a.Value("InsuranceAsOfCaption"), u"Страховой стаж на 30.06.2024:"_s);
    QCOMPARE(a.Value("InsuranceAsOfValue"), u"8 л., 0 мес., 0 дн."_s);
    QCOMPARE(a.Value("SickLeaveValue"), u"100 % среднего заработка"_s);

    a.currentJob->click();
    QCOMPARE(a.Value("InsuranceAsOfValue"), u"5 л., 0 мес., 0 дн."_s);
    QCOMPARE(a.Value("SickLeaveValue"), u"80 % среднего заработка"_s);
    QCOMPARE(a.Value("Threshold8Value"), u"не определить: текущая работа не учтена"_s);
    QVERIFY(!Find<QLabel>(*a.form, "CurrentJobNote")->isVisible());
    a.currentJob->click();

    // A hire date typed in this window counts here alone.
    a.hire->selectAll();
    QTest::keyClicks(a.hire, u"01012024"_s);
    QCOMPARE(a.hire->displayText(), u"01.01.2024"_s);
    // 35 whole months and 30 days of December: 30 days make a month.
    QCOMPARE(a.Value("Threshold8Value"), u"30.12.2026"_s);
    // A typed date that is not in the calendar is refused with a message; the one taken stays.
    QVERIFY(a.messages.isEmpty());
    a.hire->selectAll();
    QTest::keyClicks(a.hire, u"31022024"_s);
    QCOMPARE(
        a.messages, QStringList{u"Даты 31.02.2024 нет в календаре: она не принята, в поле осталась прежняя дата."_s});
    QCOMPARE(a.hire->displayText(), u"01.01.2024"_s);
    QCOMPARE(a.Value("Threshold8Value"), u"30.12.2026"_s);
    // The main window's hire date that is not real leaves the current job out, and the note says so.
    a.form->SetPeriods({Interval("p", MDate("01.07.2016"), MDate("30.06.2021"))}, u"31.02.2024"_s, QString());
    QCOMPARE(a.hire->displayText(), u"31.02.2024"_s);
    QVERIFY(Find<QLabel>(*a.form, "CurrentJobNote")->isVisible());
    QCOMPARE(a.Value("SickLeaveValue"), u"80 % среднего заработка"_s);
}

void AnalysisFormTest::copyPutsTabSeparatedText()
{
    Analysis a;
    a.form->SetPeriods({Interval("A\tB", MDate("01.01.2020"), MDate("31.12.2020")),
                           Interval("C", MDate("01.06.2020"), MDate("31.08.2021")),
                           Interval("D", MDate("31.02.2022"), MDate("01.03.2022"))},
        u"  .  .    "_s, QString());
    a.Click("CopyButton");
    QVERIFY(a.copied);
    const QString expected
        = u"№\tНазвание\tНачало\tКонец\tСовокупный стаж\tСтраховой: лет\tСтраховой: мес.\tСтраховой: дн.\t"
          u"Календарных дней\tЗамечания\n"
          u"1\tA B\t01.01.2020\t31.12.2020\t1 л., 0 мес., 0 дн.\t1\t0\t0\t366\tПересекается с периодом 2 на 214 дн.\n"
          u"2\tC\t01.06.2020\t31.08.2021\t1 л., 3 мес., 0 дн.\t1\t3\t0\t457\tПересекается с периодом 1 на 214 дн.\n"
          u"3\tD\t31.02.2022\t01.03.2022\t2 дн.\t\t\t\t\tДата начала 31.02.2022 не существует в календаре, "
          u"период не входит в страховой стаж\n"
          u"\n"
          u"Совокупный стаж\t2 л., 3 мес., 3 дн.\n"
          u"Страховой стаж\t1 л., 8 мес., 0 дн.\n"
          u"Календарных дней\t609\n"
          u"Дней в пересечениях (учтены один раз)\t214\n"
          u"Перерывы\tнет\n"
          u"Страховой стаж на 15.03.2024\t1 л., 8 мес., 0 дн.\n"
          u"Пособие по болезни\t60 % среднего заработка\n"
          u"5 лет стажа\tне определить: текущая работа не учтена\n"
          u"8 лет стажа\tне определить: текущая работа не учтена\n"
          u"15 лет стажа\tне определить: текущая работа не учтена\n"_s;
    QCOMPARE(a.copied->text().split(u'\n'), expected.split(u'\n'));

    // The same as an HTML table, which a word processor pastes as a table.
    QVERIFY(a.copied->hasHtml());
    QTextDocument pasted;
    pasted.setHtml(a.copied->html());
    QTextTable* periods = nullptr;
    for (QTextBlock block = pasted.begin(); block.isValid() && !periods; block = block.next())
        periods = QTextCursor(block).currentTable();
    QVERIFY(periods);
    QCOMPARE(periods->rows(), 4);
    QCOMPARE(periods->columns(), 10);
    QCOMPARE(periods->cellAt(0, 1).firstCursorPosition().block().text(), u"Название"_s);
    QCOMPARE(periods->cellAt(1, 1).firstCursorPosition().block().text(), u"A B"_s);
    QCOMPARE(periods->cellAt(2, 4).firstCursorPosition().block().text(), u"1 л., 3 мес., 0 дн."_s);
    QVERIFY(pasted.toPlainText().contains(u"Пособие по болезни"_s));
    QVERIFY(pasted.toPlainText().contains(u"60 % среднего заработка"_s));

    // A name a spreadsheet would evaluate is neutralised in the text and marked as text in HTML.
    a.form->SetPeriods({Interval("=2*3", MDate("01.01.2020"), MDate("31.12.2020"))}, u"  .  .    "_s, QString());
    a.Click("CopyButton");
    QVERIFY(a.copied->text().contains(u"\t'=2*3\t"_s));
    QVERIFY(a.copied->html().contains(u"mso-number-format:'\\@'\">=2*3</td>"_s));
}

void AnalysisFormTest::savePdf()
{
#ifdef Q_OS_WIN
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext and pdfinfo (poppler-utils), which read the PDF back, are Linux programs: the PDF is read "
              "there");
#endif
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed: run scripts/deps.sh");
    QTemporaryDir dir;
    Analysis a;
    a.pdfPath = dir.filePath(u"справка.pdf"_s);
    a.form->SetPeriods(FundPrintout(), u"01.10.2000"_s, u"Иванов"_s);
    a.Click("SavePdfButton");
    QVERIFY(a.messages.isEmpty());
    QCOMPARE(a.suggestedNames.size(), 1);
    QVERIFY(a.suggestedNames.first().endsWith(u"Иванов.pdf"_s));

    QFile pdf(a.pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QProcess process;
    process.start(pdftotext, {u"-layout"_s, a.pdfPath, u"-"_s});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& expected : {u"Расчет страхового стажа"_s, u"Запись: Иванов"_s, u"Дата расчета: 15.03.2024"_s,
             u"Кооператив"_s, u"30.07.1975"_s, u"08.09.2000"_s, u"Страховой стаж: 11 л., 8 мес., 28 дн."_s,
             u"Совокупный стаж: 11 л., 8 мес., 25 дн."_s, u"585н"_s, u"255-ФЗ"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" missing from: "_s + text));
    for (const FundLine& line : FundLines)
        QVERIFY2(text.contains(QString::fromUtf8(line.name)), line.name);
}

void AnalysisFormTest::savePdfCancelledOrFailing()
{
    QTemporaryDir dir;
    Analysis a;
    a.form->SetPeriods(FundPrintout(), QString(), QString());
    a.pdfPath.clear(); // the dialog was cancelled
    a.Click("SavePdfButton");
    QVERIFY(a.suggestedNames.first().endsWith(u"Справка о стаже.pdf"_s));
    QVERIFY(a.messages.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());

    a.pdfPath = dir.filePath(u"нет такой папки/справка.pdf"_s);
    a.Click("SavePdfButton");
    QCOMPARE(a.messages.size(), 1);
    QVERIFY2(a.messages.first().startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(a.pdfPath)),
        qPrintable(a.messages.first()));
    QVERIFY(!QFile::exists(a.pdfPath));

    // Another member of a shared folder's link to the user's notes, at the name she saves to.
    const QString notes = dir.filePath(u"notes.txt"_s);
    WriteBytes(notes, "her notes");
    a.pdfPath = dir.filePath(u"Справка.pdf"_s);
    if (!MakeForeignLink(notes, a.pdfPath))
        QSKIP("only root can make a link as another user");
    a.messages.clear();
    a.Click("SavePdfButton");
    QCOMPARE(a.messages.size(), 1);
    QVERIFY2(a.messages.first().contains(u"ссылка на "_s + notes), qPrintable(a.messages.first()));
    QCOMPARE(ReadBytes(notes), QByteArray("her notes"));
}

void AnalysisFormTest::printShowsTheCertificate()
{
    Analysis a;
    a.form->SetPeriods(FundPrintout(), u"01.10.2000"_s, QString());
    a.Click("PrintButton");
    QCOMPARE(a.printed.size(), 1);
    const QString& text = a.printed.first();
    QVERIFY(text.contains(u"Расчет страхового стажа"_s));
    QVERIFY(!text.contains(u"Запись:"_s));
    QVERIFY(text.contains(u"Трест"_s));
    QVERIFY(text.contains(u"Дата приема на текущую работу: 01.10.2000"_s));
}

// The real file dialog and print preview open as modal dialogs, and close.
void AnalysisFormTest::standardDialogsOpenAndClose()
{
    QTemporaryDir dir;
    bool done = false;
    CloseModalLater(
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), u"Сохранить справку в PDF"_s);
            QVERIFY(dialog->nameFilters().contains(u"Документ PDF (*.pdf)"_s));
        },
        done);
    QCOMPARE(StandardDialogs().pdfFileName(nullptr, dir.filePath(u"a.pdf"_s)), QString());
    QVERIFY(done);

    done = false;
    QTextDocument document(u"Расчет страхового стажа"_s);
    CloseModalLater([&](QWidget* modal) { QVERIFY(qobject_cast<QPrintPreviewDialog*>(modal)); }, done);
    StandardDialogs().printPreview(nullptr, document);
    QVERIFY(done);
}

// The certificate, its PDF file and the copy name the person: the record the list was last saved
// as or opened from, after the save emptied the name field and after edits; a list that was never
// a record names whom the user types.
void AnalysisFormTest::certificateNamesThePerson()
{
    MainAndAnalysis m;
    m.Add(u"Завод"_s, u"01.07.2016"_s, u"30.06.2021"_s);
    QCOMPARE(m.Employee(), QString());
    QVERIFY(!m.CertificateText().contains(u"Сотрудник:"_s));
    m.Analysis()->SavePdfClick();
    QCOMPARE(m.suggestedNames.last(), u"Справка о стаже.pdf"_s);
    // A plain list names whom the user types.
    auto* employee = Find<QLineEdit>(*m.Analysis(), "EmployeeName");
    TypeText(employee, u"Сидоров С. С."_s);
    QVERIFY(m.CertificateText().contains(u"Расчет страхового стажа\nСотрудник: Сидоров С. С.\n"_s));
    m.Analysis()->close();

    // Saved: the name field is empty again, and the certificate names the record.
    m.Save(u"Иванов"_s);
    QCOMPARE(Find<QLineEdit>(*m.main, "SaveEdit")->text(), QString());
    AnalysisForm* form = m.Analysis();
    QCOMPARE(m.Employee(), u"Иванов"_s);
    QVERIFY(m.CertificateText().startsWith(u"Расчет страхового стажа\nСотрудник: Иванов\n"_s));
    form->SavePdfClick();
    QCOMPARE(m.suggestedNames.last(), u"Стаж — Иванов — 15.03.2024.pdf"_s);
    QVERIFY(form->ClipboardText().startsWith(u"Сотрудник\tИванов\n\n№\t"_s));

    // Another record opened and edited while the window is open: it names that record still.
    m.Add(u"Склад"_s, u"01.07.2021"_s, u"31.12.2021"_s);
    m.Save(u"Петров"_s);
    QCOMPARE(m.Employee(), u"Петров"_s);
    m.Open(0);
    QCOMPARE(m.Employee(), u"Иванов"_s);
    m.Add(u"Фирма"_s, u"01.01.2022"_s, u"31.12.2022"_s);
    QCOMPARE(Find<QTableView>(*form, "PeriodTable")->model()->rowCount(), 2);
    QVERIFY(m.CertificateText().contains(u"Сотрудник: Иванов\n"_s));
    QVERIFY(!m.CertificateText().contains(u"Запись:"_s));

    // Changed for this certificate, the name stays through edits of the list, and goes with
    // the next record; characters a file name cannot hold are replaced.
    employee->selectAll();
    TypeText(employee, u"Иванов И. И. \"Цех/2\""_s);
    m.Add(u"Цех"_s, u"01.01.2023"_s, u"31.01.2023"_s);
    QCOMPARE(m.Employee(), u"Иванов И. И. \"Цех/2\""_s);
    form->SavePdfClick();
    QCOMPARE(m.suggestedNames.last(), u"Стаж — Иванов И. И. _Цех_2_ — 15.03.2024.pdf"_s);
    m.Save(u"Иванова"_s);
    QCOMPARE(m.Employee(), u"Иванова"_s);
    // A clear starts another person's list.
    QTest::mouseClick(Find<QPushButton>(*m.main, "ClearButton"), Qt::LeftButton);
    QCOMPARE(m.Employee(), QString());
}

// "Дата расчета" is the day the certificate is made; "На дату" is the day the service is counted
// to, kept while the window shows the same list and back to today for another one.
void AnalysisFormTest::asOfReturnsToTodayForAnotherList()
{
    MainAndAnalysis m;
    m.Add(u"Завод"_s, u"01.07.2016"_s, u"30.06.2021"_s);
    AnalysisForm* form = m.Analysis();
    auto* asOf = Find<DateField>(*form, "AsOfDate");
    asOf->setDate(QDate(2020, 1, 1));
    m.today = QDate(2024, 3, 20);
    QVERIFY(m.CertificateText().contains(u"Дата расчета: 20.03.2024\nНа дату: 01.01.2020\n"_s));

    // Closed and opened again for the same list, it keeps the date.
    form->close();
    QCOMPARE(m.Analysis()->findChild<DateField*>(u"AsOfDate"_s)->date(), QDate(2020, 1, 1));
    // Changed while open, the list is the same one.
    m.Add(u"Склад"_s, u"01.07.2021"_s, u"31.12.2021"_s);
    QCOMPARE(asOf->date(), QDate(2020, 1, 1));
    // Changed while closed, it is another list.
    form->close();
    m.Add(u"Фирма"_s, u"01.01.2022"_s, u"31.12.2022"_s);
    m.Analysis();
    QCOMPARE(asOf->date(), QDate(2024, 3, 20));
    const QString text = m.CertificateText();
    QVERIFY(text.contains(u"Дата расчета: 20.03.2024\n"_s));
    QVERIFY(!text.contains(u"На дату:"_s));
    // As does a list of another record with the same periods.
    asOf->setDate(QDate(2021, 1, 1));
    form->close();
    m.Save(u"Иванов"_s);
    m.Analysis();
    QCOMPARE(asOf->date(), QDate(2024, 3, 20));
}

// Tab and Shift+Tab leave the table as they leave every other control, and Tab goes round the
// whole window, the totals and the threshold dates included.
void AnalysisFormTest::tabLeavesTheTable()
{
    Analysis a;
    a.form->SetPeriods(FundPrintout(), u"01.10.2000"_s, QString());
    a.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.form.get()));
    QVERIFY(!a.table->tabKeyNavigation());
    a.table->setFocus();
    QTRY_VERIFY(a.table->hasFocus());
    QTest::keyClick(a.table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), a.explanation);
    QTest::keyClick(a.explanation, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), a.table);
    QTest::keyClick(a.table, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"MakeCurrentJobButton"_s);

    QWidget* start = Find<QLineEdit>(*a.form, "EmployeeName");
    start->setFocus();
    QTRY_VERIFY(start->hasFocus());
    QStringList visited;
    for (int press = 0; press < 60; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
        // Tab goes through the day, the month and the year of the date as one field.
        const QString name = QApplication::focusWidget()->objectName();
        if (visited.isEmpty() || visited.last() != name)
            visited.append(name);
    }
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(visited,
        (QStringList{u"AsOfDate"_s, u"HireDate"_s, u"CurrentJob"_s, u"MakeCurrentJobButton"_s, u"PeriodTable"_s,
            u"Explanation"_s, u"DesignedTotalValue"_s, u"InsuranceTotalValue"_s, u"CalendarDaysValue"_s,
            u"OverlapDaysValue"_s, u"GapsList"_s, u"InsuranceAsOfValue"_s, u"SickLeaveValue"_s, u"Threshold5Value"_s,
            u"Threshold8Value"_s, u"Threshold15Value"_s, u"KindsTable"_s, u"KindExplanation"_s, u"PrintButton"_s,
            u"SavePdfButton"_s, u"CopyButton"_s, u"CloseButton"_s}));
}

// Every button and field by Alt and a letter, the certificate by Ctrl+P, the selected rows by
// Ctrl+C in the table.
void AnalysisFormTest::keysOfTheWindow()
{
    Analysis a;
    a.form->SetPeriods(FundPrintout(), u"01.10.2000"_s, QString());
    a.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.form.get()));
    const auto alt = [](QChar letter) { AltKey(QApplication::focusWidget(), letter); };
    alt(u'о');
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*a.form, "EmployeeName"));
    alt(u'н');
    QCOMPARE(QApplication::focusWidget(), a.asOf);
    alt(u'д');
    QCOMPARE(QApplication::focusWidget(), a.hire);
    alt(u'у');
    QVERIFY(!a.currentJob->isChecked());
    alt(u'у');
    QVERIFY(a.currentJob->isChecked());
    // The current job becomes a period of the main window's list: asked with its hire date.
    QSignalSpy currentJob(a.form.get(), &AnalysisForm::currentJobRequested);
    alt(u'т');
    QCOMPARE(currentJob.size(), 1);
    QCOMPARE(currentJob.at(0).at(0).toString(), u"01.10.2000"_s);
    alt(u'п');
    QCOMPARE(a.printed.size(), 1);
    QTest::keyClick(a.form.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(a.printed.size(), 2);
    alt(u'с');
    QCOMPARE(a.suggestedNames.size(), 1);
    a.copied.reset();
    alt(u'к');
    QVERIFY(a.copied);
    QCOMPARE(a.copied->text(), a.form->ClipboardText());

    // Ctrl+C in the table: the header and the selected rows.
    a.ClickRow(1);
    QTest::keyClick(a.table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(a.table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].startsWith(u"№\tНазвание\tНачало"_s), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(u"2\tТрест\t02.11.1975\t04.11.1977"_s), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(u"3\tНИИ\t05.08.1983"_s), qPrintable(lines[2]));

    alt(u'з');
    QVERIFY(!a.form->isVisible());
}

// The totals and the threshold dates are reached by Tab and read out with their captions; a row
// of the table is read out with its findings.
void AnalysisFormTest::totalsAndRowsAreReadByKeyboardAndScreenReader()
{
    Analysis a;
    a.form->SetPeriods({Interval("A", MDate("01.01.2020"), MDate("31.12.2020")),
                           Interval("B", MDate("01.09.95  "), MDate("31.08.2001"))},
        u"01.10.2000"_s, QString());
    const struct {
        const char* name;
        QString spoken;
    } values[] = {
        {"DesignedTotalValue", u"Совокупный стаж: "_s + a.Value("DesignedTotalValue")},
        {"InsuranceTotalValue", u"Страховой стаж: 1 л., 0 мес., 0 дн."_s},
        {"CalendarDaysValue", u"Календарных дней: 366"_s},
        {"InsuranceAsOfValue", u"Страховой стаж на 15.03.2024: "_s + a.Value("InsuranceAsOfValue")},
        {"SickLeaveValue", u"Пособие по болезни: "_s + a.Value("SickLeaveValue")},
        {"Threshold8Value", u"8 лет стажа: "_s + a.Value("Threshold8Value")},
    };
    for (const auto& value : values) {
        auto* label = Find<QLabel>(*a.form, value.name);
        QCOMPARE(label->focusPolicy(), Qt::StrongFocus);
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), value.spoken);
    }

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(a.table);
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Description), QString());
    QCOMPARE(table->tableInterface()->cellAt(1, 1)->text(QAccessible::Description),
        u"Дата начала 01.09.95: год 95 — возможно, 1995? Период не входит в страховой стаж"_s);
}

// The window is no larger than the screen's free area, and as wide as every column needs where
// the screen has room: opened again for another list after it was made small, it grows.
void AnalysisFormTest::opensWithinTheScreenShowingEveryColumn()
{
    MainAndAnalysis m;
    for (const FundLine& line : FundLines)
        m.Add(QString::fromUtf8(line.name), QString::fromLatin1(line.from), QString::fromLatin1(line.to));
    AnalysisForm* form = m.Analysis();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto* table = Find<QTableView>(*form, "PeriodTable");
    const QRect available = form->screen()->availableGeometry();
    const auto check = [&](bool everyColumn) {
        QVERIFY2(available.contains(form->frameGeometry()),
            qPrintable(u"%1,%2 %3x%4"_s.arg(form->frameGeometry().x())
                           .arg(form->frameGeometry().y())
                           .arg(form->frameGeometry().width())
                           .arg(form->frameGeometry().height())));
        if (!everyColumn) {
            QCOMPARE(form->frameGeometry().width(), available.width());
            return;
        }
        const QAbstractItemView& view = *table;
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const int wanted
                = std::max(view.sizeHintForColumn(column), table->horizontalHeader()->sectionSizeHint(column));
            QVERIFY2(table->columnWidth(column) >= wanted,
                qPrintable(table->model()->headerData(column, Qt::Horizontal).toString()
                    + u": %1 < %2"_s.arg(table->columnWidth(column)).arg(wanted)));
        }
        QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
    };
    QVERIFY2(available.width() >= 1366, "run on the laptop's screen: tests/screens/laptop.json");
    check(true);
    // Captions break between words: a column of numbers is as wide as its longest caption word.
    const int monthsColumn = PeriodTableModel::InsuranceMonthsColumn;
    QVERIFY(table->columnWidth(monthsColumn)
        < table->fontMetrics().horizontalAdvance(table->model()->headerData(monthsColumn, Qt::Horizontal).toString()));

    form->resize(400, 300);
    form->close();
    m.Add(u"Склад"_s, u"01.01.2001"_s, u"31.12.2001"_s);
    m.Analysis();
    check(true);

    // Findings too long for this screen: the window takes the screen's whole width, no more.
    form->close();
    m.Add(u"Научно-производственное объединение имени первого директора"_s, u"1995-09-01"_s, u"31.08.95"_s);
    m.Analysis();
    check(false);
}

// An open period counts to "На дату" in every figure of the window and of the certificate, and
// runs on to the threshold dates; one that starts after the date counts nothing and says so.
void AnalysisFormTest::openPeriodsCountToTheAsOfDate()
{
    Analysis a;
    a.currentJob->click();
    a.form->SetPeriods(
        {Interval("p", MDate("01.02.2019"), MDate("13.12.2023"), OpenMarks())}, u"  .  .    "_s, QString());
    // February 2019 to February 2024 are 61 whole months, and 15 days of March.
    QCOMPARE(a.Value("InsuranceTotalValue"), u"5 л., 1 мес., 15 дн."_s);
    QCOMPARE(a.Value("InsuranceAsOfValue"), u"5 л., 1 мес., 15 дн."_s);
    QCOMPARE(a.Value("DesignedTotalValue"), u"5 л., 1 мес., 15 дн."_s);
    QCOMPARE(a.Value("SickLeaveValue"), u"80 % среднего заработка"_s);
    // Running on: the 60th month is made by 30 days of January 2024, the 96th of January 2027.
    QCOMPARE(a.Value("Threshold5Value"), u"30.01.2024"_s);
    QCOMPARE(a.Value("Threshold8Value"), u"30.01.2027"_s);
    QCOMPARE(a.Value("Threshold15Value"), u"30.01.2034"_s);
    const QAbstractItemModel* model = a.table->model();
    QCOMPARE(model->index(0, PeriodTableModel::ToColumn).data().toString(), u"по н.в."_s);
    QCOMPARE(model->index(0, PeriodTableModel::CalendarDaysColumn).data().toInt(), 1870);
    a.ClickRow(0);
    QVERIFY(a.explanation->toPlainText().startsWith(
        u"Период 1: 01.02.2019 – по настоящее время, считается по 15.03.2024."_s));
    const QString certificate = a.form->Certificate()->document().toPlainText();
    QVERIFY(certificate.contains(u"по н.в."_s));
    QVERIFY(certificate.contains(u"Страховой стаж: 5 л., 1 мес., 15 дн."_s));

    // As of the day before it began: nothing, and the finding says why; the thresholds stay.
    a.asOf->setDate(QDate(2019, 1, 31));
    QCOMPARE(a.Value("InsuranceTotalValue"), u"0 дн."_s);
    QCOMPARE(a.Value("InsuranceAsOfValue"), u"0 дн."_s);
    QCOMPARE(a.Value("Threshold8Value"), u"30.01.2027"_s);
    QCOMPARE(model->index(0, PeriodTableModel::FindingsColumn).data().toString(),
        u"Период «по н.в.» начинается позже даты расчета 31.01.2019: он еще не начался"_s);
    QVERIFY(a.form->Certificate()->document().toPlainText().contains(u"он еще не начался"_s));
}

// "Сделать текущей работой" turns the current job from the hire date into an open period of the
// main window's list, one step Ctrl+Z takes back; the figures stay the same, counted once.
void AnalysisFormTest::theCurrentJobBecomesAnOpenPeriod()
{
    MainAndAnalysis m;
    m.Add(u"Школа"_s, u"01.09.1995"_s, u"31.08.2001"_s);
    auto* income = Find<QLineEdit>(*m.main, "IncomeDate");
    income->selectAll();
    QTest::keyClicks(income, u"01022019"_s);
    AnalysisForm* form = m.Analysis();
    const auto value = [form](const char* name) { return Find<QLabel>(*form, name)->text(); };
    // Six years of school, 72 months, and the job: 61 months and 15 days to 15.03.2024.
    const QStringList before{
        value("InsuranceAsOfValue"), value("Threshold5Value"), value("Threshold8Value"), value("Threshold15Value")};
    QCOMPARE(before,
        (QStringList{u"11 л., 1 мес., 15 дн."_s, u"достигнут до даты приема"_s, u"30.01.2021"_s, u"30.01.2028"_s}));
    QCOMPARE(value("InsuranceTotalValue"), u"6 л., 0 мес., 0 дн."_s);
    auto* button = Find<QPushButton>(*form, "MakeCurrentJobButton");
    QCOMPARE(button->text(), u"Сделать текущей работой"_s);
    QVERIFY(button->isEnabled());

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(Find<QTableView>(*form, "PeriodTable"), Qt::Key_N, Qt::ControlModifier);
    auto* periods = Find<QListView>(*m.main, "IntervalsListBox");
    QCOMPARE(Lines(periods), (QStringList{u"(01.09.1995-31.08.2001) Школа"_s, u"(01.02.2019-н.в.) Текущая работа"_s}));
    QCOMPARE(form->findChild<QTableView*>(u"PeriodTable"_s)->model()->rowCount(), 2);
    QCOMPARE((QStringList{value("InsuranceAsOfValue"), value("Threshold5Value"), value("Threshold8Value"),
                 value("Threshold15Value")}),
        before);
    QCOMPARE(value("InsuranceTotalValue"), u"11 л., 1 мес., 15 дн."_s);
    // Without the current job the open period alone carries the time on.
    Find<QCheckBox>(*form, "CurrentJob")->click();
    QVERIFY(!button->isEnabled());
    QCOMPARE(value("InsuranceAsOfValue"), u"11 л., 1 мес., 15 дн."_s);
    QCOMPARE(value("Threshold8Value"), u"30.01.2021"_s);
    QCOMPARE(value("Threshold5Value"), u"30.08.2000"_s);
    Find<QCheckBox>(*form, "CurrentJob")->click();

    // Asked again, the job is there already.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m.messages,
        QStringList{
            u"Текущая работа уже в списке: период 2 начинается с даты приема и работает по настоящее время."_s});
    QCOMPARE(Lines(periods).size(), 2);

    Find<QAction>(*m.main, "Undo")->trigger();
    QCOMPARE(Lines(periods), QStringList{u"(01.09.1995-31.08.2001) Школа"_s});
    QCOMPARE(value("InsuranceAsOfValue"), before.first());
}

// The kinds table against hand counts, as of 15.03.2024: a village doctor's 20 calendar years are
// 25 years, the threshold of a village's work reached; a civil servant's 60 whole months are 5
// years exactly, the tier of 15 %, the next tier not reached by periods that end; a teacher's job
// from 01.03.2024 that runs on has 15 days and reaches 25 years on 28.02.2049 (300 whole months).
// A selected kind is explained; the ticked kinds go into the certificate and its PDF.
void AnalysisFormTest::kindsTableExplainsAndGoesIntoTheCertificate()
{
    Analysis a;
    const auto marked = [](const char* name, const char* from, const char* to, const char* marks) {
        return Interval(Win1251(name), MDate(from), MDate(to), ParseMarks(Win1251(marks)));
    };
    a.form->SetPeriods({marked("ЦРБ", "01.01.1999", "31.12.2018", "мед. село"),
                           marked("Администрация", "01.03.2019", "29.02.2024", "госслужба"),
                           marked("Школа", "01.03.2024", "15.03.2024", "по н.в.;пед.")},
        QString(), u"Петрова"_s);
    auto* kinds = Find<QTableWidget>(*a.form, "KindsTable");
    QStringList rows;
    for (int row = 0; row < kinds->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < kinds->columnCount(); ++column)
            cells.append(kinds->item(row, column)->text());
        rows.append(cells.join(u" | "_s));
    }
    QCOMPARE(rows,
        (QStringList{u"Страховой | 25 л., 0 мес., 15 дн. | все пороги достигнуты |  | "_s,
            u"Медицинский | 25 л., 0 мес., 0 дн. | все пороги достигнуты |  | "_s,
            u"Педагогический | 15 дн. | 25 л. | 28.02.2049 | "_s,
            u"Госслужба | 5 л., 0 мес., 0 дн. | 10 л. | не достигается: периоды кончаются раньше | 15 %"_s}));

    auto* explanation = Find<QPlainTextEdit>(*a.form, "KindExplanation");
    QVERIFY(explanation->toPlainText().isEmpty());
    kinds->setCurrentCell(1, 1);
    const QString medical = explanation->toPlainText();
    for (const QString& expected : {u"Вид стажа «Медицинский» на 15.03.2024: 25 л., 0 мес., 0 дн."_s,
             u"Период 1: (01.01.1999-31.12.2018) ЦРБ [мед. село] — по отметке «мед. село», год за 1 л. 3 мес."_s,
             u"Порог 25 л.: достигнут"_s, u"Порог 30 л.: не применяется"_s, u"п. 5 Правил № 781"_s,
             u"отбрасывается один раз"_s})
        QVERIFY2(medical.contains(expected), qPrintable(expected + u" missing from: "_s + medical));
    QVERIFY(!medical.contains(u"Администрация"_s));
    kinds->setCurrentCell(3, 0);
    QVERIFY(explanation->toPlainText().contains(u"Надбавка: 15 %."_s));

    // A recount keeps the selection and the ticks by the kinds' names.
    kinds->item(1, 0)->setCheckState(Qt::Checked);
    kinds->item(3, 0)->setCheckState(Qt::Checked);
    a.asOf->setDate(FixedToday);
    QCOMPARE(a.form->TickedKinds(), (QStringList{u"Медицинский"_s, u"Госслужба"_s}));
    QCOMPARE(kinds->currentRow(), 3);

    const QString certificate = a.form->Certificate()->document().toPlainText();
    for (const QString& expected : {u"Виды стажа"_s, u"Вид стажа «Медицинский» на 15.03.2024"_s,
             u"Вид стажа «Госслужба» на 15.03.2024: 5 л., 0 мес., 0 дн."_s, u"79-ФЗ"_s})
        QVERIFY2(certificate.contains(expected), qPrintable(expected + u" missing from: "_s + certificate));
    QVERIFY(!certificate.contains(u"«Педагогический»"_s));

    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        return;
    QTemporaryDir dir;
    a.pdfPath = dir.filePath(u"справка.pdf"_s);
    a.Click("SavePdfButton");
    QProcess process;
    process.start(pdftotext, {a.pdfPath, u"-"_s});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& expected : {u"Вид стажа «Медицинский»"_s, u"год за 1 л. 3 мес."_s, u"Надбавка: 15 %."_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" missing from: "_s + text));
}

QTEST_MAIN(AnalysisFormTest)
#include "AnalysisFormTest.moc"
