// Reading a pasted table of 100,000 periods and showing it in the preview, against reading the
// same periods from a data file: the preview must stay within three times the reader.
//
// The table is what a spreadsheet copies: name, start and end separated by tabs, CR LF after each
// row. The data file holds the same periods in records of five, as the program writes them. The
// preview is measured from the text to the window shown with every row read and checked and its
// first rows drawn, the event loop turning between the slices as it does for the user.

#include "BenchData.h"
#include "DataFile.h"
#include "PeriodImport.h"
#include "PeriodImportForm.h"
#include "RecordImportText.h"
#include "TextConversion.h"
#include "Worksheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr size_t PeriodCount = 100'000;

struct ImportData {
    QTemporaryDir folder;
    QString dataPath;
    QString pasted;

    ImportData()
    {
        SavedRecordMap records;
        size_t periods = 0;
        for (auto& [name, list] : RealisticRecords()) {
            if (periods >= PeriodCount)
                break;
            periods += list.size();
            records.emplace(name, std::move(list));
        }
        dataPath = folder.filePath(QStringLiteral("u.ini"));
        if (!WriteDataFile(dataPath, records).ok())
            std::fprintf(stderr, "the data file could not be written\n");
        for (const auto& [name, list] : records) {
            for (const Interval& period : list) {
                pasted += FromAnsi(period.name) + u'\t' + FromAnsi(DateText(period.from)) + u'\t'
                    + FromAnsi(DateText(period.to)) + QStringLiteral("\r\n");
            }
        }
    }
};

ImportData& Data()
{
    static ImportData data;
    return data;
}

// The same periods, parsed from the data file.
void BM_ReadPeriodsFromDataFile(benchmark::State& state)
{
    ImportData& data = Data();
    for (auto _ : state) {
        IntervalList periods;
        const DataFileResult read = ReadDataFile(data.dataPath, [&periods](AnsiString, IntervalList list) {
            periods.insert(periods.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        });
        if (!read.ok() || periods.size() != PeriodCount)
            state.SkipWithError("the data file did not give the periods");
        benchmark::DoNotOptimize(periods);
        state.PauseTiming();
        periods = IntervalList();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadPeriodsFromDataFile)->Unit(benchmark::kMillisecond);

// The pasted text read and every row checked, without a window.
void BM_ReadPastedRows(benchmark::State& state)
{
    ImportData& data = Data();
    for (auto _ : state) {
        auto import = std::make_unique<PeriodImport>(data.pasted);
        while (!import->Work(TableReader::MaxChars)) { }
        if (import->TickedCount() != PeriodCount)
            state.SkipWithError("the rows did not all become periods");
        state.PauseTiming();
        import.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadPastedRows)->Unit(benchmark::kMillisecond);

// The preview window from the pasted text to its first rows drawn.
void BM_PastePreview(benchmark::State& state)
{
    ImportData& data = Data();
    for (auto _ : state) {
        auto form = std::make_unique<PeriodImportForm>(data.pasted, QDate(2024, 3, 15), nullptr);
        form->show();
        while (!form->IsReady())
            QCoreApplication::processEvents();
        form->repaint();
        if (form->Import().TickedCount() != PeriodCount)
            state.SkipWithError("the rows did not all become periods");
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PastePreview)->Unit(benchmark::kMillisecond);

// How long the pasted text is.
void BM_PastedText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Data().pasted.size());
    state.counters["million_characters"] = static_cast<double>(Data().pasted.size()) / 1e6;
}
BENCHMARK(BM_PastedText)->Iterations(1);

// Records from another file of 100k records, none of them here, brought into a window of the
// benchmarks' 100k records, step by step as the window takes them: the read (on a thread of its
// own in the program), the plan (the preview's), the records made ready and stored (in parts of
// 10 ms between events) and the end of the import: the saved list's lines, the write of the data
// file and the step of undo. Each step's time is a counter.
void BM_RecordImportSteps(benchmark::State& state)
{
    DataFileFixture data;
    const QString otherPath = data.folder.filePath(QStringLiteral("other.ini"));
    SavedRecordMap other;
    for (auto& [name, periods] : RealisticRecords())
        other.emplace(name + " \xC8", std::move(periods)); // " И": none of them is here
    if (!WriteDataFile(otherPath, other).ok())
        state.SkipWithError("the other file could not be written");
    const auto milliseconds = [](const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    double read = 0, plan = 0, ready = 0, stored = 0, longestPart = 0, apply = 0;
    for (auto _ : state) {
        Worksheet worksheet({data.dataPath, data.dataPath, {}}, std::chrono::milliseconds(3000));
        worksheet.LoadDataFile();
        QElapsedTimer clock;
        clock.start();
        RecordTable records;
        if (!ReadOtherDataFile(otherPath, records).ok())
            state.SkipWithError("the other file was not read");
        read = milliseconds(clock);
        clock.restart();
        const std::vector<ImportedRecord> planned = worksheet.PlanRecordImport(records);
        plan = milliseconds(clock);
        clock.restart();
        RecordsChange step;
        for (size_t from = 0; from < planned.size();) {
            QElapsedTimer part;
            part.start();
            do {
                worksheet.StageRecordImport(planned, from, 16, records, step);
                from += 16;
            } while (from < planned.size() && part.nsecsElapsed() < 10'000'000);
            longestPart = std::max(longestPart, milliseconds(part));
        }
        ready = milliseconds(clock);
        clock.restart();
        for (size_t from = 0; from < step.changes.size();) {
            QElapsedTimer part;
            part.start();
            do {
                worksheet.StoreRecordImport(step, from, 16);
                from += 16;
            } while (from < step.changes.size() && part.nsecsElapsed() < 10'000'000);
            longestPart = std::max(longestPart, milliseconds(part));
        }
        stored = milliseconds(clock);
        clock.restart();
        const size_t changes = step.changes.size();
        worksheet.ApplyRecordImport(std::move(step), planned, otherPath, changes);
        apply = milliseconds(clock);
        if (worksheet.Records().Size() != RecordCount + other.size())
            state.SkipWithError("not every record was brought in");
    }
    state.counters["read_ms"] = read;
    state.counters["plan_ms"] = plan;
    state.counters["ready_ms"] = ready;
    state.counters["stored_ms"] = stored;
    state.counters["longest_part_ms"] = longestPart;
    state.counters["apply_ms"] = apply;
}
BENCHMARK(BM_RecordImportSteps)->Iterations(1)->Unit(benchmark::kSecond);

// Keeps the console output and prints the ratio of the preview to the data file's reader.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median))
                m_seconds[median ? run.run_name.str() : run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const
    {
        const auto file = m_seconds.find("BM_ReadPeriodsFromDataFile");
        if (file == m_seconds.end())
            return;
        for (const char* name : {"BM_ReadPastedRows", "BM_PastePreview"}) {
            if (const auto paste = m_seconds.find(name); paste != m_seconds.end())
                std::printf("%-28s / data file reader %6.2f  (target <= 3)\n", name, paste->second / file->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    // The preview needs a display of some kind; without one, draw offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
