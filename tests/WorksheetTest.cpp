// moc cannot parse the C++20 library headers that the core uses.
#ifndef Q_MOC_RUN
#include "Worksheet.h"
#include "FileReplace.h"
#include "QtTestFiles.h"
#include "SavedListModel.h"
#include "TextConversion.h"
#include "Totals.h"
#endif

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

TypedPeriod Typed(const QString& name, const QString& from, const QString& to)
{
    return {name, from, to};
}

// A worksheet over a data file, alone: no window, and its messages and questions recorded and
// answered as the window would answer them.
struct Sheet {
    explicit Sheet(const QString& path, const QString& userFolder = QString())
    {
        // Another window holding the file is noticed quickly, so that no test waits long.
        worksheet
            = std::make_unique<Worksheet>(DataFileLocation{path, path, userFolder}, std::chrono::milliseconds(100));
        QObject::connect(worksheet.get(), &Worksheet::message, [this](const QString& text) {
            messages.append(text);
            savedLinesAtMessage = SavedLines();
        });
        QObject::connect(worksheet.get(), &Worksheet::dataFileBusy, [this](const QString& text) {
            lockPrompts.append(text);
            if (answerRetryLock && answerRetryLock())
                worksheet->RetryWrite();
        });
        worksheet->LoadDataFile();
    }

    // The close's write, its questions answered until it has ended.
    void Close()
    {
        for (std::optional<FileQuestion> question = worksheet->SaveDataFile(); question;) {
            CloseAnswer answer = answerAtClose;
            if (question->kind == FileQuestion::Kind::SaveAtClose) {
                closePrompts.append(question->text);
            } else {
                QCOMPARE(question->kind, FileQuestion::Kind::RetrySave);
                retryPrompts.append(question->text);
                answer = answerRetrySave && answerRetrySave() ? CloseAnswer::Retry : CloseAnswer::CloseWithoutSaving;
            }
            question = worksheet->AnswerClose(answer);
        }
    }

    // The working list as the period list shows it.
    QStringList Lines() const
    {
        QStringList lines;
        for (const Interval& period : worksheet->Periods())
            lines.append(FromAnsi(IntervalLine(period)));
        return lines;
    }

    QStringList SavedLines() const
    {
        QStringList lines;
        for (int row = 0; row < worksheet->SavedLines()->rowCount(); ++row)
            lines.append(worksheet->SavedLines()->Line(row));
        return lines;
    }

    std::unique_ptr<Worksheet> worksheet;
    QStringList messages;
    QStringList savedLinesAtMessage;
    QStringList retryPrompts;
    QStringList lockPrompts;
    QStringList closePrompts;
    CloseAnswer answerAtClose = CloseAnswer::CloseWithoutSaving;
    std::function<bool()> answerRetrySave;
    std::function<bool()> answerRetryLock;
};

using Command = std::function<void(Worksheet&)>;

const QByteArray Ivanov = Ansi("Иванов|Завод,01.09.1995,31.08.2001&\r\n");
const QString A = u"(01.01.2000-31.12.2000) A"_s;
const QString B = u"(01.01.2001-31.12.2001) B"_s;

// The working list A, B, as the user adds it.
void AddAAndB(Worksheet& worksheet)
{
    worksheet.AddPeriod(Typed(u"A"_s, u"01.01.2000"_s, u"31.12.2000"_s));
    worksheet.AddPeriod(Typed(u"B"_s, u"01.01.2001"_s, u"31.12.2001"_s));
}

} // namespace

class WorksheetTest : public QObject {
    Q_OBJECT

private slots:
    void listCommandsAndTheirUndo_data();
    void listCommandsAndTheirUndo();
    void refusedOrEmptyCommandsChangeNothing_data();
    void refusedOrEmptyCommandsChangeNothing();
    void clearOfAnEmptyListStillRecalculates();
    void recordCommandsAndTheirUndo();
    void openOfALineWithoutARecord();
    void busyAndFailedWrites();
    void isRecord();
    void theBusyQuestionNamesTheLocksHolder();
    void theCloseOffersARecoveryFile_data();
    void theCloseOffersARecoveryFile();
    void whatAWriteFoundIsTold();
    void anInPlaceChangeIsToldByAWindowThatDidNotWriteLast();
    void recordNameFollowsOpensSavesAndClears();
    void recordsChangedFollowsTheRecords();
    void openByNameFindsAnotherWindowsRecord();
    void openPeriodsTheirSavedEndAndTheCurrentJob();
};

