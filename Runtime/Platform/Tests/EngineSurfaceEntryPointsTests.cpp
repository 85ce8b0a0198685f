/*
 * Drives the free functions that create, bind, destroy and blit engine surfaces against a real
 * OpenGL ES 3.0 device in an offscreen EGL context. Those functions find their device through
 * SetGfxDevice, so a test can take it away and read from the console what they report. The fixture
 * builds context, device, copy shader and screen manager in that order and takes them down again
 * after each test. Results are checked in the device's own record of its surfaces, in the screen
 * manager and window rectangle, and in pixels read back from a framebuffer.
 */
#include "Runtime/Platform/Screen/EngineSurfaceEntryPoints.h"

#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/Tests/BlitCopyTestShader.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/Platform/Screen/LowerResBlitTexture.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace Orvex {
namespace {

using Pixel = GLESTestPixel;

class EngineSurfaceEntryPointsTest : public testing::Test {
protected:
    // Each step rests on the one before: the device is created with its context current, and the
    // copy shader is parsed with the device installed. A fatal failure here makes gtest skip the
    // test body.
    void SetUp() override {
        m_Context = EglContext::CreateOffscreen(3, 4, 4);
        ASSERT_NE(m_Context, nullptr);
        ASSERT_TRUE(m_Context->MakeCurrent());
        m_Device = CreateGfxDeviceGLES(apiOpenGLES3, GLESDeviceContextHooks());
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device.get());
        m_Blit.emplace();
        ASSERT_TRUE(m_Blit->IsParsed());
        InitScreenManager();
    }
    void TearDown() override {
        CleanupScreenManager();
        // The copy shader's device state goes through its device, also where a test took it away.
        SetGfxDevice(m_Device.get());
        m_Blit.reset();
        // Uninstalled before it is destroyed, so that no pointer to a dead device stays installed.
        // The context goes last because the device frees its GL objects through it.
        SetGfxDevice(nullptr);
        m_Device.reset();
        // The window rectangle belongs to a module that outlives the fixture. Without this the
        // next test would start with the 320 x 240 or 4 x 2 window of an earlier one.
        GetModuleInterface<RenderLoopServices>().SetWindowRect(Rectf());
        EglContext::ClearCurrent();
    }

    static constexpr int32_t apiOpenGLES3 = 3;
    std::unique_ptr<EglContext> m_Context;
    std::unique_ptr<GfxDeviceGLES> m_Device;
    // The system buffer is drawn with the built-in copy.
    std::optional<BlitCopyTestShader> m_Blit;
};

TEST_F(EngineSurfaceEntryPointsTest, ApiPicksTheDeviceLevel) {
    struct Case {
        int32_t api;
        bool reachesThe30Device;
    };
    // 1 and 2 ask for the 2.0 device, which the fixture does not install, so they are refused with
    // a message. 3 reaches the 3.0 device, and so do 0 and 4.
    const Case cases[] = {{1, false}, {2, false}, {3, true}, {0, true}, {4, true}};
    for (const Case& c : cases) {
        // A new capture for each case, so that the message of one case cannot count for the next.
        ConsoleCapture console;
        RenderSurfaceHandle surface = CreateEngineColorSurfaceGLES(c.api, nullptr, 0, 0, 8, 8, true, 1, true);
        EXPECT_EQ(surface != nullptr, c.reachesThe30Device) << c.api;
        const bool refused =
            console.GetText().find("No OpenGL ES 2.0 device is installed") != std::string::npos;
        EXPECT_EQ(refused, !c.reachesThe30Device) << c.api;
        // For api 1 and 2 the handle is null, so null goes through the destroy call as well.
        // Afterwards the handle must not be used as a surface; the device is only asked whether it
        // still knows it.
        DestroyEngineColorSurfaceGLES(c.api, surface);
        EXPECT_FALSE(m_Device->OwnsSurface(surface));
    }
}

TEST_F(EngineSurfaceEntryPointsTest, WithoutADeviceNothingIsMade) {
    SetGfxDevice(nullptr);
    ConsoleCapture console;
    EXPECT_EQ(CreateEngineDepthSurfaceGLES(apiOpenGLES3, nullptr, 0, 0, 8, 8, true, 1, true), nullptr);
    SetRenderTargetGLES(apiOpenGLES3, nullptr, nullptr);
    // Binding returns nothing, so the console is where its refusal would show. The capture spans
    // both calls, and a message from either one satisfies this check.
    EXPECT_NE(console.GetText().find("No OpenGL ES 3.0 device is installed"), std::string::npos);
}

