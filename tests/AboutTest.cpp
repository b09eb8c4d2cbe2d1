/*
 * Checks the About window with Qt Test: its fixed size, the place and text of each designed
 * control, the fonts, the link's keyboard, mouse and hover behaviour, modal showing and placement
 * against its owner, the data-file line below the link, and that opening it from the main window's
 * menu changes nothing there. UrlRecorder takes over https openings, so a link activation is
 * recorded instead of starting a browser. RunModal queues a visit before a blocking exec() or menu
 * trigger, so a test inspects and closes the modal window from inside its own loop. Read and
 * MainWindowState capture what a window shows, so that two showings, or a window before and after,
 * can be compared as values.
 */
#include "About.h"
#include "Dateinterval.h"
#include "ProgramIcon.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDate>
#include <QDesktopServices>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

// Stands in for the desktop's browser while it lives: records the web addresses it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Registers this object for the https scheme: QDesktopServices::openUrl then calls the slot
    // named "open" on it instead of the desktop's handler, so the slot must stay a slot with this
    // exact name.
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Unregisters the scheme, so that a later test's openings are not routed to this object after
    // it is gone.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // Kept in call order, duplicates included; the tests compare the whole list, so opening twice
    // must show up as two entries.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

namespace {

// How a modal showing went.
struct ModalRun {
    bool reached = false; // the window was the active modal window
    bool leftOpen = false; // it was still open after the test's visit, so the test closed it
};

// Calls `open`, which blocks in a modal loop, and once the window is the active modal window
// runs `whileOpen` on it; `whileOpen` is expected to close it. A window left open is closed here,
// so that a faulty window fails the test instead of hanging it.
ModalRun RunModal(const std::function<void()>& open, const std::function<void(QWidget*)>& whileOpen)
{
    // The lambda below writes into this through a reference; that stays valid because the visit
    // runs inside open(), which blocks until the modal loop ends.
    ModalRun run;
    QObject visitGuard; // a visit still queued when `open` returns is dropped with it
    // A zero-delay single shot only fires once an event loop runs, and open() has not run yet, so
    // in practice it fires inside the modal loop that open() starts.
    QTimer::singleShot(0, &visitGuard, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // No active modal window when the visit fires leaves reached false, which the calling test
        // turns into a failure.
        if (modal == nullptr)
            return;
        run.reached = true;
        whileOpen(modal);
        // Closing ends the modal loop, so open() can return; leftOpen records that whileOpen did
        // not do it itself.
        if (modal->isVisible()) {
            run.leftOpen = true;
            modal->close();
        }
    });
    open();
    return run;
}

// What one showing of the About window shows.
struct Shown {
    QString caption;
    QString memo;
    QString link;
    QString ok;

    // Memberwise comparison of the four strings, so two showings are equal only when caption,
    // memo, link and button text all match.
    bool operator==(const Shown&) const = default;
};

// A control that is not found leaves its field empty rather than failing here; the comparisons and
// the non-empty memo check catch that.
Shown Read(QWidget* window)
{
    Shown shown;
    shown.caption = window->windowTitle();
    if (auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("AboutMemo")))
        shown.memo = memo->toPlainText();
    if (auto* link = window->findChild<QLabel*>(QStringLiteral("AboutLink")))
        shown.link = link->text();
    if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("OkButton")))
        shown.ok = ok->text();
    return shown;
}

// The controls of one kind that belong to `window` itself: the About window is a child of the
// main window, but its controls are not the main window's.
template <typename Control> QList<Control*> OwnControls(QWidget* window)
{
    // findChildren searches recursively, so for the main window it also returns the controls of
    // the About window parented to it.
    QList<Control*> controls = window->findChildren<Control*>();
    // window() gives the control's top-level window, so a control inside the About window does not
    // count as belonging to the main window.
    controls.removeIf([window](const Control* control) { return control->window() != window; });
    return controls;
}

