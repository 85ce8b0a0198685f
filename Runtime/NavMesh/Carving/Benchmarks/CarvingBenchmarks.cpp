// Runtime/NavMesh/Carving/Benchmarks/CarvingBenchmarks.cpp
// Restoring one 16-unit tile of 16 x 16 cells from its saved set and rebuilding it with 1, 8 and 32
// box obstacles cut out, against the 16.7 ms frame budget; the restore alone is the baseline.
#include "Runtime/NavMesh/Carving/CarvedTileBuilder.h"
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace Orvex {
namespace {

// With the tile size below, each cell is one unit wide.
constexpr int32_t kCells = 16;
constexpr float kTileSize = 16.0f;

struct Boxes {
    std::vector<Matrix4x4f> transforms;
    std::vector<Vector3f> halfSizes;
    std::vector<MinMaxAABB> bounds;
};

// The fixed seed gives the same boxes on every run of a build, and a smaller count is a prefix of
// a larger one, so the runs differ by added boxes alone. Centres from 1 to 15 with half sizes up
// to 1 keep the boxes between 0 and 16 on x and z.
Boxes randomBoxes(int32_t count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(1.0f, kTileSize - 1.0f), size(0.3f, 1.0f);
    Boxes boxes;
    for (int32_t i = 0; i < count; ++i) {
        const Vector3f centre(place(random), 0.5f, place(random));
        const float half = size(random);
        Matrix4x4f m;
        m.SetTranslate(centre);
        boxes.transforms.push_back(m);
        boxes.halfSizes.push_back(Vector3f(half, 0.5f, half));
        // The transforms only translate, so the world bounds are simply the centre plus and minus
        // the half size.
        boxes.bounds.push_back(MinMaxAABB(centre - Vector3f(half, 0.5f, half), centre + Vector3f(half, 0.5f, half)));
    }
    return boxes;
}

void BM_RebuildCarvedTile(benchmark::State& state) {
    const std::vector<uint8_t> saved = MakeGridMeshSet(1, 1, kCells, kTileSize);
    NavMeshPtr mesh = LoadGridMesh(1, 1, kCells, kTileSize);
    const Boxes boxes = randomBoxes(int32_t(state.range(0)));
    for (auto _ : state) {
        // Each build replaces the tile with its carved form, so without this restore the next
        // iteration would cut a tile that is already cut. Its cost is part of the measured time.
        mesh->restoreTileFromMeshSet(saved.data(), int32_t(saved.size()), 0);
        BuildCarvedTile(mesh->tileAtIndex(0), *mesh, int32_t(boxes.transforms.size()), boxes.transforms.data(),
                        boxes.halfSizes.data(), boxes.bounds.data());
    }
    // Read after the loop, so this is the polygon count left by the last build.
    state.counters["polygons"] = double(mesh->tileAtIndex(0)->header->polyCount);
}
BENCHMARK(BM_RebuildCarvedTile)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_RestoreSavedTile(benchmark::State& state) {
    const std::vector<uint8_t> saved = MakeGridMeshSet(1, 1, kCells, kTileSize);
    NavMeshPtr mesh = LoadGridMesh(1, 1, kCells, kTileSize);
    for (auto _ : state)
        mesh->restoreTileFromMeshSet(saved.data(), int32_t(saved.size()), 0);
}
BENCHMARK(BM_RestoreSavedTile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
