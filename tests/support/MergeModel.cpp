/*
 * Drives several RecordBook windows on one data file through random saves, deletes, writes and
 * reopenings from a seeded generator, and checks each write that reaches the file against the file
 * as read just before and just after it. Model owns the windows, the path, one sync-free
 * FileSystem that every book shares, and the set of versions that have left the file. Before each
 * save or delete, Window::changed records what the name held, so Check can tell a loss the writer
 * meant from one it did not. Problems are counted in MergeModelFigures, and the first one is
 * described.
 */
#include "MergeModel.h"

#include "DataFile.h"
#include "RecordBook.h"

#include <QDir>
#include <QLockFile>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

// The names the windows save and delete: a few, so that they meet, and copy names among them.
const char* const Names[] = {"S", "S (2)", "S (3)", "T", "T (2)", "U"};

// A version is told by the name of its one period.
using Version = std::string;

IntervalList Periods(const Version& version)
{
    // Each version is one period with fixed dates; only its name differs, so a record's content in
    // the file comes down to that string.
    return {Interval(version, MDate("01.01.2000"), MDate("31.12.2000"))};
}

Version VersionIn(const IntervalList& periods)
{
    // A record with no periods, or a missing one, reads as the empty version.
    return periods.empty() ? Version() : periods.front().name;
}

// What the file holds: name -> version.
std::map<AnsiString, Version> FileVersions(const QString& path)
{
    std::map<AnsiString, Version> versions;
    ReadDataFile(path, [&](AnsiString name, IntervalList periods) { versions[name] = VersionIn(periods); });
    return versions;
}

// The model checks what the windows write, not that it is durable: syncs would only slow it.
class WithoutSyncs : public FileSystem {
public:
    // Returning 0 reports each sync as done without doing it.
    int Sync(int) override { return 0; }
    int SyncFolder(const QString&) override { return 0; }
};

struct Window {
    std::unique_ptr<RecordBook> book;
    // The names changed since the last write that reached the file, with the version each
    // change was made on ("" where the record did not exist).
    std::map<AnsiString, Version> changed;
};

class Model {
public:
    Model(const QString& folder, unsigned seed, int windows)
        : m_path(QDir(folder).filePath(QStringLiteral("u.ini")))
        , m_random(seed)
    {
        // Every window opens on the same file and loads it as it stands then.
        m_windows.resize(static_cast<size_t>(windows));
        for (Window& window : m_windows)
            Open(window);
    }

