// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "CertificateDocument.h"
#include "AnalysisText.h"
#include "FundPrintout.h"
#include "TextConversion.h"
#include "Win1251.h"
#endif

#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace {

// The fixed day every certificate here counts service to, so the expected totals and the printed
// "15.03.2024" do not move with the clock.
const CalendarDay AsOf = sys_days{2024y / March / 15};

// Finds the program on the PATH and returns its standard output. A missing program, a run past 30
// seconds or a nonzero exit returns a bracketed message instead, which fails the callers' contains
// checks and is printed in their failure text.
QString Run(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return u"<"_s + program + u" (poppler-utils) is not installed: run scripts/deps.sh>"_s;
    QProcess process;
    process.start(path, arguments);
    // waitForFinished is false both on timeout and when the process never started; both give the
    // same failure text as a nonzero exit.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return u"<"_s + program + u" failed>"_s;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Qt Test runs each private slot as one test function; Q_OBJECT in a .cpp file is why the
// generated .moc file is included at the end.
class CertificateDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void holdsEverythingHrFiles();
    void withoutRecordOrHireDate();
    void namesAreNotMarkup();
    void pdfIsA4AndReadable();
    void pdfToAFolderThatIsNotThere();
    void namesThePersonTheDayAndTheSigner();
    void tableBreaksNoWordAtA4();
};

// Builds the certificate from FundPrintout's periods with a hire date, then checks the plain text
// for each heading, total, reference and finding.
void CertificateDocumentTest::holdsEverythingHrFiles()
{
    const IntervalList periods = FundPrintout();
    const PeriodAnalysis analysis = AnalysePeriods(periods, "01.10.2000", AsOf);
    const CertificateDocument certificate(periods, analysis, {u"Иванов И. И."_s, AsOf, u"01.10.2000"_s});
    const QString text = certificate.document().toPlainText();
    QVERIFY(text.startsWith(u"Расчет страхового стажа"_s));
    // Each phrase is checked on its own, so a failure names the exact missing phrase.
    for (const QString& expected : {u"Запись: Иванов И. И."_s, u"Дата расчета: 15.03.2024"_s,
             u"Дата приема на текущую работу: 01.10.2000"_s, u"Страховой стаж: 11 л., 8 мес., 28 дн."_s,
             u"Совокупный стаж: 11 л., 8 мес., 25 дн."_s, u"Социальный фонд"_s, u"№ 585н"_s, u"№ 1015"_s,
             u"30,4368499"_s, u"Перерывы между периодами: с 21.10.1975 по 01.11.1975 — 12 дн."_s, u"255-ФЗ"_s,
             u"Пособие по временной нетрудоспособности: 100 % среднего заработка"_s,
             u"5 лет страхового стажа: достигнут до даты приема"_s, u"15 лет страхового стажа: "_s})
        QVERIFY2(text.contains(expected), qPrintable(expected));

    // One table: a header, a row per period with both lengths, and the totals row.
    const QString html = certificate.document().toHtml();
    // A single table in the HTML means the periods and the totals row share one table rather than
    // being split.
    QCOMPARE(html.count(u"<table"_s), 1);
    // Every cell of every FundLines entry, and its calendar day count, must appear somewhere in
    // the text.
    for (const FundLine& line : FundLines) {
        for (const char* cell : {line.name, line.from, line.to, line.designed})
            QVERIFY2(text.contains(QString::fromUtf8(cell)), cell);
        QVERIFY(text.contains(QString::number(line.calendarDays)));
    }
    QVERIFY(text.contains(u"Итого"_s));
}

// No periods, no record name and a hire date that is only the blank date mask: the record and hire
// lines are left out, and the totals are counted without a current job.
void CertificateDocumentTest::withoutRecordOrHireDate()
{
    const PeriodAnalysis analysis = AnalysePeriods({}, "  .  .    ", AsOf);
    const CertificateDocument certificate({}, analysis, {QString(), AsOf, u"  .  .    "_s});
    const QString text = certificate.document().toPlainText();
    QVERIFY(!text.contains(u"Запись:"_s));
    QVERIFY(!text.contains(u"Дата приема"_s));
    QVERIFY(text.contains(u"Периодов нет."_s));
    QVERIFY(text.contains(u"Страховой стаж на 15.03.2024 без текущей работы: 0 дн."_s));
    QVERIFY(text.contains(u"60 % среднего заработка, до МРОТ"_s));
    QVERIFY(text.contains(u"8 лет страхового стажа: не определить: текущая работа не учтена"_s));
}

