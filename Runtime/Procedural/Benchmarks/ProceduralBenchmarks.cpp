// The queue's per-frame update with nothing to do, against an empty call; and one generation of a
// 512 × 512 output through the stand-in kit with its integration and upload, against copying its
// pixel bytes and uploading them as they are.
#include "Runtime/Procedural/Tests/ProceduralTestScene.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace Orvex {
namespace {

constexpr uint16_t kEdge = 512;

__attribute__((noinline)) void EmptyCall() {
    benchmark::ClobberMemory();
}

// The device outlives the queue's scene, whose textures it deletes.
struct InstalledDevice {
    InstalledDevice() { SetGfxDevice(&device); }
    ~InstalledDevice() { SetGfxDevice(nullptr); }
    PixelKeepingDevice device;
};

struct Queue {
    explicit Queue(SubstanceSystem::WakeMode mode) : installed(mode) {}
    InstalledDevice device;
    ProceduralTestQueue installed;
};

void BM_UpdateWithNothingQueued(benchmark::State& state) {
    Queue queue(SubstanceSystem::WakeMode::kSemaphore);
    SubstanceSystem& system = *GetSubstanceSystem();
    for (auto _ : state)
        system.Update(false);
}
BENCHMARK(BM_UpdateWithNothingQueued);

void BM_EmptyFunctionCall(benchmark::State& state) {
    for (auto _ : state)
        EmptyCall();
}
BENCHMARK(BM_EmptyFunctionCall);

void BM_GenerateIntegrateAndUpload512(benchmark::State& state) {
    Queue queue(SubstanceSystem::WakeMode::kNoSemaphore);
    KitPackage package = MakeTestPackage();
    package.outputs[0].width = package.outputs[0].height = kEdge;
    queue.installed.GetScene().GetArchive().SetPackageData(package.Write());
    ProceduralMaterial& material = queue.installed.GetScene().MakeMaterial();
    SubstanceSystem& system = *GetSubstanceSystem();
    system.QueueForLinking(material);
    system.ProcessStep();
    system.Update(false);
    SubstanceValue tint;
    for (auto _ : state) {
        tint.scalar[0] = tint.scalar[0] == 0.25f ? 0.75f : 0.25f;
        material.SetInputValue("tint", tint);
        system.QueueGeneration(material);
        system.ProcessStep();
        system.Update(false);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kEdge * kEdge * 4);
}
BENCHMARK(BM_GenerateIntegrateAndUpload512)->Unit(benchmark::kMicrosecond);

void BM_CopyAndUpload512(benchmark::State& state) {
    PixelKeepingDevice device;
    const size_t bytes = size_t(kEdge) * kEdge * 4;
    std::vector<uint8_t> source(bytes, 0x40), pixels(bytes);
    for (auto _ : state) {
        std::memcpy(pixels.data(), source.data(), bytes);
        benchmark::ClobberMemory();
        device.UploadTexture2D(1, 2, pixels.data(), static_cast<int32_t>(bytes), kEdge, kEdge, 4, 1, 0, 0, 0, 0);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_CopyAndUpload512)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
