/*
 * Puts a real OpenGL ES device under the camera fixture for the length of a test, and reads single
 * texels back through a short-lived surface over the texture's GL name.
 */
#include "Runtime/Platform/Tests/GLESRenderTargetTest.h"

#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace Orvex {

void GLESRenderTargetTest::SetUp() {
    CameraTest::SetUp();
    m_Context = EglContext::CreateOffscreen(m_API, kContextWidth, kContextHeight);
    ASSERT_NE(m_Context, nullptr);
    ASSERT_TRUE(m_Context->MakeCurrent());
    m_GLES = CreateGfxDeviceGLES(m_API, GLESDeviceContextHooks());
    ASSERT_NE(m_GLES, nullptr);
    SetGfxDevice(nullptr);
    SetGfxDevice(m_GLES.get());
}

void GLESRenderTargetTest::TearDown() {
    // The render textures release their surfaces through the device still installed.
    CameraTest::TearDown();
    // The device goes before the context, as its GL objects can only be freed while the context is
    // current.
    m_GLES.reset();
    EglContext::ClearCurrent();
}

// Leaves the render target changed: the view it bound is destroyed again, so a caller that goes on
// drawing must set its target first.
GLESTestPixel GLESRenderTargetTest::TexelOf(const RenderTexture& texture, int32_t x, int32_t y) {
    const uint32_t name = m_GLES->GetNativeTexture(static_cast<TextureID>(texture.GetTextureID()));
    RenderSurfaceHandle view =
        m_GLES->CreateColorSurface(nullptr, name, 0, static_cast<uint32_t>(texture.GetWidth()),
                                   static_cast<uint32_t>(texture.GetHeight()), true, 1, false);
    m_GLES->SetRenderTargets(1, &view, nullptr, 0, -1);
    const GLESTestPixel texel = ReadFramebufferPixel(x, y);
    m_GLES->DestroySurface(view);
    return texel;
}

} // namespace Orvex