// Names holding markup characters come back literally in the plain text, so they are not read as
// HTML.
void CertificateDocumentTest::namesAreNotMarkup()
{
    const IntervalList periods{
        Interval(Win1251("<b>ООО \"Рога & копыта\"</b>"), MDate("01.01.2020"), MDate("31.12.2020"))};
    const CertificateDocument certificate(periods, AnalysePeriods(periods, "", AsOf), {u"<i>Петров</i>"_s, AsOf, {}});
    const QString text = certificate.document().toPlainText();
    QVERIFY(text.contains(u"<b>ООО \"Рога & копыта\"</b>"_s));
    QVERIFY(text.contains(u"Запись: <i>Петров</i>"_s));
}

// Writes a real PDF to a temporary folder and reads it back with pdfinfo and pdftotext. Only
// Windows without the tools skips; elsewhere a missing tool fails through Run's message.
void CertificateDocumentTest::pdfIsA4AndReadable()
{
#ifdef Q_OS_WIN
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext and pdfinfo (poppler-utils), which read the PDF back, are Linux programs: the PDF is read "
              "there");
#endif
    const IntervalList periods = FundPrintout();
    const CertificateDocument certificate(
        periods, AnalysePeriods(periods, "01.10.2000", AsOf), {u"Иванов"_s, AsOf, u"01.10.2000"_s});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"справка.pdf"_s);
    QString error;
    QVERIFY2(certificate.SavePdf(path, &error), qPrintable(error));

    const QString info = Run(u"pdfinfo"_s, {path});
    // pdfinfo prints the page size with "(A4)" and the document title, so both the page size and
    // the metadata title are checked.
    QVERIFY2(info.contains(u"(A4)"_s), qPrintable(info));
    QVERIFY2(info.contains(u"Расчет страхового стажа"_s), qPrintable(info)); // the title
    // simplified() folds line breaks and runs of blanks into single spaces, so phrases wrapped on
    // the page still match.
    const QString text = Run(u"pdftotext"_s, {path, u"-"_s}).simplified();
    for (const QString& expected : {u"Расчет страхового стажа"_s, u"Запись: Иванов"_s, u"Трест"_s, u"Банк"_s,
             u"18.10.1999"_s, u"Страховой стаж: 11 л., 8 мес., 28 дн."_s, u"Совокупный стаж: 11 л., 8 мес., 25 дн."_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" missing from: "_s + text));
}

