/*
 * Checks how CommandLineAnswer turns the arguments into the text the program prints before any
 * window opens, or into no value, after which the window starts. The second test runs the built
 * program with every display variable removed, so any attempt to open a window would fail there.
 * It then checks that the program's output matches what CommandLineAnswer gives for the same
 * option.
 */
#include "CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Failures show the texts, not their code units.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// KALMIR_VERSION is joined to the literal at compile time, so the expected text follows whatever
// version the build defines.
const QString Version = u"Калмир " KALMIR_VERSION "\n"_s;

TEST(CommandLine, AnswersVersionAndHelpAndNothingElse)
{
    EXPECT_EQ(CommandLineAnswer(QStringList{u"--version"_s}), Version);
    const std::optional<QString> help = CommandLineAnswer(QStringList{u"--help"_s});
    ASSERT_TRUE(help.has_value());
    EXPECT_TRUE(help->startsWith(u"Использование: kalmir [--version | --help]\n"_s)) << help->toStdString();
    EXPECT_TRUE(help->contains(u"--version"_s));
    // Help comes first, wherever the options stand; Qt's own options are left to Qt.
    EXPECT_EQ(CommandLineAnswer(QStringList{u"--version"_s, u"--help"_s}), help);
    EXPECT_EQ(CommandLineAnswer(QStringList{u"-platform"_s, u"offscreen"_s, u"--version"_s}), Version);
    // No answer for an empty list, Qt's own -platform pair, a single-dash -version or a file name:
    // each of these starts the window.
    for (const QStringList& window : {QStringList(), QStringList{u"-platform"_s, u"offscreen"_s},
             QStringList{u"-version"_s}, QStringList{u"u.ini"_s}})
        EXPECT_FALSE(CommandLineAnswer(window).has_value()) << window.join(u' ').toStdString();

    // The argc/argv overload skips argv[0], the program name, so with argc 1 only the name is seen
    // and there is no answer.
    const char* const argv[] = {"kalmir", "--version"};
    EXPECT_EQ(CommandLineAnswer(2, argv), Version);
    EXPECT_FALSE(CommandLineAnswer(1, argv).has_value());
}

// The program itself answers with no display at all: it opens no window, which would need one.
TEST(CommandLine, TheProgramAnswersWithoutADisplay)
{
    // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed so that a program that tried to
    // open a window would fail instead of answering; stderr must also stay empty.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& option : {u"--version"_s, u"--help"_s}) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QString::fromUtf8(KALMIR_PROGRAM), {option});
        ASSERT_TRUE(program.waitForFinished(20000)) << option.toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << option.toStdString();
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()), *CommandLineAnswer(QStringList{option}));
        EXPECT_EQ(program.readAllStandardError(), QByteArray()) << option.toStdString();
    }
}

} // namespace