void WorksheetTest::listCommandsAndTheirUndo_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("opened"); // the name recordOpened gives; empty: none

    QTest::newRow("add") << Command([](Worksheet& w) { w.AddPeriod(Typed(u"C"_s, u"01.01.2002"_s, u"31.12.2002"_s)); })
                         << QStringList{A, B, u"(01.01.2002-31.12.2002) C"_s} << QString();
    QTest::newRow("add untouched fields")
        << Command([](Worksheet& w) { w.AddPeriod(Typed(QString(), u"  .  .    "_s, u"  .  .    "_s)); })
        << QStringList{A, B, u"(  .  .    -  .  .    ) "_s} << QString();
    QTest::newRow("correct") << Command(
        [](Worksheet& w) { w.CorrectPeriod(1, Typed(u"B2"_s, u"01.02.2001"_s, u"28.02.2001"_s)); })
                             << QStringList{A, u"(01.02.2001-28.02.2001) B2"_s} << QString();
    QTest::newRow("delete") << Command([](Worksheet& w) { w.DeletePeriod(0); }) << QStringList{B} << QString();
    QTest::newRow("clear") << Command([](Worksheet& w) { w.ClearPeriods(); }) << QStringList() << QString();
    QTest::newRow("open") << Command([](Worksheet& w) { w.OpenRecord(0); })
                          << QStringList{u"(01.09.1995-31.08.2001) Завод"_s} << u"Иванов"_s;
    QTest::newRow("open by name") << Command([](Worksheet& w) { w.OpenRecordNamed(u"Иванов"_s); })
                                  << QStringList{u"(01.09.1995-31.08.2001) Завод"_s} << u"Иванов"_s;
}

// Each command on the working list changes it, says so once, and is taken back and made again
// by Undo and Redo, each time with the read-outs due again.
void WorksheetTest::listCommandsAndTheirUndo()
{
    QFETCH(Command, command);
    QFETCH(QStringList, after);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ivanov);
    Sheet s(path);
    AddAAndB(*s.worksheet);
    const QStringList before{A, B};
    QCOMPARE(s.Lines(), before);

    QSignalSpy periodsChanged(s.worksheet.get(), &Worksheet::periodsChanged);
    QSignalSpy recordOpened(s.worksheet.get(), &Worksheet::recordOpened);
    QSignalSpy historyChanged(s.worksheet.get(), &Worksheet::historyChanged);
    command(*s.worksheet);
    QCOMPARE(s.Lines(), after);
    QCOMPARE(periodsChanged.size(), 1);
    QCOMPARE(recordOpened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(recordOpened.first().first().toString(), opened);
    QVERIFY(historyChanged.size() >= 1);
    QVERIFY(s.worksheet->CanUndo());
    QVERIFY(!s.worksheet->CanRedo());

    s.worksheet->Undo();
    QCOMPARE(s.Lines(), before);
    QCOMPARE(periodsChanged.size(), 2);
    QVERIFY(s.worksheet->CanRedo());
    s.worksheet->Redo();
    QCOMPARE(s.Lines(), after);
    QCOMPARE(periodsChanged.size(), 3);
    QVERIFY(!s.worksheet->CanRedo());

    // None of it touched the records or showed anything.
    QCOMPARE(s.SavedLines(), QStringList{u"Иванов"_s});
    QCOMPARE(ReadBytes(path), Ivanov);
    QVERIFY(s.messages.isEmpty());
}

void WorksheetTest::refusedOrEmptyCommandsChangeNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("add, separator in the name")
        << Command([](Worksheet& w) { w.AddPeriod(Typed(u"a,b"_s, u"01.01.2002"_s, u"31.12.2002"_s)); })
        << QStringList{u"Недопустимый символ в названии «,»"_s};
    QTest::newRow("correct, no line") << Command([](Worksheet& w) {
        w.CorrectPeriod(-1, Typed(u"C"_s, u"01.01.2002"_s, u"31.12.2002"_s));
    }) << QStringList{u"Выберите строку для коррекции"_s};
    QTest::newRow("correct, line past the end")
        << Command([](Worksheet& w) { w.CorrectPeriod(2, Typed(u"C"_s, u"01.01.2002"_s, u"31.12.2002"_s)); })
        << QStringList{u"Выберите строку для коррекции"_s};
    QTest::newRow("correct, letter the file lacks")
        << Command([](Worksheet& w) { w.CorrectPeriod(0, Typed(u"Қасымов"_s, u"01.01.2002"_s, u"31.12.2002"_s)); })
        << QStringList{u"Недопустимый символ в названии «Қ»"_s};
    QTest::newRow("delete, no line") << Command([](Worksheet& w) { w.DeletePeriod(-1); }) << QStringList();
    QTest::newRow("save, blank name") << Command([](Worksheet& w) { QVERIFY(!w.SaveRecord(u" \t "_s)); })
                                      << QStringList{u"Введите название записи"_s};
    QTest::newRow("save, empty name") << Command([](Worksheet& w) { QVERIFY(!w.SaveRecord(QString())); })
                                      << QStringList{u"Введите название записи"_s};
    QTest::newRow("save, separator last") << Command([](Worksheet& w) { QVERIFY(!w.SaveRecord(u"a|"_s)); })
                                          << QStringList{u"Недопустимый символ в названии «|»"_s};
    QTest::newRow("open, no line") << Command([](Worksheet& w) { w.OpenRecord(-1); }) << QStringList();
    QTest::newRow("open, line past the end") << Command([](Worksheet& w) { w.OpenRecord(1); }) << QStringList();
    QTest::newRow("delete record, no line") << Command([](Worksheet& w) { w.DeleteRecord(-1); }) << QStringList();
}

