// Look-ups in the voxel plane cache against std::unordered_map holding the same keys and values;
// both sides form the key from position and direction as the cache does.
#include "Runtime/Core/Math/VoxelPlaneCache.h"
#include "Runtime/Core/Utilities/Hashing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace {

// Used for the stored set and for the missing one, so hit and miss runs do the same number of
// look-ups per iteration.
constexpr int kEntries = 4096;
constexpr float kCellSize = 0.5f;

struct Query {
    Vector3f position;
    Vector3f direction;
};

std::vector<Query> Queries(uint32_t seed, float spread) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> range(-spread, spread);
    std::vector<Query> queries(kEntries);
    // Braced lists are evaluated left to right, so the draws go x, y, z of the position and then
    // of the direction.
    for (Query& q : queries)
        q = {{range(random), range(random), range(random)}, {range(random), range(random), range(random)}};
    return queries;
}

const std::vector<Query>& Stored() {
    static const std::vector<Query> stored = Queries(1, 40.0f);
    return stored;
}

// Far from every stored cell.
const std::vector<Query>& Missing() {
    static const std::vector<Query> missing = [] {
        std::vector<Query> queries = Queries(2, 40.0f);
        // Stored x values lie within 40 of zero, which puts their cells at 80 or below; the
        // shifted ones start at 960, which is cell 1920.
        for (Query& q : queries)
            q.position.x += 1000.0f;
        return queries;
    }();
    return missing;
}

uint64_t Key(const Query& q) {
    // floor keeps cells the same size across zero: x = -0.2 gives cell -1, where a plain cast
    // would give 0 and share the cell of x = 0.2. Cells are four times as tall in y, so 3.0 falls
    // in cell 6 along x but cell 1 along y.
    const int32_t cell[3] = {static_cast<int32_t>(std::floor(q.position.x / kCellSize)),
                             static_cast<int32_t>(std::floor(q.position.y / (4.0f * kCellSize))),
                             static_cast<int32_t>(std::floor(q.position.z / kCellSize))};
    return ComputeMurmurHash64(cell, sizeof(cell), 0xdeadbeef186726FEull) ^
           static_cast<uint32_t>(VoxelPlaneCache::FaceIndex(q.direction));
}

void RunCache(benchmark::State& state, const std::vector<Query>& queries) {
    VoxelPlaneCache cache;
    const float plane[4] = {0, 1, 0, 0};
    for (const Query& q : Stored())
        cache.Add(q.position, q.direction, plane, 1, 2, kCellSize);
    for (auto _ : state) {
        int found = 0;
        for (const Query& q : queries) {
            float out[4];
            int32_t a, b;
            found += cache.Find(q.position, q.direction, out, a, b, kCellSize);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * queries.size()));
}

void RunUnorderedMap(benchmark::State& state, const std::vector<Query>& queries) {
    std::unordered_map<uint64_t, VoxelPlaneEntry> map;
    // Stored queries that form the same key overwrite one another, so the map may hold fewer than
    // kEntries entries.
    for (const Query& q : Stored())
        map[Key(q)] = {{0, 1, 0, 0}, 1, 2};
    for (auto _ : state) {
        int found = 0;
        for (const Query& q : queries) {
            const auto it = map.find(Key(q));
            if (it != map.end()) {
                // Counts as a use of the stored value, so that a hit involves the entry and not
                // just the key.
                benchmark::DoNotOptimize(it->second);
                ++found;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * queries.size()));
}

// Hit runs look up the very queries that filled the container, in the order they were added.
void BM_VoxelPlaneCacheHit(benchmark::State& state) { RunCache(state, Stored()); }
void BM_UnorderedMapHit(benchmark::State& state) { RunUnorderedMap(state, Stored()); }
void BM_VoxelPlaneCacheMiss(benchmark::State& state) { RunCache(state, Missing()); }
void BM_UnorderedMapMiss(benchmark::State& state) { RunUnorderedMap(state, Missing()); }

BENCHMARK(BM_VoxelPlaneCacheHit);
BENCHMARK(BM_UnorderedMapHit);
BENCHMARK(BM_VoxelPlaneCacheMiss);
BENCHMARK(BM_UnorderedMapMiss);

} // namespace
} // namespace Orvex
