#include "SavePath.h"
#include "FileReplace.h"
#include "OtherUser.h"
#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

// Links of this kind, and who owns them, are POSIX files' alone.
#ifndef Q_OS_WIN

namespace {

using Kind = StoreFailure::Kind;

// A file the user saves where they choose is written there, or through a link only where the
// link and the file it ends at are the user's own. Every other link (another member of a shared
// folder's, or one to another's file, or to nothing) is refused before anything is written,
// naming where it points, and the file it points at stays as it was.
TEST(SavePath, NoSaveWritesThroughALinkItDidNotMake)
{
    struct Case {
        const char* what;
        bool otherUser; // the case needs root, to give files to another user
        // Makes what stands at the chosen name; gives the file a link there ends at, if any.
        std::function<QString(const QString& chosen, const QString& folder)> make;
        bool refused;
    };
    const Case cases[] = {
        {"a new file", false, [](const QString&, const QString&) { return QString(); }, false},
        {"a file of the user's", false,
            [](const QString& chosen, const QString&) {
                WriteFileBytes(chosen, "old export");
                return QString();
            },
            false},
        {"the user's link to the user's file", false,
            [](const QString& chosen, const QString& folder) {
                const QString target = folder + "/mine.csv";
                WriteFileBytes(target, "old export");
                QFile::link(target, chosen);
                return target;
            },
            false},
        {"the user's link to the user's link to the user's file", false,
            [](const QString& chosen, const QString& folder) {
                const QString target = folder + "/mine.csv";
                WriteFileBytes(target, "old export");
                QFile::link(target, folder + "/middle");
                QFile::link("middle", chosen);
                return target;
            },
            false},
        {"the user's link to nothing", false,
            [](const QString& chosen, const QString& folder) {
                QFile::link(folder + "/nowhere/.bashrc", chosen);
                return folder + "/nowhere/.bashrc";
            },
            true},
        {"another user's link to the user's notes", true,
            [](const QString& chosen, const QString& folder) {
                const QString target = folder + "/notes.txt";
                WriteFileBytes(target, "her notes");
                QFile::link(target, chosen);
                EXPECT_TRUE(GiveToNobody(chosen, true));
                return target;
            },
            true},
        {"the user's link to another user's file", true,
            [](const QString& chosen, const QString& folder) {
                const QString target = folder + "/theirs.txt";
                WriteFileBytes(target, "their file");
                EXPECT_TRUE(GiveToNobody(target, false));
                QFile::link(target, chosen);
                return target;
            },
            true},
    };
    for (const Case& c : cases) {
        if (c.otherUser && !CanActAsAnotherUser())
            continue;
        QTemporaryDir folder;
        const QString chosen = folder.filePath("Записи.csv");
        const QString target = c.make(chosen, folder.path());
        const QByteArray before = target.isEmpty() ? QByteArray() : ReadFileBytes(target);
        const DataFileResult saved = SaveChosenFile(chosen, "Запись;Период;Начало;Конец\r\n");
        if (c.refused) {
            EXPECT_EQ(saved.state, DataFileResult::State::Failed) << c.what;
            EXPECT_EQ(saved.failure.kind, Kind::LinkedSavePath) << c.what;
            EXPECT_EQ(saved.failure.path, chosen) << c.what;
            EXPECT_EQ(saved.failure.otherPath, target) << c.what;
            EXPECT_TRUE(QFileInfo(chosen).isSymLink()) << c.what;
            EXPECT_EQ(target.isEmpty() ? QByteArray() : ReadFileBytes(target), before) << c.what;
            continue;
        }
        EXPECT_TRUE(saved.ok()) << c.what;
        EXPECT_EQ(ReadFileBytes(chosen), "Запись;Период;Начало;Конец\r\n") << c.what;
        // The user's own link stays, and the file it ends at takes the bytes.
        EXPECT_EQ(QFileInfo(chosen).isSymLink(), !target.isEmpty()) << c.what;
        // A file the user saves elsewhere carries no record of the data file's writer.
        QFile file(target.isEmpty() ? chosen : target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.what;
        FileStamp stamp;
        ASSERT_EQ(SystemFileSystem().Stamp(file.handle(), stamp), 0) << c.what;
        EXPECT_FALSE(stamp.marked) << c.what;
    }
}

} // namespace

#endif
