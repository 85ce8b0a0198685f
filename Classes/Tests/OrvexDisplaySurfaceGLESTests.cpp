/*
 * Drives one GLES display surface through its life: create steps, a drawn frame, the present step
 * and destruction, checking object names, engine handles and pixels on the way. MakeSurface fills
 * the shared record, the frame is drawn into whatever buffer the prepare step selects, and
 * PreparePresentGLES brings the picture into the screen buffer that ReadScreen reads. The record
 * is cleared, not destroyed, by MakeSurface, so a test that makes several surfaces has to call
 * DestroySurface between them. Derived fixtures pick ES 3 or ES 2 before anything else is made.
 */
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/Orvex/OrvexDisplaySurfaceGLES.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/View.h"
#include "Runtime/Camera/Tests/BlitCopyTestShader.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/Platform/Screen/EngineSurfaceEntryPoints.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

namespace Orvex {
namespace {

using Pixel = std::array<uint8_t, 4>;
// Compared byte for byte: the clears use only 0.0 and 1.0, which become exactly 0 and 255 in an
// eight-bit channel.
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// Filled by position: {16, 8, 8, 4, 4, true, false} is a 16 x 8 screen, an 8 x 4 target, four
// samples, 24-bit depth and the main context.
struct SurfaceSetup {
    uint32_t systemWidth;
    uint32_t systemHeight;
    uint32_t targetWidth;
    uint32_t targetHeight;
    int32_t samples;
    bool use24BitDepth;
    // Off: the surface is the main display's and shares its context.
    bool ownContext;
};

class OrvexDisplaySurfaceGLESTest : public GLESTestEnvironment {
protected:
    // The optional puts off building the copy shader until an API has been set up. If the ASSERT
    // fails, it only leaves this helper, but googletest then skips the test body because the
    // failure happened during set-up.
    void SetUpWithAPIAndCopy(int32_t api) {
        SetUpWithAPI(api);
        m_Blit.emplace();
        ASSERT_TRUE(m_Blit->IsParsed());
        InitRenderingGLES();
    }
    // Undoes the set-up in reverse, so the surface and the shader go while the base environment
    // still stands. It also runs for a record that is empty or already destroyed, so the destroy
    // steps have to accept both.
    void TearDown() override {
        DestroySurface();
        m_Blit.reset();
        GLESTestEnvironment::TearDown();
    }

    // As the display connection makes a surface: record, then the four create steps.
    void MakeSurface(const SurfaceSetup& setup) {
        m_View = std::make_unique<View>(
            Rect{{0.0f, 0.0f}, {float(setup.systemWidth), float(setup.systemHeight)}}, Layer::Kind::OpenGLES);
        // Made from the main context because the engine draws in the main one, while the surface's
        // buffers belong to this one.
        if (setup.ownContext)
            m_OwnContext = CreateContextGLES(GetMainContext());
        // Fields not assigned below, such as captureEnabled and the GL names, start at zero.
        // Without this, a second surface would carry names over from the first.
        m_Surface = {};
        m_Surface.layer = &m_View->GetLayer();
        m_Surface.context = setup.ownContext ? m_OwnContext.get() : GetMainContext();
        m_Surface.api = OrvexSelectedRenderingAPI();
        m_Surface.use32BitColor = 1;
        m_Surface.use24BitDepth = setup.use24BitDepth;
        m_Surface.systemWidth = setup.systemWidth;
        m_Surface.systemHeight = setup.systemHeight;
        m_Surface.targetWidth = setup.targetWidth;
        m_Surface.targetHeight = setup.targetHeight;
        // A request for 4 samples becomes 0 where the capability is absent, so the same setup can
        // be used under ES 2.
        m_Surface.msaaSampleCount = GetGLESCapabilities().msaaSupported ? setup.samples : 0;
        // The engine step comes last because its handles carry the names made before it: the depth
        // handle, for one, repeats depthRB.
        CreateSystemBuffersGLES(&m_Surface);
        CreateTargetBuffersGLES(&m_Surface);
        CreateDepthBufferGLES(&m_Surface);
        CreateEngineBuffersGLES(&m_Surface);
    }

