/*
 * These tests check that FailureText turns each StoreFailure into one Russian sentence chosen by
 * its kind. The sentence is filled in from the failure's path, owner, group, lock holder, size or
 * second folder, and the system's text follows in brackets when there is any. Each case builds a
 * failure, and the loop compares the text with the expected one after converting its separators to
 * native ones.
 */
#include "FailureText.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using Kind = StoreFailure::Kind;

// Both texts default to empty; a failure with empty systemText is expected to have no brackets, as
// NotRegular and ReadOnly show.
StoreFailure Failure(Kind kind, const char* systemText = "", const char* path = "")
{
    StoreFailure failure(kind);
    failure.systemText = QString::fromUtf8(systemText);
    failure.path = QString::fromUtf8(path);
    return failure;
}

// The user reads what failed in Russian, and the system's own words after it in brackets.
TEST(FailureText, NamesTheKindThenTheSystemsWords)
{
    // The holder is shown with its user, its host and the minute it has held the lock since,
    // written as day, month, year, hours and minutes.
    LockHolder other;
    other.user = "ivanova";
    other.host = "buh-2";
    other.since = QDateTime(QDate(2026, 12, 13), QTime(10, 15));
    // The copy differs only in thisComputer, which makes the text say "this computer" in place of
    // the host's name.
    LockHolder here = other;
    here.thisComputer = true;
    StoreFailure held = Failure(Kind::LockHeld, "", "/shared/u.ini.lock");
    held.holder = other;
    StoreFailure abandoned = Failure(Kind::LockAbandoned, "Operation not permitted", "/shared/u.ini.lock");
    abandoned.holder = here;
    // duringBackup puts a clause about the copy of the previous file in front of the kind's own
    // text.
    StoreFailure backupFull = Failure(Kind::DiskFull, "No space left on device");
    backupFull.duringBackup = true;
    // For this kind the path is the folder the copy could not be made in.
    StoreFailure noBackupName = Failure(Kind::NoBackupName, "Permission denied", "/shared");
    noBackupName.duringBackup = true;
    StoreFailure ownerOnly = Failure(Kind::OwnerOnly);
    ownerOnly.owner = "petrov";
    StoreFailure notWritable = Failure(Kind::NotWritable, "", "/shared/u.ini");
    notWritable.owner = "petrov";
    notWritable.group = "petrov";
    // The copy keeps owner, group and path and changes only the kind. Both texts end with the same
    // advice on a shared group, whose chgrp and chmod example names the file's folder and the
    // file.
    StoreFailure groupNotKept = notWritable;
    groupNotKept.kind = Kind::GroupNotKept;
    // Without a size, a stuck lock is described as a pipe, socket or device at the lock's path.
    StoreFailure fifo = Failure(Kind::LockStuck, "", "/shared/u.ini.lock");
    fifo.owner = "sidorov";
    StoreFailure huge = fifo;
    // With a size set, the text gives that size in bytes: 1 << 30 is 1073741824.
    huge.size = qint64(1) << 30;
    // otherPath is the second folder tried, named after the failure's own path.
    StoreFailure noRecovery = Failure(Kind::NoRecoveryFile, "", "/shared");
    noRecovery.otherPath = "/home/ivanova/.local/share/kalmir";

    struct Case {
        StoreFailure failure;
        const char* text;
    };
    const Case cases[] = {
        {Failure(Kind::WriteFailed, "File too large"), "не удалось записать файл (File too large)"},
        {Failure(Kind::DiskFull, "No space left on device"), "недостаточно места на диске (No space left on device)"},
        {Failure(Kind::NotRegular), "не удалось открыть файл (это не обычный файл, а канал, устройство или папка)"},
        {backupFull,
            "не удалось сохранить копию прежнего файла: недостаточно места на диске (No space left on device)"},
        {noBackupName, "не удалось создать копию прежнего файла в папке /shared (Permission denied)"},
        {Failure(Kind::ReadOnly), "файл помечен как доступный только для чтения"},
        {ownerOnly, "файл принадлежит пользователю petrov, а в этой папке заменить файл может только его владелец"},
        {notWritable,
            "у вас нет права писать в этот файл (владелец — petrov, группа — petrov), а заменить его значило бы отнять "
            "файл у тех, кто может в него писать. Чтобы работать с файлом вместе, дайте папке и файлу общую группу "
            "всех, кто с ними работает, папке — право записи для группы и бит set-group-ID (без бита sticky), файлу — "
            "право записи для группы, например: chgrp ГРУППА /shared /shared/u.ini; chmod 2775 /shared; chmod 664 "
            "/shared/u.ini"},
        {groupNotKept,
            "новый файл не может остаться в группе petrov, а без нее пользователь petrov и участники группы потеряли "
            "бы доступ к файлу. Чтобы работать с файлом вместе, дайте папке и файлу общую группу всех, кто с ними "
            "работает, папке — право записи для группы и бит set-group-ID (без бита sticky), файлу — право записи для "
            "группы, например: chgrp ГРУППА /shared /shared/u.ini; chmod 2775 /shared; chmod 664 /shared/u.ini"},
        {held, "файл занят другим окном программы: пользователь ivanova на компьютере buh-2, с 13.12.2026 10:15"},
        {abandoned,
            "файл блокировки /shared/u.ini.lock остался от окна программы, которое уже закрыто (пользователь ivanova "
            "на этом компьютере, с 13.12.2026 10:15), и удалить его нельзя (Operation not permitted)"},
        {fifo,
            "блокировка застряла: на месте файла блокировки /shared/u.ini.lock стоит канал, сокет или устройство "
            "(его создал пользователь sidorov); пока его не удалят, файл не записать"},
        {huge,
            "блокировка застряла: на месте файла блокировки /shared/u.ini.lock стоит файл размером 1073741824 байт, "
            "больше любой блокировки (его создал пользователь sidorov); пока его не удалят, файл не записать"},
        {noRecovery,
            "не удалось создать файл для записей этого сеанса ни в папке /shared, ни в "
            "/home/ivanova/.local/share/kalmir"},
    };
    // The paths are shown as the system writes them: with backslashes on Windows.
    for (const Case& c : cases)
        EXPECT_EQ(
            FailureText(c.failure).toStdString(), QDir::toNativeSeparators(QString::fromUtf8(c.text)).toStdString());
}

} // namespace
