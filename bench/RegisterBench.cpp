// The register of records over the data file of 100k records: counting every row against parsing
// every record line of the same file, re-sorting the rows by each column and filtering them by a
// name as it is typed against counting them, and the rows saved as an Excel workbook against the
// same rows saved as CSV; the PDF of a register of 2,000 rows against its CSV. The ratios and the
// register's memory beside the file's size are printed at the end of the run.
#include "BenchData.h"
#include "DataFile.h"
#include "RecordBook.h"
#include "RegisterDocument.h"
#include "RegisterModel.h"
#include "RegisterWorkbook.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

// The window's book over the benchmarks' data file, and a register counted over it.
struct Fixture : DataFileFixture {
    std::unique_ptr<RecordBook> book;
    std::unique_ptr<RegisterModel> model;

    Fixture()
    {
        book = std::make_unique<RecordBook>(DataFileLocation{dataPath, dataPath, {}});
        if (!book->Load({}).ok() || book->Records().Size() != RecordCount)
            std::abort();
        model = std::make_unique<RegisterModel>(*book);
        model->SetQuery(Query(0));
        model->FinishNow();
    }

    // A query as of a day of 2024, with the sick-leave steps and the usual bonus tiers.
    static RegisterQuery Query(int day)
    {
        return {sys_days{year{2024} / 1 / 1} + days{day}, {1, 3, 5, 8, 10, 15, 20, 25}};
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

// A register of the first 2,000 records of the same file: a list the size of a printed report.
struct ReportFixture {
    QTemporaryDir folder;
    std::unique_ptr<RecordBook> book;
    std::unique_ptr<RegisterModel> model;

    ReportFixture()
    {
        const QString path = folder.filePath(QStringLiteral("u.ini"));
        SavedRecordMap records = RealisticRecords();
        records.erase(std::next(records.begin(), ReportRows), records.end());
        if (!WriteDataFile(path, records).ok())
            std::abort();
        book = std::make_unique<RecordBook>(DataFileLocation{path, path, {}});
        if (!book->Load({}).ok())
            std::abort();
        model = std::make_unique<RegisterModel>(*book);
        model->SetQuery(Fixture::Query(0));
        model->FinishNow();
    }

    static constexpr std::ptrdiff_t ReportRows = 2000;
};

ReportFixture& Report()
{
    static ReportFixture fixture;
    return fixture;
}

void BM_ParseEveryRecord(benchmark::State& state)
{
    ParseEveryRecord(state, Data());
}
BENCHMARK(BM_ParseEveryRecord)->Unit(benchmark::kMillisecond);

// Every row of the register as the window counts it, in parts from its event loop, each pass as
// of another day, so that no row is taken over from the pass before.
void BM_RegisterRows(benchmark::State& state)
{
    Fixture& data = Data();
    RegisterModel model(*data.book);
    int day = 0;
    for (auto _ : state) {
        model.SetQuery(Fixture::Query(++day));
        model.FinishNow();
        if (model.RecordCount() != static_cast<int>(RecordCount))
            state.SkipWithError("not every record has its row");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(RecordCount));
}
BENCHMARK(BM_RegisterRows)->Unit(benchmark::kMillisecond);

// A kind with coefficients over every record: every period taken, one that runs on at 5/4 (the
// records carry no other marks, and half of them have a period that runs on), unpaid leave taken
// out, thresholds of 25 and 30 years and tiers, so that every row counts pieces at two
// coefficients, its total and a threshold's date.
ServiceKind BenchKind()
{
    ServiceKind kind = BuiltInKindOf(BuiltInKind::Medical);
    kind.name = "bench";
    kind.builtIn = BuiltInKind::User;
    kind.everyPeriod = true;
    kind.marks = {{Mark::Open, {5, 4}}};
    kind.thresholds = {{{25, 0, 0}, 10}, {{30, 0, 0}, 20}};
    return kind;
}

// The register's rows of that kind, as "Вид стажа:" chosen counts them.
void BM_RegisterRowsOfAKind(benchmark::State& state)
{
    Fixture& data = Data();
    RegisterModel model(*data.book);
    const ServiceKind kind = BenchKind();
    int day = 0;
    for (auto _ : state) {
        RegisterQuery query = Fixture::Query(++day);
        query.kind = kind;
        model.SetQuery(query);
        model.FinishNow();
        if (model.RecordCount() != static_cast<int>(RecordCount))
            state.SkipWithError("not every record has its row");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(RecordCount));
}
BENCHMARK(BM_RegisterRowsOfAKind)->Unit(benchmark::kMillisecond);

// The rows counted again after the records changed: each row whose record did not change is
// taken over.
void BM_RegisterRowsAfterASave(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state) {
        data.model->RecordsChanged();
        data.model->FinishNow();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(RecordCount));
}
BENCHMARK(BM_RegisterRowsAfterASave)->Unit(benchmark::kMillisecond);

// One click on a column's header: the rows in the other order of that column.
void BM_RegisterSort(benchmark::State& state)
{
    Fixture& data = Data();
    const auto column = static_cast<int>(state.range(0));
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        data.model->sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    data.model->sort(RegisterModel::RecordColumn, Qt::AscendingOrder);
}
BENCHMARK(BM_RegisterSort)->DenseRange(0, RegisterModel::ColumnCount - 1)->Unit(benchmark::kMillisecond);

// A name typed into the search field a letter at a time, then cleared: one keystroke each.
void BM_RegisterNameKeystroke(benchmark::State& state)
{
    Fixture& data = Data();
    const QString typed = QStringLiteral("иванов и");
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % (typed.size() + 1) + 1;
        data.model->SetNameFilter(length > typed.size() ? QString() : typed.left(length));
    }
    data.model->SetNameFilter(QString());
}
BENCHMARK(BM_RegisterNameKeystroke)->Unit(benchmark::kMillisecond);