    void DestroySurface() {
        DestroySystemBuffersGLES(&m_Surface);
        DestroyTargetBuffersGLES(&m_Surface);
        DestroyDepthBufferGLES(&m_Surface);
        DestroyEngineBuffersGLES(&m_Surface);
    }

    // What the engine draws in a frame, in the main context: left half red, right half blue.
    void RenderTwoColourFrame() {
        // No framebuffer is bound here, so the clears below land in the one this step leaves
        // bound.
        PrepareFrameRenderingGLES(&m_Surface);
        const GLsizei half = GLsizei(m_Surface.targetWidth / 2);
        // glClear respects the scissor box, which gives two colours without a shader. The halves
        // need an even width: a width of 7 would give 3 + 3 and leave the last column undrawn.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, half, GLsizei(m_Surface.targetHeight));
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(half, 0, half, GLsizei(m_Surface.targetHeight));
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left on, the scissor would also clip later copies and resolves to the right half.
        glDisable(GL_SCISSOR_TEST);
    }

    Pixel ReadScreen(int32_t x, int32_t y) const {
        return ReadPixel(m_Surface.context, m_Surface.systemFB, x, y);
    }

    GLint DepthAttachmentOf(GLuint framebuffer, GLenum attachment) const {
        // Framebuffer objects are not shared between contexts, so the name has a meaning only in
        // the surface's own context.
        GLContextScope scope(m_Surface.context);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Stays 0 when nothing is attached, which is what the stencil check for 16-bit depth
        // expects.
        GLint name = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        return name;
    }

