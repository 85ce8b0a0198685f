#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceSetupHooks.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Orvex {
namespace {

// The shell's part: one headless context that follows the device's ownership calls between the
// threads, and a count of the frames presented.
struct ShellContext {
    static std::unique_ptr<EglContext>& Context() {
        static std::unique_ptr<EglContext> context;
        return context;
    }
    static std::atomic<int>& Presents() {
        static std::atomic<int> presents{0};
        return presents;
    }
    static GLESDeviceContextHooks Hooks() {
        GLESDeviceContextHooks hooks;
        hooks.initializeContext = [](int32_t) { return Context() != nullptr; };
        hooks.acquireContext = [] { Context()->MakeCurrent(); };
        hooks.releaseContext = [] { EglContext::ClearCurrent(); };
        hooks.presentFrameToAppShell = [] { Presents().fetch_add(1); };
        return hooks;
    }
};

class ClientHooks : public GfxDeviceSetupHooks {
public:
    std::unique_ptr<GfxDevice> CreateGfxDeviceClient(int32_t renderer, uint32_t flags, uint32_t size,
                                                     void* options) override {
        return CreateThreadedGfxDeviceClient(renderer, flags, size, options);
    }
};

// The render thread takes the context by the ownership calls, clears and presents; once the main
// thread has the context back it reads what the render thread drew.
TEST(ThreadedGLES, RenderThreadDrawsAndTheMainThreadReadsBack) {
    // The count outlives the test; a repeated run starts it again.
    ShellContext::Presents().store(0);
    ShellContext::Context() = EglContext::CreateOffscreen(2, 16, 16);
    ASSERT_NE(ShellContext::Context(), nullptr);
    ASSERT_TRUE(ShellContext::Context()->MakeCurrent());
    ClientHooks hooks;
    InstallModuleInterface<GfxDeviceSetupHooks>(&hooks);
    InstallGfxDeviceGLES(ShellContext::Hooks());
    {
        std::unique_ptr<GfxDevice> device = CreateGfxDevice(kGfxRendererGLES20, kGfxCreateRenderThread, 0, nullptr);
        auto* client = dynamic_cast<GfxDeviceClient*>(device.get());
        ASSERT_NE(client, nullptr);
        EXPECT_FALSE(ShellContext::Context()->IsCurrent());
        client->BeginFrame();
        client->SetRenderTargets(client->GetBackBufferColorSurface(), client->GetBackBufferDepthSurface());
        client->SetViewport(0, 0, 16, 16);
        client->Clear(GfxDevice::kClearColor, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        client->EndFrame();
        client->PresentFrame();
        client->AcquireThreadOwnership();
        EXPECT_TRUE(ShellContext::Context()->IsCurrent());
        EXPECT_EQ(ReadFramebufferPixel(3, 3), (GLESTestPixel{0, 0, 255, 255}));
        EXPECT_EQ(ShellContext::Presents().load(), 1);
        EXPECT_EQ(client->GetWorker()->GetLastPresentedFrame(), 1);
        // The client answers the back buffer's format without asking the render thread's device.
        EXPECT_EQ(client->GetDefaultRTFormat(), client->GetRealDevice()->GetDefaultRTFormat());
        client->ReleaseThreadOwnership();
        EXPECT_FALSE(ShellContext::Context()->IsCurrent());
    }
    InstallModuleInterface<GfxDeviceSetupHooks>(nullptr);
    SetRealGfxDeviceFactory(kGfxRendererGLES20, nullptr);
    SetRealGfxDeviceFactory(kGfxRendererGLES30, nullptr);
    SetGfxThreadingMode(kGfxThreadingNone);
    EglContext::ClearCurrent();
    ShellContext::Context().reset();
}

} // namespace
} // namespace Orvex