// A refused command says why; a command without a line to act on says nothing. Neither changes
// the list, the records or the file, nor leaves a step to take back.
void WorksheetTest::refusedOrEmptyCommandsChangeNothing()
{
    QFETCH(Command, command);
    QFETCH(QStringList, messages);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ivanov);
    Sheet s(path);
    AddAAndB(*s.worksheet);

    QSignalSpy periodsChanged(s.worksheet.get(), &Worksheet::periodsChanged);
    command(*s.worksheet);
    QCOMPARE(s.messages, messages);
    QCOMPARE(periodsChanged.size(), 0);
    QCOMPARE(s.Lines(), (QStringList{A, B}));
    QCOMPARE(s.SavedLines(), QStringList{u"Иванов"_s});
    QCOMPARE(ReadBytes(path), Ivanov);
    // The latest step is still the second add.
    s.worksheet->Undo();
    QCOMPARE(s.Lines(), QStringList{A});
}

// "Очистить" on an empty list changes nothing and leaves no step, but the read-outs are still due.
void WorksheetTest::clearOfAnEmptyListStillRecalculates()
{
    QTemporaryDir dir;
    Sheet s(dir.filePath(u"u.ini"_s));
    QSignalSpy periodsChanged(s.worksheet.get(), &Worksheet::periodsChanged);
    s.worksheet->ClearPeriods();
    QCOMPARE(periodsChanged.size(), 1);
    QVERIFY(!s.worksheet->CanUndo());
}

// A new record, an overwrite and a delete: each message comes with the saved list as it will
// stand, each command writes the data file, and each is taken back and made again, the file
// following every step.
void WorksheetTest::recordCommandsAndTheirUndo()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ivanov);
    Sheet s(path);
    s.worksheet->AddPeriod(Typed(u"Школа"_s, u"01.01.2002"_s, u"31.12.2002"_s));
    const QByteArray newIvanov = Ansi("Иванов|Школа,01.01.2002,31.12.2002&\r\n");
    const QByteArray petrov = Ansi("Петров|Школа,01.01.2002,31.12.2002&\r\n");

    QVERIFY(s.worksheet->SaveRecord(u"Петров"_s));
    QCOMPARE(s.messages, QStringList{u"Информация добавлена"_s});
    QCOMPARE(s.savedLinesAtMessage, (QStringList{u"Иванов"_s, u"Петров"_s}));
    QCOMPARE(ReadBytes(path), Ivanov + petrov);

    QVERIFY(s.worksheet->SaveRecord(u"Иванов"_s));
    QCOMPARE(s.messages.last(), u"Информация изменена"_s);
    QCOMPARE(s.SavedLines(), (QStringList{u"Иванов"_s, u"Петров"_s}));
    QCOMPARE(ReadBytes(path), newIvanov + petrov);

    s.worksheet->DeleteRecord(0);
    QCOMPARE(s.SavedLines(), QStringList{u"Петров"_s});
    QCOMPARE(ReadBytes(path), petrov);
    QCOMPARE(s.messages.size(), 2);

    struct State {
        QStringList lines;
        QByteArray file;
    };
    const State states[] = {
        {{u"Петров"_s}, petrov},
        {{u"Иванов"_s, u"Петров"_s}, newIvanov + petrov},
        {{u"Иванов"_s, u"Петров"_s}, Ivanov + petrov},
        {{u"Иванов"_s}, Ivanov},
    };
    for (int i = 1; i < 4; ++i) {
        s.worksheet->Undo();
        QCOMPARE(s.SavedLines(), states[i].lines);
        QCOMPARE(ReadBytes(path), states[i].file);
    }
    for (int i = 2; i >= 0; --i) {
        s.worksheet->Redo();
        QCOMPARE(s.SavedLines(), states[i].lines);
        QCOMPARE(ReadBytes(path), states[i].file);
    }
    // The records changed, the working list did not; nothing more was said.
    QCOMPARE(s.Lines(), QStringList{u"(01.01.2002-31.12.2002) Школа"_s});
    QCOMPARE(s.messages.size(), 2);
}

