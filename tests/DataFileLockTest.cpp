#include "DataFileLock.h"
#ifndef Q_OS_WIN
#include "OtherUser.h"
#endif
#include "TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>

using namespace std::chrono_literals;

namespace {

using Kind = StoreFailure::Kind;

// A lock file with no process in it, as a window leaves that was killed while it made the file,
// is taken over once it is older than its maker needs to write who it is, and not before: a
// window making it now has not written that yet, and is waited for as a live holder.
TEST(DataFileLock, ALockWithoutAHolderIsTakenOverOnlyOnceItsMakerHadTime)
{
    const struct {
        const char* what;
        qint64 ageSeconds;
        DataFileLock::State state;
    } cases[] = {
        {"just made", 0, DataFileLock::State::Busy},
        {"made five seconds ago", 5, DataFileLock::State::Taken},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        DataFileLock lock(path);
        WriteFileBytes(lock.LockPath(), {});
        {
            QFile made(lock.LockPath());
            ASSERT_TRUE(made.open(QIODevice::ReadWrite));
            ASSERT_TRUE(made.setFileTime(
                QDateTime::currentDateTime().addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
        }
        const DataFileLock::Result taken = lock.Take(100ms);
        EXPECT_EQ(taken.state, c.state) << c.what;
        if (c.state == DataFileLock::State::Busy) {
            EXPECT_EQ(taken.failure.kind, Kind::LockHeld) << c.what;
            EXPECT_EQ(taken.failure.path, lock.LockPath()) << c.what;
        }
    }
}

// A lock that cannot be made fails at once and says why: no access to the folder, or another
// failure of the system's, each naming the lock file.
TEST(DataFileLock, ALockThatCannotBeMadeSaysWhy)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a folder's access on Windows is not set by permission bits";
#else
    QTemporaryDir folder;
    const QString closed = folder.filePath("closed");
    ASSERT_TRUE(QDir().mkdir(closed));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
    const struct {
        const char* what;
        QString dataFile;
        Kind kind;
    } cases[] = {
        {"a folder this user may not write", closed + "/u.ini", Kind::LockDenied},
        {"a folder that does not exist", folder.filePath("missing/u.ini"), Kind::LockFailed},
    };
    for (const auto& c : cases) {
        const auto take = [&c] {
            DataFileLock lock(c.dataFile);
            const DataFileLock::Result taken = lock.Take(1000ms);
            const bool named = taken.failure.path == lock.LockPath();
            return taken.state == DataFileLock::State::Failed && named ? static_cast<int>(taken.failure.kind) : -2;
        };
        // Root may write any folder: the folder is tried as another user.
        int kind = 0;
        if (::geteuid() != 0) {
            kind = take();
        } else if (CanActAsAnotherUser()) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
            kind = RunAsNobody(take);
        } else {
            GTEST_SKIP() << "root that cannot act as another user may write any folder";
        }
        EXPECT_EQ(kind, static_cast<int>(c.kind)) << c.what;
    }
#endif
}

} // namespace
