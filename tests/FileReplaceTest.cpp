#include "FileReplace.h"
#include "DataFile.h"
#include "OtherUser.h"
#include "RecordLine.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Kind = StoreFailure::Kind;

SavedRecordMap Records(const char* period)
{
    return {{"A", {Interval(period, MDate("01.01.2000"), MDate("31.12.2000"))}}};
}

QByteArray FileOf(const SavedRecordMap& records)
{
    QByteArray bytes;
    for (const auto& [name, periods] : records) {
        AnsiString line;
        AppendRecordLine(line, name, periods);
        bytes += QByteArray::fromStdString(line) + "\r\n";
    }
    return bytes;
}

#ifndef Q_OS_WIN
struct stat StatOf(const QString& path)
{
    struct stat status { };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}
#endif

// The real calls, with what a crash at each moment would leave at one path beside them: a name is
// on disk once its folder was synced after the name was made or renamed, a file's bytes once the
// file was synced (what was not synced is dropped, as a power cut drops it).
class CrashModel : public FileSystem {
public:
    CrashModel(const QString& target, const QByteArray& old)
        : m_target(target)
    {
        m_names[target] = m_durableNames[target] = 0;
        m_bytes[0] = m_durableBytes[0] = old;
    }

    int CreateNew(const QString& path, int mode, int& handle) override
    {
        const int error = FileSystem::CreateNew(path, mode, handle);
        if (error == 0) {
            m_handles[handle] = ++m_files;
            m_names[path] = m_files;
        }
        return Noted("create", error);
    }
    int Write(int handle, const char* data, size_t size) override
    {
        m_bytes[m_handles[handle]].append(data, static_cast<qsizetype>(size));
        return Noted("write", FileSystem::Write(handle, data, size));
    }
    int Sync(int handle) override
    {
        m_durableBytes[m_handles[handle]] = m_bytes[m_handles[handle]];
        return Noted("sync", FileSystem::Sync(handle));
    }
    int Close(int handle) override { return Noted("close", FileSystem::Close(handle)); }
    int Rename(const QString& from, const QString& to) override
    {
        const int error = FileSystem::Rename(from, to);
        if (error == 0) {
            m_names[to] = m_names[from];
            m_names.erase(from);
        }
        return Noted("rename", error);
    }
    int SyncFolder(const QString& folder) override
    {
        m_durableNames = m_names;
        return Noted("sync folder", FileSystem::SyncFolder(folder));
    }

    // What the target would hold after a crash now.
    QByteArray AfterCrash() const
    {
        const auto name = m_durableNames.find(m_target);
        if (name == m_durableNames.end())
            return "no file";
        const auto bytes = m_durableBytes.find(name->second);
        return bytes == m_durableBytes.end() ? QByteArray() : bytes->second;
    }

    std::vector<std::string> calls;
    std::vector<QByteArray> crashes; // AfterCrash after each call

private:
    int Noted(const char* call, int error)
    {
        calls.emplace_back(call);
        crashes.push_back(AfterCrash());
        return error;
    }

    QString m_target;
    int m_files = 0;
    std::map<int, int> m_handles;
    std::map<QString, int> m_names;
    std::map<QString, int> m_durableNames;
    std::map<int, QByteArray> m_bytes;
    std::map<int, QByteArray> m_durableBytes;
};

// The system's calls, one of which fails with an error number.
class Failing : public FileSystem {
public:
    Failing(std::string call, int error)
        : m_call(std::move(call))
        , m_error(error)
    {
    }
    int Sync(int handle) override { return m_call == "sync" ? m_error : FileSystem::Sync(handle); }
    int SyncFolder(const QString& folder) override
    {
        return m_call == "sync folder" ? m_error : FileSystem::SyncFolder(folder);
    }
    int Rename(const QString& from, const QString& to) override
    {
        return m_call == "rename" ? m_error : FileSystem::Rename(from, to);
    }

private:
    std::string m_call;
    int m_error;
};

// A crash at any moment of a replace leaves the old file or the new one, whole, and once the
// replace says it is done, the new one: the bytes are synced before the rename, the folder after.
TEST(FileReplace, ACrashAtAnyMomentLeavesTheOldFileOrTheNew)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    const QByteArray old = FileOf(Records("old"));
    WriteFileBytes(path, old);
    const QByteArray written = FileOf(Records("new"));
    CrashModel model(path, old);
    const DataFileResult result = WriteDataFile(path, Records("new"), {}, nullptr, NewFileMode::Shared, model);
    ASSERT_EQ(result.state, DataFileResult::State::Done);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"create", "write", "sync", "close", "rename", "sync folder"}));
    for (size_t i = 0; i < model.crashes.size(); ++i) {
        EXPECT_TRUE(model.crashes[i] == old || model.crashes[i] == written)
            << "a crash after " << model.calls[i] << " leaves " << model.crashes[i].toStdString();
    }
    EXPECT_EQ(model.AfterCrash(), written);
    EXPECT_EQ(ReadFileBytes(path), written);
}