// A name on two lines of the file is one record: once it is deleted, the other line opens
// nothing and empties the working list, and goes itself without a word.
void WorksheetTest::openOfALineWithoutARecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ansi("X|A,01.01.2000,02.02.2000&\r\nX|B,03.03.2000,04.04.2000&\r\n"));
    Sheet s(path);
    QCOMPARE(s.SavedLines(), (QStringList{u"X"_s, u"X"_s}));
    s.worksheet->AddPeriod(Typed(u"Другое"_s, u"01.01.2010"_s, u"31.12.2010"_s));
    s.worksheet->DeleteRecord(0);
    QCOMPARE(ReadBytes(path), QByteArray());

    QSignalSpy recordOpened(s.worksheet.get(), &Worksheet::recordOpened);
    QSignalSpy periodsChanged(s.worksheet.get(), &Worksheet::periodsChanged);
    s.worksheet->OpenRecord(0);
    QCOMPARE(s.messages, QStringList{u"Запись не найдена"_s});
    QCOMPARE(recordOpened.size(), 0);
    QCOMPARE(periodsChanged.size(), 1);
    QCOMPARE(s.Lines(), QStringList());
    QCOMPARE(s.SavedLines(), QStringList{u"X"_s});

    s.worksheet->DeleteRecord(0);
    QCOMPARE(s.SavedLines(), QStringList());
    QCOMPARE(s.messages.size(), 1);
    // The empty list is taken back to the list before the open.
    s.worksheet->Undo();
    s.worksheet->Undo();
    QCOMPARE(s.Lines(), QStringList{u"(01.01.2010-31.12.2010) Другое"_s});
}

// Another window holding the data file: the busy question, and put off, the record waits in
// memory for the next write. At close the question is the close's own, asked again for as long
// as the user asks to try again.
void WorksheetTest::busyAndFailedWrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, "A|\r\n");
    Sheet s(path);
    QLockFile other(path + u".lock"_s);
    QVERIFY(other.tryLock(0));

    QVERIFY(s.worksheet->SaveRecord(u"Иванов"_s));
    QCOMPARE(s.lockPrompts.size(), 1);
    QVERIFY2(s.lockPrompts.first().contains(QDir::toNativeSeparators(path)), qPrintable(s.lockPrompts.first()));
    QCOMPARE(s.messages, QStringList{u"Информация добавлена"_s});
    QCOMPARE(ReadBytes(path), QByteArray("A|\r\n"));

    int asked = 0;
    s.answerRetrySave = [&] {
        if (++asked == 2)
            other.unlock();
        return true;
    };
    s.Close();
    QCOMPARE(s.retryPrompts.size(), 2);
    QVERIFY2(s.retryPrompts.first().contains(QDir::toNativeSeparators(path)), qPrintable(s.retryPrompts.first()));
    QCOMPARE(s.lockPrompts.size(), 1);
    QCOMPARE(ReadBytes(path), "A|\r\n" + Ansi("Иванов|\r\n"));
    QCOMPARE(s.messages.size(), 1);
}

// The working list is a record while it holds, unchanged, what was saved under that name.
void WorksheetTest::isRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ivanov);
    Sheet s(path);
    QVERIFY(!s.worksheet->IsRecord(u"Иванов"_s));
    s.worksheet->OpenRecord(0);
    QVERIFY(s.worksheet->IsRecord(u"Иванов"_s));
    QVERIFY(!s.worksheet->IsRecord(u"Петров"_s));
    s.worksheet->AddPeriod(Typed(u"Школа"_s, u"01.01.2002"_s, u"31.12.2002"_s));
    QVERIFY(!s.worksheet->IsRecord(u"Иванов"_s));
    QVERIFY(s.worksheet->SaveRecord(u"Иванов"_s));
    QVERIFY(s.worksheet->IsRecord(u"Иванов"_s));
}