// Everything the main window shows: caption, place, every text, every list line and selection,
// and the control that has the window's focus.
QStringList MainWindowState(QWidget* window)
{
    // The first two entries are the caption and the place and size as "x,y wxh", so a move or
    // resize of the main window changes the list.
    QStringList state{window->windowTitle(),
        QStringLiteral("%1,%2 %3x%4").arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height())};
    for (auto* edit : OwnControls<QLineEdit>(window))
        state << edit->objectName() + u'=' + edit->text();
    for (auto* label : OwnControls<QLabel>(window))
        state << label->objectName() + u'=' + label->text();
    // QAbstractItemView covers list views and tables alike; each records its current row, which is
    // -1 when there is none.
    for (auto* list : OwnControls<QAbstractItemView>(window)) {
        state << list->objectName() + QStringLiteral(" row %1").arg(list->currentIndex().row());
        // Only column 0 is read, one entry per row, with " selected" appended when that row's
        // first cell is in the selection.
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex line = list->model()->index(row, 0);
            state << list->objectName() + u':' + line.data().toString()
                    + (list->selectionModel()->isSelected(line) ? QStringLiteral(" selected") : QString());
        }
    }
    // focusWidget is the child that last had focus in this window even when the window is not
    // active, so focus lost to the About window shows here.
    QWidget* focus = window->focusWidget();
    // An empty name after "focus=" stands for no focused child.
    state << QStringLiteral("focus=") + (focus ? focus->objectName() : QString());
    return state;
}

} // namespace

// QTest runs the private slots in declaration order; each name_data slot supplies the rows for the
// slot of the same name.
class TAboutFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void windowCaptionSizeAndIcon();
    void controls_data();
    void controls();
    void textsFitTheirControls();
    void termsOfUseLayout();
    void tabGoesFromMemoToOk();
    void linkIsReachedByTabAndOpenedByEnter();
    void linkTakesWindowTextColourUnderTheMouse();
    void linkClickOpensWebPageOnce();
    void linkPressReleasedElsewhereOpensNothing();
    void okClosesModalWindow();
    void openingTwiceShowsTheSameText();
    void opensCentredOnItsOwner();
    void staysOnTheScreenWhenItsOwnerIsAtTheEdge();
    void iconResourceLoads();
    void openingFromTheMenuLeavesTheMainWindowUnchanged();
    void dataFilePathStandsBelowTheLink_data();
    void dataFilePathStandsBelowTheLink();
    void dataFileLineFitsBelowTheLinkWhateverTheFont();
    void termsNameTheVersionOfTheMainWindow();
};

void TAboutFormTest::initTestCase()
{
    // Registers the compiled-in resource collection once before any test, so that icons loaded
    // from it give non-null pixmaps.
    Q_INIT_RESOURCE(resources);
}

void TAboutFormTest::windowCaptionSizeAndIcon()
{
    // The form is never shown here, so these checks describe it as it is built.
    TAboutForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("О программе Калмир 1.0"));
    QCOMPARE(form.size(), QSize(348, 278));
    // Equal minimum and maximum sizes pin the window to its designed size, so it cannot be
    // resized.
    QCOMPARE(form.minimumSize(), QSize(348, 278));
    QCOMPARE(form.maximumSize(), QSize(348, 278));
    QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    // A non-null 32 px pixmap means the icon has actual content and is not an empty QIcon.
    QVERIFY(!form.windowIcon().pixmap(32).isNull());
    QVERIFY(!form.isVisible());
}

void TAboutFormTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("sizedToText"); // may grow beyond its bounds when the font is wider

    // The bounds are in the parent's coordinates, because geometry() is relative to the parent
    // widget.
    QTest::newRow("group box") << "AboutGroupBox"
                               << "AboutForm" << QRect(8, 8, 322, 262) << false;
    QTest::newRow("memo") << "AboutMemo"
                          << "AboutGroupBox" << QRect(16, 16, 289, 214) << false;
    QTest::newRow("link") << "AboutLink"
                          << "AboutGroupBox" << QRect(16, 236, 153, 13) << true;
    QTest::newRow("ok") << "OkButton"
                        << "AboutGroupBox" << QRect(230, 234, 75, 25) << false;
}

void TAboutFormTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, bounds);
    QFETCH(bool, sizedToText);

    TAboutForm form;
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable("missing: " + name));
    QVERIFY(control->parentWidget());
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    // A control sized to its text must keep its designed top-left corner but may be larger, never
    // smaller, than its designed size.
    if (sizedToText) {
        QCOMPARE(control->pos(), bounds.topLeft());
        QVERIFY(control->width() >= bounds.width());
        QVERIFY(control->height() >= bounds.height());
    } else {
        QCOMPARE(control->geometry(), bounds);
    }
}