// What a failed step leaves is what the result says: before the rename the old file, after it
// the new one, reported as written but not confirmed on disk.
TEST(FileReplace, AFailedStepIsReportedAsWhatItLeft)
{
    struct Case {
        const char* call;
        DataFileResult::State state;
        Kind kind;
        bool replaced;
    };
    const Case cases[] = {
        {"sync", DataFileResult::State::Failed, Kind::WriteFailed, false},
        {"rename", DataFileResult::State::Failed, Kind::ReplaceFailed, false},
        {"sync folder", DataFileResult::State::NotSynced, Kind::FolderNotSynced, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, FileOf(Records("old")));
        Failing failing(c.call, InputOutputError);
        const DataFileResult result = WriteDataFile(path, Records("new"), {}, nullptr, NewFileMode::Shared, failing);
        EXPECT_EQ(result.state, c.state) << c.call;
        EXPECT_EQ(result.failure.kind, c.kind) << c.call;
        EXPECT_FALSE(result.failure.systemText.isEmpty()) << c.call;
        EXPECT_EQ(ReadFileBytes(path), FileOf(Records(c.replaced ? "new" : "old"))) << c.call;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"u.ini"}) << c.call;
    }
}

// Another window that reads the file for a moment, as every window does at its start and after
// another's write, may delay a replace but never fails it, and never reads a mix of the two files.
// On Windows a file that is open cannot always be replaced: the rename is tried again meanwhile.
TEST(FileReplace, AReaderForAMomentDoesNotFailTheReplace)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, FileOf(Records("old")));
    QFile reading;
    ASSERT_TRUE(OpenDataFile(path, reading).ok());
    QFile qtReading(path);
    ASSERT_TRUE(qtReading.open(QIODevice::ReadOnly));
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(reading.readAll(), FileOf(Records("old")));
        EXPECT_EQ(qtReading.readAll(), FileOf(Records("old")));
        reading.close();
        qtReading.close();
    });
    const DataFileResult written = WriteDataFile(path, Records("new"));
    reader.join();
    EXPECT_TRUE(written.ok()) << written.failure.systemText.toStdString();
    EXPECT_EQ(ReadFileBytes(path), FileOf(Records("new")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"u.ini"});
}

// The new file may be read by those who could read the old one, whatever the writer's umask; a
// file marked read-only is left alone.
TEST(FileReplace, TheNewFileKeepsTheOldOnesModeAndGroup)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, FileOf(Records("old")));
#ifdef Q_OS_WIN
    // Windows files have no permission bits or group to keep: only the read-only mark is seen.
    ASSERT_TRUE(WriteDataFile(path, Records("new")).ok());
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const DataFileResult refused = WriteDataFile(path, Records("newer"));
    EXPECT_EQ(refused.state, DataFileResult::State::Failed);
    EXPECT_EQ(refused.failure.kind, Kind::ReadOnly);
    EXPECT_EQ(ReadFileBytes(path), FileOf(Records("new")));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#else
    // A group of this user's other than the one its new files get, where it has one.
    gid_t group = ::getegid();
    if (::geteuid() == 0) {
        group = 4242;
    } else {
        std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
        ::getgroups(static_cast<int>(groups.size()), groups.data());
        for (const gid_t other : groups)
            group = other != ::getegid() ? other : group;
    }
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    const mode_t umask = ::umask(077);
    const DataFileResult result = WriteDataFile(path, Records("new"));
    ::umask(umask);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(ReadFileBytes(path), FileOf(Records("new")));
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0664u);
    EXPECT_EQ(StatOf(path).st_gid, group);

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const DataFileResult refused = WriteDataFile(path, Records("newer"));
    EXPECT_EQ(refused.state, DataFileResult::State::Failed);
    EXPECT_EQ(refused.failure.kind, Kind::ReadOnly);
    EXPECT_EQ(ReadFileBytes(path), FileOf(Records("new")));
#endif
}

