/*
 * Catches any exception that escapes event delivery and shows its message, so the program keeps
 * running.
 */
#include "Application.h"

#include "StandardDialogs.h"

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(&error);
    } catch (...) {
        ShowException(nullptr);
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

void Application::ShowException(const std::exception* error)
{
    StandardDialogs().showMessage(nullptr, error ? QString::fromLocal8Bit(error->what()) : QString());
}
