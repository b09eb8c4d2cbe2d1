// Windows on one data file, at length:
//   merge_trial model [STEPS] [SEEDS]   the store tests' model of three windows in one process, for
//                                       STEPS steps (default 20000) with each of SEEDS seeds (default 5)
//   merge_trial processes N [STEPS]     N processes on one file, half of them through a link to it,
//                                       each saving, deleting and reopening for STEPS steps (default 300)
// Each prints what it did and what it found lost; the exit status is 1 when anything was, or when
// a write failed or left a temporary file.
#include "DataFile.h"
#include "MergeModel.h"
#include "RecordBook.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

QString TrialFolder(QTemporaryDir& inMemory, QTemporaryDir& onDisk)
{
    return inMemory.isValid() ? inMemory.path() : onDisk.path();
}

int RunModel(int steps, int seeds)
{
    MergeModelFigures total;
    bool clean = true;
    for (int seed = 1; seed <= seeds; ++seed) {
        QTemporaryDir inMemory(QStringLiteral("/dev/shm/kalmir-trial-XXXXXX"));
        QTemporaryDir onDisk;
        const MergeModelFigures figures
            = RunMergeModel(TrialFolder(inMemory, onDisk), static_cast<unsigned>(seed), 3, steps);
        std::printf("seed %d: %d steps, %d writes, %d put off, %d kept copies, %d revived, %d reopenings; lost %d, "
                    "came back %d, copies missing %d, own changes missing %d%s%s\n",
            seed, figures.steps, figures.writes, figures.putOff, figures.kept, figures.revived, figures.reopenings,
            figures.lost, figures.cameBack, figures.copiesMissing, figures.ownChangesMissing,
            figures.firstProblem.empty() ? "" : "; first: ", figures.firstProblem.c_str());
        clean = clean && figures.Clean();
        total.writes += figures.writes;
        total.kept += figures.kept;
        total.lost += figures.lost;
    }
    std::printf("model: %d writes, %d kept copies, %d lost\n", total.writes, total.kept, total.lost);
    return clean ? 0 : 1;
}

// One process's part of the trial. Its log: "W version" for each version its writes put in the
// file, "R version" for each version its changes were made on (which it may knowingly replace).
void RunWindow(const QString& path, const QString& log, int index, int steps)
{
    std::ofstream out(log.toStdString());
    std::mt19937 random(static_cast<unsigned>(index) * 7919u + 1u);
    const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    const char* const shared[] = {"S", "S (2)", "T", "U"};
    std::map<std::string, std::string> changed;
    int versions = 0;
    auto book = std::make_unique<RecordBook>(DataFileLocation{path, path, {}});
    book->SetLockWait(2s);
    book->Load({});
    const auto versionOf = [&](const std::string& name) {
        const std::optional<RecordView> found = book->Records().Find(name);
        return found ? PeriodsOf(*found).front().name : std::string();
    };
    const auto write = [&] {
        const BookWrite written = book->Write();
        out << (written.state == BookWrite::State::Busy ? "B\n" : written.ok() ? "D\n" : "F\n");
        if (!written.ok())
            return false;
        for (const auto& [name, base] : changed) {
            if (!base.empty())
                out << "R " << base << "\n";
            if (const std::string mine = versionOf(name); !mine.empty())
                out << "W " << mine << "\n";
        }
        out << "K " << written.kept.size() << "\n";
        out << "V " << written.revived.size() << "\n";
        changed.clear();
        return true;
    };
    for (int step = 0; step < steps; ++step) {
        const size_t action = pick(20);
        if (action < 10) {
            const std::string name = pick(2) ? shared[pick(std::size(shared))] : "own " + std::to_string(pick(5));
            changed.try_emplace(name, versionOf(name));
            const std::string version = "p" + std::to_string(index) + "v" + std::to_string(++versions);
            book->Save(name, {Interval(version, MDate("01.01.2000"), MDate("31.12.2000"))});
        } else if (action < 14) {
            std::vector<std::string> present;
            for (const RecordView& record : book->Records())
                present.emplace_back(record.name);
            if (present.empty())
                continue;
            const std::string name = present[pick(present.size())];
            changed.try_emplace(name, versionOf(name));
            book->Erase(name);
        } else if (action < 15) {
            if (write()) {
                book = std::make_unique<RecordBook>(DataFileLocation{path, path, {}});
                book->SetLockWait(2s);
                book->Load({});
                out << "O\n";
            }
            continue;
        }
        write();
    }
    write();
}

struct TrialFigures {
    int writes = 0, putOff = 0, failed = 0, kept = 0, revived = 0, reopenings = 0;
    std::set<std::string> written, replaced;
};

int RunProcesses(int processes, int steps)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("u.ini");
    const QString link = folder.filePath("link.ini");
    if (!WriteDataFile(path, SavedRecordMap{{"S", {Interval("start", MDate("01.01.2000"), MDate("31.12.2000"))}}}).ok()
        || !QFile::link(path, link)) {
        std::fprintf(stderr, "cannot make the trial's file\n");
        return 2;
    }
    std::vector<pid_t> children;
    std::fflush(nullptr);
    for (int i = 0; i < processes; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            RunWindow(i % 2 ? link : path, folder.filePath(QStringLiteral("log-%1").arg(i)), i, steps);
            std::fflush(nullptr);
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children)
        ::waitpid(child, nullptr, 0);

    TrialFigures figures;
    figures.written.insert("start");
    for (int i = 0; i < processes; ++i) {
        std::ifstream in(folder.filePath(QStringLiteral("log-%1").arg(i)).toStdString());
        std::string kind;
        while (in >> kind) {
            if (kind == "D")
                ++figures.writes;
            else if (kind == "B")
                ++figures.putOff;
            else if (kind == "F")
                ++figures.failed;
            else if (kind == "O")
                ++figures.reopenings;
            else if (kind == "K" || kind == "V") {
                int count = 0;
                in >> count;
                (kind == "K" ? figures.kept : figures.revived) += count;
            } else {
                std::string version;
                in >> version;
                (kind == "W" ? figures.written : figures.replaced).insert(version);
            }
        }
    }
    std::set<std::string> present;
    ReadDataFile(path, [&](AnsiString, IntervalList periods) {
        for (const Interval& period : periods)
            present.insert(period.name);
    });
    // A version no process knowingly replaced must still be in the file. (Whether one that left it
    // came back the processes cannot see: a replaced version may rightly stay as another's kept
    // copy. The model in one process checks that after every write.)
    int lost = 0;
    for (const std::string& version : figures.written)
        lost += !present.contains(version) && !figures.replaced.contains(version) ? 1 : 0;
    const bool leftovers = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(".~").size() > 0;
    std::printf("%d processes (%d through a link), %d steps each: %d writes, %d put off, %d failed, %d kept copies, "
                "%d revived, %d reopenings; %zu versions written, %zu in the file; lost %d%s\n",
        processes, processes / 2, steps, figures.writes, figures.putOff, figures.failed, figures.kept, figures.revived,
        figures.reopenings, figures.written.size(), present.size(), lost, leftovers ? ", temporary files left" : "");
    return lost == 0 && figures.failed == 0 && !leftovers ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "model") == 0)
        return RunModel(argc > 2 ? std::atoi(argv[2]) : 20000, argc > 3 ? std::atoi(argv[3]) : 5);
    if (argc >= 3 && std::strcmp(argv[1], "processes") == 0)
        return RunProcesses(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 300);
    std::fprintf(stderr, "usage: merge_trial model [STEPS] [SEEDS] | processes N [STEPS]\n");
    return 2;
}
