#include "Runtime/GfxDevice/Metal/MetalConstantBuffer.h"

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// Per draw, the ring copies the fixed-function block (two 1424-byte parts) forward.
void BM_ConstantBufferCopyForward(benchmark::State& state) {
    MetalDevice device;
    GetMetalFrameState().device = &device;
    {
        MetalConstantBuffer ring(GetMetalFrameState().completedFrame);
        ring.Init(1);
        ring.BeginLayout();
        ring.Reserve(1, 1424);
        ring.Reserve(2, 1424);
        ring.EndLayout();
        int32_t frame = 1;
        for (auto _ : state) {
            ring.Advance();
            benchmark::DoNotOptimize(ring.GetBlock(1));
            // Frames complete as they go, so the ring reuses its buffers.
            if (ring.GetBlockStart() == 0)
                GetMetalFrameState().completedFrame = frame++;
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2848);
        ring.Release();
    }
    GetMetalFrameState().device = nullptr;
}
BENCHMARK(BM_ConstantBufferCopyForward);

// The same bytes moved forward with memcpy through a 512 KiB buffer.
void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
    std::vector<uint8_t> buffer(MetalConstantBuffer::kBufferSize);
    size_t start = 0;
    constexpr size_t kBlock = 2880;
    for (auto _ : state) {
        size_t next = start + kBlock;
        if (next + kBlock > buffer.size())
            next = 0;
        std::memcpy(buffer.data() + next, buffer.data() + start, 2848);
        start = next;
        benchmark::DoNotOptimize(buffer.data() + start);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2848);
}
BENCHMARK(BM_MemcpyOfTheSameBytes);

} // namespace
} // namespace Orvex