// The busy question says which window holds the file: its user, its computer, since when.
void WorksheetTest::theBusyQuestionNamesTheLocksHolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    Sheet s(path);
    QLockFile other(path + u".lock"_s);
    QVERIFY(other.tryLock(0));
    QVERIFY(s.worksheet->SaveRecord(u"Иванов"_s));
    QCOMPARE(s.lockPrompts.size(), 1);
    const QString& prompt = s.lockPrompts.first();
    QVERIFY2(prompt.contains(
                 u"занят другим окном программы: пользователь "_s + CurrentUserName() + u" на этом компьютере, с "_s),
        qPrintable(prompt));
}

void WorksheetTest::theCloseOffersARecoveryFile_data()
{
    QTest::addColumn<CloseAnswer>("answer");
    QTest::addColumn<bool>("recovered");
    QTest::addColumn<bool>("stuckLock");
    QTest::newRow("into the recovery file") << CloseAnswer::SaveToRecoveryFile << true << false;
    QTest::newRow("close without saving") << CloseAnswer::CloseWithoutSaving << false << false;
#ifndef Q_OS_WIN
    QTest::newRow("a FIFO at the lock, into the recovery file") << CloseAnswer::SaveToRecoveryFile << true << true;
#endif
}

// A data file that cannot be written at close (read-only, or its lock stuck: a FIFO in its place,
// which nothing may open and wait on): the question offers a recovery file in the per-user folder,
// named in it, and the records go there when the user asks.
void WorksheetTest::theCloseOffersARecoveryFile()
{
    QFETCH(CloseAnswer, answer);
    QFETCH(bool, recovered);
    QFETCH(bool, stuckLock);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, "A|\r\n");
    if (stuckLock) {
#ifndef Q_OS_WIN
        QCOMPARE(::mkfifo(QFile::encodeName(path + u".lock"_s).constData(), 0666), 0);
#endif
    } else {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    const QString userFolder = dir.filePath(u"user"_s);
    Sheet s(path, userFolder);
    QVERIFY(s.worksheet->SaveRecord(u"Иванов"_s));
    QCOMPARE(s.messages.size(), 2);
    const QString said = stuckLock ? u"блокировка застряла"_s : u"файл помечен как доступный только для чтения"_s;
    QVERIFY2(s.messages.last().contains(said), qPrintable(s.messages.last()));

    s.answerAtClose = answer;
    s.Close();
    const QString recovery = QDir::toNativeSeparators(userFolder + u"/u.ini.recovery"_s);
    QCOMPARE(s.closePrompts.size(), 1);
    QVERIFY2(s.closePrompts.first().contains(recovery), qPrintable(s.closePrompts.first()));
    QVERIFY(s.retryPrompts.isEmpty());
    QCOMPARE(ReadBytes(path), QByteArray("A|\r\n"));
    if (recovered)
        QCOMPARE(ReadBytes(userFolder + u"/u.ini.recovery"_s), "A|\r\n" + Ansi("Иванов|\r\n"));
    else
        QVERIFY(!QFile::exists(userFolder + u"/u.ini.recovery"_s));
    QCOMPARE(s.messages.size(), recovered ? 3 : 2);
    if (recovered)
        QVERIFY2(s.messages.last().contains(recovery), qPrintable(s.messages.last()));
}

