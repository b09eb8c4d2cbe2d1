#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program answers on its command line without opening a window: "--version" gives its
// name and version, "--help" how to start it. No value for any other command line, none included:
// the program then opens its window as it always does, and Qt takes its own options from the line.
std::optional<QString> CommandLineAnswer(const QStringList& arguments);

// The same for the entry's arguments, the program's own name first.
std::optional<QString> CommandLineAnswer(int argc, const char* const* argv);

// Writes the answer to the standard output: UTF-8 into a pipe or a file. On Windows a window
// program started from a console is given no standard output, and the console's code page would
// garble UTF-8: the answer goes to that console as characters. False when it could not be written.
bool WriteCommandLineAnswer(const QString& answer);
