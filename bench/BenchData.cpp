/*
 * Builds benchmark input and runs Google Benchmark. RealisticRecords makes a fixed-seed map of
 * records with Windows-1251 names and dated periods. DataFileFixture writes that map once as a
 * data file and keeps its bytes. Two benchmarks then compare a durable plain write of those bytes
 * with parsing every record back. RunBenchmarksWithRatios runs them with a reporter that remembers
 * each run's time and counters, then prints each requested ratio of a measured time to a plain
 * one, or a counter on its own.
 */
#include "BenchData.h"

#include "DataFile.h"
#include "Marks.h"

#include <QFile>
#include <QSaveFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

// Windows-1251 bytes of realistic names: full names as record names, employers as period names.
const char* const Surnames[] = {
    "\xC8\xE2\xE0\xED\xEE\xE2", // Иванов
    "\xCF\xE5\xF2\xF0\xEE\xE2", // Петров
    "\xD1\xE8\xE4\xEE\xF0\xEE\xE2", // Сидоров
    "\xCA\xF3\xE7\xED\xE5\xF6\xEE\xE2", // Кузнецов
    "\xD1\xEC\xE8\xF0\xED\xEE\xE2", // Смирнов
    "\xCF\xEE\xEF\xEE\xE2", // Попов
    "\xC2\xE0\xF1\xE8\xEB\xFC\xE5\xE2", // Васильев
    "\xD1\xEE\xEA\xEE\xEB\xEE\xE2", // Соколов
    "\xCC\xE8\xF5\xE0\xE9\xEB\xEE\xE2", // Михайлов
    "\xCD\xEE\xE2\xE8\xEA\xEE\xE2", // Новиков
    "\xD4\xE5\xE4\xEE\xF0\xEE\xE2", // Федоров
    "\xCC\xEE\xF0\xEE\xE7\xEE\xE2", // Морозов
    "\xC2\xEE\xEB\xEA\xEE\xE2", // Волков
    "\xC0\xEB\xE5\xEA\xF1\xE5\xE5\xE2", // Алексеев
    "\xCB\xE5\xE1\xE5\xE4\xE5\xE2", // Лебедев
    "\xD1\xE5\xEC\xE5\xED\xEE\xE2", // Семенов
    "\xC5\xE3\xEE\xF0\xEE\xE2", // Егоров
    "\xCF\xE0\xE2\xEB\xEE\xE2", // Павлов
    "\xCA\xEE\xE7\xEB\xEE\xE2", // Козлов
    "\xD1\xF2\xE5\xEF\xE0\xED\xEE\xE2", // Степанов
};
const char* const FirstNames[] = {
    "\xC0\xEB\xE5\xEA\xF1\xE0\xED\xE4\xF0", // Александр
    "\xC8\xE2\xE0\xED", // Иван
    "\xD1\xE5\xF0\xE3\xE5\xE9", // Сергей
    "\xCE\xEB\xFC\xE3\xE0", // Ольга
    "\xC5\xEB\xE5\xED\xE0", // Елена
    "\xC4\xEC\xE8\xF2\xF0\xE8\xE9", // Дмитрий
    "\xCD\xE0\xF2\xE0\xEB\xFC\xFF", // Наталья
    "\xCC\xE8\xF5\xE0\xE8\xEB", // Михаил
    "\xD2\xE0\xF2\xFC\xFF\xED\xE0", // Татьяна
    "\xCF\xE0\xE2\xE5\xEB", // Павел
};
const char* const Patronymics[] = {
    "\xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7", // Иванович
    "\xCF\xE5\xF2\xF0\xEE\xE2\xED\xE0", // Петровна
    "\xD1\xE5\xF0\xE3\xE5\xE5\xE2\xE8\xF7", // Сергеевич
    "\xCD\xE8\xEA\xEE\xEB\xE0\xE5\xE2\xED\xE0", // Николаевна
    "\xC2\xE8\xEA\xF2\xEE\xF0\xEE\xE2\xE8\xF7", // Викторович
};
const char* const Employers[] = {
    "\xC7\xE0\xE2\xEE\xE4", // Завод
    "\xD8\xEA\xEE\xEB\xE0 \xB9 5", // Школа № 5
    "\xC8\xED\xF1\xF2\xE8\xF2\xF3\xF2", // Институт
    "\xC1\xEE\xEB\xFC\xED\xE8\xF6\xE0", // Больница
    "\xCE\xCE\xCE \xAB\xD0\xEE\xEC\xE0\xF8\xEA\xE0\xBB", // ООО «Ромашка»
    "\xD1\xEB\xF3\xE6\xE1\xE0 \xE2 \xE0\xF0\xEC\xE8\xE8", // Служба в армии
    "\xCA\xEE\xEB\xF5\xEE\xE7 \xE8\xEC. \xCB\xE5\xED\xE8\xED\xE0", // Колхоз им. Ленина
    "\xD2\xF0\xE0\xEC\xE2\xE0\xE9\xED\xEE\xE5 \xE4\xE5\xEF\xEE", // Трамвайное депо
};