void TAboutFormTest::textsFitTheirControls()
{
    TAboutForm form;
    auto* group = form.findChild<QGroupBox*>(QStringLiteral("AboutGroupBox"));
    auto* link = form.findChild<QLabel*>(QStringLiteral("AboutLink"));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("OkButton"));
    QVERIFY(group && link && ok);
    QCOMPARE(group->title(), QStringLiteral("Информация"));
    QCOMPARE(link->text(), QStringLiteral("Дополнительная информация"));
    QCOMPARE(ok->text(), QStringLiteral("Ок"));

    QCOMPARE(QFontInfo(form.font()).pixelSize(), 11);
    QCOMPARE(QFontInfo(link->font()).pixelSize(), 11);

    const QFontMetrics linkMetrics(link->font());
    // contentsRect excludes the label's margins, so the text must fit in the area the label
    // actually draws in.
    QVERIFY2(linkMetrics.horizontalAdvance(link->text()) <= link->contentsRect().width(),
        qPrintable(QStringLiteral("link text is %1 px wide").arg(linkMetrics.horizontalAdvance(link->text()))));
    // One pixel of slack is allowed between the font's line height and the content height.
    QVERIFY(linkMetrics.height() <= link->contentsRect().height() + 1);
    // The button and group box must leave at least 12 and 16 px respectively beyond the width of
    // their text.
    QVERIFY(QFontMetrics(ok->font()).horizontalAdvance(ok->text()) + 12 <= ok->width());
    QVERIFY(QFontMetrics(group->font()).horizontalAdvance(group->title()) + 16 <= group->width());
}

void TAboutFormTest::termsOfUseLayout()
{
    TAboutForm form;
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("AboutMemo"));
    QVERIFY(memo);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const QString text = memo->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Калмир")));
    QVERIFY(text.contains(QStringLiteral("авторы программы Калмир"), Qt::CaseInsensitive));

    // The free-of-charge line, then nine numbered paragraphs, each after an empty line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // One opening line plus nine pairs of an empty line and a paragraph gives 19 lines, with no
    // trailing empty line.
    QCOMPARE(lines.size(), 1 + 9 * 2);
    QVERIFY2(lines[0].contains(QStringLiteral("бесплатно")), qPrintable(lines[0]));
    for (int paragraph = 1; paragraph <= 9; ++paragraph) {
        const QString& gap = lines[2 * paragraph - 1];
        const QString& body = lines[2 * paragraph];
        const QString number = QStringLiteral("%1. ").arg(paragraph);
        QVERIFY2(gap.isEmpty(), qPrintable(QStringLiteral("before paragraph %1").arg(paragraph)));
        // A body must be more than 20 characters longer than its "n. " prefix, so that a bare
        // number fails.
        QVERIFY2(body.startsWith(number) && body.size() > number.size() + 20, qPrintable(body));
    }
}

void TAboutFormTest::tabGoesFromMemoToOk()
{
    TAboutForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("AboutMemo"));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("OkButton"));
    QVERIFY(memo && ok);

    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    const QString before = memo->toPlainText();
    // The memo is a plain text edit; Tab must move the focus to OK and leave the text as it was,
    // with no tab character inserted.
    QTest::keyClick(memo, Qt::Key_Tab);
    QTRY_VERIFY(ok->hasFocus());
    QCOMPARE(memo->toPlainText(), before);
}