    std::unique_ptr<View> m_View;
    // The record holds only a raw pointer to this context, so it has to live until the surface is
    // destroyed.
    std::unique_ptr<EglContext> m_OwnContext;
    // Zeroed from the start, so TearDown can run the destroy steps in a test that never made a
    // surface.
    OrvexDisplaySurfaceGLES m_Surface{};
    // A surface of another size than the screen's is drawn onto it with the built-in copy.
    std::optional<BlitCopyTestShader> m_Blit;
};

class SurfaceUnderES3 : public OrvexDisplaySurfaceGLESTest {
protected:
    void SetUp() override {
        SetUpWithAPIAndCopy(apiOpenGLES3);
    }
};

class SurfaceUnderES2 : public OrvexDisplaySurfaceGLESTest {
protected:
    void SetUp() override {
        SetUpWithAPIAndCopy(apiOpenGLES2);
    }
};

// With equal sizes and no samples there is nothing to resolve or scale, so the engine's colour
// handle names the screen renderbuffer itself.
TEST_F(SurfaceUnderES3, NativeSizeRendersStraightIntoTheScreenBuffer) {
    MakeSurface({16, 8, 16, 8, 0, true, false});
    EXPECT_NE(m_Surface.systemFB, 0u);
    EXPECT_NE(m_Surface.systemColorRB, 0u);
    EXPECT_NE(m_Surface.depthRB, 0u);
    EXPECT_EQ(m_Surface.targetFB, 0u);
    EXPECT_EQ(m_Surface.targetColorRT, 0u);
    EXPECT_EQ(m_Surface.msaaFB, 0u);
    EXPECT_EQ(m_Surface.msaaColorRB, 0u);
    // The system handles are made only when a separate target has to be drawn onto the screen; the
    // scaling test expects the colour one to exist.
    EXPECT_EQ(m_Surface.systemColorBuffer, nullptr);
    EXPECT_EQ(m_Surface.systemDepthBuffer, nullptr);
    ASSERT_NE(m_Surface.engineColorBuffer, nullptr);
    EXPECT_EQ(m_Surface.engineColorBuffer->renderbufferName, m_Surface.systemColorRB);
    EXPECT_EQ(m_Surface.engineDepthBuffer->renderbufferName, m_Surface.depthRB);
    EXPECT_EQ(m_Surface.colorFormat, uint32_t(GL_RGBA8));

    RenderTwoColourFrame();
    PreparePresentGLES(&m_Surface, GetMainContext());
    EXPECT_EQ(ReadScreen(0, 0), kRed);
    EXPECT_EQ(ReadScreen(15, 7), kBlue);
    PresentGLES(&m_Surface);
    EXPECT_EQ(m_Surface.layer->GetPresentCount(), 1u);
}

// Target 8 x 4 drawn onto 16 x 8: away from the seam every screen pixel samples one colour.
TEST_F(SurfaceUnderES3, LowerResolutionIsScaledOntoTheScreenBuffer) {
    // The rounds cover scaling alone, a multisample resolve before the scaling, and both again
    // with an own context and 16-bit depth.
    const SurfaceSetup setups[] = {
        {16, 8, 8, 4, 0, true, false},
        {16, 8, 8, 4, 4, true, false},
        {16, 8, 8, 4, 4, false, true},
    };
    for (const SurfaceSetup& setup : setups) {
        SCOPED_TRACE(testing::Message()
                     << "samples " << setup.samples << " own context " << setup.ownContext);
        MakeSurface(setup);
        ASSERT_NE(m_Surface.targetFB, 0u);
        ASSERT_NE(m_Surface.systemColorBuffer, nullptr);
        EXPECT_EQ(m_Surface.msaaFB != 0, setup.samples == 4);
        EXPECT_EQ(m_Surface.engineColorBuffer->width, 8u);
        EXPECT_EQ(m_Surface.systemColorBuffer->width, 16u);
        RenderTwoColourFrame();
        // GL errors are printed to standard output, so an empty capture means the resolve and copy
        // reported none.
        testing::internal::CaptureStdout();
        PreparePresentGLES(&m_Surface, GetMainContext());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        for (int32_t y : {0, 7}) {
            EXPECT_EQ(ReadScreen(0, y), kRed);
            // Screen column 5 has its centre at 5.5, or 2.75 in the target, between columns 2 and
            // 3, both red. Column 10 falls at 5.25, between 4 and 5, both blue. Column 7 would
            // fall at 3.75, where a filtered copy may mix the colours.
            EXPECT_EQ(ReadScreen(5, y), kRed);
            EXPECT_EQ(ReadScreen(10, y), kBlue);
            EXPECT_EQ(ReadScreen(15, y), kBlue);
        }
        DestroySurface();
        // The last round works in its own context, so the main one is made current again before
        // anything else runs.
        SetCurrentContextGLES(GetMainContext());
    }
}

// At native size the samples need no separate target: the multisample buffer resolves straight
// into the screen buffer, hence targetFB stays 0.
TEST_F(SurfaceUnderES3, MultisamplingRendersIntoTheMultisampleBuffer) {
    MakeSurface({16, 8, 16, 8, 4, true, false});
    ASSERT_NE(m_Surface.msaaFB, 0u);
    EXPECT_EQ(m_Surface.targetFB, 0u);
    EXPECT_EQ(m_Surface.engineColorBuffer->renderbufferName, m_Surface.msaaColorRB);
    EXPECT_EQ(m_Surface.engineColorBuffer->samples, 4);
    GLContextScope scope(m_Surface.context);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Surface.msaaColorRB);
    GLint samples = 0;
    // Asks GL for the real count, since the handle only repeats what was recorded.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    EXPECT_EQ(samples, 4);
    RenderTwoColourFrame();
    PreparePresentGLES(&m_Surface, GetMainContext());
    EXPECT_EQ(ReadScreen(0, 0), kRed);
    EXPECT_EQ(ReadScreen(15, 0), kBlue);
}

// The capture reads the resolved target at its own size, before the scale onto the screen.
TEST_F(SurfaceUnderES3, ScreenshotIsTakenFromTheResolvedTargetOfTheCapturingSurface) {
    TemporaryFolder folder;
    MakeSurface({16, 8, 8, 4, 4, true, false});
    // Matches the 8 x 4 target, not the 16 x 8 screen. It is module state outside the fixture, so
    // the test puts it back to empty afterwards.
    GetModuleInterface<RenderLoopServices>().SetWindowRect({0.0f, 0.0f, 8.0f, 4.0f});
    ASSERT_TRUE(RequestScreenshot(folder.Path("frame.png"), 1));
    RenderTwoColourFrame();
    // captureEnabled is still 0 from MakeSurface, so this present has to leave the request
    // waiting.
    PreparePresentGLES(&m_Surface, GetMainContext());
    // Only the surface that may capture consumes the request.
    EXPECT_TRUE(IsScreenshotPending());

    m_Surface.captureEnabled = 1;
    RenderTwoColourFrame();
    PreparePresentGLES(&m_Surface, GetMainContext());
    EXPECT_FALSE(IsScreenshotPending());
    ShutdownScreenshotStore();
    GetModuleInterface<RenderLoopServices>().SetWindowRect({});
    const std::shared_ptr<Image> image = Image::FromFile(folder.Path("frame.png"));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetPixelWidth(), 8u);
    ASSERT_EQ(image->GetPixelHeight(), 4u);
    const std::vector<uint8_t>& pixels = image->GetPixels();
    EXPECT_EQ((Pixel{pixels[0], pixels[1], pixels[2], pixels[3]}), kRed);
    // Byte 28 is 7 * 4, the start of the eighth pixel and so the right end of the first row.
    EXPECT_EQ((Pixel{pixels[28], pixels[29], pixels[30], pixels[31]}), kBlue);
    EXPECT_EQ(ReadScreen(15, 7), kBlue);
}

