// A canvas of 1,000, 4,000 and 16,000 quads in four materials with random overlaps on the same
// area rebuilt as its update rebuilds it (draw order, batch runs, batch mesh with its upload),
// against memcpy of its vertex bytes; the per-quad cost should not grow with the count.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/UI/CanvasRenderEntry.h"
#include "Runtime/UI/GenerateCanvasBatches.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>
#include <random>
#include <vector>

namespace Orvex {
namespace {

// The entries hold raw pointers into the vertex array, so that array gets its full size before the
// first entry is made and must not be resized afterwards.
struct QuadCanvas {
    explicit QuadCanvas(int32_t count) {
        // The fixed seed gives the same placement each time, so runs of one build measure the same
        // overlaps.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(0.0f, 1000.0f);
        vertices.resize(size_t(count) * 4);
        for (int32_t i = 0; i < count; ++i) {
            const float x = place(random), y = place(random), size = 40.0f;
            // Corners run lower left, upper left, upper right, lower right.
            const float xs[4] = {x, x, x + size, x + size}, ys[4] = {y, y + size, y + size, y};
            for (int v = 0; v < 4; ++v) {
                UIVertex& vertex = vertices[size_t(i) * 4 + size_t(v)];
                vertex.position = {xs[v], ys[v], 0.0f};
                vertex.color = {255, 255, 255, 255};
            }
            CanvasRenderEntry entry;
            // The first number cycles through 1 to 4, so neighbours in the order differ in
            // material: quad 0 gets 1, quad 5 gets 2.
            entry.instruction = {1 + i % 4, 0, 4, false};
            entry.mainIndex = i;
            entry.matrix.SetIdentity();
            entry.vertexData = &vertices[size_t(i) * 4];
            entry.localMin = Vector3f(x, y, 0.0f);
            entry.localMax = Vector3f(x + size, y + size, 0.0f);
            entry.rect = ComputeCanvasEntryRect(entry);
            entries.push_back(entry);
        }
    }
    std::vector<UIVertex> vertices;
    std::vector<CanvasRenderEntry> entries;
};

// The library enters a benchmark function several times, for each count and while it settles on an
// iteration number, but the classes must be registered once per process.
void RegisterBenchmarkClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMeshClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

void BM_RebuildCanvasBatches(benchmark::State& state) {
    RegisterBenchmarkClasses();
    GfxDeviceNull device;
    SetGfxDevice(&device);
    const QuadCanvas canvas(static_cast<int32_t>(state.range(0)));
    CanvasBatchMap map;
    for (auto _ : state) {
        GenerateCanvasBatches(canvas.entries.data(), static_cast<int32_t>(canvas.entries.size()), 1.0f, map);
        map[0].batchMesh->UploadToVBO(map[0].batchMesh->GetAvailableChannels());
        benchmark::ClobberMemory();
    }
    // The batches go while the device is still set, since their mesh was uploaded through it; the
    // global pointer is reset before the local device ends.
    ClearCanvasBatches(map);
    SetGfxDevice(nullptr);
    state.SetBytesProcessed(state.iterations() * int64_t(canvas.vertices.size() * sizeof(UIVertex)));
}
BENCHMARK(BM_RebuildCanvasBatches)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// The target is allocated outside the loop, so the copy alone is timed; the two calls after it
// keep the compiler from dropping a copy nobody reads.
void BM_RebuildCanvasBatchesBaselineMemcpy(benchmark::State& state) {
    const QuadCanvas canvas(static_cast<int32_t>(state.range(0)));
    std::vector<UIVertex> out(canvas.vertices.size());
    for (auto _ : state) {
        std::memcpy(out.data(), canvas.vertices.data(), out.size() * sizeof(UIVertex));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(out.size() * sizeof(UIVertex)));
}
BENCHMARK(BM_RebuildCanvasBatchesBaselineMemcpy)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
