// Writes the package's copyright file, /usr/share/doc/kalmir/copyright, in the machine-readable
// format of Debian: the program's own terms of use, the ones its About window shows.
// Arguments: the file to write, the program's web page.

#include "Texts.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: copyright_file FILE WEB-PAGE\n", stderr);
        return 2;
    }
    // The fields of the format, which are Debian's words, and the maker's name.
    QString text = u"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                   u"Upstream-Name: Калмир\n"
                   u"Source: %1\n"
                   u"\n"
                   u"Files: *\n"
                   u"Copyright: Калмир\n"
                   u"License: Kalmir\n"_s.arg(QString::fromUtf8(argv[2]));
    // The text of a field goes on indented lines; an empty line of it is written as a dot.
    for (const QString& line : Texts::AboutTermsOfUse.toString().split(u'\n'))
        text += line.isEmpty() ? u" .\n"_s : u' ' + line + u'\n';

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "copyright_file: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
