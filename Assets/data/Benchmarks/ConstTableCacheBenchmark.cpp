// Assets/data/Benchmarks/ConstTableCacheBenchmark.cpp
// The store's dump of the largest constant table into its cache file's bytes, against memcpy of
// the same bytes, and the store's checksum of them, against zlib's crc32 of the same bytes.
#include "Assets/data/DataStore.h"
#include "Assets/protocol/garage/Benchmarks/FullConstTable.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

namespace full_const_table = brask::protocol::full_const_table;

void SetBytes(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_ConstTableDump(benchmark::State& state) {
    const auto answer = full_const_table::Answer();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string dump = Game::DataStore::EncodeConstTable(*answer);
        bytes = dump.size();
        benchmark::DoNotOptimize(dump.data());
    }
    SetBytes(state, bytes);
}
BENCHMARK(BM_ConstTableDump);

// Baseline: the same bytes copied into a string of their own.
void BM_ConstTableMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> bytes = full_const_table::Bytes();
    for (auto _ : state) {
        std::string copy(bytes.size(), '\0');
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    SetBytes(state, bytes.size());
}
BENCHMARK(BM_ConstTableMemcpy);

void BM_ConstTableChecksum(benchmark::State& state) {
    const std::vector<uint8_t> bytes = full_const_table::Bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::DataStore::ByteSum(std::span(bytes)));
    SetBytes(state, bytes.size());
}
BENCHMARK(BM_ConstTableChecksum);

// Baseline: zlib's CRC-32 of the same bytes.
void BM_ConstTableZlibCrc32(benchmark::State& state) {
    const std::vector<uint8_t> bytes = full_const_table::Bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, bytes.data(), uInt(bytes.size())));
    SetBytes(state, bytes.size());
}
BENCHMARK(BM_ConstTableZlibCrc32);

} // namespace
