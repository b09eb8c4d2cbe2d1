#include "Mnemonics.h"

#include "DataFile.h"
#include "Dateinterval.h"
#include "PeriodImportForm.h"
#include "QtTranslation.h"
#include "StatementXml.h"
#include "TextConversion.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A key of a window: Alt and a letter, and the control that takes it.
struct AltKey {
    QChar letter;
    QString control;
    // The control's text that must hold the letter; none where the key is not a control's own
    // (a shortcut of the window itself) or where Qt took the letter from the text's "&".
    std::optional<QString> text;
};

// The letter of Alt and one letter or digit; none for any other key sequence.
QChar AltLetter(const QKeySequence& sequence)
{
    if (sequence.count() != 1 || sequence[0].keyboardModifiers() != Qt::AltModifier)
        return {};
    const QChar letter(static_cast<char16_t>(sequence[0].key()));
    return letter.isLetterOrNumber() ? letter.toUpper() : QChar();
}

QString NameOf(const QObject* control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Every Alt key of the window: the shortcuts of its controls and of the window itself, and the
// keys Qt's own controls take from a "&" in their texts. A hidden control takes no key; the
// windows it owns (its dialogs) have keys of their own.
QList<AltKey> AltKeysOf(const QWidget& window)
{
    const auto ofWindow = [&window](const QWidget* control) {
        return control == &window || (control->window() == &window && control->isVisibleTo(&window));
    };
    QList<AltKey> keys;
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
        const QChar letter = AltLetter(shortcut->key());
        if (!owner || !ofWindow(owner) || letter.isNull())
            continue;
        std::optional<QString> text;
        if (const auto* label = qobject_cast<const QLabel*>(owner))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(owner))
            text = button->text();
        keys.append({letter, NameOf(owner), text});
    }
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!ofWindow(control))
            continue;
        QStringList texts;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            texts << button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(control); label && label->buddy())
            texts << label->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(control))
            texts << box->title();
        else if (const auto* bar = qobject_cast<const QMenuBar*>(control)) {
            for (const QAction* menu : bar->actions())
                texts << menu->text();
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
        for (const QString& text : texts) {
            const QChar letter = AltLetter(QKeySequence::mnemonic(text));
            if (!letter.isNull())
                keys.append({letter, NameOf(control) + u" \u00ab"_s + text + u"\u00bb"_s, std::nullopt});
        }
    }
    return keys;
}

// What is wrong with the keys: a letter its control's text lacks (in either letter case), and a
// letter two keys share, with which Alt presses neither: Qt moves the focus between the two.
QStringList KeyProblems(const QList<AltKey>& keys)
{
    QStringList problems;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const AltKey& key = keys[i];
        if (key.text && !key.text->contains(key.letter, Qt::CaseInsensitive))
            problems << u"%1: \u00ab%2\u00bb has no %3"_s.arg(key.control, *key.text, key.letter);
        for (qsizetype j = 0; j < i; ++j) {
            if (keys[j].letter == key.letter)
                problems << u"%1 and %2 share Alt+%3"_s.arg(keys[j].control, key.control, key.letter);
        }
    }
    return problems;
}

const QDate FixedToday(2024, 3, 15);

} // namespace

// The Alt letter is marked where the control is drawn; its text stays the caption. In every window
// each letter is one of its control's text and no other control's.
class MnemonicsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textAsDrawn_data();
    void textAsDrawn();
    void letterIsUnderlinedButTheTextStays();
    void aWrongLetterIsFound();
    void everyWindowHasLettersOfItsOwn();
};

void MnemonicsTest::initTestCase()
{
    // The user's own settings are never read nor written.
    QStandardPaths::setTestModeEnabled(true);
    // Qt's own texts are Russian, as the program shows them, with the keys they take.
    QVERIFY2(InstallQtTranslation(*qApp), "Qt's Russian translation is not installed");
}