TEST_F(SurfaceUnderES3, DepthFormatFollowsTheDepthFlag) {
    struct Case {
        bool use24BitDepth;
        uint32_t format;
        bool stencil;
    };
    // The 24-bit format packs depth and stencil together, so one renderbuffer sits at both
    // attachment points. The 16-bit one has no stencil, and that point stays empty.
    const Case cases[] = {{false, GL_DEPTH_COMPONENT16, false}, {true, GL_DEPTH24_STENCIL8, true}};
    for (const Case& c : cases) {
        MakeSurface({16, 8, 16, 8, 0, c.use24BitDepth, false});
        EXPECT_EQ(m_Surface.depthFormat, c.format);
        EXPECT_EQ(DepthAttachmentOf(m_Surface.systemFB, GL_DEPTH_ATTACHMENT), GLint(m_Surface.depthRB));
        EXPECT_EQ(DepthAttachmentOf(m_Surface.systemFB, GL_STENCIL_ATTACHMENT),
                  c.stencil ? GLint(m_Surface.depthRB) : 0);
        DestroySurface();
    }
}

// The engine may keep the handle pointer, so remaking depth has to update the object behind it and
// not replace it. The new renderbuffer must also be attached to the target's framebuffer, where
// the engine draws at this size.
TEST_F(SurfaceUnderES3, DepthMadeAgainAloneMovesTheEngineHandles) {
    MakeSurface({16, 8, 8, 4, 0, false, false});
    const RenderSurfaceHandle depthHandle = m_Surface.engineDepthBuffer;
    m_Surface.use24BitDepth = 1;
    CreateDepthBufferGLES(&m_Surface);
    EXPECT_EQ(m_Surface.engineDepthBuffer, depthHandle);
    EXPECT_EQ(m_Surface.engineDepthBuffer->renderbufferName, m_Surface.depthRB);
    EXPECT_TRUE(m_Surface.engineDepthBuffer->fullPrecision);
    EXPECT_EQ(DepthAttachmentOf(m_Surface.targetFB, GL_DEPTH_ATTACHMENT), GLint(m_Surface.depthRB));
}

