// A 64 MiB container fed in 16 KiB pieces, as a download arrives, until its files are in memory:
// LZMA against a bare liblzma decode of the same body, stored against memcpy. The main thread's
// time in Feed is reported per MiB. Then the byte-at-a-time CRC table the container format
// describes against zlib's crc32, which Crc32Update calls for being about five times faster.
#include "Runtime/Testing/BenchmarkOnce.h"
#include "Runtime/Web/Crc32.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/Tests/WebTestContainers.h"
#include "Runtime/Web/WebContainerHeader.h"

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace Orvex {
namespace {

// A run once takes a 4 MiB body: compressing 64 MiB takes half a minute in the sanitized build.
const size_t kBodyBytes = IsBenchmarkRunOnce() ? 4 << 20 : 64 << 20;
constexpr size_t kPieceBytes = 16 << 10;
// A double, so that dividing the body size by it is not an integer division.
constexpr double kMiB = 1 << 20;

// Both containers are built at the first call, whichever is asked for, and kept for the rest of
// the run. The benchmarks call this before their timed loops, so compression is not measured. The
// 64 MiB body is 16 files of 4 MiB each.
const std::string& Container(bool compressed) {
    static const auto files = MakeTestFiles(std::vector<size_t>(16, kBodyBytes / 16), 1);
    static const std::string lzma = MakeWriter(files).Write(true);
    static const std::string raw = MakeWriter(files).Write(false);
    return compressed ? lzma : raw;
}

// Only parsing the header tells where it ends; the rest of the container is the body.
std::string BodyOf(const std::string& container) {
    WebContainerHeader header;
    header.Parse(AsBytes(container), AsBytes(container) + container.size());
    return container.substr(header.headerSize);
}

void FeedContainer(benchmark::State& state, bool compressed) {
    const std::string& container = Container(compressed);
    double feedSeconds = 0;
    for (auto _ : state) {
        OrvexWebStream* stream = new OrvexWebStream(nullptr, 0, 0);
        // This reference keeps the stream alive for the checks after WaitAndUpdate, until Release
        // gives it up.
        stream->Retain();
        // This clock covers the Feed calls only, while the benchmark's own time also includes
        // WaitAndUpdate.
        const auto start = std::chrono::steady_clock::now();
        for (size_t at = 0; at < container.size(); at += kPieceBytes) {
            // The last piece may be short, and it alone is flagged as the end: 40,000 bytes would
            // go in as 16,384, 16,384 and 7,232.
            const size_t length = std::min(kPieceBytes, container.size() - at);
            stream->Feed(AsBytes(container) + at, length, at + length == container.size());
        }
        feedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stream->WaitAndUpdate();
        if (!stream->IsDone() || stream->HasFailed())
            state.SkipWithError("the container did not load");
        stream->Release();
    }
    // Counts the unpacked body for both kinds of container, so their rates can be compared
    // directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBodyBytes));
    // Milliseconds per iteration, then per MiB: 0.64 s over 10 iterations of 64 MiB gives 64 ms
    // each, or 1 ms per MiB.
    state.counters["feed_ms_per_MiB"] =
        1000.0 * feedSeconds / double(state.iterations()) / (kBodyBytes / kMiB);
}

void BM_WebStreamLzmaToFiles(benchmark::State& state) {
    FeedContainer(state, true);
}
// Wall time, because time the main thread spends blocked in WaitAndUpdate would not show up as its
// CPU time.
BENCHMARK(BM_WebStreamLzmaToFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareLzmaDecode(benchmark::State& state) {
    const std::string body = BodyOf(Container(true));
    std::unique_ptr<uint8_t[]> out(new uint8_t[kBodyBytes]);
    for (auto _ : state) {
        // liblzma needs the filter chain closed by an LZMA_VLI_UNKNOWN entry.
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_stream stream = LZMA_STREAM_INIT;
        // The properties are the first 5 bytes of the body. Decoding them allocates the options
        // with malloc, as no allocator is given, so each way out of the iteration has to free
        // them.
        if (lzma_properties_decode(&filters[0], nullptr, AsBytes(body), 5) != LZMA_OK ||
            lzma_raw_decoder(&stream, filters) != LZMA_OK) {
            state.SkipWithError("decoder refused the properties");
            free(filters[0].options);
            break;
        }
        // The compressed data starts at byte 13; the 8 bytes after the properties are not passed
        // to the decoder.
        stream.next_in = AsBytes(body) + 13;
        stream.avail_in = body.size() - 13;
        stream.next_out = out.get();
        stream.avail_out = kBodyBytes;
        // One call with all input and room for the whole body. A raw decoder need not see an end
        // marker, so LZMA_OK is accepted too and the amount of output decides whether the decode
        // was complete.
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        if ((result != LZMA_OK && result != LZMA_STREAM_END) ||
            (stream.total_out != kBodyBytes && stream.avail_out != 0))
            state.SkipWithError("short decode");
        // Releases the decoder's own memory; the options belong to the caller and are freed
        // separately.
        lzma_end(&stream);
        free(filters[0].options);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBodyBytes));
}
BENCHMARK(BM_BareLzmaDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WebStreamRawToFiles(benchmark::State& state) {
    FeedContainer(state, false);
}
BENCHMARK(BM_WebStreamRawToFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyInPieces(benchmark::State& state) {
    const std::string& container = Container(false);
    std::unique_ptr<uint8_t[]> out(new uint8_t[container.size()]);
    for (auto _ : state) {
        // The same piece size as FeedContainer, so the difference between the two is the stream's
        // own work.
        for (size_t at = 0; at < container.size(); at += kPieceBytes)
            std::memcpy(out.get() + at, container.data() + at, std::min(kPieceBytes, container.size() - at));
        // Makes the compiler treat the copied bytes as read; otherwise it could drop the copies.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBodyBytes));
}
BENCHMARK(BM_MemcpyInPieces)->Unit(benchmark::kMillisecond)->UseRealTime();

// One table step per byte: crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8).
uint32_t TableCrc32Update(uint32_t crc, const uint8_t* bytes, size_t length) {
    static const struct Table {
        uint32_t entries[256];
        Table() {
            // Each entry is the effect of one byte after eight shifts, with the reversed
            // polynomial mixed in whenever a 1 falls out. Byte 128 becomes 1 after seven shifts,
            // and the eighth makes it 0xEDB88320.
            for (uint32_t byte = 0; byte < 256; ++byte) {
                uint32_t value = byte;
                for (int bit = 0; bit < 8; ++bit)
                    value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
                entries[byte] = value;
            }
        }
    } table;
    // The register is neither preset nor inverted here: callers pass 0xFFFFFFFF to begin and
    // invert the final value.
    for (size_t i = 0; i < length; ++i)
        crc = table.entries[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void BM_Crc32ByteTable(benchmark::State& state) {
    const std::string& data = Container(false);
    // zlib's crc32 does both inversions itself, hence the start at 0 and the ~ on the table's side
    // only. The check runs once, outside the timed loop.
    if (~TableCrc32Update(0xFFFFFFFFu, AsBytes(data), kBodyBytes) != crc32(0, AsBytes(data), kBodyBytes))
        state.SkipWithError("the table disagrees with zlib");
    for (auto _ : state)
        benchmark::DoNotOptimize(TableCrc32Update(0xFFFFFFFFu, AsBytes(data), kBodyBytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBodyBytes));
}
BENCHMARK(BM_Crc32ByteTable)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32(benchmark::State& state) {
    const std::string& data = Container(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, AsBytes(data), kBodyBytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBodyBytes));
}
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);

void BM_Crc32Update(benchmark::State& state) {
    const std::string& data = Container(false);
    // Starts from 0xFFFFFFFF like the table version, not from 0 as with zlib's own function.
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32Update(0xFFFFFFFFu, AsBytes(data), kBodyBytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBodyBytes));
}
BENCHMARK(BM_Crc32Update)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
