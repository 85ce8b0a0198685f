/*
 * Times 10,000 PrepareDraw calls with nothing changed between them and, for comparison, the bare
 * encoder calls such draws come down to; the gap is the cost of the device's own state tracking.
 * Both benchmarks build a DrawScene, which installs the hooks and then creates the Metal device.
 * NewFrame runs with the clock stopped and must precede each batch, since it leaves open the pass
 * that the draws record into.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalFrameworkBundle.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <benchmark/benchmark.h>

namespace Orvex {
namespace {

constexpr int kDraws = 10000;

// The hook lambdas capture nothing and reach these objects by name, so they live at namespace
// scope.
MetalDevice s_System;
MetalFrameworkBundle s_Bundle;
std::shared_ptr<MetalCommandQueue> s_Queue;

// A device drawing into a 16 x 16 target, each iteration in a fresh pass of a fresh command buffer
// so that the recorded commands do not pile up.
struct DrawScene {
    DrawScene() {
        s_Queue = s_System.NewCommandQueue();
        MetalDeviceHooks hooks;
        hooks.systemDevice = [] { return static_cast<const MetalDevice*>(&s_System); };
        hooks.frameworkBundle = [] { return static_cast<const MetalFrameworkBundle*>(&s_Bundle); };
        hooks.commandQueue = [] { return s_Queue.get(); };
        SetMetalDeviceHooks(hooks);
        device = CreateGfxDeviceMetal();
        MetalTextureDescriptor descriptor;
        descriptor.width = descriptor.height = 16;
        color.width = color.height = depth.width = depth.height = 16;
        color.texture = s_System.NewTexture(descriptor);
        descriptor.pixelFormat = MetalTextureDescriptor::kDepth32Float;
        depth.texture = s_System.NewTexture(descriptor);
        depth.color = 0;
        bindings.Bind(0, 0);
        layout = &device->GetVertexDescriptorCache().GetVertexDescriptorForChannelMask(*device, bindings, 1u);
    }
    // The device goes first, while its hooks and queue still exist. The shared frame state then
    // lets go of the command buffer and of the targets, because the surface records die with this
    // scene.
    ~DrawScene() {
        device.reset();
        GetMetalFrameState().TakeCommandBuffer();
        GetMetalFrameState().SetRenderTargetsState({});
        s_Queue.reset();
        SetMetalDeviceHooks({});
    }
    void NewFrame() {
        MetalFrameState& state = GetMetalFrameState();
        state.EndRenderPass();
        state.TakeCommandBuffer();
        state.BeginMetalFrame();
        device->SetRenderTargets(color.ToHandle(), depth.ToHandle());
        // An untimed first draw, so that the timed ones find their state already set.
        device->PrepareDraw(layout, bindings);
    }

    std::unique_ptr<GfxDeviceMetal> device;
    RenderSurfaceMetal color;
    RenderSurfaceMetal depth;
    VertexChannelBindings bindings;
    const MetalCachedVertexDescriptor* layout = nullptr;
};

void BM_PrepareDrawOfUnchangedDraws(benchmark::State& state) {
    DrawScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.NewFrame();
        state.ResumeTiming();
        for (int draw = 0; draw < kDraws; ++draw)
            benchmark::DoNotOptimize(scene.device->PrepareDraw(scene.layout, scene.bindings));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDraws);
}
// The reported time covers a whole batch: 1,000 microseconds would mean 100 ns a draw.
BENCHMARK(BM_PrepareDrawOfUnchangedDraws)->Unit(benchmark::kMicrosecond);

// What an unchanged draw sends: the two constant parts bound at their new offsets.
void BM_TheSameEncoderCallsMadeDirectly(benchmark::State& state) {
    DrawScene scene;
    const std::shared_ptr<MetalBuffer> buffer = s_System.NewBuffer(0x80000, 0);
    for (auto _ : state) {
        state.PauseTiming();
        scene.NewFrame();
        MetalRenderCommandEncoder& encoder = *GetMetalFrameState().encoder;
        state.ResumeTiming();
        for (int draw = 0; draw < kDraws; ++draw) {
            // Wrapping at 180 keeps the offsets inside the 524,288-byte buffer: the last block
            // starts at 179 * 2880 = 515,520 and its fragment part at 516,944.
            const size_t offset = static_cast<size_t>(draw % 180) * 2880;
            encoder.SetVertexBuffer(buffer, offset, 0);
            encoder.SetFragmentBuffer(buffer, offset + 1424, 0);
        }
        benchmark::DoNotOptimize(encoder.GetCommands().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDraws);
}
BENCHMARK(BM_TheSameEncoderCallsMadeDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
