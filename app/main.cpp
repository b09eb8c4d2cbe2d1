#include "About.h"
#include "Application.h"
#include "Dateinterval.h"
#include "QtTranslation.h"
#include "QuitRequest.h"
#include "Texts.h"

#include <exception>

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    InstallQtTranslation(application);
    // The name, not the display name: Qt would append a display name to every window caption.
    QApplication::setApplicationName(Texts::ApplicationTitleText.toString());
    // The desktop finds the window's menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KALMIR_APP_ID));
    // With the application's name, the per-user data folder: "Калмир/Программа расчета стажа".
    QApplication::setOrganizationName(QStringLiteral("Калмир"));
    try {
        TMainForm mainForm;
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
