// Reading and writing records of one reference (in-memory form), one float colour and one packed
// colour through the binary passes, against memcpy of the same stored bytes.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// Two 32-bit words for the reference (8), four floats (16) and the packed colour (4). The passes
// do not check this figure, so it has to change along with the fields of TintedReference.
constexpr size_t kStoredRecordSize = 28;

struct TintedReference {
    PPtr<Object> target;
    ColorRGBAf color;
    ColorRGBA32 packed;

    // One template serves both passes, so the order of these calls is the stored order for writing
    // and reading alike.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(target, "target");
        transfer.Transfer(color, "color");
        transfer.Transfer(packed, "packed");
    }
};

std::vector<TintedReference> MakeRecords(int64_t count) {
    std::vector<TintedReference> records(static_cast<size_t>(count));
    for (size_t i = 0; i < records.size(); ++i) {
        // Runs from 0 to 1 and repeats: record 255 gets 1, record 256 gets 0 again.
        const float shade = static_cast<float>(i % 256) / 255.0f;
        // IDs are even and non-zero: record 0 refers to 2, record 1 to 4. The multiplication below
        // repeats a small index in each byte, so record 2 gets 0x02020202.
        records[i] = {PPtr<Object>(static_cast<int32_t>(2 * i + 2)),
                      ColorRGBAf(shade, 0.5f, 1.0f - shade, 1.0f),
                      ColorRGBA32(static_cast<uint32_t>(i) * 0x01010101u)};
    }
    return records;
}

void WriteAll(std::vector<TintedReference>& records, DynamicArray<uint8_t>& bytes) {
    bytes.clear();
    MemoryCacheWriter sink(bytes);
    // Default flags of 0 select the in-memory form, so each target is stored as its ID and a zero
    // word, without a conversion to a file reference.
    BinaryTransferWriter writer;
    writer.GetCachedWriter().Begin(sink);
    for (TintedReference& record : records)
        writer.Transfer(record, "data");
    writer.GetCachedWriter().End();
}

void BM_WriteReferencesAndColours(benchmark::State& state) {
    std::vector<TintedReference> records = MakeRecords(state.range(0));
    DynamicArray<uint8_t> bytes;
    for (auto _ : state) {
        WriteAll(records, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kStoredRecordSize));
}

void BM_ReadReferencesAndColours(benchmark::State& state) {
    std::vector<TintedReference> records = MakeRecords(state.range(0));
    DynamicArray<uint8_t> bytes;
    // Written once, before the loop, so that the timing covers reading alone.
    WriteAll(records, bytes);
    for (auto _ : state) {
        // Source and reader are built anew each round, so every round starts at offset 0 of the
        // same bytes.
        MemoryCacheReader source(bytes);
        BinaryTransferReader reader;
        reader.GetCachedReader().Begin(source, 0, bytes.size());
        for (TintedReference& record : records)
            reader.Transfer(record, "data");
        reader.GetCachedReader().End();
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kStoredRecordSize));
}

void BM_MemcpyBaseline(benchmark::State& state) {
    // Same byte count as the passes handle: 4096 records of 28 bytes make 114,688 bytes a round.
    const size_t length = static_cast<size_t>(state.range(0)) * kStoredRecordSize;
    std::vector<uint8_t> source(length, 0x5A);
    std::vector<uint8_t> destination(length);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), length);
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(length));
}

BENCHMARK(BM_WriteReferencesAndColours)->Arg(4096);
BENCHMARK(BM_ReadReferencesAndColours)->Arg(4096);
BENCHMARK(BM_MemcpyBaseline)->Arg(4096);

} // namespace
} // namespace Orvex