#ifndef Q_OS_WIN
// Owners and groups of files are this system's; Windows has none of these kinds.
// In a folder where every member may add files, another user's file is replaced only so that no
// one who could use it loses what they had: a file this user may not write is left alone (the
// folder's setup would hand it over to this user's private group); one written through the
// permission for others keeps its mode under this user's group where that loses no one anything,
// and is left alone where it would; in a folder with the set-group-ID bit it keeps its group.
TEST(FileReplace, AnotherUsersFileIsReplacedOnlyWhereNoOneLosesAccess)
{
    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "only root can act as another user";
    struct Case {
        const char* what;
        mode_t folderMode;
        gid_t fileGroup; // root's own, or nobody's
        mode_t fileMode;
        Kind refused; // None: replaced
        mode_t modeAfter;
        gid_t groupAfter;
    };
    const gid_t rootGroup = 0;
    const gid_t nobodyGroup = NobodyGroup();
    const Case cases[] = {
        {"group-writable folder, a colleague's file for the group", 0775, rootGroup, 0664, Kind::NotWritable, 0664,
            rootGroup},
        {"group-writable folder, a file for all to write", 0775, rootGroup, 0666, Kind::None, 0666, nobodyGroup},
        {"group-writable folder, a file others may only write", 0775, rootGroup, 0662, Kind::GroupNotKept, 0662,
            rootGroup},
        {"set-group-ID folder of a common group", 02775, nobodyGroup, 0664, Kind::None, 0664, nobodyGroup},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QByteArray folderName = QFile::encodeName(folder.path());
        // The folder's group is the user's who saves: the members may add and rename files.
        ASSERT_EQ(::chown(folderName.constData(), 0, nobodyGroup), 0);
        ASSERT_EQ(::chmod(folderName.constData(), c.folderMode), 0);
        const QString path = folder.filePath("u.ini");
        WriteFileBytes(path, FileOf(Records("colleague's")));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, c.fileGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        const int result = RunAsNobody([&] {
            ::umask(077);
            const DataFileResult written = WriteDataFile(path, Records("mine"));
            std::cerr << c.what << ": state " << static_cast<int>(written.state) << ", kind "
                      << static_cast<int>(written.failure.kind) << "\n";
            if (c.refused == Kind::None)
                return written.ok() ? 0 : 2;
            if (written.ok() || written.failure.kind != c.refused || written.failure.owner != "root")
                return 3;
            return written.failure.path == path ? 0 : 4;
        });
        EXPECT_EQ(result, 0) << c.what;
        const bool replaced = c.refused == Kind::None;
        EXPECT_EQ(ReadFileBytes(path), FileOf(Records(replaced ? "mine" : "colleague's"))) << c.what;
        EXPECT_EQ(StatOf(path).st_mode & 07777, c.modeAfter) << c.what;
        EXPECT_EQ(StatOf(path).st_gid, c.groupAfter) << c.what;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"u.ini"}) << c.what;
    }
}

// Root's save of a colleague's file leaves it the colleague's: its owner, group and mode.
TEST(FileReplace, RootsSaveKeepsTheOwner)
{
    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "only root can give a file to another user";
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    WriteFileBytes(path, FileOf(Records("old")));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyUser(), NobodyGroup()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(WriteDataFile(path, Records("new")).ok());
    EXPECT_EQ(ReadFileBytes(path), FileOf(Records("new")));
    EXPECT_EQ(StatOf(path).st_uid, NobodyUser());
    EXPECT_EQ(StatOf(path).st_gid, NobodyGroup());
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
}
#endif

// A link at the path of a replace is replaced, never followed; a new file's name is taken
// exclusively and its bytes go through the descriptor that made it, so a link swapped in after
// it was made receives nothing.
TEST(FileReplace, NoLinkIsFollowed)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link that the system follows";
#else
    QTemporaryDir folder;
    const QString victim = folder.filePath("victim");
    WriteFileBytes(victim, "private");

    const QString recovery = folder.filePath("u.ini.recovery");
    ASSERT_TRUE(QFile::link(victim, recovery));
    ASSERT_TRUE(WriteDataFile(recovery, Records("mine"), {}, nullptr, NewFileMode::Private).ok());
    EXPECT_EQ(ReadFileBytes(victim), "private");
    EXPECT_FALSE(QFileInfo(recovery).isSymLink());
    EXPECT_EQ(ReadFileBytes(recovery), FileOf(Records("mine")));
    EXPECT_EQ(StatOf(recovery).st_mode & 07777, 0600u);

    // Another user of the folder swaps a link in for the backup just made.
    class SwapsInALink : public FileSystem {
    public:
        explicit SwapsInALink(QString target)
            : m_target(std::move(target))
        {
        }
        int CreateNew(const QString& path, int mode, int& handle) override
        {
            const int error = FileSystem::CreateNew(path, mode, handle);
            if (error == 0) {
                QFile::remove(path);
                QFile::link(m_target, path);
            }
            return error;
        }

    private:
        QString m_target;
    } swapper(victim);
    QString backup;
    const DataFileResult copied = WriteNewFile(
        folder.path(), "u.ini", ".bak", nullptr,
        [](const ByteSink& sink) {
            const QByteArray bytes = "the data file's bytes";
            return sink(bytes.constData(), static_cast<size_t>(bytes.size())) == 0 ? StoreFailure()
                                                                                   : StoreFailure(Kind::WriteFailed);
        },
        backup, swapper);
    EXPECT_TRUE(copied.ok());
    EXPECT_EQ(backup, folder.filePath("u.ini.bak"));
    EXPECT_EQ(ReadFileBytes(victim), "private");