TEST_F(SurfaceUnderES3, DestroyingANeverMadeSurfaceLeavesEveryNameZero) {
    // Context and API are the only fields filled in; all names are still zero when the destroy
    // steps run.
    m_Surface.context = GetMainContext();
    m_Surface.api = apiOpenGLES3;
    testing::internal::CaptureStdout();
    DestroySurface();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const uint32_t names[] = {m_Surface.systemFB,      m_Surface.systemColorRB, m_Surface.targetFB,
                              m_Surface.targetColorRT, m_Surface.msaaFB,        m_Surface.msaaColorRB,
                              m_Surface.depthRB};
    for (uint32_t name : names)
        EXPECT_EQ(name, 0u);
    EXPECT_EQ(m_Surface.engineColorBuffer, nullptr);
    EXPECT_EQ(m_Surface.engineDepthBuffer, nullptr);
}

// The driver offers no APPLE multisampling; its discard extension, where offered, is used.
TEST_F(SurfaceUnderES2, HasNoMultisampling) {
    EXPECT_FALSE(GetGLESCapabilities().msaaSupported);
    // The four samples asked for turn into 0 in MakeSurface, so the 8 x 4 target is scaled without
    // a resolve.
    MakeSurface({16, 8, 8, 4, 4, true, false});
    EXPECT_EQ(m_Surface.msaaFB, 0u);
    EXPECT_EQ(m_Surface.msaaColorRB, 0u);
    EXPECT_EQ(m_Surface.msaaSampleCount, 0);
    RenderTwoColourFrame();
    testing::internal::CaptureStdout();
    PreparePresentGLES(&m_Surface, GetMainContext());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ReadScreen(0, 0), kRed);
    EXPECT_EQ(ReadScreen(15, 7), kBlue);
}

TEST_F(SurfaceUnderES3, ContextScopeRestoresTheCallersContext) {
    std::unique_ptr<EglContext> other = CreateContextGLES(GetMainContext());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetClientMajorVersion(), 3);
    ASSERT_TRUE(GetMainContext()->IsCurrent());
    {
        GLContextScope scope(other.get());
        EXPECT_TRUE(other->IsCurrent());
        {
            // Entering the context that is already current must not drop it on exit, or the outer
            // scope would go on without one.
            GLContextScope same(other.get());
            EXPECT_TRUE(other->IsCurrent());
        }
        EXPECT_TRUE(other->IsCurrent());
    }
    EXPECT_TRUE(GetMainContext()->IsCurrent());
    // Made current outside the shell, and then none: each is what the scope gives back.
    OrvexGetGLESContext()->MakeCurrent();
    {
        GLContextScope scope(other.get());
        EXPECT_TRUE(other->IsCurrent());
    }
    EXPECT_TRUE(OrvexGetGLESContext()->IsCurrent());
    // With nothing current beforehand, leaving the scope must end with nothing current, not with
    // the main context.
    SetCurrentContextGLES(nullptr);
    {
        GLContextScope scope(other.get());
        EXPECT_TRUE(other->IsCurrent());
    }
    EXPECT_FALSE(other->IsCurrent());
    EXPECT_FALSE(GetMainContext()->IsCurrent());
}

TEST_F(SurfaceUnderES3, GLErrorsArePrintedWithWhereTheyWereMet) {
    // 0xFFFF is no valid capability, so GL records GL_INVALID_ENUM, 0x0500. Reading the error
    // clears it, which is why the second check, with 43, prints nothing.
    glEnable(0xFFFF);
    testing::internal::CaptureStdout();
    CheckGLError("Classes/Orvex/Somewhere.cpp", 42);
    CheckGLError("Classes/Orvex/Somewhere.cpp", 43);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OpenGLES error 0x0500 in Classes/Orvex/Somewhere.cpp:42\n");
}

// Has no SetUp of its own, so neither the ES 3 nor the ES 2 selection is made before
// InitRenderingGLES is called.
class SurfaceDeathTest : public OrvexDisplaySurfaceGLESTest {};

TEST_F(SurfaceDeathTest, InitialisingForAnotherApiStops) {
    // Runs the dying statement in a freshly started process, not in a bare fork of one that may
    // already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text is a regular expression, so the bars of the condition are escaped to keep them from
    // meaning alternatives.
    EXPECT_DEATH(InitRenderingGLES(), "api == apiOpenGLES2 \\|\\| api == apiOpenGLES3");
}

} // namespace
} // namespace Orvex
