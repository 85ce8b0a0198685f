/*
 * Drives the ES 3.0 graphics device against a real GL context and checks what reaches GL. Each
 * test gets a newly created device from the fixture, calls its public interface, and then compares
 * GL queries, pixels read back, counted entry-point calls or logged errors with the expected
 * result. The capability tables and the buffer pool are shared by the whole process, so the
 * fixture saves the tables before the device is created and puts them back afterwards. Tests that
 * bind their own surfaces go back to the default target before destroying them, because the GL
 * context keeps whatever binding it was left with.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/Tests/ErrorLogRecorder.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {


// Owns one device per test. A test may overwrite the global capability tables freely, since the
// copies held here are written back when it ends.
class GfxDeviceGLES30Test : public GLES3TestContextTest {
protected:
    void SetUp() override {
        GLES3TestContextTest::SetUp();
        // Both tables are copied before the device exists, because creating it fills them in.
        // Copies taken later would hold this device's values and leak them into the next test.
        m_SavedCaps = GetGfxDeviceCaps();
        m_SavedGLESCaps = GetGLESCaps();
        // The capture has to be in place before the device is created, since the text wanted is
        // what creation itself prints.
        ConsoleCapture console;
        m_Device = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
        // A fatal failure here makes gtest skip the test body, so the tests use m_Device without a
        // null check. TearDown still runs, and resetting an empty pointer is harmless.
        ASSERT_NE(m_Device, nullptr);
        m_CreationText = console.GetText();
    }
    void TearDown() override {
        // The device goes first, while the capabilities it worked with are still in the tables;
        // only then are the saved ones restored.
        m_Device.reset();
        GetGfxDeviceCaps() = m_SavedCaps;
        GetGLESCaps() = m_SavedGLESCaps;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    // Console text from the device's creation only, kept because the capture ends with SetUp.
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
    // ES 3.0 guarantees at least 16 vertex attributes, so a value of 11 or less shows that the
    // device applies a ceiling of its own and does not pass on the driver's number. The draw
    // buffer count is held to 4 in the same way.
    EXPECT_LE(gles.maxVertexAttribs, 11);
    EXPECT_GE(gles.maxDrawBuffers, 1);
    EXPECT_LE(gles.maxDrawBuffers, 4);
    EXPECT_TRUE(caps.hasDepthTextures && gles.hasDepthTextures && gles.hasTwoSidedStencil);
    EXPECT_TRUE(gles.useUniformBlocks && gles.useHighpFragmentPrecision);
    // Core 3.0 has its own half-float enum, whose value differs from that of the ES 2 extension.
    // Vertex data described with the wrong one would be rejected by GL.
    EXPECT_EQ(gles.halfFloatType, static_cast<uint32_t>(GL_HALF_FLOAT));
    EXPECT_EQ(gles.npotSupport, 2);
    EXPECT_FALSE(caps.hasRenderTargetMipmaps);
    EXPECT_TRUE(caps.hasNativeShadowMap && !caps.disableSoftShadows && !caps.hasScreenSpaceShadows);
    // The uniform-block and mapping entries are 3.0's own functions, asked of no extension.
    EXPECT_EQ(GL().ext.uniformBlockBinding, GL().uniformBlockBinding);
    EXPECT_EQ(GL().ext.mapBufferRange, GL().mapBufferRange);
    EXPECT_EQ(GL().ext.renderbufferStorageMultisample, GL().renderbufferStorageMultisample);
    // Mesa answers with more samples than one, so renderbuffers multisample.
    EXPECT_EQ(caps.hasMultisampling, gles.maxSamples > 1);
    // Floating-point colour formats are not renderable in core ES 3.0, so the listed formats must
    // all follow this one extension: all supported with it, none without it.
    const bool floats = HasGLExtension("GL_EXT_color_buffer_float");
    for (const int32_t format : {2, 9, 11, 12, 13, 14, 15})
        EXPECT_EQ(caps.supportsRenderTextureFormat[format], floats) << format;
}

TEST_F(GfxDeviceGLES30Test, AnswersHalfFloatForHDRWithoutAskingTheCaps) {
    // Support for format 2 is withdrawn after creation, in the table the device shares. The HDR
    // answer must stay 2 all the same, so callers of GetDefaultHDRRTFormat have to check support
    // themselves.
    GetGfxDeviceCaps().supportsRenderTextureFormat[2] = false;
    EXPECT_EQ(m_Device->GetDefaultRTFormat(), 0);
    EXPECT_EQ(m_Device->GetDefaultHDRRTFormat(), 2);
}

TEST_F(GfxDeviceGLES30Test, BeginFrameClearsTheWholeBackBufferAndKeepsViewportAndScissor) {
    // Red is painted with direct GL calls, so any pixel that BeginFrame misses stands out against
    // the black it should leave.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_Device->SetViewport(1, 1, 2, 2);
    // glClear respects the scissor box. With only pixels 1 and 2 of each axis inside it, the
    // corners (0,0) and (63,63) turn black only if BeginFrame lifts the scissor for its clear.
    m_Device->SetScissorRect(1, 1, 2, 2);
    m_Device->BeginFrame();
    EXPECT_EQ(ReadFramebufferPixel(0, 0), kOpaqueBlack);
    EXPECT_EQ(ReadFramebufferPixel(63, 63), kOpaqueBlack);
    // The second half of the contract: the 2 x 2 viewport and the enabled scissor test must both
    // be back after the full-size clear, as the caller set them.
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{1, 1, 2, 2}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    m_Device->EndFrame();
    m_Device->DisableScissor();
}

TEST_F(GfxDeviceGLES30Test, EndFrameDropsTheBackBuffersDepthOnlyWithNoTargetBoundSinceAReset) {
    // Both rounds start from InvalidateState. The first ends the frame straight away and expects
    // one invalidation; the second sets a target in between and expects none, even though that
    // target is the default one.
    for (const bool bindTarget : {false, true}) {
        m_Device->InvalidateState();
        if (bindTarget)
            m_Device->SetRenderTargets(nullptr, nullptr);
        const uint32_t frame = BufferManagerGLES30::Get().GetFrame();
        // GL holds errors until they are asked for and returns one per call, so older ones are
        // drained first. The check after EndFrame then speaks for EndFrame alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        GLESCallCounter<&GLESEntryPoints::invalidateFramebuffer> invalidations;
        m_Device->EndFrame();
        EXPECT_EQ(invalidations.Count(), bindTarget ? 0 : 1);
        // The default framebuffer takes its depth by buffer name, not by attachment.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The buffer pool's frame number moves on by exactly one per EndFrame, whether or not the
        // depth was invalidated.
        EXPECT_EQ(BufferManagerGLES30::Get().GetFrame(), frame + 1);
    }
}

TEST_F(GfxDeviceGLES30Test, AStencilFaceOfCompareZeroNeverPasses) {
    StencilState description;
    description.enabled = true;
    // Only the back face gets the zero compare function. The front keeps the default of the
    // description, so the two queries below show that the faces are translated separately:
    // GL_ALWAYS in front, GL_NEVER behind.
    description.backCompare = kFuncDisabled;
    m_Device->SetStencilState(m_Device->CreateStencilState(description), 1);
    GLint front = 0;
    GLint back = 0;
    glGetIntegerv(GL_STENCIL_FUNC, &front);
    glGetIntegerv(GL_STENCIL_BACK_FUNC, &back);
    EXPECT_EQ(front, GL_ALWAYS);
    EXPECT_EQ(back, GL_NEVER);
    // The default state is applied again so the stencil setup does not outlast this test in the GL
    // context.
    m_Device->SetStencilState(m_Device->CreateStencilState(StencilState()), 0);
}

TEST_F(GfxDeviceGLES30Test, ReloadAfterAContextLossDropsThePoolsBuffersWithoutDeletingThem) {
    BufferManagerGLES30& pool = BufferManagerGLES30::Get();
    DataBufferGLES30* buffer = pool.AcquireBuffer(16, kDataBufferStaticUniform);
    // Recording a render before the release is what makes the pool hold the buffer as pending,
    // which the assertion on the count of 1 confirms before the reload is tried.
    buffer->RecordRender();
    buffer->Release();
    ASSERT_EQ(pool.GetPendingCount(), 1u);
    // Counting starts after the release, so only deletions issued by ReloadResources would show.
    // After a context loss the old names mean nothing, and deleting them could destroy an
    // unrelated object that was given the same number in the new context.
    GLESCallCounter<&GLESEntryPoints::deleteBuffers> deletes;
    m_Device->ReloadResources();
    EXPECT_EQ(pool.GetPendingCount(), 0u);
    EXPECT_EQ(deletes.Count(), 0);
}

TEST_F(GfxDeviceGLES30Test, TheEmulatorsDriverGetsASpareNameAfterEachDeletion) {
    for (const char* renderer : {"llvmpipe", "Mali OpenGL ES Emulator"}) {
        // The device is not created again for each renderer. Only the capability tables are
        // rebuilt from a source with another renderer string, so the device has to consult them at
        // the time of the deletion.
        GLESCapsSource source;
        source.renderer = renderer;
        {
            ConsoleCapture console;
            InitGLES30Caps(source, GL().ext, GetGfxDeviceCaps(), GetGLESCaps());
        }
        const GLuint name = CreateTestTexture(1, 1, &kOpaqueBlack, GLESTestFilter::kNearest);
        const TextureID texture = m_Device->CreateTextureID();
        m_Device->RegisterNativeTexture(texture, name);
        // The counter starts once the test texture has its name, so it sees only names generated
        // by the deletions: none for llvmpipe, one for the emulator.
        GLESCallCounter<&GLESEntryPoints::genTextures> generated;
        m_Device->DeleteTexture(texture);
        EXPECT_EQ(generated.Count(), std::string(renderer) == "llvmpipe" ? 0 : 1) << renderer;
        // This holds even if the spare name reuses the deleted number, because a generated name is
        // not a texture until it is first bound.
        EXPECT_FALSE(glIsTexture(name)) << renderer;
        // The id no longer has a texture, so a second deletion must do nothing. The counter runs
        // on from the first one, and an unchanged total of 0 or 1 means no further name was
        // generated.
        m_Device->DeleteTexture(texture);
        EXPECT_EQ(generated.Count(), std::string(renderer) == "llvmpipe" ? 0 : 1) << renderer;
        m_Device->FreeTextureID(texture);
    }
}

TEST_F(GfxDeviceGLES30Test, SetTextureBindsEachDimensionsTargetAndLeavesTheUnitForWhatItCannotBind) {
    const GLuint flat = CreateTestTexture(1, 1, &kOpaqueBlack, GLESTestFilter::kNearest);
    GLuint volume = 0;
    glGenTextures(1, &volume);
    glBindTexture(GL_TEXTURE_3D, volume);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kOpaqueBlack.data());
    // The volume is unbound again so that the 3D binding checked further down can only come from
    // SetTexture.
    glBindTexture(GL_TEXTURE_3D, 0);
    const TextureID flatID = m_Device->CreateTextureID();
    const TextureID volumeID = m_Device->CreateTextureID();
    m_Device->RegisterNativeTexture(flatID, flat);
    m_Device->RegisterNativeTexture(volumeID, volume);
    // Binding queries answer for the active texture unit, so the result depends on which unit was
    // selected last.
    const auto bound = [](GLenum binding) {
        GLint name = 0;
        glGetIntegerv(binding, &name);
        return static_cast<GLuint>(name);
    };
    m_Device->SetTexture(0, 0, 0, flatID, 2, 0.0f);
    // Flat goes on unit 0 and then volume on unit 1, which leaves unit 1 active. That is why the
    // 3D query below finds the volume without selecting a unit first.
    m_Device->SetTexture(0, 1, 1, volumeID, 3, 0.0f);
    EXPECT_EQ(bound(GL_TEXTURE_BINDING_3D), volume);
    struct Case {
        const char* what;
        int32_t unit;
        TextureID texture;
        int32_t dimension;
        // The one error expected in the log, or null where the call must be ignored silently.
        const char* error;
    };
    const Case cases[] = {
        {"the unit's own texture again", 0, flatID, 2, nullptr},
        {"an unknown id", 0, flatID + 100, 2, nullptr},
        {"dimension 1", 0, volumeID, 1, nullptr},
        {"unit 32", 32, volumeID, 3, "Texture unit 32 is out of range"},
    };
    // Each case must reach GL with neither a bind nor a unit switch. The two counts are added
    // because neither can be negative, so a sum of 0 means both are 0.
    for (const Case& c : cases) {
        ErrorLogRecorder errors;
        GLESCallCounter<&GLESEntryPoints::bindTexture> binds;
        GLESCallCounter<&GLESEntryPoints::activeTexture> activations;
        // The unknown id does not clear the unit; the texture bound before stays there. Unit 32 is
        // the only case that also logs an error.
        m_Device->SetTexture(0, c.unit, c.unit, c.texture, c.dimension, 0.0f);
        EXPECT_EQ(binds.Count() + activations.Count(), 0) << c.what;
        EXPECT_EQ(errors.Errors(),
                  c.error != nullptr ? std::vector<std::string>{c.error} : std::vector<std::string>{})
            << c.what;
    }
    // Unit 0 is selected by hand, since the device left unit 1 active. Finding the flat texture
    // there shows that none of the refused calls disturbed it.
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(bound(GL_TEXTURE_BINDING_2D), flat);
    m_Device->DeleteTexture(flatID);
    m_Device->DeleteTexture(volumeID);
    m_Device->FreeTextureID(flatID);
    m_Device->FreeTextureID(volumeID);
}

TEST_F(GfxDeviceGLES30Test, OneZeroFactorsTurnBlendingOffWhateverTheOperations) {
    BlendState blending;
    // Changing one factor from its default is enough to turn blending on. This has to come first,
    // or the later check for GL_FALSE would also pass on a device that never enabled it.
    blending.dstColor = 5;
    m_Device->SetBlendState(m_Device->CreateBlendState(blending), 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The factors stay at their defaults and only the operations change. Blending goes off because
    // the device looks at the factors alone, so a state that needs its operation applied must also
    // carry factors other than one and zero.
    BlendState maximum;
    maximum.colorOp = 4;
    maximum.alphaOp = 4;
    m_Device->SetBlendState(m_Device->CreateBlendState(maximum), 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(GfxDeviceGLES30Test, ATargetOfDepthAloneWritesAndClearsNoColour) {
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 1, 0);
    ASSERT_NE(depth, nullptr);
    // A colour count of 0 with a depth surface makes a target without colour, unlike the two-null
    // form further down, which selects the default target.
    m_Device->SetRenderTargets(0, nullptr, depth, 0, -1);
    // The blend state is set after the target because the colour mask sent to GL depends on both.
    // The default state would write all channels, yet here all four must come out off.
    m_Device->SetBlendState(m_Device->CreateBlendState(BlendState()), 0.0f);
    std::array<GLboolean, 4> mask = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
    EXPECT_EQ(mask, (std::array<GLboolean, 4>{GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE}));
    // The clear below asks for colour and depth together. Only the depth part may go through, so
    // the clear colour is never even set, while the depth clear value of 0.5 arrives in GL.
    GLESCallCounter<&GLESEntryPoints::clearColor> colorClears;
    m_Device->Clear(GfxDevice::kClearColor | GfxDevice::kClearDepth, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 0.5f,
                    0);
    EXPECT_EQ(colorClears.Count(), 0);
    GLfloat cleared = 0.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &cleared);
    EXPECT_EQ(cleared, 0.5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Colour comes back with the next target: the same blend state writes it again.
    m_Device->SetRenderTargets(nullptr, nullptr);
    m_Device->SetBlendState(m_Device->CreateBlendState(BlendState()), 0.0f);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
    EXPECT_EQ(mask, (std::array<GLboolean, 4>{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}));
    // Going back to depth alone with an equal blend state must switch the mask off again. A device
    // that skipped the call because the blend state had not changed would leave colour writes on
    // from the default target.
    m_Device->SetRenderTargets(0, nullptr, depth, 0, -1);
    m_Device->SetBlendState(m_Device->CreateBlendState(BlendState()), 0.0f);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
    EXPECT_EQ(mask, (std::array<GLboolean, 4>{GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE}));
    m_Device->SetRenderTargets(nullptr, nullptr);
    m_Device->DestroyRenderSurface(depth);
}

TEST_F(GfxDeviceGLES30Test, ReadbackClipsToTheTargetAndTheImage) {
    // One read of 4 x 4 pixels from x, y in the target to destX, destY in the image, together with
    // the part of the image that should change.
    struct Case {
        int32_t x, y, destX, destY;
        bool read;
        // Image pixels (of 4 x 4) that take the target's colour.
        int32_t readWidth, readHeight, firstX, firstY;
    };
    // Clipping works on both sides. Starting at 62 leaves 64 - 62 = 2 pixels per axis; starting at
    // -1 loses one column and moves the rest to column 1; writing at (3,2) leaves room for 1
    // column and 2 rows. When nothing is left, the call returns false.
    const Case cases[] = {
        {0, 0, 0, 0, true, 4, 4, 0, 0},
        // The 64 x 64 target ends two pixels in.
        {62, 62, 0, 0, true, 2, 2, 0, 0},
        {-1, 0, 0, 0, true, 3, 4, 1, 0},
        {0, 0, 3, 2, true, 1, 2, 3, 2},
        {64, 0, 0, 0, false, 0, 0, 0, 0},
        {0, 0, 4, 0, false, 0, 0, 0, 0},
    };
    m_Device->SetRenderTargets(nullptr, nullptr);
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels(4 * 4 * 4, 0);
        // The last value is the length of a row in bytes: 4 pixels of 4 bytes make 16.
        GfxImageTarget image{pixels.data(), 4, 4, 16};
        EXPECT_EQ(m_Device->ReadbackImage(image, c.x, c.y, 4, 4, c.destX, c.destY), c.read)
            << c.x << "," << c.y;
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                const bool inside = x >= c.firstX && x < c.firstX + c.readWidth && y >= c.firstY &&
                                    y < c.firstY + c.readHeight;
                // Only the green byte is compared, since the target is pure green and the image
                // started at zero. For x = 3, y = 2 its index is (2 * 4 + 3) * 4 + 1 = 45.
                EXPECT_EQ(pixels[static_cast<size_t>((y * 4 + x) * 4 + 1)], inside ? 255 : 0)
                    << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

TEST_F(GfxDeviceGLES30Test, ScreenshotsReadTargetsOfReadableFormatsAndResolveMultisampledOnes) {
    struct Case {
        int32_t format;
        int32_t samples;
        bool texture;
        bool read;
        int32_t blits;
    };
    const Case cases[] = {
        {2, 1, true, false, 0},  // GL_RGBA16F
        {4, 1, true, true, 0},   // GL_RGB565
        {0, 4, false, true, 1},  // 4-sample GL_RGBA8, through a single-sampled temporary
    };
    for (const Case& c : cases) {
        // A texture id makes the surface a texture, while id 0 makes it a renderbuffer, which the
        // multisampled case uses.
        RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(
            c.texture ? GfxDevice::CreateTextureID() : 0, 16, 16, c.samples, 0, 2, c.format, 0);
        ASSERT_NE(color, nullptr) << c.format;
        m_Device->SetRenderTargets(1, &color, nullptr, 0, -1);
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
        // The filler of 7 shows whether anything was written: a refused capture must leave all 16
        // bytes as they were.
        std::vector<uint8_t> pixels(2 * 2 * 4, 7);
        // The second pass repeats the capture on the same target. A resolve blits each time, but
        // the renderbuffer for its temporary is generated in the first pass only.
        for (int32_t pass = 0; pass < 2; ++pass) {
            ErrorLogRecorder errors;
            GLESCallCounter<&GLESEntryPoints::blitFramebuffer> blits;
            GLESCallCounter<&GLESEntryPoints::genRenderbuffers> renderbuffers;
            EXPECT_EQ(m_Device->CaptureScreenshot(10, 12, 2, 2, pixels.data()), c.read) << c.format;
            EXPECT_EQ(blits.Count(), c.blits) << c.format;
            // The temporary is made once and kept.
            EXPECT_EQ(renderbuffers.Count(), pass == 0 ? c.blits : 0) << c.format;
            const std::vector<std::string> expected =
                c.read ? std::vector<std::string>{}
                       : std::vector<std::string>{"Active FBO is not compatible with screenshots"};
            EXPECT_EQ(errors.Errors(), expected) << c.format;
        }
        // Four green pixels in RGBA. The 5-6-5 target gives exactly the same bytes, because full
        // green expands to 255 and a format without alpha reads back as opaque.
        const std::vector<uint8_t> green = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        EXPECT_EQ(pixels, c.read ? green : std::vector<uint8_t>(16, 7)) << c.format;
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        // The capture may bind a framebuffer of its own for the resolve, so the device must end
        // with its active target bound again, or later draws would go elsewhere.
        EXPECT_EQ(static_cast<uint32_t>(bound), m_Device->GetFramebuffer(color, nullptr)) << c.format;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.format;
        m_Device->SetRenderTargets(nullptr, nullptr);
        m_Device->DestroyRenderSurface(color);
    }
}

TEST_F(GfxDeviceGLES30Test, AMultisampledBackBufferIsCapturedAndGrabbedThroughResolves) {
    // Fatal on purpose: with fewer samples available the storage call below would fail, and every
    // later check would fail for that reason.
    ASSERT_GE(GetGLESCaps().maxSamples, 4);
    // The shell's display: a 4-sample colour renderbuffer in its own framebuffer.
    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, 16, 16);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    // The device wraps the existing renderbuffer here and allocates none of its own.
    RenderSurfaceHandle back = m_Device->CreateColorSurface(nullptr, 0, renderbuffer, 16, 16, true, 4, true);
    // Registering ties the test's framebuffer to this colour with no depth, so the device binds it
    // for the pair instead of building one. It must be done before the surface becomes the back
    // buffer and BeginFrame binds it.
    m_Device->RegisterFramebuffer(back, nullptr, framebuffer);
    m_Device->SetBackBufferColorDepthSurface(back, nullptr);
    m_Device->BeginFrame();
    EXPECT_EQ(GetBoundFramebuffer(), framebuffer);
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);

    std::vector<uint8_t> pixels(4 * 4, 7);
    {
        // A multisampled framebuffer cannot be read with glReadPixels, so the capture needs one
        // blit into a single-sampled surface first.
        GLESCallCounter<&GLESEntryPoints::blitFramebuffer> blits;
        EXPECT_TRUE(m_Device->CaptureScreenshot(3, 5, 2, 2, pixels.data()));
        EXPECT_EQ(blits.Count(), 1);
    }
    const std::vector<uint8_t> blue = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    EXPECT_EQ(pixels, blue);
    EXPECT_EQ(GetBoundFramebuffer(), framebuffer);

    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle into = m_Device->CreateRenderColorSurface(texture, 4, 4, 1, 0, 2, 0, 0);
    // The grab takes 4 x 4 pixels from (2,2) into a texture of that size, so texel (3,3) is the
    // last one copied and shows that the whole block arrived.
    m_Device->GrabIntoRenderTexture(into, nullptr, 2, 2, 4, 4);
    EXPECT_EQ(GetBoundFramebuffer(), framebuffer);
    EXPECT_EQ(ReadTexturePixel(m_Device->GetNativeTexture(texture), 3, 3), (GLESTestPixel{0, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_Device->EndFrame();
    m_Device->SetRenderTargets(nullptr, nullptr);
    m_Device->DestroyRenderSurface(into);
    m_Device->DestroySurface(back);
    // The framebuffer and renderbuffer were generated by the test, so it deletes them itself,
    // after the surface that wraps them is gone.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
}

// Records the attachment lists of glInvalidateFramebuffer while it lives; the calls still reach GL.
class InvalidationRecorder {
public:
    // Saves the current entry and installs the recording one. The calls are kept in static
    // members, so two recorders must not live at the same time: the second would clear the first
    // one's list and forward to the first one's function.
    InvalidationRecorder() : m_Original(GetGLESEntryPoints().invalidateFramebuffer) {
        s_Original = m_Original;
        s_Calls.clear();
        // The lambda captures nothing, as only then does it convert to a plain GL function
        // pointer. This is why the original function and the recorded lists have to be static.
        GetGLESEntryPoints().invalidateFramebuffer = [](GLenum target, GLsizei count, const GLenum* list) {
            // The list is copied because the caller's array need not outlive the call.
            s_Calls.emplace_back(list, list + count);
            s_Original(target, count, list);
        };
    }
    InvalidationRecorder(const InvalidationRecorder&) = delete;
    InvalidationRecorder& operator=(const InvalidationRecorder&) = delete;
    ~InvalidationRecorder() { GetGLESEntryPoints().invalidateFramebuffer = m_Original; }

    // Hands over the lists and leaves none behind, so each check sees only the calls made since
    // the previous one.
    std::vector<std::vector<GLenum>> Take() { return std::exchange(s_Calls, {}); }

private:
    PFNGLINVALIDATEFRAMEBUFFERPROC m_Original;
    static inline PFNGLINVALIDATEFRAMEBUFFERPROC s_Original = nullptr;
    static inline std::vector<std::vector<GLenum>> s_Calls;
};

TEST_F(GfxDeviceGLES30Test, DiscardsInvalidateTheBoundTargetAtOnceAndOthersAtTheirNextBind) {
    using Calls = std::vector<std::vector<GLenum>>;
    RenderSurfaceHandle first = m_Device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle second = m_Device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    // The sixth argument is 0 here and 2 for the other depth surface, and that makes this one a
    // surface without storage.
    RenderSurfaceHandle noDepth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 0, 0);
    m_Device->SetRenderTargets(1, &first, depth, 0, -1);
    InvalidationRecorder invalidations;
    // The depth surface is part of the bound target, so its discard reaches GL at once, as one
    // combined depth-stencil attachment.
    m_Device->DiscardContents(depth);
    EXPECT_EQ(invalidations.Take(), (Calls{{GL_DEPTH_STENCIL_ATTACHMENT}}));
    // Neither surface is bound now, so both discards are only remembered and GL sees nothing until
    // the next bind.
    m_Device->DiscardContents(second);
    m_Device->DiscardContents(noDepth);
    EXPECT_EQ(invalidations.Take(), Calls{});
    // Binding carries out the waiting colour discard. The depth surface bound with it has nothing
    // to invalidate, so colour is the only attachment in the list.
    m_Device->SetRenderTargets(1, &second, noDepth, 0, -1);
    EXPECT_EQ(invalidations.Take(), (Calls{{GL_COLOR_ATTACHMENT0}}));
    // Done once; a depth surface without storage keeps its discard.
    m_Device->SetRenderTargets(1, &first, depth, 0, -1);
    m_Device->SetRenderTargets(1, &second, noDepth, 0, -1);
    EXPECT_EQ(invalidations.Take(), Calls{});
    EXPECT_TRUE(noDepth->discardPending);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_Device->SetRenderTargets(nullptr, nullptr);
    for (RenderSurfaceHandle* surface : {&first, &second, &depth, &noDepth})
        m_Device->DestroyRenderSurface(*surface);
}

TEST_F(GfxDeviceGLES30Test, UpToFourColourTargetsRenderAtOnceThroughOneCachedFramebuffer) {
    using Calls = std::vector<std::vector<GLenum>>;
    ASSERT_GE(GetGLESCaps().maxDrawBuffers, 2);
    const TextureID textures[2] = {m_Device->CreateTextureID(), m_Device->CreateTextureID()};
    RenderSurfaceHandle colors[2] = {m_Device->CreateRenderColorSurface(textures[0], 4, 4, 1, 0, 2, 0, 0),
                                     m_Device->CreateRenderColorSurface(textures[1], 4, 4, 1, 0, 2, 0, 0)};
    // 16-bit depth asked for: 3.0 depth renderbuffers always carry stencil.
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 4, 4, 1, 2, 1, 0);
    m_Device->SetRenderTargets(2, colors, depth, 0, -1);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(1), colors[1]);
    GLint stencil = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &stencil);
    EXPECT_EQ(stencil, GL_RENDERBUFFER);
    // A single clear reaches both colour attachments, and each texture is read afterwards to show
    // that the second one is enabled as a draw buffer too.
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    // Taken before the texture reads, because those bind another framebuffer.
    const GLuint both = GetBoundFramebuffer();
    for (const TextureID texture : textures)
        EXPECT_EQ(ReadTexturePixel(m_Device->GetNativeTexture(texture), 2, 2), (GLESTestPixel{0, 255, 0, 255}));
    // The read bound a framebuffer of its own: the device binds its target again after another.
    const uint32_t changes = m_Device->GetFrameStats().GetDraw().renderTargetChanges;
    m_Device->SetRenderTargets(nullptr, nullptr);
    m_Device->SetRenderTargets(2, colors, depth, 0, -1);
    // Two changes are counted: one to the default target and one back to the pair.
    EXPECT_EQ(m_Device->GetFrameStats().GetDraw().renderTargetChanges, changes + 2);
    {
        // The same target again is known without a GL call; the second slot alone is invalidated.
        GLESCallCounter<&GLESEntryPoints::bindFramebuffer> binds;
        InvalidationRecorder invalidations;
        m_Device->SetRenderTargets(2, colors, depth, 0, -1);
        m_Device->DiscardContents(colors[1]);
        EXPECT_EQ(binds.Count(), 0);
        EXPECT_EQ(m_Device->GetFrameStats().GetDraw().renderTargetChanges, changes + 2);
        EXPECT_EQ(invalidations.Take(), (Calls{{GL_COLOR_ATTACHMENT1}}));
    }
    // One slot less, or a trailing empty slot, is the single-colour target.
    RenderSurfaceHandle firstAndEmpty[2] = {colors[0], nullptr};
    m_Device->SetRenderTargets(2, firstAndEmpty, depth, 0, -1);
    // The lone colour gets its own framebuffer. It is found again whether the empty slot is passed
    // or left out, and GetFramebuffer returns the same one for that colour and depth.
    const GLuint first = GetBoundFramebuffer();
    EXPECT_NE(first, both);
    m_Device->SetRenderTargets(1, colors, depth, 0, -1);
    EXPECT_EQ(GetBoundFramebuffer(), first);
    EXPECT_EQ(m_Device->GetFramebuffer(colors[0], depth), first);
    // Destroying the depth surface drops every framebuffer over it.
    m_Device->SetRenderTargets(nullptr, nullptr);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(glIsFramebuffer(both), GL_FALSE);
    EXPECT_EQ(glIsFramebuffer(first), GL_FALSE);
    for (RenderSurfaceHandle& color : colors)
        m_Device->DestroyRenderSurface(color);

    // A cube target without a face renders into +X.
    RenderSurfaceHandle cube = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 4, 4, 1, 0, 4, 0, 0);
    m_Device->SetRenderTargets(1, &cube, nullptr, 0, -1);
    // Zero is not a cube face, so a query that failed could not pass for +X.
    GLint face = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &face);
    EXPECT_EQ(face, GL_TEXTURE_CUBE_MAP_POSITIVE_X);
    m_Device->SetRenderTargets(nullptr, nullptr);
    m_Device->DestroyRenderSurface(cube);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30Test, DepthResolvesBlitIntoThePairAndNeedADepthSurface) {
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    RenderSurfaceHandle intoColor = m_Device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle intoDepth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    {
        ErrorLogRecorder errors;
        GLESCallCounter<&GLESEntryPoints::blitFramebuffer> blits;
        // Without a depth surface to receive it the resolve is refused with one error and no blit.
        // The error total staying at 1 after the next call shows that the complete pair resolves
        // without complaint.
        m_Device->ResolveDepthIntoTexture(intoColor, nullptr);
        EXPECT_EQ(blits.Count(), 0);
        EXPECT_EQ(errors.Errors().size(), 1u);
        m_Device->ResolveDepthIntoTexture(intoColor, intoDepth);
        EXPECT_EQ(blits.Count(), 1);
        EXPECT_EQ(errors.Errors().size(), 1u);
    }
    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    // The resolve has to bind the destination to blit into it, and must leave the source target
    // bound for the caller's next draw.
    EXPECT_EQ(after, bound);
    EXPECT_NE(m_Device->GetFramebuffer(intoColor, intoDepth), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_Device->SetRenderTargets(nullptr, nullptr);
    for (RenderSurfaceHandle* surface : {&color, &depth, &intoColor, &intoDepth})
        m_Device->DestroyRenderSurface(*surface);
}

TEST_F(GfxDeviceGLES30Test, ShadowMapsAreComparingDepthTexturesAndNoStorageDepthHasNone) {
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    const TextureID texture = GfxDevice::CreateTextureID();
    // Flag 0x08 gives a depth texture with comparison switched on. The next surface adds 0x40 and
    // gets no GL object at all, yet a valid handle is still returned.
    RenderSurfaceHandle shadow = m_Device->CreateRenderDepthSurface(texture, 8, 8, 1, 2, 2, 0x08);
    RenderSurfaceHandle none = m_Device->CreateRenderDepthSurface(GfxDevice::CreateTextureID(), 8, 8, 1, 2, 2,
                                                                  0x40 | 0x08);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->textureName + none->renderbufferName, 0u);
    const GLuint name = shadow->textureName;
    // Fatal, since binding name 0 would make the query below read the default texture.
    ASSERT_NE(name, 0u);
    EXPECT_EQ(m_Device->GetNativeTextureName(texture), static_cast<intptr_t>(name));
    GLint compareMode = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compareMode);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A shadow sampler gives defined results only for a depth texture in this compare mode.
    EXPECT_EQ(compareMode, GL_COMPARE_REF_TO_TEXTURE);
    m_Device->SetRenderTargets(1, &color, shadow, 0, -1);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    m_Device->Clear(GfxDevice::kClearDepth, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 0.5f, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_Device->SetRenderTargets(nullptr, nullptr);
    for (RenderSurfaceHandle* surface : {&color, &shadow, &none})
        m_Device->DestroyRenderSurface(*surface);
    // The surface owns its depth texture, so destroying the surface deletes the GL name as well.
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

TEST_F(GfxDeviceGLES30Test, GrabsFromAMultisampledTargetResolveIntoTheTexture) {
    struct Case {
        int32_t x, y, width, height;
        int32_t blits;
    };
    // The same format at the origin resolves straight in; an offset goes through a temporary.
    const Case cases[] = {{0, 0, 16, 16, 1}, {2, 2, 4, 4, 2}};
    for (const Case& c : cases) {
        RenderSurfaceHandle source = m_Device->CreateRenderColorSurface(0, 16, 16, 4, 0, 2, 0, 0);
        RenderSurfaceHandle into =
            m_Device->CreateRenderColorSurface(GfxDevice::CreateTextureID(), 16, 16, 1, 0, 2, 0, 0);
        // The destination is filled with red first and the green source is bound last, because the
        // grab reads from the target that is active when it is called.
        m_Device->SetRenderTargets(1, &into, nullptr, 0, -1);
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        m_Device->SetRenderTargets(1, &source, nullptr, 0, -1);
        m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        {
            GLESCallCounter<&GLESEntryPoints::blitFramebuffer> blits;
            m_Device->GrabIntoRenderTexture(into, nullptr, c.x, c.y, c.width, c.height);
            EXPECT_EQ(blits.Count(), c.blits);
        }
        GLint after = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
        EXPECT_EQ(after, bound);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        m_Device->SetRenderTargets(1, &into, nullptr, 0, -1);
        EXPECT_EQ(ReadFramebufferPixel(c.width - 1, c.height - 1), (GLESTestPixel{0, 255, 0, 255})) << c.x;
        // A 4 x 4 grab must leave (5,5) red. The full-size case has no pixel outside the copied
        // area to look at.
        if (c.width < 16) {
            EXPECT_EQ(ReadFramebufferPixel(c.width + 1, c.height + 1), (GLESTestPixel{255, 0, 0, 255}));
        }
        m_Device->SetRenderTargets(nullptr, nullptr);
        m_Device->DestroyRenderSurface(source);
        m_Device->DestroyRenderSurface(into);
    }
}

} // namespace
} // namespace Orvex
