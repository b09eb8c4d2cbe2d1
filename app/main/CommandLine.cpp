#include "CommandLine.h"

#include "Texts.h"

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