// The 100k rows shown saved as "Сохранить CSV..." saves them: their texts, a file written whole.
void BM_RegisterCsvFile(benchmark::State& state)
{
    Fixture& data = Data();
    const QString path = data.folder.filePath(QStringLiteral("register.csv"));
    QString error;
    for (auto _ : state) {
        if (!SaveRegisterCsv(*data.model, path, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(RecordCount));
}
BENCHMARK(BM_RegisterCsvFile)->Unit(benchmark::kMillisecond);

// The same rows saved as "Сохранить Excel..." saves them: numbers and dates, a workbook written whole.
void BM_RegisterWorkbookFile(benchmark::State& state)
{
    Fixture& data = Data();
    const QString path = data.folder.filePath(QStringLiteral("register.xlsx"));
    RegisterHeading heading;
    heading.asOf = data.model->Query().asOf;
    heading.thresholds = data.model->Query().thresholds;
    heading.kind = QStringLiteral("Страховой");
    for (auto _ : state) {
        const QString failure = WriteRegisterWorkbook(path, data.model->Rows(), data.model->ShownRows(), heading);
        if (!failure.isEmpty())
            state.SkipWithError(failure.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(RecordCount));
}
BENCHMARK(BM_RegisterWorkbookFile)->Unit(benchmark::kMillisecond);

// The CSV file of a register of 2,000 rows, written as the window writes it.
void BM_RegisterCsv(benchmark::State& state)
{
    ReportFixture& report = Report();
    const QString path = report.folder.filePath(QStringLiteral("register.csv"));
    for (auto _ : state) {
        QString error;
        if (!SaveRegisterCsv(*report.model, path, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_RegisterCsv)->Unit(benchmark::kMillisecond);

// The PDF file of the same register, every page.
void BM_RegisterPdf(benchmark::State& state)
{
    ReportFixture& report = Report();
    const QString path = report.folder.filePath(QStringLiteral("register.pdf"));
    RegisterHeading heading;
    heading.asOf = Fixture::Query(0).asOf;
    heading.thresholds = Fixture::Query(0).thresholds;
    for (auto _ : state) {
        RegisterDocument document(*report.model, heading);
        QString error;
        if (!document.SavePdf(path, &error))
            state.SkipWithError("the PDF file was not written");
    }
}
BENCHMARK(BM_RegisterPdf)->Unit(benchmark::kMillisecond);

// Heap bytes the register holds for every row, against the size of the data file.
void BM_RegisterMemory(benchmark::State& state)
{
    Fixture& data = Data();
    double ratio = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        auto model = std::make_unique<RegisterModel>(*data.book);
        model->SetQuery(Fixture::Query(0));
        model->FinishNow();
        model->sort(RegisterModel::InsuranceColumn, Qt::AscendingOrder);
        const size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
        ratio = static_cast<double>(after - before) / static_cast<double>(data.bytes.size());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["register_per_file_byte"] = ratio;
    state.counters["file_MB"] = static_cast<double>(data.bytes.size()) / 1e6;
}
BENCHMARK(BM_RegisterMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The printed list measures its texts with the fonts of a display of some kind; without one, offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::vector<BenchRatio> ratios{
        {"register rows / parsing all", "BM_RegisterRows", "BM_ParseEveryRecord", 3},
        {"register rows of a kind with coefficients / parsing all", "BM_RegisterRowsOfAKind", "BM_ParseEveryRecord", 3},
        {"register rows after a save / parsing all", "BM_RegisterRowsAfterASave", "BM_ParseEveryRecord", 0},
    };
    for (int column = 0; column < RegisterModel::ColumnCount; ++column)
        ratios.push_back({"re-sort by column " + std::to_string(column) + " / register rows",
            "BM_RegisterSort/" + std::to_string(column), "BM_RegisterRows", 0.1});
    ratios.push_back({"name filter keystroke / register rows", "BM_RegisterNameKeystroke", "BM_RegisterRows", 0.1});
    ratios.push_back({"register memory / file size", "register_per_file_byte", "", 1});
    ratios.push_back({"register workbook / its CSV", "BM_RegisterWorkbookFile", "BM_RegisterCsvFile", 3});
    ratios.push_back({"PDF of 2,000 rows / their CSV", "BM_RegisterPdf", "BM_RegisterCsv", 3});
    return RunBenchmarksWithRatios(argc, argv, ratios);
}
