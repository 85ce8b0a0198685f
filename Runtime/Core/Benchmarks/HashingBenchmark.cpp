/*
 * Times each hash, and a plain copy, over a 64-byte and a 64 KB buffer and reports the result as
 * bytes per second. The benchmarks pass a callable to one shared template, which builds the input
 * before the timed loop starts, so they differ only in the work done per call.
 */
#include "Runtime/Core/Utilities/Hashing.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace Orvex {
namespace {

// The engine's hashes against zlib's CRC-32 as the baseline hash and memcpy as the memory-bandwidth
// ceiling, over the same short and long buffers.

std::vector<unsigned char> MakeBuffer(size_t size) {
    std::vector<unsigned char> buffer(size);
    // The multiplier is odd, so the low byte runs through all 256 values before it repeats: 7,
    // 138, 13 (269 cut to 8 bits) and so on.
    for (size_t i = 0; i < size; ++i)
        buffer[i] = static_cast<unsigned char>(i * 131 + 7);
    return buffer;
}

template <typename Hash>
void RunOverBuffer(benchmark::State& state, Hash hash) {
    const std::vector<unsigned char> buffer = MakeBuffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(hash(buffer.data(), buffer.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_MurmurHash2(benchmark::State& state) {
    RunOverBuffer(state, [](const void* data, size_t size) { return ComputeMurmurHash2(data, size, 0); });
}

void BM_MurmurHash64(benchmark::State& state) {
    RunOverBuffer(state, [](const void* data, size_t size) { return ComputeMurmurHash64(data, size, 0); });
}

void BM_ZlibCrc32(benchmark::State& state) {
    RunOverBuffer(state, [](const void* data, size_t size) {
        return crc32_z(0, static_cast<const Bytef*>(data), size);
    });
}

void BM_Memcpy(benchmark::State& state) {
    // Sized from the same argument as the source buffer, so the copy exactly fits.
    std::vector<unsigned char> target(static_cast<size_t>(state.range(0)));
    RunOverBuffer(state, [&target](const void* data, size_t size) {
        std::memcpy(target.data(), data, size);
        // Makes the whole copy count as observed; the return value alone needs only the first
        // byte.
        benchmark::ClobberMemory();
        return target[0];
    });
}

BENCHMARK(BM_MurmurHash2)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_MurmurHash64)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_ZlibCrc32)->Arg(64)->Arg(64 << 10);
BENCHMARK(BM_Memcpy)->Arg(64)->Arg(64 << 10);

} // namespace
} // namespace Orvex
