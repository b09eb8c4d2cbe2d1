#include "CommandLine.h"

#include "Texts.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

std::optional<QString> CommandLineAnswer(const QStringList& arguments)
{
    if (arguments.contains(u"--help"_s))
        return Texts::HelpText.toString();
    if (arguments.contains(u"--version"_s))
        return Texts::CaptionText.toString() + u'\n';
    return std::nullopt;
}

std::optional<QString> CommandLineAnswer(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return CommandLineAnswer(arguments);
}

bool WriteCommandLineAnswer(const QString& answer)
{
#ifdef Q_OS_WIN
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((output == nullptr || output == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
            OPEN_EXISTING, 0, nullptr);
    }
    DWORD mode = 0;
    if (output != nullptr && output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode)) {
        // The console shows its text after the prompt that came back at once: a line end first.
        const QString text = u'\n' + answer;
        DWORD written = 0;
        return WriteConsoleW(output, text.utf16(), static_cast<DWORD>(text.size()), &written, nullptr)
            && written == static_cast<DWORD>(text.size());
    }
    // Line ends as written, not the C runtime's CR LF of text mode: the same bytes as on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const QByteArray text = answer.toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}
