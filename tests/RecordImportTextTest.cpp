#include "RecordImportText.h"
#include "RecordTable.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr qint64 Megabyte = qint64{1} << 20;

// Record lines of about `bytes` in all.
QByteArray Records(qint64 bytes)
{
    QByteArray text;
    for (int record = 0; text.size() < bytes; ++record)
        text += "Record " + QByteArray::number(record) + "|Work,01.01.2000,31.12.2000&\r\n";
    return text;
}

// A file of that size whose bytes past `start` are zeros the system need not store.
QString SparseFile(const QTemporaryDir& folder, const char* name, const QByteArray& start, qint64 size)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(start);
    EXPECT_TRUE(file.resize(size));
    return path;
}

struct Reading {
    OtherFileRead result;
    RecordTable table;
    std::vector<qint64> steps; // the bytes read at each step told
};

// Reads the file, stopping once `stopAt` bytes are read.
Reading Read(const QString& path, qint64 stopAt = -1)
{
    Reading reading;
    reading.result = ReadOtherDataFile(path, reading.table, [&](qint64 read, qint64) {
        reading.steps.push_back(read);
        return stopAt < 0 || read < stopAt;
    });
    return reading;
}

// A file above the largest an import reads is refused before a byte of it is read; a file of zeros
// at its first piece; one that turns into zeros or into lines that are no records in the piece
// where it does. Each refusal names the file.
TEST(RecordImportText, WhatIsNoDataFileIsRefusedWhereItShows)
{
    QTemporaryDir folder;
    const QByteArray good = Records(3 * Megabyte);
    const QByteArray thenTable = good + "Запись;Период\r\n" + Records(10 * Megabyte);
    struct Case {
        const char* what;
        QString path;
        const char* message; // the start of the refusal
        size_t mostSteps;
    };
    const Case cases[] = {
        {"too large", SparseFile(folder, "large.ini", Records(Megabyte), MaxOtherDataFileBytes + 1),
            "Файл %1 слишком большой для файла записей: 257 МБ. Программа импортирует файлы записей не больше 256 МБ.",
            0},
        {"zeros", SparseFile(folder, "zeros.ini", {}, 200 * Megabyte),
            "Файл %1 — не файл записей программы: в нем есть нулевые байты", 0},
        {"records, then zeros", SparseFile(folder, "then-zeros.ini", good, 200 * Megabyte),
            "Файл %1 — не файл записей программы: в нем есть нулевые байты", 3},
        {"records, then a table",
            SparseFile(folder, "then-table.ini", thenTable, thenTable.size()),
            "Файл %1 — не файл записей программы: строка ", 3},
    };
    for (const Case& c : cases) {
        const Reading reading = Read(c.path);
        EXPECT_FALSE(reading.result.ok()) << c.what;
        EXPECT_FALSE(reading.result.cancelled) << c.what;
        const QString expected = QString::fromUtf8(c.message).arg(QDir::toNativeSeparators(c.path));
        EXPECT_TRUE(reading.result.failure.startsWith(expected)) << c.what << ": " << reading.result.failure.toStdString();
        EXPECT_LE(reading.steps.size(), c.mostSteps) << c.what;
        EXPECT_EQ(reading.table.Size(), 0u) << c.what;
    }
    // The foreign line is numbered as in the whole file.
    const size_t lines = static_cast<size_t>(good.count('\n'));
    EXPECT_TRUE(Read(cases[3].path).result.failure.contains(
        QStringLiteral("строка %1 не похожа на запись").arg(lines + 1)));
}

// A read is told of in pieces and can be stopped half-way: then nothing was read. Read to its end,
// the file gives every record.
TEST(RecordImportText, AReadIsToldOfInPiecesAndCanBeStopped)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.ini"));
    const QByteArray bytes = Records(5 * Megabyte);
    WriteFileBytes(path, bytes);

    const Reading stopped = Read(path, 2 * Megabyte);
    EXPECT_TRUE(stopped.result.cancelled);
    EXPECT_TRUE(stopped.result.failure.isEmpty());
    EXPECT_FALSE(stopped.result.ok());
    EXPECT_EQ(stopped.table.Size(), 0u);
    EXPECT_EQ(stopped.steps.size(), 2u);

    const Reading whole = Read(path);
    EXPECT_TRUE(whole.result.ok()) << whole.result.failure.toStdString();
    EXPECT_EQ(whole.table.Size(), static_cast<size_t>(bytes.count('\n')));
    ASSERT_FALSE(whole.steps.empty());
    EXPECT_EQ(whole.steps.back(), bytes.size());
    EXPECT_TRUE(std::is_sorted(whole.steps.begin(), whole.steps.end()));
}

} // namespace
