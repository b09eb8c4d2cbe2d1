// Reading a work book statement of a long working life, and an archive holding it, against the
// plain pass of the XML reader over the same bytes that no reading can avoid.
#include "StatementReader.h"
#include "ZipReader.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <zlib.h>

namespace {

// Events of 40 employers: a hire, transfers and a dismissal at each, every tenth event cancelled.
QByteArray LongStatement(int events)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ЭДПФР xmlns=\"http://пф.рф/СТД-ПФР/2020-10-02\">"
                     "<СТД-ПФР><ЗЛ><ФИО><Фамилия>Иванова</Фамилия><Имя>Анна</Имя></ФИО></ЗЛ><ТрудоваяДеятельность>\n";
    // At least two events per employer, so each has a hire and a dismissal: 200 events give 5 per
    // employer, 40 events give max(2, 1) = 2.
    const int perEmployer = std::max(2, events / 40);
    for (int i = 0; i < events; ++i) {
        const int employer = i / perEmployer;
        const int step = i % perEmployer;
        // Kind 1 opens an employer, 5 closes it, and 2 fills the steps between; with 5 per
        // employer, steps 0 to 4 give 1, 2, 2, 2, 5.
        const int kind = step == 0 ? 1 : step == perEmployer - 1 ? 5 : 2;
        const int day = i % 28 + 1;
        // The year climbs from 2000 to 2019 across the list, since i * 20 / events stays below 20.
        // Month and day get their leading zero by adding 100 and dropping the first digit: 7
        // becomes 107, then "07".
        const QByteArray date = QByteArray::number(2000 + i * 20 / events) + "-"
            + QByteArray::number(i % 12 + 101).sliced(1) + "-" + QByteArray::number(day + 100).sliced(1);
        xml += "<Мероприятие><Работодатель><РегНомер>087-001-" + QByteArray::number(100000 + employer)
            + "</РегНомер><НаименованиеОрганизации>ООО «Предприятие " + QByteArray::number(employer)
            + "»</НаименованиеОрганизации><ИНН>77010000" + QByteArray::number(10 + employer % 90)
            + "</ИНН></Работодатель><UUID>u" + QByteArray::number(i) + "</UUID><Дата>" + date + "</Дата><Вид>"
            + QByteArray::number(kind)
            + "</Вид><Должность>Инженер</Должность><ЯвляетсяСовместителем>0"
              "</ЯвляетсяСовместителем><Основание>Приказ № "
            + QByteArray::number(i) + "</Основание></Мероприятие>\n";
        // The cancelling element names an event already written by its UUID.
        if (i % 10 == 9)
            xml += "<МероприятиеОтменяемое><UUID>u" + QByteArray::number(i) + "</UUID></МероприятиеОтменяемое>\n";
    }
    return xml + "</ТрудоваяДеятельность></СТД-ПФР></ЭДПФР>\n";
}

QByteArray ZipOf(const QByteArray& xml)
{
    // Stored, so that the archive's cost is its directory and the checksum, not the inflate.
    QByteArray zip;
    // Zip fields are little-endian, so the low byte goes first.
    const auto put16 = [&zip](uint16_t v) { zip.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto put32 = [&](uint32_t v) {
        put16(uint16_t(v & 0xFFFF));
        put16(uint16_t(v >> 16));
    };
    // The CRC of the bytes as stored, which for a stored entry are the bytes themselves.
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(xml.constData()), uInt(xml.size()));
    const QByteArray name = "statement.xml";
    // Writes the local header, or, with `central`, the directory entry, which adds a "version made
    // by" field and the fields after the name.
    const auto header = [&](bool central) {
        put32(central ? 0x02014b50 : 0x04034b50);
        if (central)
            put16(20);
        put16(20);
        // Flags 0, then method 0 (stored), then time and date 0.
        put16(0);
        put16(0);
        put32(0);
        put32(crc);
        // Compressed and uncompressed sizes are equal because nothing is compressed.
        put32(uint32_t(xml.size()));
        put32(uint32_t(xml.size()));
        put16(uint16_t(name.size()));
        put16(0);
        if (central) {
            put16(0);
            put16(0);
            put16(0);
            put32(0);
            // The offset of the local header is 0 because it opens the archive.
            put32(0);
        }
        zip.append(name);
    };
    header(false);
    zip.append(xml);
    // The directory starts right after the entry's data, and its offset is recorded for the end
    // record.
    const auto directory = uint32_t(zip.size());
    header(true);
    const auto directorySize = uint32_t(zip.size()) - directory;
    // End record: disk numbers 0, one entry on this disk and in total, the directory's size and
    // offset, no comment.
    put32(0x06054b50);
    put32(0);
    put16(1);
    put16(1);
    put32(directorySize);
    put32(directory);
    put16(0);
    return zip;
}

void Read(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        // A new buffer on every run, so each read starts at the first byte.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const StatementRead read = ReadStatement(buffer);
        if (!read.ok())
            state.SkipWithError("the statement did not read");
        benchmark::DoNotOptimize(read.statement.periods.data());
    }
    // Reports throughput in bytes per second, so the runs can be set against BM_PlainXmlPass on
    // the same bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_ReadStatement(benchmark::State& state)
{
    Read(state, LongStatement(int(state.range(0))));
}
BENCHMARK(BM_ReadStatement)->Arg(200)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ReadStatementArchive(benchmark::State& state)
{
    Read(state, ZipOf(LongStatement(int(state.range(0)))));
}
BENCHMARK(BM_ReadStatementArchive)->Arg(5000)->Unit(benchmark::kMillisecond);

// Every token of the same bytes, and nothing done with them.
void BM_PlainXmlPass(benchmark::State& state)
{
    const QByteArray bytes = LongStatement(int(state.range(0)));
    for (auto _ : state) {
        QXmlStreamReader xml(bytes);
        qint64 tokens = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            // Counting the tokens gives DoNotOptimize a result that depends on every read.
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_PlainXmlPass)->Arg(200)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