// After "Ок" the Tab key reaches the link, which shows the focus as an underline; Enter and
// Space open the page and leave the window open, "Ок" unpressed.
void TAboutFormTest::linkIsReachedByTabAndOpenedByEnter()
{
    // Made before the form, so it is registered when the link opens the page, and destroyed after
    // the form.
    UrlRecorder browser;
    TAboutForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("AboutMemo"));
    auto* link = form.findChild<QLabel*>(QStringLiteral("AboutLink"));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("OkButton"));
    QVERIFY(memo && link && ok);
    QVERIFY(!link->font().underline());
    QCOMPARE(link->accessibleDescription(), QStringLiteral("Открывает страницу программы в браузере"));

    ok->setFocus();
    QTRY_VERIFY(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Tab);
    QTRY_VERIFY(link->hasFocus());
    QVERIFY(link->font().underline());
    QTest::keyClick(link, Qt::Key_Return);
    QTest::keyClick(link, Qt::Key_Space);
    // Return and Space each open the page once, so exactly two identical entries are expected.
    QCOMPARE(browser.opened, (QList<QUrl>{TAboutForm::WebPageUrl(), TAboutForm::WebPageUrl()}));
    QVERIFY(form.isVisible());
    // A result of 0 means the dialog has not been accepted by either key.
    QCOMPARE(form.result(), 0);

    QTest::keyClick(link, Qt::Key_Tab);
    QTRY_VERIFY(memo->hasFocus());
    QVERIFY(!link->font().underline());
}

void TAboutFormTest::linkTakesWindowTextColourUnderTheMouse()
{
    TAboutForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* link = form.findChild<QLabel*>(QStringLiteral("AboutLink"));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("OkButton"));
    QVERIFY(link && ok);

    const QColor blue(Qt::blue);
    const QColor windowText = form.palette().color(QPalette::WindowText);
    // If the style's window text colour were blue, the hover change could not be told apart, so
    // that case is rejected first.
    QVERIFY(windowText != blue);

    QCOMPARE(link->palette().color(QPalette::WindowText), blue);
    QTest::mouseMove(link);
    QTRY_COMPARE(link->palette().color(QPalette::WindowText), windowText);
    QTest::mouseMove(ok);
    QTRY_COMPARE(link->palette().color(QPalette::WindowText), blue);
}

void TAboutFormTest::linkClickOpensWebPageOnce()
{
    const QUrl page = TAboutForm::WebPageUrl();
    QVERIFY(page.isValid());
    // The scheme must be https, the only scheme the recorder takes over; any other scheme would
    // reach the real desktop handler.
    QCOMPARE(page.scheme(), QStringLiteral("https"));
    QVERIFY(!page.host().isEmpty());

    UrlRecorder browser;
    TAboutForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* link = form.findChild<QLabel*>(QStringLiteral("AboutLink"));
    QVERIFY(link);

    // mouseClick presses and releases at the label's centre, which must open the page exactly
    // once.
    QTest::mouseClick(link, Qt::LeftButton);

    QCOMPARE(browser.opened, QList<QUrl>{page});
    QVERIFY(form.isVisible());
}

void TAboutFormTest::linkPressReleasedElsewhereOpensNothing()
{
    UrlRecorder browser;
    TAboutForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* link = form.findChild<QLabel*>(QStringLiteral("AboutLink"));
    QVERIFY(link);

    QTest::mousePress(link, Qt::LeftButton);
    // The release lands 40 px to the right of the label, outside it, so a press that ends
    // elsewhere must open nothing.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 40, link->height() / 2));
    // A right-button click must not open the page either.
    QTest::mouseClick(link, Qt::RightButton);

    QCOMPARE(browser.opened, QList<QUrl>{});
}