// What a write found beside its work is told once: another program's change in place, a file in
// UTF-8, and a record another window deleted that an undo brings back.
void WorksheetTest::whatAWriteFoundIsTold()
{
#ifdef Q_OS_WIN
    QSKIP("a window keeps no file open on Windows, which would refuse to replace it: a change in place is read "
          "as another window's write");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ivanov + Ansi("Петров|\r\n"));
    Sheet mine(path);
    {
        QFile inPlace(path);
        QVERIFY(inPlace.open(QIODevice::ReadWrite));
        QVERIFY(inPlace.resize(10));
    }
    mine.worksheet->OpenRecord(0);
    mine.worksheet->AddPeriod(Typed(u"Школа"_s, u"01.09.2001"_s, u"15.06.2010"_s));
    QVERIFY(mine.worksheet->SaveRecord(u"Иванов"_s));
    QCOMPARE(mine.messages.size(), 2);
    QVERIFY2(mine.messages.last().contains(u"изменила другая программа"_s)
            && mine.messages.last().contains(QDir::toNativeSeparators(path + u".bak"_s)),
        qPrintable(mine.messages.last()));

    // Another window deletes the record; an undo here brings it back, and says so.
    Sheet other(path);
    other.worksheet->DeleteRecord(0);
    QVERIFY(!ReadBytes(path).contains(Ansi("Иванов")));
    mine.worksheet->Undo();
    QCOMPARE(mine.messages.size(), 3);
    QVERIFY2(mine.messages.last().contains(u"удалены в другом окне"_s) && mine.messages.last().contains(u"«Иванов»"_s),
        qPrintable(mine.messages.last()));
    QCOMPARE(ReadBytes(path), Ivanov + Ansi("Петров|\r\n"));

    // A file another editor saved in UTF-8.
    const QString utf8Path = dir.filePath(u"utf8.ini"_s);
    WriteBytes(utf8Path, u"Сидоров|\r\n"_s.toUtf8());
    Sheet utf8(utf8Path);
    QCOMPARE(utf8.SavedLines(), QStringList{u"Сидоров"_s});
    QVERIFY(utf8.worksheet->SaveRecord(u"Кузнецов"_s));
    QCOMPARE(utf8.messages.size(), 2);
    QVERIFY2(utf8.messages.last().contains(u"UTF-8"_s)
            && utf8.messages.last().contains(QDir::toNativeSeparators(utf8Path + u".bak"_s)),
        qPrintable(utf8.messages.last()));
    QCOMPARE(ReadBytes(utf8Path), Ansi("Кузнецов|\r\nСидоров|\r\n"));
    QVERIFY(utf8.worksheet->SaveRecord(u"Кузнецов"_s));
    QCOMPARE(utf8.messages.size(), 3);
}

// Two windows on one file; the second closes (writes it last), then another program empties the
// file or cuts it in a line. The first window's close does not take that for the second's
// deletions: it writes its records again, backs up what was left, and says so.
void WorksheetTest::anInPlaceChangeIsToldByAWindowThatDidNotWriteLast()
{
#ifdef Q_OS_WIN
    // Windows keeps no record on a file: an emptied file is another window's deletion there.
    const std::initializer_list<qint64> lefts{qint64(Ivanov.size() + 3)};
#else
    const std::initializer_list<qint64> lefts{qint64(0), qint64(Ivanov.size() + 3)};
#endif
    for (const qint64 left : lefts) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"u.ini"_s);
        const QByteArray whole = Ivanov + Ansi("Петров|Школа,01.09.2001,15.06.2010&\r\n");
        WriteBytes(path, whole);
        Sheet first(path);
        Sheet second(path);
        second.Close();
        {
            QFile inPlace(path);
            QVERIFY(inPlace.open(QIODevice::ReadWrite));
            QVERIFY(inPlace.resize(left));
        }
        first.Close();
        QCOMPARE(ReadBytes(path), whole);
        QCOMPARE(first.messages.size(), 1);
        const QString said = left == 0 ? u"опустошила другая программа"_s : u"изменила другая программа"_s;
        QVERIFY2(first.messages.first().contains(said), qPrintable(first.messages.first()));
        if (left > 0)
            QCOMPARE(ReadBytes(path + u".bak"_s), whole.left(left));
    }
}

// The name of the record the list was last opened from or saved as: the certificate names the
// person by it after a save, which empties the name field, and after edits of an opened list.
void WorksheetTest::recordNameFollowsOpensSavesAndClears()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ivanov + Ansi("X|A,01.01.2000,02.02.2000&\r\nX|B,03.03.2000,04.04.2000&\r\n"));
    Sheet s(path);
    Worksheet& w = *s.worksheet;
    QSignalSpy named(&w, &Worksheet::recordNameChanged);
    QCOMPARE(w.RecordName(), QString());

    const struct {
        const char* step;
        Command command;
        QString name;
    } steps[] = {
        {"a plain list is of no record", AddAAndB, QString()},
        {"a refused name", [](Worksheet& sheet) { sheet.SaveRecord(u"Қ"_s); }, QString()},
        {"saved", [](Worksheet& sheet) { sheet.SaveRecord(u"Петров П. П."_s); }, u"Петров П. П."_s},
        {"edited",
            [](Worksheet& sheet) {
                sheet.AddPeriod(Typed(u"C"_s, u"01.01.2002"_s, u"31.12.2002"_s));
                sheet.CorrectPeriod(0, Typed(u"A2"_s, u"01.01.2000"_s, u"31.12.2000"_s));
                sheet.DeletePeriod(1);
            },
            u"Петров П. П."_s},
        {"cleared", [](Worksheet& sheet) { sheet.ClearPeriods(); }, QString()},
        {"the clear taken back", [](Worksheet& sheet) { sheet.Undo(); }, u"Петров П. П."_s},
        {"and made again", [](Worksheet& sheet) { sheet.Redo(); }, QString()},
        {"opened", [](Worksheet& sheet) { sheet.OpenRecord(0); }, u"Иванов"_s},
        {"opened and edited", [](Worksheet& sheet) { sheet.DeletePeriod(0); }, u"Иванов"_s},
        {"the edit taken back", [](Worksheet& sheet) { sheet.Undo(); }, u"Иванов"_s},
        {"the open taken back", [](Worksheet& sheet) { sheet.Undo(); }, QString()},
        {"the open made again", [](Worksheet& sheet) { sheet.Redo(); }, u"Иванов"_s},
        {"saved under another name", [](Worksheet& sheet) { sheet.SaveRecord(u"Сидоров"_s); }, u"Сидоров"_s},
        {"another record opened", [](Worksheet& sheet) { sheet.OpenRecord(1); }, u"X"_s},
        {"its line left without a record, and opened",
            [](Worksheet& sheet) {
                sheet.DeleteRecord(1);
                sheet.OpenRecord(1);
            },
            QString()},
    };
    for (const auto& step : steps) {
        step.command(w);
        QVERIFY2(w.RecordName() == step.name, qPrintable(QString::fromUtf8(step.step) + u": "_s + w.RecordName()));
        if (!named.isEmpty())
            QCOMPARE(named.last().first().toString(), w.RecordName());
    }
    QCOMPARE(s.messages.last(), u"Запись не найдена"_s);
    // Each change was told once.
    QCOMPARE(named.size(), 10);
}

