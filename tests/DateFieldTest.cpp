// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "DateField.h"
#include "AnalysisText.h"
#include "Dateinterval.h"
#include "PeriodImportForm.h"
#include "QtTestKeys.h"
#include "QtTestWidgets.h"
#include "RegisterForm.h"
#include "RegisterModel.h"
#include "RegisterSettings.h"
#endif

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate FixedToday(2024, 3, 15);
const QString Shown = u"15.03.2024"_s;

// The main window, its dialogs recorded, and the window of a date field opened from it: the
// register, the analysis window or the preview of periods pasted from a table.
struct Windows {
    explicit Windows(const QString& dataFile)
    {
        UserDialogs dialogs;
        dialogs.showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        dialogs.clipboardText = [] { return u"Завод\t01.09.1995\t\nШкола\t01.09.2001\t15.06.2010\n"_s; };
        MainFormSettings settings;
        settings.today = [] { return FixedToday; };
        settings.lockWait = std::chrono::milliseconds(100);
        main = std::make_unique<TMainForm>(dataFile, dialogs, settings);
        main->show();
        if (!QTest::qWaitForWindowActive(main.get()))
            qWarning("the main window did not become active");
    }

    QWidget* Open(const QString& window)
    {
        const char* item = window == u"register"_s ? "RegisterItem"
            : window == u"analysis"_s              ? "DetailedCalculation"
                                                   : "PastePeriods";
        Find<QAction>(*main, item)->trigger();
        const char* name = window == u"register"_s ? "RegisterForm"
            : window == u"analysis"_s              ? "AnalysisForm"
                                                   : "PeriodImportForm";
        QWidget* opened = nullptr;
        for (QWidget* candidate : main->findChildren<QWidget*>(QString::fromLatin1(name))) {
            if (candidate->isVisible())
                opened = candidate;
        }
        if (!opened)
            qFatal("the window %s did not open", name);
        opened->activateWindow();
        if (!QTest::qWaitForWindowActive(opened))
            qWarning("the window %s did not become active", name);
        if (auto* preview = qobject_cast<PeriodImportForm*>(opened)) {
            if (!QTest::qWaitFor([preview] { return preview->IsReady(); }, 60000))
                qFatal("the preview did not read its text");
            // The date serves when an empty end is read as ending on it.
            Find<QComboBox>(*preview, "EmptyEndChoice")->setCurrentIndex(1);
        }
        return opened;
    }

    QStringList messages;
    std::unique_ptr<TMainForm> main;
};

// The window's date field of that name, set to 15.03.2024.
DateField* Holding15March(const QWidget& form, const QByteArray& field)
{
    auto* date = Find<DateField>(form, field.constData());
    date->setDate(QDate(2024, 3, 15));
    if (date->displayText() != Shown)
        qFatal("the date field does not show its date");
    return date;
}

// The next control that Tab reaches from the field, or Shift+Tab.
QWidget* Neighbour(QWidget* field, bool next)
{
    QWidget* other = next ? field->nextInFocusChain() : field->previousInFocusChain();
    while (other != field && (!(other->focusPolicy() & Qt::TabFocus) || !other->isVisible() || !other->isEnabled()))
        other = next ? other->nextInFocusChain() : other->previousInFocusChain();
    return other;
}

// The point inside the field over the character at `index` of its text.
QPoint Over(const QLineEdit* field, int index)
{
    const QFontMetrics metrics = field->fontMetrics();
    const QString text = field->displayText();
    const int left = field->contentsRect().left() + field->textMargins().left() + 2;
    return {left + metrics.horizontalAdvance(text.left(index)) + metrics.horizontalAdvance(text.at(index)) / 2,
        field->height() / 2};
}

void AddFields()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QChar>("letter"); // its caption's Alt letter; none: no caption has one
}

struct Field {
    const char* window;
    const char* name;
    QChar letter;
};

const Field DateFields[] = {
    {"register", "AsOfDate", u'н'},
    {"register", "ReachedFrom", u'д'},
    {"analysis", "AsOfDate", u'н'},
    {"analysis", "HireDate", u'д'},
    // Beside the choice of how an empty end reads, whose caption holds the Alt letter.
    {"import", "PresentDate", QChar()},
};

} // namespace

class DateFieldTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void everyWayInTakesATypedDateAlike_data();
    void everyWayInTakesATypedDateAlike();
    void aYearBefore1900IsRefused_data();
    void aYearBefore1900IsRefused();
    void aSecondClickFixesOneDigit();
    void aDateTypedInPartIsTakenBack();
};

void DateFieldTest::initTestCase()
{
    // The user's own settings are never read nor written.
    QStandardPaths::setTestModeEnabled(true);
}

void DateFieldTest::init()
{
    // The register starts from its own thresholds, not those a test before it remembered.
    QFile::remove(StandardRegisterSettingsPath());
}

void DateFieldTest::everyWayInTakesATypedDateAlike_data()
{
    AddFields();
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    for (const Field& field : DateFields) {
        for (const char* way : {"click into the day", "click into the month", "click into the year", "Tab",
                 "Shift+Tab", "Alt letter", "click and Ctrl+A"}) {
            if (field.letter.isNull() && QByteArray(way) == "Alt letter")
                continue;
            for (const char* typed : {"01.02.2027", "01022027"}) {
                QTest::addRow("%s %s, %s, %s", field.window, field.name, way, typed)
                    << QString::fromLatin1(field.window) << QByteArray(field.name) << field.letter
                    << QString::fromLatin1(way) << QString::fromLatin1(typed);
            }
        }
    }
}

// Tab, Shift+Tab, the caption's Alt letter, a click into the day, the month or the year part, or
// Ctrl+A: typed with or without the dots, 01.02.2027 is 01.02.2027, and the window counts as of
// it, not as of 14.03.0220.
void DateFieldTest::everyWayInTakesATypedDateAlike()
{
    QFETCH(QString, window);
    QFETCH(QByteArray, field);
    QFETCH(QChar, letter);
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QTemporaryDir dir;
    Windows w(dir.filePath(u"u.ini"_s));
    QWidget* form = w.Open(window);
    DateField* date = Holding15March(*form, field);
    QWidget* before = Neighbour(date, false);
    QWidget* after = Neighbour(date, true);
    before->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), before);

    if (way.startsWith(u"click"_s)) {
        const int index = way.endsWith(u"day"_s) ? 1 : way.endsWith(u"month"_s) ? 4 : 8;
        QTest::mouseClick(date, Qt::LeftButton, {}, Over(date, way.endsWith(u"Ctrl+A"_s) ? 1 : index));
        QTRY_COMPARE(QApplication::focusWidget(), date);
        // The click put the cursor where it was made: into the part, not at the start.
        if (!way.endsWith(u"Ctrl+A"_s))
            QVERIFY2(date->cursorPosition() >= index && date->cursorPosition() <= index + 1,
                qPrintable(QString::number(date->cursorPosition())));
        if (way.endsWith(u"Ctrl+A"_s))
            QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    } else if (way == u"Tab"_s) {
        QTest::keyClick(before, Qt::Key_Tab);
    } else if (way == u"Shift+Tab"_s) {
        after->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        AltKey(before, letter);
    }
    QTRY_COMPARE(QApplication::focusWidget(), date);
    TypeText(date, typed);
    QCOMPARE(date->displayText(), u"01.02.2027"_s);
    QCOMPARE(date->date(), QDate(2027, 2, 1));
    // Left, it keeps the date.
    QTest::keyClick(date, Qt::Key_Tab);
    QCOMPARE(date->date(), QDate(2027, 2, 1));
    QCOMPARE(w.messages, QStringList());

    // The window counts as of the date taken.
    if (window == u"register"_s && field == "AsOfDate") {
        QCOMPARE(static_cast<RegisterForm*>(form)->Model()->Query().asOf, ToCalendarDay(QDate(2027, 2, 1)));
    } else if (window == u"analysis"_s && field == "AsOfDate") {
        QCOMPARE(Find<QLabel>(*form, "InsuranceAsOfCaption")->text(), u"Страховой стаж на 01.02.2027:"_s);
    }
}