void MnemonicsTest::textAsDrawn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("first letter") << u"Название:"_s << QChar(u'Н') << u"&Название:"_s;
    QTest::newRow("small letter inside") << u"Начало:"_s << QChar(u'ч') << u"На&чало:"_s;
    QTest::newRow("either letter case") << u"Конец:"_s << QChar(u'к') << u"&Конец:"_s;
    QTest::newRow("first occurrence") << u"Очистить"_s << QChar(u'т') << u"Очис&тить"_s;
    QTest::newRow("an ampersand stays one") << u"A&B"_s << QChar(u'b') << u"A&&&B"_s;
    QTest::newRow("letter not in the text") << u"A&B"_s << QChar(u'x') << u"A&&B"_s;
    QTest::newRow("no letter") << u"Добавить"_s << QChar() << u"Добавить"_s;
}

void MnemonicsTest::textAsDrawn()
{
    QFETCH(QString, text);
    QFETCH(QChar, letter);
    QFETCH(QString, drawn);
    QCOMPARE(MnemonicText(text, letter), drawn);
}

// The control with a letter draws exactly what the plain control draws, but for an underline
// in the lower half; text() is the same.
void MnemonicsTest::letterIsUnderlinedButTheTextStays()
{
    const auto differingRows = [](const QImage& a, const QImage& b) {
        QList<int> rows;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    rows.append(y);
                    break;
                }
            }
        }
        return rows;
    };

    MnemonicLabel label(u"Название:"_s);
    QLabel plainLabel(u"Название:"_s);
    MnemonicButton button(u"Добавить"_s);
    QPushButton plainButton(u"Добавить"_s);
    for (QWidget* control : std::initializer_list<QWidget*>{&label, &plainLabel, &button, &plainButton})
        control->resize(102, 21);
    label.SetMnemonic(u'Н');
    button.SetMnemonic(u'Д');
    QCOMPARE(label.text(), u"Название:"_s);
    QCOMPARE(button.text(), u"Добавить"_s);

    const QImage labelImage = label.grab().toImage();
    const QImage buttonImage = button.grab().toImage();
    for (const auto& [drawn, plain] :
        {std::pair{labelImage, plainLabel.grab().toImage()}, std::pair{buttonImage, plainButton.grab().toImage()}}) {
        QCOMPARE(drawn.size(), plain.size());
        const QList<int> rows = differingRows(drawn, plain);
        QVERIFY2(!rows.isEmpty(), "no underline drawn");
        for (int y : rows)
            QVERIFY2(y >= drawn.height() / 2, qPrintable(QString::number(y)));
    }
}

// The check of the windows below finds a letter its text lacks and a letter two controls share,
// Qt's "&" keys and the window's own shortcuts among them.
void MnemonicsTest::aWrongLetterIsFound()
{
    QWidget window;
    window.setObjectName(u"Window"_s);
    auto* field = new QLineEdit(&window);
    auto* date = new MnemonicLabel(u"Дата:"_s, &window);
    date->setObjectName(u"Date"_s);
    date->setBuddy(field);
    date->SetMnemonic(u'Д');
    auto* add = new MnemonicButton(u"Добавить"_s, &window);
    add->setObjectName(u"Add"_s);
    add->SetMnemonic(u'д');
    auto* clear = new MnemonicCheckBox(u"Очистить"_s, &window);
    clear->setObjectName(u"Clear"_s);
    clear->SetMnemonic(u'х');
    auto* print = new QPushButton(u"&Печать"_s, &window);
    print->setObjectName(u"Print"_s);
    auto* save = new MnemonicButton(u"Сохранить"_s, &window);
    save->setObjectName(u"Save"_s);
    save->SetMnemonic(u'р');
    new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(u'П'))), &window);
    // Not keys of the window: Ctrl and a letter, a hidden control's, and a window's of its own.
    new QShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(u'Д'))), &window);
    auto* hidden = new MnemonicButton(u"Сохранить"_s, &window);
    hidden->SetMnemonic(u'С');
    hidden->hide();
    auto* dialog = new MnemonicButton(u"Сохранить"_s, &window);
    dialog->setWindowFlag(Qt::Dialog);
    dialog->SetMnemonic(u'С');

    const QList<AltKey> keys = AltKeysOf(window);
    QCOMPARE(keys.size(), 6);
    QStringList problems = KeyProblems(keys);
    problems.sort();
    QCOMPARE(problems,
        (QStringList{u"Clear: \u00abОчистить\u00bb has no Х"_s, u"Date and Add share Alt+Д"_s,
            u"Window and Print \u00ab&Печать\u00bb share Alt+П"_s}));

    clear->SetMnemonic(u'ч');
    add->SetMnemonic(u'б');
    print->setText(u"Печать"_s);
    QCOMPARE(KeyProblems(AltKeysOf(window)), QStringList());
}

