#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceSetupHooks.h"
#include "Runtime/GfxDevice/TextureBinding.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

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

// The shell's headless context and the client hooks installed, the ES 2.0 device behind the
// factory, and a client with its render thread made over it.
class ThreadedGLES : public testing::Test {
protected:
    void SetUp() override {
        // The count outlives the test; a repeated run starts it again.
        ShellContext::Presents().store(0);
        ShellContext::Context() = EglContext::CreateOffscreen(2, 16, 16);
        ASSERT_NE(ShellContext::Context(), nullptr);
        ASSERT_TRUE(ShellContext::Context()->MakeCurrent());
        InstallModuleInterface<GfxDeviceSetupHooks>(&m_Hooks);
        InstallGfxDeviceGLES(ShellContext::Hooks());
        m_Device = CreateGfxDevice(kGfxRendererGLES20, kGfxCreateRenderThread, 0, nullptr);
        m_Client = dynamic_cast<GfxDeviceClient*>(m_Device.get());
        ASSERT_NE(m_Client, nullptr);
    }
    void TearDown() override {
        m_Device.reset();
        InstallModuleInterface<GfxDeviceSetupHooks>(nullptr);
        SetRealGfxDeviceFactory(kGfxRendererGLES20, nullptr);
        SetRealGfxDeviceFactory(kGfxRendererGLES30, nullptr);
        SetGfxThreadingMode(kGfxThreadingNone);
        EglContext::ClearCurrent();
        ShellContext::Context().reset();
    }

    ClientHooks m_Hooks;
    std::unique_ptr<GfxDevice> m_Device;
    GfxDeviceClient* m_Client = nullptr;
};

// The render thread takes the context by the ownership calls, clears and presents; once the main
// thread has the context back it reads what the render thread drew.
TEST_F(ThreadedGLES, RenderThreadDrawsAndTheMainThreadReadsBack) {
    GfxDeviceClient* client = m_Client;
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

// A pass of two texture stages, as a fixed-function shader with two textures makes it, is taken by
// the client as by the device behind it; past the device's limit both refuse.
TEST_F(ThreadedGLES, ClientTakesTheFixedFunctionStagesTheDeviceTakes) {
    const int32_t limit = GetGfxDeviceCaps().maxTexCombinerStages;
    ASSERT_GE(limit, 2);
    std::vector<ShaderLang::TextureBinding> stages(static_cast<size_t>(limit) + 1);
    stages[0].colorCombiner = 0x01020000;
    stages[1].alphaCombiner = 0x01060004;
    TextureCombiners* two = m_Client->CreateTextureCombiners(2, stages.data(), nullptr, false, false);
    EXPECT_NE(two, nullptr);
    TextureCombiners* most = m_Client->CreateTextureCombiners(limit, stages.data(), nullptr, false, false);
    EXPECT_NE(most, nullptr);
    EXPECT_EQ(m_Client->CreateTextureCombiners(limit + 1, stages.data(), nullptr, false, false), nullptr);
    m_Client->SetTextureCombiners(two, nullptr);
    m_Client->DeleteTextureCombiners(two);
    m_Client->DeleteTextureCombiners(most);
    m_Client->FinishRendering();
    EXPECT_EQ(two, nullptr);
}

} // namespace
} // namespace Orvex
