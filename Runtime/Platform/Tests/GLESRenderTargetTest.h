// Runtime/Platform/Tests/GLESRenderTargetTest.h
#pragma once
// The camera fixture's scene and render manager over the real OpenGL ES 3.0 device in a headless
// context, for tests that render into render textures and read their texels back.
#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"

#include <memory>

namespace Orvex {

class RenderTexture;

class GLESRenderTargetTest : public CameraTest {
protected:
    static constexpr int32_t kContextWidth = 16;
    static constexpr int32_t kContextHeight = 8;

    void SetUp() override;
    void TearDown() override;

    // The texture's own texel, read through a framebuffer over its GL texture.
    GLESTestPixel TexelOf(const RenderTexture& texture, int32_t x, int32_t y);

    // The device's API, 3 unless a test sets 2 before SetUp.
    int32_t m_API = 3;
    std::unique_ptr<EglContext> m_Context;
    std::unique_ptr<GfxDeviceGLES> m_GLES;
};

} // namespace Orvex