void DateFieldTest::aYearBefore1900IsRefused_data()
{
    AddFields();
    for (const Field& field : DateFields)
        QTest::addRow("%s %s", field.window, field.name)
            << QString::fromLatin1(field.window) << QByteArray(field.name) << field.letter;
}

// A whole date with a year before 1900 (a slip: "0220" for "2020") is refused at once with a
// message that names it; the field shows the date it held, and the window counts as of that one.
void DateFieldTest::aYearBefore1900IsRefused()
{
    QFETCH(QString, window);
    QFETCH(QByteArray, field);
    QTemporaryDir dir;
    Windows w(dir.filePath(u"u.ini"_s));
    QWidget* form = w.Open(window);
    DateField* date = Holding15March(*form, field);
    date->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), date);
    TypeText(date, u"01020220"_s);
    QCOMPARE(w.messages,
        QStringList{u"Дата 01.02.0220 не принята: год 220 раньше 1900. В поле осталась прежняя дата."_s});
    QCOMPARE(date->displayText(), Shown);
    QCOMPARE(date->date(), QDate(2024, 3, 15));
    if (window == u"register"_s && field == "AsOfDate")
        QCOMPARE(static_cast<RegisterForm*>(form)->Model()->Query().asOf, ToCalendarDay(QDate(2024, 3, 15)));

    // So is a date the calendar does not have.
    w.messages.clear();
    date->selectAll();
    TypeText(date, u"31022024"_s);
    QCOMPARE(w.messages,
        QStringList{u"Даты 31.02.2024 нет в календаре: она не принята, в поле осталась прежняя дата."_s});
    QCOMPARE(date->date(), QDate(2024, 3, 15));
}

// Once in the field, a click places the cursor, and a digit typed there replaces that digit alone.
void DateFieldTest::aSecondClickFixesOneDigit()
{
    QTemporaryDir dir;
    Windows w(dir.filePath(u"u.ini"_s));
    QWidget* form = w.Open(u"register"_s);
    DateField* date = Holding15March(*form, "AsOfDate");
    QTest::mouseClick(date, Qt::LeftButton, {}, Over(date, 8));
    QTRY_COMPARE(QApplication::focusWidget(), date);
    QTest::mouseClick(date, Qt::LeftButton, {}, Over(date, 9));
    QTest::keyClick(date, Qt::Key_Left);
    TypeText(date, u"1"_s);
    QCOMPARE(date->displayText(), u"15.03.2014"_s);
    // Done by Enter, as by leaving the field.
    QTest::keyClick(date, Qt::Key_Return);
    QCOMPARE(date->date(), QDate(2014, 3, 15));
    QCOMPARE(static_cast<RegisterForm*>(form)->Model()->Query().asOf, ToCalendarDay(QDate(2014, 3, 15)));
}

// A date typed in part is not taken: leaving the field shows the date taken again; an optional
// field takes its emptying.
void DateFieldTest::aDateTypedInPartIsTakenBack()
{
    QTemporaryDir dir;
    Windows w(dir.filePath(u"u.ini"_s));
    QWidget* form = w.Open(u"register"_s);
    DateField* date = Holding15March(*form, "AsOfDate");
    date->setFocus(Qt::TabFocusReason);
    TypeText(date, u"0102"_s);
    QCOMPARE(date->date(), QDate(2024, 3, 15));
    QTest::keyClick(date, Qt::Key_Tab);
    QCOMPARE(date->displayText(), Shown);
    QCOMPARE(date->date(), QDate(2024, 3, 15));

    auto* from = Find<DateField>(*form, "ReachedFrom");
    from->setFocus(Qt::TabFocusReason);
    TypeText(from, u"01012024"_s);
    QCOMPARE(from->date(), QDate(2024, 1, 1));
    from->selectAll();
    QTest::keyClick(from, Qt::Key_Delete);
    QVERIFY(!from->date().isValid());
    QTest::keyClick(from, Qt::Key_Tab);
    QVERIFY(!from->date().isValid());
    QCOMPARE(from->displayText(), u"  .  .    "_s);
    QVERIFY(w.messages.isEmpty());
}

QTEST_MAIN(DateFieldTest)
#include "DateFieldTest.moc"