TEST_F(EngineSurfaceEntryPointsTest, BackBufferSizeBecomesTheRenderingResolutionAndWindow) {
    RenderSurfaceHandle color =
        CreateEngineColorSurfaceGLES(apiOpenGLES3, nullptr, 0, 0, 320, 240, true, 1, true);
    RenderSurfaceHandle depth =
        CreateEngineDepthSurfaceGLES(apiOpenGLES3, nullptr, 0, 0, 320, 240, true, 1, true);
    // The system resolution differs from the surfaces' 320 x 240, so the sizes checked below can
    // only come from the back buffer.
    GetScreenManagerIPhone()->SetSystemResolution(640, 480, 3);
    OrvexSetBackBuffer(color, depth);
    EXPECT_EQ(m_Device->GetBackBufferColorSurface(), color);
    EXPECT_EQ(m_Device->GetBackBufferDepthSurface(), depth);
    EXPECT_EQ(GetScreenManager().GetWidth(), 320);
    EXPECT_EQ(GetScreenManager().GetHeight(), 240);
    EXPECT_EQ(GetModuleInterface<RenderLoopServices>().GetWindowRect(), (Rectf{0.0f, 0.0f, 320.0f, 240.0f}));

    // A destroyed surface is no back buffer any more.
    DestroyEngineColorSurfaceGLES(apiOpenGLES3, color);
    EXPECT_EQ(m_Device->GetBackBufferColorSurface(), nullptr);
    EXPECT_EQ(m_Device->GetBackBufferDepthSurface(), depth);
}

TEST_F(EngineSurfaceEntryPointsTest, BlitScalesTheTargetOntoTheSystemBufferAndRestoresTheWindow) {
    // The target at 4 x 2: left half red, right half blue, filtered linearly as the shell's target is.
    const Pixel red = {255, 0, 0, 255};
    const Pixel blue = {0, 0, 255, 255};
    // Two equal rows of four texels, so the expected picture does not depend on which row is the
    // lower one.
    const Pixel texels[] = {red, red, blue, blue, red, red, blue, blue};
    const unsigned target = CreateTestTexture(4, 2, texels, GLESTestFilter::kLinear);

    const GLESTestScreenBuffers screen = CreateScreenBuffers(16, 8);
    RenderSurfaceHandle systemColor =
        CreateEngineColorSurfaceGLES(apiOpenGLES3, nullptr, 0, screen.renderbuffer, 16, 8, true, 1, true);
    RenderSurfaceHandle systemDepth =
        CreateEngineDepthSurfaceGLES(apiOpenGLES3, nullptr, 0, 0, 16, 8, true, 1, true);
    // Ties the pair of surfaces to a framebuffer that already exists. Binding the pair must then
    // bind that framebuffer, which the comparison of names after the blit checks.
    RegisterEngineFramebufferGLES(apiOpenGLES3, systemColor, systemDepth, screen.framebuffer);
    // Unlike the 16 x 8 system buffer, so a window left behind by the blit would fail the
    // comparison at the end.
    const Rectf window{0.0f, 0.0f, 4.0f, 2.0f};
    GetModuleInterface<RenderLoopServices>().SetWindowRect(window);

    SetRenderTargetGLES(apiOpenGLES3, systemColor, systemDepth);
    BlitToSystemBufferGLES(target, 4, 2, 16, 8);

    EXPECT_EQ(GetBoundFramebuffer(), screen.framebuffer);
    // Away from the seam, where the filter mixes the two colours.
    for (int y = 0; y < 8; ++y) {
        // Each texel covers 4 pixels across. Pixel 5 has its centre at 5.5 / 4 = 1.375, before the
        // centre of the second red texel at 1.5, and pixel 10 has 2.625, past the first blue
        // centre at 2.5. Only pixels 6 to 9 mix the colours at the seam. Columns 0 and 15 would
        // mix them too if the filter wrapped around the edge.
        for (int x : {0, 2, 5})
            EXPECT_EQ(ReadFramebufferPixel(x, y), red) << x << "," << y;
        for (int x : {10, 13, 15})
            EXPECT_EQ(ReadFramebufferPixel(x, y), blue) << x << "," << y;
    }
    EXPECT_EQ(GetModuleInterface<RenderLoopServices>().GetWindowRect(), window);
    LowerResBlitTexture* blit = GetScreenManager().GetLowerResBlitTexture();
    // One over the source size, 1 / 4 and 1 / 2. Both are exact in binary, so they can be compared
    // without a tolerance.
    EXPECT_EQ(blit->GetTexelSizeX(), 0.25f);
    EXPECT_EQ(blit->GetTexelSizeY(), 0.5f);
    // The blit was given a bare GL name but keeps a TextureID. Mapping the id back must give the
    // same GL name.
    EXPECT_EQ(m_Device->GetNativeTexture(blit->GetTextureID()), target);
    EXPECT_EQ(GetGLError(), 0u);
}

} // namespace
} // namespace Orvex