void TAboutFormTest::okClosesModalWindow()
{
    TAboutForm form;
    bool wasModal = false;
    // exec() blocks here; the second lambda runs inside its loop, and only if this form is the
    // active modal window.
    const ModalRun run = RunModal([&] { form.exec(); },
        [&](QWidget* modal) {
            wasModal = modal == &form && form.isModal() && form.isVisible();
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OkButton")))
                QTest::mouseClick(ok, Qt::LeftButton);
        });
    QVERIFY(run.reached);
    QVERIFY(wasModal);
    QVERIFY2(!run.leftOpen, "Ок did not close the window");
    QVERIFY(!form.isVisible());
    // With the form closed no modal window may remain, or later tests would see it as their modal
    // window.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TAboutFormTest::openingTwiceShowsTheSameText()
{
    TAboutForm form;
    QList<Shown> showings;
    // The same object is shown twice, so whatever is set up on the first showing must not alter
    // the second.
    for (int time = 0; time < 2; ++time) {
        const ModalRun run = RunModal([&] { form.exec(); },
            [&](QWidget* modal) {
                showings.append(Read(modal));
                if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OkButton")))
                    QTest::mouseClick(ok, Qt::LeftButton);
            });
        QVERIFY(run.reached);
        QVERIFY(!run.leftOpen);
    }
    QCOMPARE(showings.size(), 2);
    QVERIFY(!showings[0].memo.isEmpty());
    QVERIFY(showings[0] == showings[1]);
    // The hidden form still reads the same afterwards, so closing resets none of its texts.
    QVERIFY(showings[0] == Read(&form));
}

void TAboutFormTest::opensCentredOnItsOwner()
{
    QWidget owner;
    owner.setGeometry(120, 90, 686, 250);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Parented to the owner, the dialog is still a top-level window but is placed relative to that
    // owner.
    TAboutForm form(&owner);

    // The second showing follows the owner to its new place.
    const QList<QPoint> ownerPlaces = {QPoint(120, 90), QPoint(60, 200)};
    for (const QPoint& place : ownerPlaces) {
        // The owner moves before each showing, so the second check fails if the place computed for
        // the first showing is reused.
        owner.move(place);
        QPoint ownerCentre;
        QPoint formCentre;
        const ModalRun run = RunModal([&] { form.exec(); },
            [&](QWidget* modal) {
                ownerCentre = owner.frameGeometry().center();
                formCentre = modal->frameGeometry().center();
                modal->close();
            });
        QVERIFY(run.reached);
        // A Manhattan distance of at most 2 allows rounding: an offset of (1,1) passes, (2,1) does
        // not.
        QVERIFY2((formCentre - ownerCentre).manhattanLength() <= 2,
            qPrintable(QStringLiteral("owner centre %1,%2, window centre %3,%4")
                           .arg(ownerCentre.x())
                           .arg(ownerCentre.y())
                           .arg(formCentre.x())
                           .arg(formCentre.y())));
    }
}

void TAboutFormTest::staysOnTheScreenWhenItsOwnerIsAtTheEdge()
{
    QWidget owner;
    owner.resize(686, 250);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // availableGeometry leaves out the areas reserved by panels and taskbars, so the dialog must
    // fit inside what is left.
    const QRect available = owner.screen()->availableGeometry();
    TAboutForm form(&owner);

    // The first place leaves only the owner's top-left 100 by 50 px on screen at the bottom right;
    // the second, at topLeft minus (586, 200), leaves only its bottom-right 100 by 50 px at the
    // top left, so a plainly centred dialog would fall off the screen.
    const QList<QPoint> ownerPlaces = {available.bottomRight() - QPoint(100, 50),
        available.topLeft() - QPoint(owner.width() - 100, owner.height() - 50)};
    for (const QPoint& place : ownerPlaces) {
        owner.move(place);
        QRect shownAt;
        const ModalRun run = RunModal([&] { form.exec(); },
            [&](QWidget* modal) {
                shownAt = modal->frameGeometry();
                modal->close();
            });
        QVERIFY(run.reached);
        QVERIFY2(available.contains(shownAt),
            qPrintable(QStringLiteral("shown at %1,%2").arg(shownAt.x()).arg(shownAt.y())));
    }
}

void TAboutFormTest::iconResourceLoads()
{
    const QIcon icon = ProgramIcon();
    for (int size : {16, 32, 64}) {
        const QPixmap pixmap = icon.pixmap(size);
        QVERIFY2(!pixmap.isNull(), qPrintable(QStringLiteral("size %1").arg(size)));
        // The centre pixel must be fully opaque, for example pixel (8,8) of the 16 px image, so a
        // blank or transparent image fails.
        QCOMPARE(pixmap.toImage().pixelColor(size / 2, size / 2).alpha(), 255);
    }
}

void TAboutFormTest::openingFromTheMenuLeavesTheMainWindowUnchanged()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList messages;
    UserDialogs dialogs;
    dialogs.showMessage = [&](QWidget*, const QString& text) { messages << text; };
    // Answering no to a retry keeps any failed save from looping; every message is collected and
    // must stay empty.
    dialogs.askRetrySave = [](QWidget*, const QString&) { return false; };
    MainFormSettings settings;
    // A fixed today makes the main window's date-driven state the same on every run.
    settings.today = [] { return QDate(2024, 3, 15); };
    TMainForm mainForm(dir.filePath(QStringLiteral("u.ini")), dialogs, settings);
    TAboutForm aboutForm(&mainForm);
    // The main window's About action shows the form this global points to; the scope guard clears
    // it on every exit, a failed check included, so it never points at the destroyed stack object.
    AboutForm = &aboutForm;
    const auto forgetAboutForm = qScopeGuard([] { AboutForm = nullptr; });
    mainForm.move(150, 120);
    mainForm.show();
    mainForm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainForm));
    QVERIFY(!mainForm.windowIcon().pixmap(32).isNull());

    // A period in the list, selected, so that there is something to lose.
    auto* alias = mainForm.findChild<QLineEdit*>(QStringLiteral("AliasEdit"));
    auto* from = mainForm.findChild<QLineEdit*>(QStringLiteral("DateTimePickerFrom"));
    auto* to = mainForm.findChild<QLineEdit*>(QStringLiteral("DateTimePickerTo"));
    auto* add = mainForm.findChild<QPushButton*>(QStringLiteral("AddInterval"));
    auto* periods = mainForm.findChild<QListView*>(QStringLiteral("IntervalsListBox"));
    auto* about = mainForm.findChild<QAction*>(QStringLiteral("About"));
    QVERIFY(alias && from && to && add && periods);
    QVERIFY2(about, "missing: About");
    QCOMPARE(about->text(), QStringLiteral("О программе"));
    alias->setText(QStringLiteral("Завод"));
    from->setText(QStringLiteral("01.09.1995"));
    to->setText(QStringLiteral("31.08.2001"));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(periods->model()->rowCount(), 1);
    // The new period is selected by hand, so that losing the selection would change the captured
    // state.
    periods->selectionModel()->select(periods->model()->index(0, 0), QItemSelectionModel::Select);
    alias->setFocus();
    QTRY_VERIFY(alias->hasFocus());

    // Captured after the setup, so each showing below must leave every entry exactly as it was.
    const QStringList before = MainWindowState(&mainForm);
    QList<Shown> showings;
    for (int time = 0; time < 2; ++time) {
        bool centred = false;
        const ModalRun run = RunModal([&] { about->trigger(); },
            [&](QWidget* modal) {
                showings.append(Read(modal));
                // Counts as centred only if the modal window is this very form, with the same 2 px
                // allowance as the owner test.
                centred = modal == &aboutForm
                    && (modal->frameGeometry().center() - mainForm.frameGeometry().center()).manhattanLength() <= 2;
                if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OkButton")))
                    QTest::mouseClick(ok, Qt::LeftButton);
            });
        QVERIFY(run.reached);
        QVERIFY(!run.leftOpen);
        QVERIFY2(centred, "the About window is not the modal window centred on the main window");
        QCOMPARE(MainWindowState(&mainForm), before);
    }

    QCOMPARE(showings.size(), 2);
    QCOMPARE(showings[0].caption, QStringLiteral("О программе Калмир 1.0"));
    QVERIFY(showings[0] == showings[1]);
    // No message may have appeared during the setup or the two showings.
    QCOMPARE(messages, QStringList{});
}

