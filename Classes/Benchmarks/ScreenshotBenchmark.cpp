// A 1x screenshot of a 750 x 1334 frame as present time takes it (the request, the device's read
// back into a new image, the hand-over to the store thread) against glReadPixels of the same
// rectangle alone. The store thread's PNG encoding and file write stay off the timed frame.
#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kScreenshotWidth = 750;
constexpr int32_t kScreenshotHeight = 1334;

// A current 750 x 1334 context with the 3.0 device, whose window the screenshot reads.
struct ScreenshotFrameFixture {
    ScreenshotFrameFixture() {
        context = EglContext::CreateOffscreen(3, kScreenshotWidth, kScreenshotHeight);
        if (context == nullptr || !context->MakeCurrent())
            return;
        device = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
        SetGfxDevice(device.get());
        GetModuleInterface<RenderLoopServices>().SetWindowRect({0.0f, 0.0f, kScreenshotWidth, kScreenshotHeight});
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
    ~ScreenshotFrameFixture() {
        ShutdownScreenshotStore();
        GetModuleInterface<RenderLoopServices>().SetWindowRect({});
        SetGfxDevice(nullptr);
        device.reset();
        EglContext::ClearCurrent();
    }
    bool Ready() const { return device != nullptr; }

    std::unique_ptr<EglContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
};

void BM_ScreenshotCaptureAtPresent(benchmark::State& state) {
    ScreenshotFrameFixture fixture;
    if (!fixture.Ready()) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    const std::string path = (std::filesystem::temp_directory_path() / "OrvexScreenshotBenchmark.png").string();
    for (auto _ : state) {
        RequestScreenshot(path, 1);
        CaptureScreenshotIfPending();
        state.PauseTiming();
        ShutdownScreenshotStore();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * kScreenshotWidth * kScreenshotHeight * 4);
}
BENCHMARK(BM_ScreenshotCaptureAtPresent)->Unit(benchmark::kMillisecond);

void BM_GlReadPixelsAlone(benchmark::State& state) {
    ScreenshotFrameFixture fixture;
    if (!fixture.Ready()) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(kScreenshotWidth) * kScreenshotHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (auto _ : state) {
        glReadPixels(0, 0, kScreenshotWidth, kScreenshotHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * kScreenshotWidth * kScreenshotHeight * 4);
}
BENCHMARK(BM_GlReadPixelsAlone)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