// Every window as the user opens it: each letter stands in its control's text, and no two keys
// of one window share a letter.
void MnemonicsTest::everyWindowHasLettersOfItsOwn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    const QString otherPath = dir.filePath(u"other.ini"_s);
    const QString statementPath = dir.filePath(u"statement.xml"_s);
    const Interval period(ToAnsi(u"Завод"_s), MDate("01.09.1995"), MDate("31.08.2001"));
    QVERIFY(WriteDataFile(path, SavedRecordMap{{ToAnsi(u"Иванов"_s), {period}}}).ok());
    QVERIFY(WriteDataFile(otherPath, SavedRecordMap{{ToAnsi(u"Петров"_s), {period}}}).ok());
    QFile statement(statementPath);
    QVERIFY(statement.open(QIODevice::WriteOnly));
    statement.write(StatementXml::Document(StatementXml::Body({{"087-101-000001", "Завод", "2015-09-01", "1"}})));
    statement.close();

    QString openPath;
    QStringList messages;
    UserDialogs dialogs;
    dialogs.showMessage = [&messages](QWidget*, const QString& text) { messages.append(text); };
    dialogs.openFileName = [&openPath](QWidget*, const QString&, const QString&) { return openPath; };
    dialogs.clipboardText = [] { return u"Школа\t01.09.2001\t31.08.2005\n"_s; };
    MainFormSettings settings;
    settings.today = [] { return FixedToday; };
    // Nothing here waits for a window to become active, which the offscreen platform under Wine
    // never makes one.
    TMainForm main(path, dialogs, settings);
    main.show();
    // The record's period is the current line, for its marks.
    auto* saved = main.findChild<QListView*>(u"SavedListBox"_s);
    saved->setCurrentIndex(saved->model()->index(0, 0));
    QTest::keyClick(saved, Qt::Key_Return);
    auto* periods = main.findChild<QListView*>(u"IntervalsListBox"_s);
    QCOMPARE(periods->model()->rowCount(), 1);
    periods->setCurrentIndex(periods->model()->index(0, 0));

    const struct {
        const char* name;
        const char* item; // the command that opens it
        const char* window;
        QString file; // the file the command asks for
    } windows[] = {
        {"main window", nullptr, "", {}},
        {"register", "RegisterItem", "RegisterForm", {}},
        {"analysis", "DetailedCalculation", "AnalysisForm", {}},
        {"marks", "PeriodMarksItem", "PeriodMarksDialog", {}},
        {"kinds", "KindsItem", "KindsDialog", {}},
        {"periods from a table", "PastePeriods", "PeriodImportForm", {}},
        {"statement", "ImportStatement", "PeriodImportForm", statementPath},
        {"records from a file", "ImportRecords", "RecordImportForm", otherPath},
    };
    for (const auto& w : windows) {
        QWidget* window = &main;
        if (w.item) {
            openPath = w.file;
            main.findChild<QAction*>(QString::fromLatin1(w.item))->trigger();
            // A file's records are read on a thread of their own before their window opens; a
            // table's rows, and the number on the button, a slice at a time.
            const bool opened = QTest::qWaitFor([&] {
                window = nullptr;
                for (QWidget* found : main.findChildren<QWidget*>(QString::fromLatin1(w.window))) {
                    if (found->isVisible())
                        window = found;
                }
                const auto* preview = qobject_cast<const PeriodImportForm*>(window);
                return window && (!preview || preview->IsReady());
            });
            QVERIFY2(opened, qPrintable(QString::fromLatin1(w.name) + u": "_s + messages.join(u"; "_s)));
        }
        const QList<AltKey> keys = AltKeysOf(*window);
        QVERIFY2(!keys.isEmpty(), w.name);
        const QStringList problems = KeyProblems(keys);
        QVERIFY2(problems.isEmpty(), qPrintable(QString::fromLatin1(w.name) + u": "_s + problems.join(u"; "_s)));
        if (window != &main)
            window->close();
    }
    QCOMPARE(messages, QStringList());
}

QTEST_MAIN(MnemonicsTest)
#include "MnemonicsTest.moc"
