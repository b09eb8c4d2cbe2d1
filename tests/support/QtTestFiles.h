#pragma once

#include "OtherUser.h"
#include "Win1251.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

#include <unistd.h>

// Whole files for the Qt tests of the windows, which check with QVERIFY, not with GoogleTest.

// The file's bytes; "<unreadable>" when it cannot be read, so that a missing file never passes
// for an empty one.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Writes the bytes as the whole file; a failure fails the test.
inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A text of the source, UTF-8, as the data file holds it: Windows-1251.
inline QByteArray Ansi(const char* utf8)
{
    return QByteArray::fromStdString(Win1251(utf8));
}

// Makes at `link` a link to `target` as another member of a shared folder would: owned by the
// user "nobody". False where the tests cannot act as another user (not root).
inline bool MakeForeignLink(const QString& target, const QString& link)
{
    return CanActAsAnotherUser() && QFile::link(target, link) && GiveToNobody(link, true);
}
