#include "About.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// Runs under the second font set only, before the window tests that need it: when it fails, they
// do not run, since they would only repeat the first run under the machine's own fonts.
class SecondFontsTest : public QObject {
    Q_OBJECT

private slots:
    void onlyItsFontsAreInstalled();
    void windowsTakeNimbusSans();
};

namespace {

// Whether the fonts in use hold `family`, made by any foundry: Qt names a family that more than one
// foundry makes with the foundry in brackets, "Nimbus Sans [URW ]".
bool Installed(const QString& family)
{
    const QRegularExpression name(u'^' + QRegularExpression::escape(family) + QStringLiteral("( \\[.*\\])?$"));
    return !QFontDatabase::families().filter(name).isEmpty();
}

} // namespace

void SecondFontsTest::onlyItsFontsAreInstalled()
{
    const QString families = QFontDatabase::families().join(u", ");
    QVERIFY2(Installed(QStringLiteral("Nimbus Sans")), qPrintable(families));
    // scripts/deps.sh installs DejaVu Sans on every machine that runs the tests.
    QVERIFY2(!Installed(QStringLiteral("DejaVu Sans")), qPrintable(families));
}

void SecondFontsTest::windowsTakeNimbusSans()
{
    QVERIFY2(QFontInfo(QApplication::font()).family().startsWith(QStringLiteral("Nimbus Sans")),
        qPrintable(QFontInfo(QApplication::font()).family()));

    TAboutForm form;
    for (const auto* label : form.findChildren<QLabel*>()) {
        const QString family = QFontInfo(label->font()).family();
        QVERIFY2(family.startsWith(QStringLiteral("Nimbus Sans")), qPrintable(label->objectName() + u' ' + family));
    }
}

QTEST_MAIN(SecondFontsTest)
#include "SecondFontsTest.moc"