#endif
}

// A copy is no more readable than the file it copies: its mode, and its group where this user
// may give it.
TEST(FileReplace, ANewFileTakesTheModeItIsGiven)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows files have no permission bits or group";
#else
    QTemporaryDir folder;
    FileStamp like;
    like.mode = 0640;
    like.group = ::getegid();
    const FileWriter nothing = [](const ByteSink&) { return StoreFailure(); };
    QString path;
    ASSERT_TRUE(WriteNewFile(folder.path(), "u.ini", ".bak", &like, nothing, path).ok());
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
    ASSERT_TRUE(WriteNewFile(folder.path(), "u.ini", ".recovery", nullptr, nothing, path).ok());
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0600u);
    if (::geteuid() != 0) {
        // A group this user is not in: the copy is for its owner alone.
        like.group = 0;
        ASSERT_TRUE(WriteNewFile(folder.path(), "u.ini", ".bak", &like, nothing, path).ok());
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0600u);
    }
#endif
}

// A new file that cannot be made names its folder as the failure's path, which tells a folder that
// takes no file (the backup then needs another name) from a write that failed after it was made;
// either way no file is left and no path is given.
TEST(FileReplace, ANewFileThatCannotBeMadeNamesItsFolder)
{
    QTemporaryDir folder;
    Failing failingSync("sync", InputOutputError);
    const struct {
        const char* what;
        QString folder;
        FileSystem* system;
        bool folderNamed;
    } cases[] = {
        {"a folder that does not exist", folder.filePath("missing"), &SystemFileSystem(), true},
        {"a sync that fails", folder.path(), &failingSync, false},
    };
    const FileWriter some = [](const ByteSink& sink) {
        return sink("A|\r\n", 4) == 0 ? StoreFailure() : StoreFailure(Kind::WriteFailed);
    };
    for (const auto& c : cases) {
        QString path = "not yet";
        const DataFileResult made = WriteNewFile(c.folder, "u.ini", ".bak", nullptr, some, path, *c.system);
        EXPECT_FALSE(made.ok()) << c.what;
        EXPECT_TRUE(path.isEmpty()) << c.what;
        EXPECT_EQ(made.failure.path == c.folder, c.folderNamed) << c.what;
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.what;
    }
}

#ifndef Q_OS_WIN
// Sets the process's umask for a scope, and gives the old one back whatever ends it.
class UmaskFor {
public:
    explicit UmaskFor(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~UmaskFor() { ::umask(m_old); }
    UmaskFor(const UmaskFor&) = delete;
    UmaskFor& operator=(const UmaskFor&) = delete;

private:
    mode_t m_old;
};
#endif

// A data file made where none stood is as readable and writable as the umask lets anyone, as any
// new file is: under umask 002 the group that shares a folder may write it too. A private one is
// for its owner alone under any umask.
TEST(FileReplace, ANewSharedFileIsAsOpenAsTheUmaskLets)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows files have no permission bits";
#else
    const struct {
        mode_t umask;
        NewFileMode mode;
        mode_t made;
    } cases[] = {
        {002, NewFileMode::Shared, 0664},
        {022, NewFileMode::Shared, 0644},
        {077, NewFileMode::Shared, 0600},
        {002, NewFileMode::Private, 0600},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("u.ini");
        {
            const UmaskFor mask(c.umask);
            ASSERT_TRUE(WriteDataFile(path, Records("a"), {}, nullptr, c.mode).ok()) << std::oct << c.umask;
        }
        EXPECT_EQ(StatOf(path).st_mode & 07777, c.made) << std::oct << c.umask << " " << static_cast<int>(c.mode);
    }
#endif
}

} // namespace