    MergeModelFigures Run(int steps)
    {
        for (int step = 0; step < steps; ++step) {
            Window& window = m_windows[Pick(m_windows.size())];
            // Of ten equally likely actions, five save, three delete, one writes with the lock
            // free and one reopens.
            const unsigned action = Pick(10);
            if (action < 5)
                Save(window);
            else if (action < 8)
                Delete(window);
            else if (action < 9)
                Write(window, true);
            else
                Reopen(window);
            ++m_figures.steps;
        }
        return m_figures;
    }

private:
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }

    void Open(Window& window)
    {
        window.book = std::make_unique<RecordBook>(DataFileLocation{m_path, m_path, {}}, m_system);
        // With a zero lock wait, a write that meets the lock held by Write's QLockFile comes back
        // Busy at once.
        window.book->SetLockWait(std::chrono::milliseconds(0));
        window.book->Load({});
        window.changed.clear();
    }

    void Change(Window& window, const AnsiString& name)
    {
        const std::optional<RecordView> found = window.book->Records().Find(name);
        // try_emplace keeps the first entry: after several changes to one name between writes, the
        // version the window held at its last write is the one that counts.
        window.changed.try_emplace(name, found ? VersionIn(PeriodsOf(*found)) : Version());
    }

    void Save(Window& window)
    {
        const AnsiString name = Names[Pick(std::size(Names))];
        Change(window, name);
        // Each save makes a new version, v1, v2 and so on, so a version names a single save across
        // all windows.
        window.book->Save(name, Periods("v" + std::to_string(++m_versions)));
        // One write in four is made with the lock held.
        Write(window, Pick(4) != 0);
    }

    void Delete(Window& window)
    {
        std::vector<AnsiString> present;
        for (const RecordView& record : window.book->Records())
            present.emplace_back(record.name);
        // A window with no records has nothing to delete, and the step makes no write.
        if (present.empty())
            return;
        const AnsiString name = present[Pick(present.size())];
        Change(window, name);
        window.book->Erase(name);
        Write(window, Pick(4) != 0);
    }

    void Reopen(Window& window)
    {
        // A window closes with a write, as the close does; one that cannot write keeps its changes.
        if (Write(window, true))
            Open(window);
        ++m_figures.reopenings;
    }

    // Returns whether the write reached the file.
    bool Write(Window& window, bool lockFree)
    {
        // The file is read before the lock is taken; that is the state the write is checked
        // against.
        const std::map<AnsiString, Version> before = FileVersions(m_path);
        QLockFile other(m_path + QStringLiteral(".lock"));
        if (!lockFree)
            other.tryLock(0);
        const BookWrite written = window.book->Write();
        other.unlock();
        // A put-off write is not a problem; the window keeps its changes for later.
        if (written.state == BookWrite::State::Busy) {
            ++m_figures.putOff;
            return false;
        }
        if (!written.ok()) {
            Problem(m_figures.lost, "a write failed");
            return false;
        }
        ++m_figures.writes;
        m_figures.kept += static_cast<int>(written.kept.size());
        m_figures.revived += static_cast<int>(written.revived.size());
        Check(window, before, written);
        // Only a write that reached the file clears the window's changes; a failed one keeps them
        // and counts as lost.
        window.changed.clear();
        return true;
    }

    void Check(const Window& window, const std::map<AnsiString, Version>& before, const BookWrite& written)
    {
        const std::map<AnsiString, Version> after = FileVersions(m_path);
        std::set<Version> present;
        for (const auto& [name, version] : after)
            present.insert(version);
        // A version that was in the file and is now under no name is lost unless the writer
        // changed that name from exactly that version. Either way it joins m_gone, so it can never
        // lawfully return.
        for (const auto& [name, version] : before) {
            if (present.contains(version))
                continue;
            const auto change = window.changed.find(name);
            if (change == window.changed.end() || change->second != version)
                Problem(m_figures.lost, "version " + version + " of " + name + " lost");
            m_gone.insert(version);
        }
        // Versions are unique, so any version now present that left the file at an earlier write
        // has come back.
        for (const Version& version : present) {
            if (m_gone.contains(version))
                Problem(m_figures.cameBack, "version " + version + " came back");
        }
        for (const KeptVersion& kept : written.kept) {
            const auto other = before.find(kept.name);
            const auto copy = after.find(kept.keptAs);
            // A kept copy must hold, under its new name, the version the original name had before
            // the write.
            if (other == before.end() || copy == after.end() || copy->second != other->second)
                Problem(
                    m_figures.copiesMissing, "the copy " + kept.keptAs + " of " + kept.name + " is not in the file");
        }
        std::set<AnsiString> copies;
        for (const KeptVersion& kept : written.kept)
            copies.insert(kept.keptAs);
        // Every name the window changed is checked: a name it still holds must carry the same
        // version in the file, and a name it deleted must be absent.
        for (const auto& [name, base] : window.changed) {
            const std::optional<RecordView> mine = window.book->Records().Find(name);
            const auto inFile = after.find(name);
            // A name the window deleted may hold a copy the same write kept.
            const bool stands = mine ? inFile != after.end() && inFile->second == VersionIn(PeriodsOf(*mine))
                                     : inFile == after.end() || copies.contains(name);
            if (!stands)
                Problem(m_figures.ownChangesMissing, "the window's own change of " + name + " is not in the file");
        }
    }

    void Problem(int& count, const std::string& what)
    {
        ++count;
        if (m_figures.firstProblem.empty())
            m_figures.firstProblem = "step " + std::to_string(m_figures.steps) + ": " + what;
    }

    QString m_path;
    WithoutSyncs m_system;
    std::mt19937 m_random;
    std::vector<Window> m_windows;
    std::set<Version> m_gone;
    int m_versions = 0;
    MergeModelFigures m_figures;
};

} // namespace

MergeModelFigures RunMergeModel(const QString& folder, unsigned seed, int windows, int steps)
{
    Model model(folder, seed, windows);
    return model.Run(steps);
}