// The distribution's bounds are inclusive, so a 20-name array gives an index from 0 to 19.
template <size_t N> const char* Pick(const char* const (&names)[N], std::mt19937& random)
{
    return names[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

} // namespace

SavedRecordMap RealisticRecords()
{
    // A fixed seed gives the same records on every run, so timings compare between runs.
    std::mt19937 random(20261211);
    std::uniform_int_distribution<int> year(1960, 2020);
    std::uniform_int_distribution<int> month(1, 12);
    // Days stop at 28 so the date exists in any month.
    std::uniform_int_distribution<int> day(1, 28);
    SavedRecordMap records;
    char date[32];
    // The name parts give only 20 × 10 × 5 = 1000 combinations, and emplace keeps the first of
    // equal keys; the running count appended to each name keeps the names distinct, so the loop
    // reaches RecordCount.
    while (records.size() < RecordCount) {
        AnsiString name = std::string(Pick(Surnames, random)) + ' ' + Pick(FirstNames, random) + ' '
            + Pick(Patronymics, random) + ' ' + std::to_string(records.size());
        IntervalList periods;
        for (size_t i = 0; i < PeriodsPerRecord; ++i) {
            const int startYear = year(random);
            // Each period ends three calendar years after its start year, for example a start in
            // 1990 ends in 1993, so the end is always after the start.
            std::snprintf(date, sizeof date, "%02d.%02d.%04d", day(random), month(random), startYear);
            const MDate from{AnsiString(date)};
            std::snprintf(date, sizeof date, "%02d.%02d.%04d", day(random), month(random), startYear + 3);
            periods.emplace_back(Pick(Employers, random), from, MDate(AnsiString(date)));
        }
        // Every even-numbered record, half of them, gets an open current job as its last period.
        if (records.size() % 2 == 0) {
            // The current job begins the month after the latest of the others ends.
            const MDate latest
                = std::max_element(periods.begin(), periods.end() - 1, [](const Interval& a, const Interval& b) {
                      return a.to < b.to;
                  })->to;
            // The month after the latest end: month 12 gives 12 % 12 + 1 = 1 of the next year
            // (year + 12 / 12), while month 5 gives 6 of the same year.
            std::snprintf(date, sizeof date, "01.%02d.%04d", latest.month % 12 + 1, latest.year + latest.month / 12);
            Interval& current = periods.back();
            current.from = MDate(AnsiString(date));
            current.to = MDate("11.12.2026");
            current.marks = WithMark(current.marks, Mark::Open);
        }
        records.emplace(std::move(name), std::move(periods));
    }
    return records;
}

DataFileFixture::DataFileFixture()
    : dataPath(folder.filePath(QStringLiteral("u.ini")))
    , plainPath(folder.filePath(QStringLiteral("plain.ini")))
    , missingPath(folder.filePath(QStringLiteral("missing.ini")))
{
    // Without the data file no benchmark can run, so the fixture aborts.
    if (!WriteDataFile(dataPath, RealisticRecords()).ok())
        std::abort();
    QFile file(dataPath);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    // The file's bytes are kept so that the plain write writes exactly what the data file holds.
    bytes = file.readAll();
}

void PlainDurableWrite(benchmark::State& state, const DataFileFixture& data)
{
    for (auto _ : state) {
        // QSaveFile writes to a temporary file and commit replaces the target with it; this is the
        // baseline for a durable write.
        QSaveFile file(data.plainPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(data.bytes) != data.bytes.size() || !file.commit())
            state.SkipWithError("plain write failed");
    }
    // Bytes per iteration make the report show throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.bytes.size());
}

void ParseEveryRecord(benchmark::State& state, const DataFileFixture& data)
{
    for (auto _ : state) {
        SavedRecordMap map;
        const DataFileResult result = ReadDataFile(data.dataPath, [&map](AnsiString name, IntervalList periods) {
            // try_emplace with an end hint followed by an assignment means a repeated name keeps
            // the periods read last.
            map.try_emplace(map.end(), std::move(name))->second = std::move(periods);
        });
        // A failed or short read marks the run as an error, which the ratio reporter then skips.
        if (result.state != DataFileResult::State::Done || map.size() != RecordCount)
            state.SkipWithError("the data file did not read back whole");
        benchmark::DoNotOptimize(map);
        // Freeing the map and returning the heap to the system with glibc's malloc_trim happen
        // outside the timed part, so each iteration starts alike and the cleanup is not measured.
        state.PauseTiming();
        SavedRecordMap().swap(map);
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.bytes.size());
}

int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends the run with exit code 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

namespace {

// Keeps the console output and remembers each benchmark's time and counters for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median of each stands for it.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
                continue;
            // A median is stored under run_name without the aggregate's suffix, so ratios find it
            // by the same name as a single run.
            const std::string name = median ? run.run_name.str() : run.benchmark_name();
            m_seconds[name] = run.GetAdjustedRealTime();
            // Counters are keyed by their name alone, so one of the same name from a later
            // benchmark replaces an earlier one.
            for (const auto& [counterName, counter] : run.counters)
                m_counters[counterName] = counter.value;
        }
    }

    void Print(const BenchRatio& ratio) const
    {
        double value = 0;
        // An empty plain name means a counter is printed as it is; a counter or time that was not
        // recorded prints nothing.
        if (ratio.plain.empty()) {
            const auto counter = m_counters.find(ratio.measured);
            if (counter == m_counters.end())
                return;
            value = counter->second;
        } else {
            const auto a = m_seconds.find(ratio.measured);
            const auto b = m_seconds.find(ratio.plain);
            if (a == m_seconds.end() || b == m_seconds.end())
                return;
            // The ratio is measured time over plain time; 0.30 s against 0.25 s prints 1.200.
            value = a->second / b->second;
        }
        // The target is printed only when it is positive.
        if (ratio.target > 0)
            std::printf("%-45s %6.3f  (target <= %g)\n", ratio.label.c_str(), value, ratio.target);
        else
            std::printf("%-45s %6.3f\n", ratio.label.c_str(), value);
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_counters;
};

} // namespace

int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<BenchRatio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const BenchRatio& ratio : ratios)
        reporter.Print(ratio);
    benchmark::Shutdown();
    return 0;
}
