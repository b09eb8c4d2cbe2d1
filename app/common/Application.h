#pragma once

#include <QApplication>

#include <exception>

// The program's application object. An exception thrown by a handler is shown and the program
// goes on, instead of ending it with the records of the run unsaved.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the exception's message in the standard message box; an exception of another kind
    // (nullptr) as an empty message.
    static void ShowException(const std::exception* error);
};