void TAboutFormTest::dataFilePathStandsBelowTheLink_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("whole"); // short enough to be shown whole
    QTest::newRow("short") << QStringLiteral("/opt/kalmir/u.ini") << true;
    QTest::newRow("long") << QStringLiteral("/home/user/.local/share/Калмир/Программа расчета стажа/u.ini") << false;
}

// The data file in use is named in its own line below the link, left of "Ок": a long path is
// shortened in its middle, the whole path is its tooltip. The designed controls stay as they are.
void TAboutFormTest::dataFilePathStandsBelowTheLink()
{
    QFETCH(QString, path);
    QFETCH(bool, whole);
    TAboutForm form;
    // Makes the DataFileLabel line below the link; the checks that follow find it by that name.
    form.ShowDataFilePath(path);
    auto* label = form.findChild<QLabel*>(QStringLiteral("DataFileLabel"));
    auto* link = form.findChild<QLabel*>(QStringLiteral("AboutLink"));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("OkButton"));
    auto* group = form.findChild<QGroupBox*>(QStringLiteral("AboutGroupBox"));
    QVERIFY(label && link && ok && group);
    QCOMPARE(label->parentWidget(), group);
    QVERIFY(!label->geometry().intersects(link->geometry()));
    QVERIFY(!label->geometry().intersects(ok->geometry()));
    QVERIFY(group->rect().contains(label->geometry()));
    QVERIFY(label->geometry().top() >= link->geometry().bottom());

    // The path as this system writes it: "\\" between the folders on Windows.
    const QString line = QStringLiteral("Файл записей: ") + QDir::toNativeSeparators(path);
    // The tooltip and the accessible name carry the whole line, even when the label shows it
    // shortened.
    QCOMPARE(label->toolTip(), line);
    QCOMPARE(label->accessibleName(), line);
    // Whatever text is shown must fit the label's width in the label's own font.
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    if (whole) {
        QCOMPARE(label->text(), line);
    } else {
        // A shortened line keeps the prefix, the first separator and the file name, so the cut
        // falls in the middle of the path.
        QVERIFY(label->text().startsWith(QStringLiteral("Файл записей: ") + QDir::separator()));
        QVERIFY(label->text().endsWith(QStringLiteral("u.ini")));
        QVERIFY(label->text().size() < line.size());
    }
    // The link keeps its designed place whatever the data-file line needs.
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("AboutLink"))->pos(), QPoint(16, 236));
}

