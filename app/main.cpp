#include "About.h"
#include "Application.h"
#include "CommandLine.h"
#include "Dateinterval.h"
#include "QtTranslation.h"
#include "QuitRequest.h"
#include "Texts.h"

#include <exception>

namespace {

// The package's program lives in a folder of the system, which it must never write: its records
// are each user's own. Run from a folder of its own, the program keeps them beside itself.
#ifdef KALMIR_PACKAGED
constexpr bool Packaged = true;
#else
constexpr bool Packaged = false;
#endif

} // namespace

int main(int argc, char* argv[])
{
    // Answered before the application object, which would want a display.
    if (const std::optional<QString> answer = CommandLineAnswer(argc, argv))
        return WriteCommandLineAnswer(*answer) ? 0 : 1;
    Application application(argc, argv);
    InstallQtTranslation(application);
    // The name, not the display name: Qt would append a display name to every window caption.
    QApplication::setApplicationName(Texts::ApplicationTitleText.toString());
    // The desktop finds the window's menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KALMIR_APP_ID));
    // With the application's name, the per-user data folder: "Калмир/Программа расчета стажа".
    QApplication::setOrganizationName(QStringLiteral("Калмир"));
    try {
        TMainForm mainForm(ProgramDataFileLocation(Packaged));
        MainForm = &mainForm;
        TAboutForm aboutForm(&mainForm);
        AboutForm = &aboutForm;
        aboutForm.ShowDataFilePath(mainForm.DataFileInUse());
        // A logout, Ctrl+C or kill closes the window as its close box does: the records are written.
        CloseOnQuitRequest closeOnQuit(&mainForm);
        mainForm.show();
        QApplication::exec();
        AboutForm = nullptr;
        MainForm = nullptr;
    } catch (const std::exception& error) {
        AboutForm = nullptr;
        MainForm = nullptr;
        Application::ShowException(&error);
    } catch (...) {
        AboutForm = nullptr;
        MainForm = nullptr;
        Application::ShowException(nullptr);
    }
    return 0;
}
