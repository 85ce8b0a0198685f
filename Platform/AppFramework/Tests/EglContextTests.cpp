/*
 * Checks EGL contexts by clearing to a colour and reading pixels back, then checks how a layer
 * gives a renderbuffer its storage and presents it. GL calls act on whichever context is current
 * on the thread, so the tests make one current before they draw or query. Most tests run offscreen
 * on small pbuffers. The last one presents to a real X11 window on a virtual display and reads the
 * result through Xlib. The native display, the native window, the current context and the refusal
 * of version 3 are state outside any one context, so they are reset afterwards.
 */
#include "Platform/AppFramework/EglContext.h"

#include "Platform/AppFramework/Layer.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/Tests/VirtualDisplay.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/DisplayRequirement.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

// Last: the X11 headers bring macros and names of their own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Orvex {
namespace {

// Clears whatever framebuffer is bound and returns one pixel of it as RGBA bytes. The pixel is (3,
// 2), so the target must be at least 4 wide and 3 high; the 4 by 4 and 8 by 4 surfaces used here
// both hold it.
std::array<uint8_t, 4> ClearAndReadPixel(float red, float green, float blue) {
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<uint8_t, 4> pixel{};
    glReadPixels(3, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

class EglContextTest : public testing::Test {
protected:
    // Both settings are static and would carry over into the next test. TearDown also runs after a
    // failed ASSERT, and before the fixture's members are destroyed, so a derived fixture's
    // context is no longer current when it goes.
    void TearDown() override {
        EglContext::ClearCurrent();
        EglContext::SetClientVersion3Refused(false);
    }
};

TEST_F(EglContextTest, ContextsOfBothVersionsClearTheirPbuffer) {
    struct Case {
        int version;
        float red, green, blue;
        std::array<uint8_t, 4> expected;
    };
    const Case cases[] = {
        {3, 1.0f, 0.0f, 0.0f, {255, 0, 0, 255}},
        {2, 0.0f, 1.0f, 0.0f, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(c.version, 8, 4);
        ASSERT_NE(context, nullptr) << c.version;
        EXPECT_EQ(context->GetClientMajorVersion(), c.version);
        ASSERT_TRUE(context->MakeCurrent());
        EXPECT_EQ(ClearAndReadPixel(c.red, c.green, c.blue), c.expected) << c.version;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // A pbuffer has no window to show its picture in, yet the swap must still report success.
        EXPECT_TRUE(context->SwapBuffers());
    }
}

TEST_F(EglContextTest, RefusedVersion3LeavesVersion2Working) {
    EglContext::SetClientVersion3Refused(true);
    ConsoleCapture console;
    EXPECT_EQ(EglContext::CreateOffscreen(3, 4, 4), nullptr);
    // Refusing version 3 in this way is silent, unlike the refusal of bad arguments, which is
    // logged.
    EXPECT_EQ(console.GetText(), "");
    std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(2, 4, 4);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_EQ(ClearAndReadPixel(0.0f, 0.0f, 1.0f), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    // The refusal can be lifted within the same process, so an earlier failure must not be
    // remembered.
    EglContext::SetClientVersion3Refused(false);
    EXPECT_NE(EglContext::CreateOffscreen(3, 4, 4), nullptr);
}

TEST_F(EglContextTest, SharedContextSeesTheOthersTextures) {
    std::unique_ptr<EglContext> first = EglContext::CreateOffscreen(3, 4, 4);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<EglContext> second = EglContext::CreateOffscreen(3, 4, 4, first.get());
    std::unique_ptr<EglContext> apart = EglContext::CreateOffscreen(3, 4, 4);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(apart, nullptr);
    ASSERT_TRUE(first->MakeCurrent());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name. It becomes a texture, and glIsTexture true, when it is
    // first bound; the same holds for the renderbuffer below.
    glBindTexture(GL_TEXTURE_2D, texture);
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Objects made in one context are sure to be seen by another that shares with it only once the
    // commands that made them have completed.
    glFinish();
    ASSERT_TRUE(second->MakeCurrent());
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(glIsRenderbuffer(renderbuffer));
    ASSERT_TRUE(apart->MakeCurrent());
    // The third context was made without a share partner, so the same numbers name nothing in it.
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsRenderbuffer(renderbuffer));
}

TEST_F(EglContextTest, KnowsWhetherItIsCurrent) {
    std::unique_ptr<EglContext> first = EglContext::CreateOffscreen(3, 4, 4);
    std::unique_ptr<EglContext> second = EglContext::CreateOffscreen(3, 4, 4, first.get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->IsCurrent());
    ASSERT_TRUE(first->MakeCurrent());
    EXPECT_TRUE(first->IsCurrent());
    // Making the current context current again must succeed and change nothing.
    EXPECT_TRUE(first->MakeCurrent());
    EXPECT_TRUE(first->IsCurrent());
    // A thread has one current context, so the second displaces the first without any call on the
    // first.
    ASSERT_TRUE(second->MakeCurrent());
    EXPECT_FALSE(first->IsCurrent());
    EXPECT_TRUE(second->IsCurrent());
    EglContext::ClearCurrent();
    EXPECT_FALSE(second->IsCurrent());
}

// Gives each test a current context with a renderbuffer bound, the state
// RenderbufferStorageFromLayer needs. A failed ASSERT in SetUp keeps the test body from running,
// so the bodies may use m_Context without a check.
class EglLayerTest : public EglContextTest {
protected:
    void SetUp() override {
        m_Context = EglContext::CreateOffscreen(3, 4, 4);
        ASSERT_NE(m_Context, nullptr);
        ASSERT_TRUE(m_Context->MakeCurrent());
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
    }

    static GLint RenderbufferParameter(GLenum name) {
        // No size or format is -1, so a query that fails and writes nothing cannot pass for a
        // width of 0.
        GLint value = -1;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, name, &value);
        return value;
    }

    std::unique_ptr<EglContext> m_Context;
    GLuint m_Renderbuffer = 0;
};

TEST_F(EglLayerTest, RenderbufferGetsStorageOfTheLayersPixelSizeAndFormat) {
    struct Case {
        float scale;
        Layer::ColorFormat format;
        GLint width, height, internalFormat;
    };
    // The view is 20 by 12 points: scale 2 gives 40 by 24 pixels, scale 1 gives 20 by 12. Both
    // cases use the same renderbuffer, so the second also shows that existing storage is replaced.
    const Case cases[] = {
        {2.0f, Layer::ColorFormat::RGBA8, 40, 24, GL_RGBA8},
        {1.0f, Layer::ColorFormat::RGB565, 20, 12, GL_RGB565},
    };
    View view(Rect{{0.0f, 0.0f}, {20.0f, 12.0f}}, Layer::Kind::OpenGLES);
    for (const Case& c : cases) {
        view.GetLayer().SetContentsScale(c.scale);
        view.GetLayer().SetDrawableProperties(false, c.format);
        EXPECT_TRUE(m_Context->RenderbufferStorageFromLayer(view.GetLayer()));
        EXPECT_EQ(RenderbufferParameter(GL_RENDERBUFFER_WIDTH), c.width);
        EXPECT_EQ(RenderbufferParameter(GL_RENDERBUFFER_HEIGHT), c.height);
        EXPECT_EQ(RenderbufferParameter(GL_RENDERBUFFER_INTERNAL_FORMAT), c.internalFormat);
    }
    // Releasing drops the storage but leaves the renderbuffer bound, so the query still works and
    // reports a width of 0.
    m_Context->ReleaseRenderbufferStorage();
    EXPECT_EQ(RenderbufferParameter(GL_RENDERBUFFER_WIDTH), 0);
}

TEST_F(EglLayerTest, NoStorageWithoutPixelsOrABoundRenderbuffer) {
    // One zero side is enough to leave the layer without pixels.
    View empty(Rect{{0.0f, 0.0f}, {0.0f, 10.0f}}, Layer::Kind::OpenGLES);
    EXPECT_FALSE(m_Context->RenderbufferStorageFromLayer(empty.GetLayer()));
    View view(Rect{{0.0f, 0.0f}, {10.0f, 10.0f}}, Layer::Kind::OpenGLES);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    EXPECT_FALSE(m_Context->RenderbufferStorageFromLayer(view.GetLayer()));
    // The fixture's context is still the current one, so this call comes from a context that may
    // not touch GL state, and it must say so on the console.
    std::unique_ptr<EglContext> other = EglContext::CreateOffscreen(3, 4, 4);
    ConsoleCapture console;
    EXPECT_FALSE(other->RenderbufferStorageFromLayer(view.GetLayer()));
    EXPECT_NE(console.GetText().find("only while its context is current"), std::string::npos);
}

TEST_F(EglLayerTest, HeadlessPresentIsCountedAndLeavesTheFrameReadable) {
    View view(Rect{{0.0f, 0.0f}, {8.0f, 4.0f}}, Layer::Kind::OpenGLES);
    ASSERT_TRUE(m_Context->RenderbufferStorageFromLayer(view.GetLayer()));
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
    ClearAndReadPixel(0.0f, 0.0f, 1.0f);
    // Drawing alone does not count; only PresentRenderbuffer raises the number.
    EXPECT_EQ(view.GetLayer().GetPresentCount(), 0u);
    EXPECT_TRUE(m_Context->PresentRenderbuffer(view.GetLayer()));
    EXPECT_TRUE(m_Context->PresentRenderbuffer(view.GetLayer()));
    EXPECT_EQ(view.GetLayer().GetPresentCount(), 2u);
    std::array<uint8_t, 4> pixel{};
    // (7, 3) is the far corner of the 8 by 4 renderbuffer and lies outside the 4 by 4 pbuffer, so
    // the blue can only come from the renderbuffer, still intact after two presents.
    glReadPixels(7, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

TEST_F(EglContextTest, RefusesUnknownVersionsAndEmptyPbuffers) {
    ConsoleCapture console;
    // 1 and 4 lie just outside the supported versions 2 and 3. The sizes below fail on one side
    // each, one with zero and one with a negative number.
    EXPECT_EQ(EglContext::CreateOffscreen(1, 4, 4), nullptr);
    EXPECT_EQ(EglContext::CreateOffscreen(4, 4, 4), nullptr);
    EXPECT_EQ(EglContext::CreateOffscreen(3, 0, 4), nullptr);
    EXPECT_EQ(EglContext::CreateOffscreen(3, 4, -1), nullptr);
    EXPECT_NE(console.GetText().find("No OpenGL ES context of major version 4 is made"), std::string::npos);
    EXPECT_NE(console.GetText().find("An EGL pbuffer of 4 by -1 pixels cannot be made"), std::string::npos);
}

TEST(EglDesktopPresent, CopiesTheRenderbufferToTheLayersWindowAndSwaps) {
    if (!IsOnPath("Xvfb"))
        ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to give the window a display");
    VirtualDisplay server;
    ASSERT_TRUE(server.Start());
    Display* display = XOpenDisplay(server.GetName().c_str());
    ASSERT_NE(display, nullptr);
    // The leading colons pick Xlib's window number, not the framework's Window class. The last
    // argument makes the background 0, so green found later was put there by the present.
    const ::Window nativeWindow =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 32, 16, 0, 0, 0);
    XMapWindow(display, nativeWindow);
    // Waits until the server has handled the creation and mapping, before anything else uses the
    // window.
    XSync(display, False);
    // Set before the context is made, and cleared only after the inner block has destroyed the
    // context, the view and the window that rely on it.
    EglContext::SetNativeDisplay(display);
    Orvex::Screen::GetMainScreen().SetNativeWindow(nativeWindow);
    {
        std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(3, 4, 4);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(context->MakeCurrent());
        Orvex::Window window(Rect{{0.0f, 0.0f}, {16.0f, 8.0f}});
        View view(Rect{{0.0f, 0.0f}, {16.0f, 8.0f}}, Layer::Kind::OpenGLES);
        window.AddSubview(view);
        window.MakeKeyAndVisible();
        ASSERT_EQ(view.GetLayer().GetNativeWindow(), nativeWindow);

        GLuint renderbuffer = 0;
        GLuint framebuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        ASSERT_TRUE(context->RenderbufferStorageFromLayer(view.GetLayer()));
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        ClearAndReadPixel(0.0f, 1.0f, 0.0f);

        EXPECT_TRUE(context->PresentRenderbuffer(view.GetLayer()));
        EXPECT_EQ(view.GetLayer().GetPresentCount(), 1u);
        // The caller's context, surface and framebuffer are as they were.
        EXPECT_TRUE(context->IsCurrent());
        GLint bound = 0;
        // Presenting to the window needs a different draw target, so the caller's framebuffer
        // binding is checked to be back in place.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, static_cast<GLint>(framebuffer));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        // (20, 10) is inside the 32 by 16 native window but outside 16 by 8, so it is green only
        // if the picture covers more than the view's size in points.
        XImage* image = XGetImage(display, nativeWindow, 20, 10, 1, 1, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        // The mask keeps the 24 colour bits, as the bits above them carry no colour.
        EXPECT_EQ(XGetPixel(image, 0, 0) & 0xFFFFFFu, 0x00FF00u);
        XDestroyImage(image);
    }
    // The framework lets go of the window and the connection before Xlib destroys them, so nothing
    // later can reach them through the screen or EGL.
    Orvex::Screen::GetMainScreen().SetNativeWindow(0);
    EglContext::SetNativeDisplay(nullptr);
    XDestroyWindow(display, nativeWindow);
    XCloseDisplay(display);
}

} // namespace
} // namespace Orvex
