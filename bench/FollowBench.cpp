// The register window open over the data file of 100k records while another process saves a
// record every second: the longest pause of the window's event loop while it follows those
// writes, against a frame (16.7 ms), and how many of the writes it learnt. Beside it, the look at
// one such write made on the window's thread, as the window once made it, against the same frame.
//
// "--save-every-second PATH COUNT" is the other process: it loads PATH as a window does and saves
// one record a second, COUNT times, each with the write that ends every save.

#include "BenchData.h"
#include "RecordBook.h"
#include "RegisterForm.h"
#include "RegisterModel.h"
#include "Worksheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <time.h>

using namespace std::chrono;

namespace {

constexpr double FrameMilliseconds = 1000.0 / 60;

DataFileFixture& Data()
{
    static DataFileFixture fixture;
    return fixture;
}

// The processor time this thread has spent.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

UserDialogs Silent()
{
    UserDialogs silent;
    silent.showMessage = [](QWidget*, const QString&) {};
    silent.askRetryLock = [](QWidget*, const QString&) { return false; };
    return silent;
}

// The other process: a record saved and the file written once a second.
int SaveEverySecond(const QString& path, int count)
{
    RecordBook book({path, path, {}});
    if (!book.Load({}).ok())
        return 1;
    const AnsiString first(book.Records().begin()->name);
    IntervalList periods = PeriodsOf(*book.Records().begin());
    const auto start = steady_clock::now();
    for (int save = 1; save <= count; ++save) {
        std::this_thread::sleep_until(start + seconds(save));
        std::reverse(periods.begin(), periods.end());
        book.Save(save % 2 ? first : first + " " + std::to_string(save), periods);
        if (!book.Write().ok())
            return 1;
        std::printf("saved %d\n", save);
        std::fflush(stdout);
    }
    return 0;
}

// A copy of the benchmarks' data file that the other process may change.
QString CopyOfDataFile(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("u.ini"));
    QFile::remove(path);
    QFile::copy(Data().dataPath, path);
    return path;
}

// The register open and counted over the file, its rows following other windows' writes.
struct OpenRegister {
    QTemporaryDir settings;
    Worksheet worksheet;
    std::unique_ptr<RegisterForm> form;

    explicit OpenRegister(const QString& path)
        : worksheet({path, path, {}}, milliseconds(3000))
    {
        worksheet.LoadDataFile();
        form = std::make_unique<RegisterForm>(
            worksheet, Silent(), QDate(2024, 6, 1), settings.filePath(QStringLiteral("register.ini")));
        form->show();
        form->Model()->FinishNow();
        QCoreApplication::processEvents();
    }
};

// Arg: how many saves, one a second.
void BM_FollowForeignSaves(benchmark::State& state)
{
    const int saves = static_cast<int>(state.range(0));
    double longest = 0;
    double longestWork = 0;
    int learnt = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString path = CopyOfDataFile(folder);
        OpenRegister open(path);
        QObject::connect(&open.worksheet, &Worksheet::recordsChanged, [&learnt] { ++learnt; });

        QProcess other;
        other.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--save-every-second"), path, QString::number(saves)});
        if (!other.waitForStarted())
            state.SkipWithError("the other process did not start");
        // The event loop's pauses: the gaps between the ticks of a timer that asks for one a
        // millisecond, by the clock and by the processor time the window's thread spent in them
        // (on a busy machine the clock's gap holds the other programs' turns too).
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        double lastWork = ThreadMilliseconds();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const double work = ThreadMilliseconds();
            longest = std::max(longest, static_cast<double>(now - last) / 1e6);
            longestWork = std::max(longestWork, work - lastWork);
            last = now;
            lastWork = work;
        });
        tick.start();
        QEventLoop loop;
        QObject::connect(&other, &QProcess::finished, &loop, [&loop] {
            // The last write is looked at before the measure ends.
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        });
        loop.exec();
        tick.stop();
        if (other.exitCode() != 0)
            state.SkipWithError("the other process's saves failed");
    }
    state.counters["longest_pause_ms"] = longest;
    state.counters["longest_pause_frames"] = longest / FrameMilliseconds;
    state.counters["longest_pause_work_ms"] = longestWork;
    state.counters["longest_pause_work_frames"] = longestWork / FrameMilliseconds;
    state.counters["writes_learnt"] = learnt / static_cast<double>(state.iterations());
    state.counters["saves"] = saves;
}
BENCHMARK(BM_FollowForeignSaves)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

// This window's book and another window's over a copy of the data file: the other writes, and
// this one learns the write by what `prepare` readies untimed and hands over to be timed. The
// longest of those times is the counter `counter`, in frames.
void LearnOtherWindowsWrites(benchmark::State& state, const char* counter,
    const std::function<std::function<bool()>(RecordBook& mine)>& prepare)
{
    QTemporaryDir folder;
    const QString path = CopyOfDataFile(folder);
    RecordBook mine({path, path, {}});
    RecordBook other({path, path, {}});
    if (!mine.Load({}).ok() || !other.Load({}).ok())
        state.SkipWithError("cannot load the data file");
    const AnsiString name(other.Records().begin()->name);
    IntervalList periods = PeriodsOf(*other.Records().begin());
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::reverse(periods.begin(), periods.end());
        other.Save(name, periods);
        if (!other.Write().ok())
            state.SkipWithError("the other window's write failed");
        const std::function<bool()> learn = prepare(mine);
        state.ResumeTiming();
        const auto start = steady_clock::now();
        if (!learn())
            state.SkipWithError("the write was not learnt");
        longest = std::max(longest, duration<double, std::milli>(steady_clock::now() - start).count());
    }
    state.counters[counter] = longest / FrameMilliseconds;
}

// One write of another window learnt on the window's thread: the file read and compared there.
void BM_LookOnTheWindowsThread(benchmark::State& state)
{
    LearnOtherWindowsWrites(state, "window_thread_look_frames", [](RecordBook& mine) {
        return std::function<bool()>([&mine] { return mine.Refresh(); });
    });
}
BENCHMARK(BM_LookOnTheWindowsThread)->Unit(benchmark::kMillisecond);

// The part of it left on the window's thread: the file read apart, the window compares.
void BM_TakeALook(benchmark::State& state)
{
    LearnOtherWindowsWrites(state, "take_look_frames", [](RecordBook& mine) {
        auto look = std::make_shared<FileLook>(LookAtDataFile(mine.LookStart()));
        return std::function<bool()>([&mine, look] { return mine.TakeLook(std::move(*look)); });
    });
}
BENCHMARK(BM_TakeALook)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--save-every-second") == 0)
        return SaveEverySecond(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    // The window needs a display of some kind; without one, draw offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RunBenchmarksWithRatios(argc, argv,
        {
            {"longest pause following saves / frame", "longest_pause_frames", "", 1},
            {"window's work in the longest pause / frame", "longest_pause_work_frames", "", 1},
            {"longest look on the window's thread / frame", "window_thread_look_frames", "", 0},
            {"longest take of a look read apart / frame", "take_look_frames", "", 1},
        });
}
