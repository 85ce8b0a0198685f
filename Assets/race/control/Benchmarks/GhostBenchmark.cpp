// Assets/race/control/Benchmarks/GhostBenchmark.cpp
// The ghost's costs against their floors: a sample written against copying its 37 bytes, a
// race's packing against the compression library alone on the same bytes, and playback catching
// up a stalled second against a binary search of the samples.
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/race/control/GhostSamples.h"

#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <algorithm>
#include <cstring>

namespace Game {
namespace {

using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

// At the 0.02 s spacing used below, 9000 samples make a race of 180 s and a stream of 9000 × 37 =
// 333,000 bytes.
constexpr int32_t kRaceSamples = 9000;

// Builds the stream through GhostSamples::Write, so its layout is the one Read and Pack are given
// in the benchmarks below. Sample i is stamped 0.02 × (i + 1), so sample 0 stands at 0.02 s and
// sample 1050 at about 21.02 s. The flag is set for 5 samples in every 50.
std::vector<uint8_t> RaceStream() {
    std::vector<uint8_t> stream;
    for (int32_t i = 0; i < kRaceSamples; ++i)
        GhostSamples::Write(stream, static_cast<float>(0.02 * (i + 1)), Vector3{0.3f * i, 0.25f, 40.0f - 0.01f * i},
                            Quaternion{0.0f, 0.001f * i, 0.0f, 1.0f}, i % 50 < 5);
    return stream;
}

void BM_GhostSerialize(benchmark::State& state) {
    std::vector<uint8_t> stream;
    // Room for 4096 samples, 151,552 bytes, is taken before timing starts. Clearing a full vector
    // keeps its capacity, so the loop goes on writing into the same memory.
    stream.reserve(GhostSamples::kSampleBytes * 4096);
    double t = 0.0;
    for (auto _ : state) {
        if (stream.size() == stream.capacity())
            stream.clear();
        GhostSamples::Write(stream, t, Vector3{1, 2, 3}, Quaternion{0, 0, 0, 1}, true);
        t += 0.02;
        benchmark::DoNotOptimize(stream.data());
    }
}
BENCHMARK(BM_GhostSerialize);

void BM_MemcpyOf37Bytes(benchmark::State& state) {
    std::vector<uint8_t> stream;
    stream.reserve(GhostSamples::kSampleBytes * 4096);
    uint8_t sample[GhostSamples::kSampleBytes] = {1, 2, 3};
    for (auto _ : state) {
        if (stream.size() == stream.capacity())
            stream.clear();
        const size_t at = stream.size();
        // GhostSamples::Write grows its stream by a resize as well, so both benchmarks pay for it
        // and differ in how the bytes are filled in.
        stream.resize(at + sizeof(sample));
        std::memcpy(stream.data() + at, sample, sizeof(sample));
        // A changing first byte keeps the source from being the same constant on every pass.
        sample[0] = static_cast<uint8_t>(sample[0] + 1);
        benchmark::DoNotOptimize(stream.data());
    }
}
BENCHMARK(BM_MemcpyOf37Bytes);

void BM_ConvertByteArray(benchmark::State& state) {
    const std::vector<uint8_t> stream = RaceStream();
    for (auto _ : state)
        benchmark::DoNotOptimize(Common::GhostCodec::Pack(stream));
}
BENCHMARK(BM_ConvertByteArray)->Unit(benchmark::kMillisecond);

void BM_BuffToBuffCompress(benchmark::State& state) {
    std::vector<uint8_t> stream = RaceStream();
    // bzip2's worst case for incompressible input is 1% more than the input plus 600 bytes, here
    // 336,930.
    std::vector<char> out(stream.size() + stream.size() / 100 + 600);
    for (auto _ : state) {
        // The call reads this as the room in the buffer and overwrites it with the compressed
        // size. It has to be set again on each pass, or the next call would be offered only the
        // previous result's size.
        unsigned int written = static_cast<unsigned int>(out.size());
        BZ2_bzBuffToBuffCompress(out.data(), &written, reinterpret_cast<char*>(stream.data()),
                                 static_cast<unsigned int>(stream.size()), 9, 0, 0);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_BuffToBuffCompress)->Unit(benchmark::kMillisecond);

std::vector<GhostState> RaceSamples() {
    std::vector<GhostState> samples;
    GhostSamples::Read(RaceStream(), samples);
    return samples;
}

// A frame after a second's stall: the walk passes the 50 samples it stood still over.
void BM_UpdateGhostCarCatchingUp(benchmark::State& state) {
    const std::vector<GhostState> samples = RaceSamples();
    int32_t from = 1000;
    for (auto _ : state) {
        // Place moves the sequence it is given, so each pass hands it a fresh copy and has the
        // whole walk to do again.
        int32_t sequence = from;
        // With from at 1000, t is about 21.03: the walk stops at sample 1050 (21.02), with 1051
        // (21.04) next, and the fraction is about 0.5.
        benchmark::DoNotOptimize(GhostSamples::Place(samples, sequence, samples[from + 50].timestamp + 0.01));
        // The highest start is 8947, whose from + 51 is 8998, still inside the 9000 samples.
        from = from + 51 < kRaceSamples - 2 ? from + 1 : 1000;
    }
}
BENCHMARK(BM_UpdateGhostCarCatchingUp);

void BM_BinarySearchOfTheSamples(benchmark::State& state) {
    const std::vector<GhostState> samples = RaceSamples();
    int32_t from = 1000;
    for (auto _ : state) {
        const double t = samples[from + 50].timestamp + 0.01;
        const auto next = std::upper_bound(samples.begin(), samples.end(), t,
                                           [](double time, const GhostState& s) { return time < s.timestamp; });
        // t lies between samples from + 50 and from + 51, so upper_bound lands on the later one
        // and both neighbours exist.
        const GhostState& cur = *(next - 1);
        benchmark::DoNotOptimize(static_cast<float>((t - cur.timestamp) / (next->timestamp - cur.timestamp)));
        from = from + 51 < kRaceSamples - 2 ? from + 1 : 1000;
    }
}
BENCHMARK(BM_BinarySearchOfTheSamples);

} // namespace
} // namespace Game