// A core application only: a widget made anywhere in the worksheet would stop the test.
// A period is marked open and closed again as a step of its own; a correction keeps the mark; a
// save stamps an open period with the day it is saved; the current job from a hire date marks the
// period that starts on it, or comes in as a period of its own.
void WorksheetTest::openPeriodsTheirSavedEndAndTheCurrentJob()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    Sheet s(path);
    QDate today(2024, 3, 15);
    s.worksheet->SetToday([&today] { return today; });
    const auto describe = [&s] {
        QStringList periods;
        for (const Interval& period : s.worksheet->Periods())
            periods.append(FromAnsi(period.name + ',' + period.from.text + ',' + period.to.text + ','
                + period.marks.text + (IsOpen(period) ? " open" : "")));
        return periods;
    };
    AddAAndB(*s.worksheet);

    s.worksheet->ToggleOpen(1, QString());
    QCOMPARE(describe(), (QStringList{u"A,01.01.2000,31.12.2000,"_s, u"B,01.01.2001,15.03.2024,по н.в. open"_s}));
    s.worksheet->Undo();
    QCOMPARE(describe(), (QStringList{u"A,01.01.2000,31.12.2000,"_s, u"B,01.01.2001,31.12.2001,"_s}));
    s.worksheet->Redo();
    s.worksheet->CorrectPeriod(1, Typed(u"B2"_s, u"01.01.2001"_s, u"01.02.2024"_s));
    QCOMPARE(describe().at(1), u"B2,01.01.2001,01.02.2024,по н.в. open"_s);

    today = QDate(2024, 3, 20);
    QSignalSpy periodsChanged(s.worksheet.get(), &Worksheet::periodsChanged);
    QVERIFY(s.worksheet->SaveRecord(u"Иванов"_s));
    QCOMPARE(periodsChanged.size(), 1);
    QCOMPARE(ReadBytes(path), Ansi("Иванов|A,01.01.2000,31.12.2000&B2,01.01.2001,20.03.2024,по н.в.&\r\n"));
    QVERIFY(s.worksheet->IsRecord(u"Иванов"_s));
    // Saved again the same day: the same bytes.
    QVERIFY(s.worksheet->SaveRecord(u"Иванов"_s));
    QCOMPARE(periodsChanged.size(), 1);

    s.worksheet->ToggleOpen(1, u"29.02.2024"_s);
    QCOMPARE(describe().at(1), u"B2,01.01.2001,29.02.2024,"_s);

    s.messages.clear();
    s.worksheet->MakeCurrentJob(u"01.01.2001"_s);
    QCOMPARE(describe().at(1), u"B2,01.01.2001,20.03.2024,по н.в. open"_s);
    s.worksheet->MakeCurrentJob(u"1.1.2001"_s);
    s.worksheet->MakeCurrentJob(u"31.02.2020"_s);
    s.worksheet->ToggleOpen(2, QString());
    QCOMPARE(s.messages,
        (QStringList{u"Текущая работа уже в списке: период 2 начинается с даты приема и работает по настоящее время."_s,
            u"Дата приема «31.02.2020» не распознана: текущая работа начинается с даты приема."_s,
            u"Выберите строку для коррекции"_s}));
    QCOMPARE(describe().size(), 2);

    s.worksheet->MakeCurrentJob(u"01.06.2023"_s);
    QCOMPARE(describe().at(2), u"Текущая работа,01.06.2023,20.03.2024,по н.в. open"_s);
    s.worksheet->Undo();
    QCOMPARE(describe().size(), 2);
}

