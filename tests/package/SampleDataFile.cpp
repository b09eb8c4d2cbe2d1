// Writes the same records on every platform, as the program does, into the data file PATH:
//   sample_data_file PATH
// Built for Linux and for Windows, it shows that both programs write the same bytes: the names
// come in as typed text (UTF-16) and go through the one conversion to Windows-1251 (on Windows the
// Windows API's), a table's names through the replacement of what the code page lacks, and the
// file through the store's locked, whole-file write (on Windows its own calls). A file already at
// PATH is read first and merged, as another window's. Prints nothing; exits 1 when a write failed.
#include "NameCheck.h"
#include "RecordBook.h"
#include "TextConversion.h"
#include "Win1251.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct SamplePeriod {
    QString name;
    const char* from;
    const char* to;
};

struct SampleRecord {
    QString name;
    bool fromATable; // its names are replaced as an import replaces them, not refused
    std::vector<SamplePeriod> periods;
};

// Every character of Windows-1251 beyond ASCII but the unassigned 0x98, as the code page's table
// names them.
QString EveryCharacterBeyondAscii()
{
    QString text;
    for (const char16_t unit : Windows1251UpperHalf) {
        if (unit != 0x0098)
            text += QChar(unit);
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_data_file PATH\n");
        return 2;
    }
    const std::vector<SampleRecord> records = {
        {u"Иванов Иван Иванович"_s, false,
            {{u"Завод «Луч» № 5"_s, "01.09.1995", "31.08.2001"}, {u"Школа — учитель"_s, "01.09.2001", "31.05.2010"}}},
        {u"Ёлкина Ёлена"_s, false, {{u"ООО «Ёж»"_s, "15.03.2010", "14.03.2011"}}},
        {u"Пустой"_s, false, {}},
        {u"Символы"_s, false, {{EveryCharacterBeyondAscii(), "01.01.2000", "31.12.2000"}}},
        // A table's names with what the code page lacks: close letters, "?" and the separators replaced.
        {u"Қасымов Әли"_s, true, {{u"Café, «Ромашка» & Co | 中文"_s, "1.2.2003", "04.05.2006"}}},
    };
    RecordBook book({QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[1]), {}});
    if (!book.Load({}).ok())
        return 1;
    for (const SampleRecord& record : records) {
        IntervalList periods;
        for (const SamplePeriod& period : record.periods) {
            const QString name = record.fromATable ? StorableName(period.name) : period.name;
            periods.emplace_back(ToAnsi(name), MDate(period.from), MDate(period.to));
        }
        book.Save(ToAnsi(record.fromATable ? StorableName(record.name) : record.name), periods);
    }
    return book.Write().ok() ? 0 : 1;
}
