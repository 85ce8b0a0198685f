// A frame of 2,000 buffers of random sizes taken from the pool, given storage, drawn and handed
// back, then the pool's frame advanced, against the same buffers made and deleted by plain calls.
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace Orvex {
namespace {

constexpr int kBuffersPerFrame = 2000;

// The same sizes each run: 16 bytes to 64 KB.
const std::vector<int32_t>& FrameSizes() {
    static const std::vector<int32_t> sizes = [] {
        std::mt19937 random(90);
        std::uniform_int_distribution<int32_t> size(16, 65536);
        std::vector<int32_t> made(kBuffersPerFrame);
        for (int32_t& each : made)
            each = size(random);
        return made;
    }();
    return sizes;
}

void BM_PooledBuffersAFrame(benchmark::State& state) {
    GetGLES3TestContext();
    BufferManagerGLES30 pool;
    std::vector<DataBufferGLES30*> held(kBuffersPerFrame);
    for (auto _ : state) {
        for (size_t i = 0; i < held.size(); ++i) {
            held[i] = pool.AcquireBuffer(static_cast<size_t>(FrameSizes()[i]), kDataBufferDynamicVertex);
            held[i]->EnsureSize(FrameSizes()[i]);
            held[i]->RecordRender();
        }
        for (DataBufferGLES30* buffer : held)
            buffer->Release();
        pool.AdvanceFrame();
    }
    GL().finish();
    state.SetItemsProcessed(state.iterations() * kBuffersPerFrame);
}
BENCHMARK(BM_PooledBuffersAFrame)->Unit(benchmark::kMillisecond);

void BM_PlainBuffersAFrame(benchmark::State& state) {
    GetGLES3TestContext();
    std::vector<GLuint> names(kBuffersPerFrame);
    for (auto _ : state) {
        for (size_t i = 0; i < names.size(); ++i) {
            GL().genBuffers(1, &names[i]);
            GL().bindBuffer(GL_ARRAY_BUFFER, names[i]);
            GL().bufferData(GL_ARRAY_BUFFER, FrameSizes()[i], nullptr, GL_DYNAMIC_DRAW);
            GL().bindBuffer(GL_ARRAY_BUFFER, 0);
        }
        GL().deleteBuffers(kBuffersPerFrame, names.data());
    }
    GL().finish();
    state.SetItemsProcessed(state.iterations() * kBuffersPerFrame);
}
BENCHMARK(BM_PlainBuffersAFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
