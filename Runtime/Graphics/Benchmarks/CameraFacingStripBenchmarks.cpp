// The camera-facing strip of a line renderer against a memcpy of the vertex bytes it writes (the
// bandwidth limit).
#include "Runtime/Graphics/CameraFacingStrip.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// Each point gives two vertices, one for each side of the strip, so both benchmarks here handle
// 2000 vertices.
constexpr int32_t kPoints = 1000;

// Height grows by 0.02 a point, so neighbouring points never coincide and no segment has zero
// length.
std::vector<Vector3f> MakeLine() {
    std::vector<Vector3f> points;
    for (int32_t i = 0; i < kPoints; ++i)
        points.emplace_back(std::sin(0.01f * float(i)) * 10.0f, 0.02f * float(i), 20.0f + std::cos(0.03f * float(i)));
    return points;
}

void BM_BuildCameraFacingStrip(benchmark::State& state) {
    const std::vector<Vector3f> points = MakeLine();
    std::vector<StripVertex> vertices(2 * kPoints);
    MinMaxAABB bounds;
    StripParameters parameters;
    parameters.vertices = vertices.data();
    parameters.bounds = &bounds;
    parameters.worldToCamera.SetIdentity();
    parameters.startColor = 0xFF00FF00u;
    parameters.endColor = 0x00FF00FFu;
    parameters.startWidth = 1.0f;
    parameters.endWidth = 0.25f;
    // The line, the vertex buffer and the parameters are made before this loop, so only the strip
    // building is timed.
    for (auto _ : state) {
        BuildCameraFacingStrip(parameters, points.data(), kPoints);
        // Passing the pointer out and then clobbering memory makes the vertex writes count as
        // observed; otherwise the compiler could drop them as unread.
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    // This counts the vertex bytes written, not the points read, which is the same count as the
    // memcpy's, so the two rates can be divided directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(vertices.size() * sizeof(StripVertex)));
}
BENCHMARK(BM_BuildCameraFacingStrip);

void BM_MemcpyStripVertexBytes(benchmark::State& state) {
    std::vector<StripVertex> source(2 * kPoints), destination(2 * kPoints);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), source.size() * sizeof(StripVertex));
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size() * sizeof(StripVertex)));
}
BENCHMARK(BM_MemcpyStripVertexBytes);

} // namespace
} // namespace Orvex
