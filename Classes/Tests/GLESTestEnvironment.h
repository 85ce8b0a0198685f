// Classes/Tests/GLESTestEnvironment.h
#pragma once
#include "Platform/AppFramework/EglContext.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Orvex {

// A headless OpenGL ES world for shell tests: the API chosen as at launch, the main display's
// context current and the engine's OpenGL ES device installed over it.
class GLESTestEnvironment : public testing::Test {
protected:
    void SetUpWithAPI(int32_t api);
    void TearDown() override;
    // The texture classes, registered once for every test of the program that makes textures.
    static void RegisterTextureClasses();

    EglContext* GetMainContext() const { return m_MainContext.get(); }
    GfxDeviceGLES& GetDevice() const { return *m_Device; }

    // The pixel at (x, y) of the framebuffer, read in the context.
    static std::array<uint8_t, 4> ReadPixel(EglContext* context, uint32_t framebuffer, int32_t x, int32_t y);

    // As the shell hands the main display over: a square renderbuffer in a framebuffer of its own,
    // wrapped and registered with the device and made its main back buffer; with a depth buffer
    // when asked.
    void SetUpMainBackBuffer(int32_t size, bool withDepth = false);
    void TearDownMainBackBuffer();

    uint32_t m_BackBufferRenderbuffer = 0;
    uint32_t m_BackBufferFramebuffer = 0;
    uint32_t m_BackBufferDepthRenderbuffer = 0;
    RenderSurfaceHandle m_BackBufferColor = nullptr;
    RenderSurfaceHandle m_BackBufferDepth = nullptr;

private:
    PlayerSettings m_Settings{kMemManager, kCreateObjectDefault};
    // The scaling blit keeps its material on the screen, which must go while the runtime is up.
    ScreenManagerIPhone m_Screen;
    std::unique_ptr<EglContext> m_MainContext;
    std::unique_ptr<GfxDeviceGLES> m_Device;
};

} // namespace Orvex