// The link grows with a font of tall lines; the data file's line then starts lower and takes a
// smaller print, never cut off and never over the group box's bottom frame line.
void TAboutFormTest::dataFileLineFitsBelowTheLinkWhateverTheFont()
{
    TAboutForm form;
    form.ShowDataFilePath(QStringLiteral("/opt/kalmir/u.ini"));
    auto* label = form.findChild<QLabel*>(QStringLiteral("DataFileLabel"));
    auto* link = form.findChild<QLabel*>(QStringLiteral("AboutLink"));
    auto* group = form.findChild<QGroupBox*>(QStringLiteral("AboutGroupBox"));
    QVERIFY(label && link && group);
    const QString fonts = QStringLiteral("link %1 %2 px high, line %3 %4 px")
                              .arg(QFontInfo(link->font()).family())
                              .arg(link->height())
                              .arg(QFontInfo(label->font()).family())
                              .arg(QFontInfo(label->font()).pixelSize());

    QVERIFY2(label->fontMetrics().height() <= label->height(), qPrintable(fonts));
    // Room runs from the label's top down to the row above the group's bottom frame line; with the
    // link at y 236 and 13 px high, the label starts at 249 in a 262 px group, giving 262 - 1 -
    // 249 = 12 px.
    const int room = group->height() - 1 - label->y();
    QVERIFY2(label->height() <= room, qPrintable(fonts));
    QVERIFY2(label->y() == link->geometry().bottom() + 1, qPrintable(fonts));

    // The largest print up to 9 px whose line fits.
    const int pixels = QFontInfo(label->font()).pixelSize();
    QVERIFY2(pixels >= 6 && pixels <= 9, qPrintable(fonts));
    if (pixels < 9) {
        QFont larger = label->font();
        larger.setPixelSize(pixels + 1);
        // If the size is below 9, one pixel more must not fit the room, so the chosen size is the
        // largest that fits.
        QVERIFY2(QFontMetrics(larger).height() > room, qPrintable(fonts));
    }
}

// The caption keeps its designed "1.0"; the terms name the program with the version the main
// window's caption shows.
void TAboutFormTest::termsNameTheVersionOfTheMainWindow()
{
    QTemporaryDir dir;
    // Built with only the data file path, so the main window's own default dialogs and settings
    // are in use.
    TMainForm main(dir.filePath(QStringLiteral("u.ini")));
    TAboutForm form(&main);
    QVERIFY(main.windowTitle().startsWith(QStringLiteral("Калмир ")));
    const QString firstLine
        = form.findChild<QPlainTextEdit*>(QStringLiteral("AboutMemo"))->toPlainText().section(u'\n', 0, 0);
    // The first memo line must carry the main window's caption, whatever version that caption
    // shows.
    QCOMPARE(
        firstLine, QStringLiteral("Программа ") + main.windowTitle() + QStringLiteral(" распространяется бесплатно."));
}

// QTEST_MAIN creates the application object the widgets need and runs the slots; the moc include
// supplies the meta-object code for the classes declared here.
QTEST_MAIN(TAboutFormTest)
#include "AboutTest.moc"
