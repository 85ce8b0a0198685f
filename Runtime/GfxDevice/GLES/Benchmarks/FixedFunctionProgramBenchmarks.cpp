// The fixed-function program cache: a hit among 10, 100 and 1,000 linked programs against
// std::unordered_map over the same fields, and a miss (generate, compile, link) against a hit.
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramCachesGLES.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace {

// Times how long a fixed-function program takes to find by its state, and how long it takes to
// build one. StateNumber spreads a number over several fields, so that different numbers give keys
// that compare as different. FilledCaches makes a context current and sends such states through
// GetProgram before the clock starts; the hit loops then ask for the same states again. The map
// benchmark works on the same keys without GL, which leaves the pure cost of hashing and
// comparing.
constexpr int32_t kGLSLVersion = 200;

// Distinct states of one textured unit: each a program of its own.
FixedFunctionState StateNumber(int32_t number) {
    FixedFunctionState state;
    // Set bits stand in for whatever is not assigned below: lightTypes reads 0xF for all eight
    // lights, meaning not in use, and the combiners of units 1 to 7 stay all ones.
    std::memset(&state, 0xFF, sizeof(state));
    std::memset(state.texGenModes, 0, sizeof(state.texGenModes));
    state.texMatrixBits = 0;
    state.flags = FixedFunctionState::kNoVertexColor;
    state.cubeBits = 0;
    state.texUnitCount = 1;
    state.lightCount = 0;
    // The number is split like digits of mixed base: 4 fog modes, 8 alpha tests, 4 sources for B,
    // 3 scales and 4 sources for A, so 0 to 1535 are distinct. State 999 gets fog 3, test 1, B 3,
    // scale 2 and A 2, which makes the color combiner 0x02020103.
    state.fogMode = static_cast<int8_t>(number % 4);
    state.alphaTest = static_cast<int8_t>(number / 4 % 8);
    // A modulated by B: B's source, the scale and A's source vary.
    const auto sourceB = static_cast<uint32_t>(number / 32 % 4);
    const uint32_t scale = 1u << (number / 128 % 3);
    const auto sourceA = static_cast<uint32_t>(number / 384 % 4);
    state.colorCombiners[0] = (scale << 24) | (sourceA << 16) | 0x0100u | sourceB;
    state.alphaCombiners[0] = 0x01050104u;
    return state;
}

// Equal where every field the program cache compares is equal.
struct ProgramFieldsEqual {
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const {
        // Equality is derived from the ordering: two states are equal when neither sorts before
        // the other, so a match costs both comparisons.
        const FixedFunctionProgramKeyLess less;
        return !less(a, b) && !less(b, a);
    }
};

struct ProgramFieldsHash {
    size_t operator()(const FixedFunctionState& state) const {
        size_t hash = 1469598103934665603ull;
        // Xor and multiply take a whole field at a time, so the result depends on the order of the
        // calls below.
        const auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
        mix(state.lightTypes);
        mix(state.texMatrixBits);
        mix(state.cubeBits);
        mix(state.texUnitCount);
        mix(state.lightCount);
        mix(static_cast<uint8_t>(state.fogMode));
        mix(static_cast<uint8_t>(state.alphaTest));
        mix(state.flags);
        // Units past texUnitCount are left out, so their filler does not affect the hash. Mixing
        // in a field that the comparison ignores would let equal keys land in different buckets.
        for (int32_t unit = 0; unit < state.texUnitCount; ++unit) {
            mix(static_cast<uint32_t>(state.texGenModes[unit]));
            mix(state.colorCombiners[unit]);
            mix(state.alphaCombiners[unit]);
        }
        return hash;
    }
};

// The caches of the device filled with the states 0 .. count - 1.
struct FilledCaches {
    explicit FilledCaches(int32_t count) {
        EnsureGLES2TestContext();
        GetGLESCaps().maxVertexAttribs = 16;
        for (int32_t number = 0; number < count; ++number) {
            states.push_back(StateNumber(number));
            caches.GetProgram(states.back(), kGLSLVersion, currentProgram);
        }
    }
    ~FilledCaches() { caches.Release(); }
    FixedFunctionProgramCachesGLES caches;
    std::vector<FixedFunctionState> states;
    int32_t currentProgram = kUnknownGLProgram;
};

void BM_FixedFunctionProgramCacheHit(benchmark::State& state) {
    FilledCaches filled(static_cast<int32_t>(state.range(0)));
    // States that shared a program would make the cache smaller than the benchmark's argument
    // says, so such a run is reported as an error and not timed.
    if (filled.caches.GetProgramCount() != filled.states.size()) {
        state.SkipWithError("states did not give distinct programs");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            &filled.caches.GetProgram(filled.states[next], kGLSLVersion, filled.currentProgram));
        // Going round the states makes consecutive lookups differ, so remembering just the last
        // hit would not answer them.
        next = next + 1 == filled.states.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_FixedFunctionProgramCacheHit)->Arg(10)->Arg(100)->Arg(1000);

void BM_UnorderedMapOverTheSameFields(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    std::unordered_map<FixedFunctionState, int32_t, ProgramFieldsHash, ProgramFieldsEqual> map;
    std::vector<FixedFunctionState> states;
    for (int32_t number = 0; number < count; ++number) {
        states.push_back(StateNumber(number));
        map.emplace(states.back(), number);
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(states[next]));
        next = next + 1 == states.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_UnorderedMapOverTheSameFields)->Arg(10)->Arg(100)->Arg(1000);

// Every iteration meets an empty cache: both shaders are generated and compiled and the program
// linked.
void BM_FixedFunctionProgramMiss(benchmark::State& state) {
    FilledCaches filled(0);
    const FixedFunctionState key = StateNumber(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&filled.caches.GetProgram(key, kGLSLVersion, filled.currentProgram));
        state.PauseTiming();
        // Emptying the caches makes the next iteration a miss again; it happens with the clock
        // stopped, so the release is not part of the result.
        filled.caches.Release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FixedFunctionProgramMiss)->Unit(benchmark::kMillisecond);

void BM_FixedFunctionProgramHitOfOne(benchmark::State& state) {
    FilledCaches filled(0);
    const FixedFunctionState key = StateNumber(5);
    // Built before the loop, from the same key as the miss benchmark, so the two times differ by
    // the building alone.
    filled.caches.GetProgram(key, kGLSLVersion, filled.currentProgram);
    for (auto _ : state)
        benchmark::DoNotOptimize(&filled.caches.GetProgram(key, kGLSLVersion, filled.currentProgram));
}
BENCHMARK(BM_FixedFunctionProgramHitOfOne);

} // namespace
} // namespace Orvex