QTEST_GUILESS_MAIN(WorksheetTest)
// Whatever may change the records as the data file will hold them says so once: every record
// command with its write, its undo and redo, and a look at the file that found another window's
// work. The working list's commands and a look that found nothing new do not.
void WorksheetTest::recordsChangedFollowsTheRecords()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ivanov);
    Sheet s(path);
    Sheet other(path);
    QSignalSpy recordsChanged(s.worksheet.get(), &Worksheet::recordsChanged);
    const struct {
        const char* what;
        std::function<void()> command;
        int emitted;
    } steps[] = {
        {"add a period", [&] { AddAAndB(*s.worksheet); }, 0},
        {"open", [&] { s.worksheet->OpenRecord(0); }, 0},
        {"save", [&] { QVERIFY(s.worksheet->SaveRecord(u"Петров"_s)); }, 1},
        {"save over", [&] { QVERIFY(s.worksheet->SaveRecord(u"Петров"_s)); }, 1},
        {"delete", [&] { s.worksheet->DeleteRecord(0); }, 1},
        {"undo the delete", [&] { s.worksheet->Undo(); }, 1},
        {"redo the delete", [&] { s.worksheet->Redo(); }, 1},
        {"look at a file nobody changed", [&] { s.worksheet->RefreshFromFile(); }, 0},
        {"another window saves", [&] { QVERIFY(other.worksheet->SaveRecord(u"Сидоров"_s)); }, 0},
        {"look at the file again", [&] { s.worksheet->RefreshFromFile(); }, 1},
        {"and once more", [&] { s.worksheet->RefreshFromFile(); }, 0},
    };
    for (const auto& step : steps) {
        recordsChanged.clear();
        step.command();
        QVERIFY2(recordsChanged.size() == step.emitted, step.what);
    }
}

// A record another window saved opens by its name as a record of this window's list does; a
// name the file does not hold opens nothing, as a line without a record does.
void WorksheetTest::openByNameFindsAnotherWindowsRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"u.ini"_s);
    WriteBytes(path, Ivanov);
    Sheet s(path);
    Sheet other(path);
    other.worksheet->AddPeriod(Typed(u"Школа"_s, u"01.01.2002"_s, u"31.12.2002"_s));
    QVERIFY(other.worksheet->SaveRecord(u"Петров"_s));
    s.worksheet->RefreshFromFile();

    QSignalSpy recordOpened(s.worksheet.get(), &Worksheet::recordOpened);
    s.worksheet->OpenRecordNamed(u"Петров"_s);
    QCOMPARE(recordOpened.size(), 1);
    QCOMPARE(recordOpened.first().first().toString(), u"Петров"_s);
    QCOMPARE(s.Lines(), QStringList{u"(01.01.2002-31.12.2002) Школа"_s});
    QVERIFY(s.messages.isEmpty());
    // The saved list keeps to this window's records, as it always has.
    QCOMPARE(s.SavedLines(), QStringList{u"Иванов"_s});

    s.worksheet->OpenRecordNamed(u"Сидоров"_s);
    QCOMPARE(s.messages, QStringList{u"Запись не найдена"_s});
    QCOMPARE(recordOpened.size(), 1);
    QCOMPARE(s.Lines(), QStringList());
    s.worksheet->Undo();
    QCOMPARE(s.Lines(), QStringList{u"(01.01.2002-31.12.2002) Школа"_s});

    // Edited and saved here, the other window's record is changed, not kept twice.
    s.worksheet->AddPeriod(Typed(u"Завод"_s, u"01.01.2003"_s, u"31.12.2003"_s));
    QVERIFY(s.worksheet->SaveRecord(u"Петров"_s));
    QCOMPARE(s.messages, (QStringList{u"Запись не найдена"_s, u"Информация изменена"_s}));
    QCOMPARE(ReadBytes(path), Ivanov + Ansi("Петров|Школа,01.01.2002,31.12.2002&Завод,01.01.2003,31.12.2003&\r\n"));
}

#include "WorksheetTest.moc"
