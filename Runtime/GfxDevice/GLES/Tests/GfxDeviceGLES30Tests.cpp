#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace Orvex {
namespace {

constexpr GLESTestPixel kOpaqueBlack = {0, 0, 0, 255};

class GfxDeviceGLES30Test : public GLES3TestContextTest {
protected:
    void SetUp() override {
        GLES3TestContextTest::SetUp();
        m_SavedCaps = GetGfxDeviceCaps();
        m_SavedGLESCaps = GetGLESCaps();
        ConsoleCapture console;
        m_Device = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
        ASSERT_NE(m_Device, nullptr);
        m_CreationText = console.GetText();
    }
    void TearDown() override {
        m_Device.reset();
        GetGfxDeviceCaps() = m_SavedCaps;
        GetGLESCaps() = m_SavedGLESCaps;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    std::string m_CreationText;
    GfxDeviceCaps m_SavedCaps;
    GLESCaps m_SavedGLESCaps;
};

TEST_F(GfxDeviceGLES30Test, CreationPrintsItsLineAndTakesTheCoreFeatures) {
    EXPECT_NE(m_CreationText.find("Creating OpenGL ES 3.0 graphics device\n"), std::string::npos);
    EXPECT_EQ(m_Device->GetRenderer(), 11);
    const GLESCaps& gles = GetGLESCaps();
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    EXPECT_GT(gles.maxVertexAttribs, 0);
    EXPECT_LE(gles.maxVertexAttribs, 11);
    EXPECT_GE(gles.maxDrawBuffers, 1);
    EXPECT_LE(gles.maxDrawBuffers, 4);
    EXPECT_TRUE(caps.hasDepthTextures && gles.hasDepthTextures && gles.hasTwoSidedStencil);
    EXPECT_TRUE(gles.useUniformBlocks && gles.useHighpFragmentPrecision);
    EXPECT_EQ(gles.halfFloatType, static_cast<uint32_t>(GL_HALF_FLOAT));
    EXPECT_EQ(gles.npotSupport, 2);
    EXPECT_FALSE(caps.hasRenderTargetMipmaps);
    // The uniform-block and mapping entries are 3.0's own functions, asked of no extension.
    EXPECT_EQ(GL().ext.uniformBlockBinding, GL().uniformBlockBinding);
    EXPECT_EQ(GL().ext.mapBufferRange, GL().mapBufferRange);
    EXPECT_EQ(GL().ext.renderbufferStorageMultisample, GL().renderbufferStorageMultisample);
    // Mesa answers with more samples than one, so renderbuffers multisample.
    EXPECT_EQ(caps.hasMultisampling, gles.maxSamples > 1);
    const bool floats = HasGLExtension("GL_EXT_color_buffer_float");
    for (const int32_t format : {2, 9, 11, 12, 13, 14, 15})
        EXPECT_EQ(caps.supportsRenderTextureFormat[format], floats) << format;
}

TEST_F(GfxDeviceGLES30Test, AnswersHalfFloatForHDRWithoutAskingTheCaps) {
    GetGfxDeviceCaps().supportsRenderTextureFormat[2] = false;
    EXPECT_EQ(m_Device->GetDefaultRTFormat(), 0);
    EXPECT_EQ(m_Device->GetDefaultHDRRTFormat(), 2);
}

TEST_F(GfxDeviceGLES30Test, BeginFrameClearsTheWholeBackBufferAndKeepsViewportAndScissor) {
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_Device->SetViewport(1, 1, 2, 2);
    m_Device->SetScissorRect(1, 1, 2, 2);
    m_Device->BeginFrame();
    EXPECT_EQ(ReadFramebufferPixel(0, 0), kOpaqueBlack);
    EXPECT_EQ(ReadFramebufferPixel(63, 63), kOpaqueBlack);
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{1, 1, 2, 2}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    m_Device->EndFrame();
    m_Device->DisableScissor();
}

TEST_F(GfxDeviceGLES30Test, EndFrameDropsTheBackBuffersDepthOnlyWithNoTargetBoundSinceAReset) {
    for (const bool bindTarget : {false, true}) {
        m_Device->InvalidateState();
        if (bindTarget)
            m_Device->SetRenderTargets(nullptr, nullptr);
        const uint32_t frame = BufferManagerGLES30::Get().GetFrame();
        while (glGetError() != GL_NO_ERROR) {
        }
        GLESCallCounter<&GLESEntryPoints::invalidateFramebuffer> invalidations;
        m_Device->EndFrame();
        EXPECT_EQ(invalidations.Count(), bindTarget ? 0 : 1);
        // The default framebuffer takes its depth by buffer name, not by attachment.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(BufferManagerGLES30::Get().GetFrame(), frame + 1);
    }
}

TEST_F(GfxDeviceGLES30Test, AStencilFaceOfCompareZeroNeverPasses) {
    StencilState description;
    description.enabled = true;
    description.backCompare = kFuncDisabled;
    m_Device->SetStencilState(m_Device->CreateStencilState(description), 1);
    GLint front = 0;
    GLint back = 0;
    glGetIntegerv(GL_STENCIL_FUNC, &front);
    glGetIntegerv(GL_STENCIL_BACK_FUNC, &back);
    EXPECT_EQ(front, GL_ALWAYS);
    EXPECT_EQ(back, GL_NEVER);
    m_Device->SetStencilState(m_Device->CreateStencilState(StencilState()), 0);
}

TEST_F(GfxDeviceGLES30Test, ReloadAfterAContextLossDropsThePoolsBuffersWithoutDeletingThem) {
    BufferManagerGLES30& pool = BufferManagerGLES30::Get();
    DataBufferGLES30* buffer = pool.AcquireBuffer(16, kDataBufferStaticUniform);
    buffer->RecordRender();
    buffer->Release();
    ASSERT_EQ(pool.GetPendingCount(), 1u);
    GLESCallCounter<&GLESEntryPoints::deleteBuffers> deletes;
    m_Device->ReloadResources();
    EXPECT_EQ(pool.GetPendingCount(), 0u);
    EXPECT_EQ(deletes.Count(), 0);
}

TEST_F(GfxDeviceGLES30Test, TheEmulatorsDriverGetsASpareNameAfterEachDeletion) {
    for (const char* renderer : {"llvmpipe", "Mali OpenGL ES Emulator"}) {
        GLESCapsSource source;
        source.renderer = renderer;
        {
            ConsoleCapture console;
            InitGLES30Caps(source, GL().ext, GetGfxDeviceCaps(), GetGLESCaps());
        }
        const GLuint name = CreateTestTexture(1, 1, &kOpaqueBlack, GLESTestFilter::kNearest);
        const TextureID texture = m_Device->CreateTextureID();
        m_Device->RegisterNativeTexture(texture, name);
        GLESCallCounter<&GLESEntryPoints::genTextures> generated;
        m_Device->DeleteTexture(texture);
        EXPECT_EQ(generated.Count(), std::string(renderer) == "llvmpipe" ? 0 : 1) << renderer;
        EXPECT_FALSE(glIsTexture(name)) << renderer;
        m_Device->DeleteTexture(texture);
        EXPECT_EQ(generated.Count(), std::string(renderer) == "llvmpipe" ? 0 : 1) << renderer;
        m_Device->FreeTextureID(texture);
    }
}

} // namespace
} // namespace Orvex