// The subfolder does not exist inside the temporary folder: SavePdf must return false, fill the
// error and leave no file behind.
void CertificateDocumentTest::pdfToAFolderThatIsNotThere()
{
    const CertificateDocument certificate({}, AnalysePeriods({}, "", AsOf), {QString(), AsOf, {}});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"нет/справка.pdf"_s);
    QString error;
    QVERIFY(!certificate.SavePdf(path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

// The person first, the day it is made and the day the service is counted to, and at the end
// the lines a filed document is signed and dated on.
void CertificateDocumentTest::namesThePersonTheDayAndTheSigner()
{
    const IntervalList periods = FundPrintout();
    const PeriodAnalysis analysis = AnalysePeriods(periods, "01.10.2000", AsOf);
    // The making day (20 March) differs from AsOf (15 March), so the certificate prints both the
    // calculation day and the separate as-of line.
    const CalendarDay madeOn = sys_days{2024y / March / 20};
    const CertificateDocument certificate(
        periods, analysis, {u"Иванов"_s, AsOf, u"01.10.2000"_s, u"Иванов Иван Иванович"_s, madeOn});
    const QString text = certificate.document().toPlainText();
    QVERIFY2(text.startsWith(u"Расчет страхового стажа\nСотрудник: Иванов Иван Иванович\nЗапись: Иванов\n"
                             u"Дата расчета: 20.03.2024\nНа дату: 15.03.2024\n"_s),
        qPrintable(text.left(200)));
    QVERIFY(text.contains(u"Страховой стаж на 15.03.2024 с текущей работой"_s));
    // Empty lines are skipped, so the signature and date lines are counted from the end of the
    // non-empty lines; the last line itself is not checked.
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[lines.size() - 3], u"Расчет произвел: ____________ / ____________ /"_s);
    QCOMPARE(lines[lines.size() - 2], u"Дата: ____________"_s);

    // Made on the day it counts to, it has no line of its own for that day; without a person, none.
    const QString sameDay = CertificateDocument(periods, analysis, {QString(), AsOf, u"01.10.2000"_s, QString(), AsOf})
                                .document()
                                .toPlainText();
    QVERIFY(sameDay.contains(u"Дата расчета: 15.03.2024"_s));
    QVERIFY(!sameDay.contains(u"На дату:"_s));
    QVERIFY(!sameDay.contains(u"Сотрудник:"_s));
}

// The columns are as wide as their contents need on an A4 page: no header, date, name or finding
// is broken inside a word, whatever the fonts.
void CertificateDocumentTest::tableBreaksNoWordAtA4()
{
#ifdef Q_OS_WIN
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext and pdfinfo (poppler-utils), which read the PDF back, are Linux programs: the PDF is read "
              "there");
#endif
    // Long names and dates of uneven forms push each column to its widest content.
    const IntervalList periods{
        Interval(Win1251("Производственное объединение «Уралмашзавод»"), MDate("01.09.95  "), MDate("31.08.2001")),
        Interval(Win1251("Научно-исследовательский институт"), MDate("01.09.2001"), MDate("31.12.2010")),
        Interval(Win1251("Кооператив"), MDate("01.06.2010"), MDate("19.95.0901")),
        Interval(Win1251("Банк"), MDate("01.01.2011"), MDate("31.12.2025")),
    };
    const PeriodAnalysis analysis = AnalysePeriods(periods, "  .  .    ", AsOf);
    const CertificateDocument certificate(periods, analysis, {QString(), AsOf, u"  .  .    "_s});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"справка.pdf"_s);
    QString error;
    QVERIFY2(certificate.SavePdf(path, &error), qPrintable(error));
    // -layout keeps the columns side by side, so a word broken inside a cell would appear split
    // across lines.
    const QString text = Run(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});

    // A compound word may break after its hyphen, as a person writing by hand would break it.
    const QRegularExpression breaks(u"(?<=-)|\\s+"_s);
    // Header words of the table that must stay whole.
    QStringList words{u"Совокупный"_s, u"Страховой"_s, u"Календарных"_s, u"Замечания"_s, u"Название"_s};
    for (const Interval& period : periods) {
        // The pattern splits at blanks and at the empty position after a hyphen, so a hyphenated
        // name gives its first part with the hyphen and then the rest, and each part may wrap on
        // its own.
        words += FromAnsi(period.name).split(breaks, Qt::SkipEmptyParts);
        // The date texts are trimmed because a date's text may carry trailing blanks that the PDF
        // does not show.
        words += {QString::fromLatin1(period.from.text).trimmed(), QString::fromLatin1(period.to.text).trimmed()};
    }
    // Findings are taken per period with the analysis row of the same index, so the rows are read
    // as aligned with the periods.
    for (std::size_t i = 0; i < periods.size(); ++i) {
        for (const QString& finding : FindingTexts(periods[i], analysis.rows[i], AsOf))
            words += finding.split(breaks, Qt::SkipEmptyParts);
    }
    for (const QString& word : words)
        QVERIFY2(text.contains(word), qPrintable(word + u" is broken in:\n"_s + text));
}

// QTEST_MAIN supplies main() and runs every private slot in declaration order.
QTEST_MAIN(CertificateDocumentTest)
#include "CertificateDocumentTest.moc"
