/*
 * Exercises the OpenGL ES graphics device on offscreen EGL contexts and checks it from outside, by
 * querying GL state, reading pixels back and searching the captured console text. The fixture
 * makes a level 3 context current before it creates the device and drops the device before the
 * context, because both steps need a current context. Surfaces and texture ids come from the
 * device, while raw GL objects made by the helpers stand for what a shell would hand over. Later
 * tests work without the fixture: they log the shell's context hooks, compare the capability
 * record byte by byte and start the device through the engine's set-up path. The hook log, the
 * capability record and the installed interfaces are shared by the whole process, so tests that
 * change them clear or restore them.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceSetupHooks.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/GfxDevice/TextureBinding.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Pixel = GLESTestPixel;

// Clears take floats and pixels are read back as bytes, so 1.0 becomes 255. Alpha is compared too,
// which is why the clears pass an alpha of 1.0.
constexpr Pixel kDeviceRed = {255, 0, 0, 255};
constexpr Pixel kDeviceGreen = {0, 255, 0, 255};
constexpr Pixel kBlue = {0, 0, 255, 255};

// The -1 start value is no framebuffer name, so a query that wrote nothing cannot pass for
// framebuffer 0, which several tests expect.
GLint BoundFramebuffer() {
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// Leaves binding 0 behind, so no later storage or parameter call reaches this renderbuffer by
// accident. The caller gets a bare GL name that no wrapper object owns.
GLuint MakeRenderbuffer(GLenum format, int width, int height) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

// An empty list passes null, which suits textures whose contents are cleared before they are read.
// Otherwise the list holds one pixel per texel, as 2x1 takes two. Nearest filtering keeps the
// border between neighbouring colours sharp when a test scales the texture up.
GLuint MakeTexture(int width, int height, const std::vector<Pixel>& texels) {
    const GLuint texture =
        CreateTestTexture(width, height, texels.empty() ? nullptr : texels.data(), GLESTestFilter::kNearest);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The texture wins when both colour names are given. Framebuffer 0 is bound again at the end, so a
// test that later finds this framebuffer bound knows the device bound it.
GLuint MakeFramebuffer(GLuint colorRenderbuffer, GLuint colorTexture, GLuint depthRenderbuffer) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (colorTexture != 0)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    else
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRenderbuffer);
    // Attaches to the depth point alone, even for a packed depth and stencil format. A stencil
    // attachment seen by a test therefore comes from the device.
    if (depthRenderbuffer != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return framebuffer;
}

// Gives each test a fresh context and a device without shell hooks, so no GL state or surface
// passes from one test to the next.
class GfxDeviceGLESTest : public testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests use both members without
    // checking them. The context is made current first because the device talks to GL through it.
    void SetUp() override {
        m_Context = EglContext::CreateOffscreen(3, 4, 4);
        ASSERT_NE(m_Context, nullptr);
        ASSERT_TRUE(m_Context->MakeCurrent());
        m_Device = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
        ASSERT_NE(m_Device, nullptr);
    }
    // The device deletes its GL objects when it goes, which needs the context still current.
    // Clearing the context first would leave those deletions nowhere to go.
    void TearDown() override {
        m_Device.reset();
        EglContext::ClearCurrent();
    }

    // Declared ahead of the device, so that member destruction, which runs in reverse, also ends
    // with the context.
    std::unique_ptr<EglContext> m_Context;
    std::unique_ptr<GfxDeviceGLES> m_Device;
};

// Separates two kinds of framebuffer: those registered from outside, which survive an update of
// their surface, and those the device built itself, which hold the old object and have to go.
TEST_F(GfxDeviceGLESTest, SurfacesRecordTheirGLObjectsAndUpdateInPlace) {
    const GLuint texture = MakeTexture(64, 32, {});
    const GLuint depth = MakeRenderbuffer(GL_DEPTH_COMPONENT16, 64, 32);
    // The handle to update comes first, null for a new surface. Then follow the texture name, the
    // renderbuffer name, the size, full precision, the sample count and the back buffer flag, each
    // checked against its field below.
    RenderSurfaceHandle color = m_Device->CreateColorSurface(nullptr, texture, 0, 64, 32, true, 1, true);
    RenderSurfaceHandle depthSurface =
        m_Device->CreateDepthSurface(nullptr, 0, depth, 64, 32, false, 4, true);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depthSurface, nullptr);
    EXPECT_TRUE(color->colorSurface);
    EXPECT_EQ(color->textureName, texture);
    EXPECT_EQ(color->renderbufferName, 0u);
    EXPECT_TRUE(color->fullPrecision);
    EXPECT_TRUE(color->backBuffer);
    EXPECT_FALSE(depthSurface->colorSurface);
    EXPECT_EQ(depthSurface->renderbufferName, depth);
    // The count is recorded as given: the renderbuffer behind this surface was made with plain
    // single-sample storage.
    EXPECT_EQ(depthSurface->samples, 4);
    EXPECT_FALSE(depthSurface->fullPrecision);

    const GLuint framebuffer = MakeFramebuffer(0, texture, depth);
    m_Device->RegisterFramebuffer(color, depthSurface, framebuffer);
    EXPECT_EQ(m_Device->GetFramebuffer(color, depthSurface), framebuffer);
    // Unregistered, the colour alone renders through a framebuffer of the device over the texture.
    m_Device->SetRenderTargets(color, nullptr);
    // Framebuffers are looked up by the pair of surfaces. The colour with no depth is another pair
    // than the registered one, so it gets a framebuffer of its own.
    const GLuint ownOverTexture = m_Device->GetFramebuffer(color, nullptr);
    EXPECT_NE(ownOverTexture, 0u);

    const GLuint larger = MakeRenderbuffer(GL_RGB565, 128, 64);
    // Passing the existing handle updates that surface and returns the same pointer, so whoever
    // holds the handle sees the new size and object without being told.
    EXPECT_EQ(m_Device->CreateColorSurface(color, 0, larger, 128, 64, false, 1, true), color);
    EXPECT_EQ(color->textureName, 0u);
    EXPECT_EQ(color->renderbufferName, larger);
    EXPECT_EQ(color->width, 128u);
    EXPECT_FALSE(color->fullPrecision);
    // The shell keeps what it registered attached; the device's own framebuffer held the texture.
    EXPECT_EQ(m_Device->GetFramebuffer(color, depthSurface), framebuffer);
    // The lookup does not build anything. It gives 0 here until SetRenderTargets makes a new
    // framebuffer for the pair.
    EXPECT_EQ(m_Device->GetFramebuffer(color, nullptr), 0u);
    EXPECT_EQ(glIsFramebuffer(ownOverTexture), GL_FALSE);
    m_Device->SetRenderTargets(color, nullptr);
    // Asks GL which object the rebuilt framebuffer holds, since a lookup by pair could not tell
    // the new renderbuffer from the old texture.
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(attached, static_cast<GLint>(larger));
}

// Switches between two registered targets of different size, so that a stale binding or viewport
// shows up in the state queries and a misdirected clear in the pixels.
TEST_F(GfxDeviceGLESTest, RenderTargetBindsTheRegisteredFramebufferAndClearsIt) {
    const GLuint first = MakeRenderbuffer(GL_RGBA8, 16, 8);
    const GLuint second = MakeRenderbuffer(GL_RGBA8, 4, 2);
    const GLuint firstFramebuffer = MakeFramebuffer(first, 0, 0);
    const GLuint secondFramebuffer = MakeFramebuffer(second, 0, 0);
    RenderSurfaceHandle firstColor = m_Device->CreateColorSurface(nullptr, 0, first, 16, 8, true, 1, true);
    // A depth surface with neither a texture nor a renderbuffer is allowed. It still counts as
    // half of the pair under which the framebuffer is registered.
    RenderSurfaceHandle firstDepth = m_Device->CreateDepthSurface(nullptr, 0, 0, 16, 8, true, 1, true);
    RenderSurfaceHandle secondColor = m_Device->CreateColorSurface(nullptr, 0, second, 4, 2, true, 1, false);
    m_Device->RegisterFramebuffer(firstColor, firstDepth, firstFramebuffer);
    m_Device->RegisterFramebuffer(secondColor, nullptr, secondFramebuffer);

    m_Device->SetRenderTargets(firstColor, firstDepth);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(firstFramebuffer));
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(), firstColor);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The device sets the viewport to the size of the surface it binds, here 16x8, with no call
    // from the test.
    EXPECT_EQ((std::array<GLint, 4>{viewport[0], viewport[1], viewport[2], viewport[3]}),
              (std::array<GLint, 4>{0, 0, 16, 8}));
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);

    m_Device->SetRenderTargets(secondColor, nullptr);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(secondFramebuffer));
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    // Pixel 3,1 is the far corner of the 4x2 target, so the clear must have reached the whole
    // surface.
    EXPECT_EQ(ReadFramebufferPixel(3, 1), kDeviceGreen);

    m_Device->SetRenderTargets(firstColor, firstDepth);
    // The far corner of the 16x8 target is still red after the green clear, so the second clear
    // stayed in its own framebuffer.
    EXPECT_EQ(ReadFramebufferPixel(15, 7), kDeviceRed);
    // No surfaces means framebuffer 0 of the current context.
    m_Device->SetRenderTargets(nullptr, nullptr);
    EXPECT_EQ(BoundFramebuffer(), 0);
    // GL keeps an error flag until it is read, so one check at the end covers the calls of the
    // whole test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// With nothing registered for the pair, the device has to attach the surfaces' GL objects itself,
// then delete that framebuffer again when one of the surfaces goes.
TEST_F(GfxDeviceGLESTest, PairWithoutRegistrationRendersThroughAFramebufferOfTheDevice) {
    const GLuint texture = MakeTexture(8, 8, {});
    const GLuint depth = MakeRenderbuffer(GL_DEPTH24_STENCIL8, 8, 8);
    RenderSurfaceHandle color = m_Device->CreateColorSurface(nullptr, texture, 0, 8, 8, true, 1, false);
    RenderSurfaceHandle depthSurface = m_Device->CreateDepthSurface(nullptr, 0, depth, 8, 8, true, 1, false);
    m_Device->SetRenderTargets(color, depthSurface);
    const GLint own = BoundFramebuffer();
    EXPECT_NE(own, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint stencil = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &stencil);
    // A packed depth and stencil renderbuffer has to hang on both attachment points. With the
    // depth point alone, stencil tests would have no buffer to work on.
    EXPECT_EQ(stencil, static_cast<GLint>(depth));
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);

    // The clear landed in the texture itself.
    const GLuint reader = MakeFramebuffer(0, texture, 0);
    // A second framebuffer over the same texture takes the device's own one out of the reading, so
    // the blue can come only from the texture.
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    EXPECT_EQ(ReadFramebufferPixel(4, 4), kBlue);

    // The surface is still the device's render target here. Destroying it has to clear the active
    // target as well, or the device would keep a handle to a surface that is gone.
    m_Device->DestroySurface(color);
    EXPECT_EQ(glIsFramebuffer(static_cast<GLuint>(own)), GL_FALSE);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(), nullptr);
}

// Framebuffers are not shared between contexts: a display's framebuffer bound in the main
// display's context would be another object, or none.
TEST_F(GfxDeviceGLESTest, RegisteredPairRendersIntoItsObjectsFromAnotherContextOfTheGroup) {
    // The last argument puts the new context in the share group of the first. Renderbuffers and
    // textures are then common to both, while framebuffers stay with the context that made them.
    std::unique_ptr<EglContext> other = EglContext::CreateOffscreen(3, 4, 4, m_Context.get());
    ASSERT_NE(other, nullptr);
    const GLuint renderbuffer = MakeRenderbuffer(GL_RGBA8, 6, 6);
    const GLuint framebuffer = MakeFramebuffer(renderbuffer, 0, 0);
    RenderSurfaceHandle color = m_Device->CreateColorSurface(nullptr, 0, renderbuffer, 6, 6, true, 1, true);
    RenderSurfaceHandle depth = m_Device->CreateDepthSurface(nullptr, 0, 0, 6, 6, true, 1, true);
    m_Device->RegisterFramebuffer(color, depth, framebuffer);
    // Work on a shared object is sure to be seen by another context only once it has completed, so
    // the test finishes it before switching contexts.
    glFinish();

    ASSERT_TRUE(other->MakeCurrent());
    m_Device->SetRenderTargets(color, depth);
    // The registered name belongs to the first context. A complete framebuffer here means the
    // device built one in this context over the same renderbuffer.
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    // The green must be complete before the first context reads the shared renderbuffer.
    glFinish();

    ASSERT_TRUE(m_Context->MakeCurrent());
    m_Device->SetRenderTargets(color, depth);
    // Back in the first context the registered framebuffer is used again, not the one made for the
    // other context.
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(framebuffer));
    EXPECT_EQ(ReadFramebufferPixel(5, 5), kDeviceGreen);

    // Destroyed while the other context is not current, its framebuffer there goes once it is.
    m_Device->DestroySurface(color);
    ASSERT_TRUE(other->MakeCurrent());
    // This call gives the device a chance to delete the framebuffer left over in this context.
    // Deleting it earlier, with the main context current, would have hit whatever carries the same
    // number there.
    m_Device->SetRenderTargets(nullptr, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // TearDown destroys the device in whichever context is current, so the main one has to be back
    // by then.
    ASSERT_TRUE(m_Context->MakeCurrent());
}

// Scales 2x1 texels over 8x4 pixels. The centre of column 3 lies at 3.5/8 = 0.4375, in the red
// texel, and that of column 4 at 4.5/8 = 0.5625, in the blue one, so the colour changes exactly at
// x = 4.
TEST_F(GfxDeviceGLESTest, BlitDrawsATwoColourTextureScaledOverTheViewport) {
    const GLuint source = MakeTexture(2, 1, {kDeviceRed, kBlue});
    const GLuint target = MakeRenderbuffer(GL_RGBA8, 8, 4);
    RenderSurfaceHandle color = m_Device->CreateColorSurface(nullptr, 0, target, 8, 4, true, 1, true);
    m_Device->SetRenderTargets(color, nullptr);
    // Green is neither of the texture's colours, so a pixel the blit missed would show.
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    const uint32_t textureID = m_Device->CreateTextureID();
    // Ties the GL texture made outside the device to an engine texture id, which is how a blit
    // finds it.
    m_Device->RegisterNativeTexture(textureID, source);
    // The default state turns the depth test on. That gives the blit something to override and to
    // put back.
    m_Device->SetDepthState(m_Device->CreateDepthState(DepthState()));
    m_Device->BlitTexture(textureID);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(ReadFramebufferPixel(x, y), x < 4 ? kDeviceRed : kBlue) << x << "," << y;
    // The depth state the blit overrode is in force again.
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    ConsoleCapture console;
    // The next id has no GL texture behind it. The blit has to report that instead of drawing.
    m_Device->BlitTexture(textureID + 1);
    EXPECT_NE(console.GetText().find("has no OpenGL ES texture to blit"), std::string::npos);
}

// State objects are compared by address: equal descriptions must give the same object and
// different ones must not.
TEST_F(GfxDeviceGLESTest, DepthStatesAreSharedPerDescriptionAndReachGL) {
    const DepthState* standard = m_Device->CreateDepthState(DepthState());
    EXPECT_EQ(m_Device->CreateDepthState(DepthState()), standard);
    // Writing off and the function disabled. The disabled function is what switches GL's depth
    // test off altogether, where another function would leave it running.
    const DepthState* off = m_Device->CreateDepthState(DepthState{false, kFuncDisabled});
    EXPECT_NE(off, standard);

    m_Device->SetDepthState(standard);
    GLint function = 0;
    // The start values differ from the expected ones, so a query that wrote nothing fails the
    // checks.
    GLboolean write = GL_FALSE;
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(function, GL_LEQUAL);
    EXPECT_EQ(write, GL_TRUE);
    m_Device->SetDepthState(off);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    EXPECT_EQ(write, GL_FALSE);
    EXPECT_EQ(m_Device->GetDepthState(), off);
}

// Surfaces belong to the device that made them, even when two devices share one context. An
// update, a destruction and a binding through the wrong device must each be refused with a
// message.
TEST_F(GfxDeviceGLESTest, RefusesSurfacesOfAnotherDevice) {
    std::unique_ptr<GfxDeviceGLES> stranger = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
    RenderSurfaceHandle foreign = stranger->CreateColorSurface(nullptr, 0, 0, 4, 4, true, 1, false);
    ConsoleCapture console;
    EXPECT_EQ(m_Device->CreateColorSurface(foreign, 0, 0, 8, 8, true, 1, false), nullptr);
    m_Device->DestroySurface(foreign);
    m_Device->SetRenderTargets(foreign, nullptr);
    // Width 4 instead of 8 shows that the refused update changed nothing. The ownership check
    // after it shows that the refused destruction left the surface with its own device.
    EXPECT_EQ(foreign->width, 4u);
    EXPECT_TRUE(stranger->OwnsSurface(foreign));
    EXPECT_NE(console.GetText().find("A render surface of another device cannot be updated"),
              std::string::npos);
    EXPECT_NE(console.GetText().find("A render surface of another device cannot be destroyed"),
              std::string::npos);
    EXPECT_NE(console.GetText().find("Only render surfaces of the device become its render target"),
              std::string::npos);
}

// A render target of the device's own renderbuffer, bound and cleared.
RenderSurfaceHandle BindClearedTarget(GfxDeviceGLES& device, int32_t width, int32_t height,
                                      const ColorRGBAf& color) {
    // Texture id 0 asks for a renderbuffer. After the size come the sample count, the dimension as
    // the 2, and the format code as the 0 that follows it; later tests see these two values named
    // in the refusal messages.
    RenderSurfaceHandle target = device.CreateRenderColorSurface(0, width, height, 1, 0, 2, 0, 0);
    // The target stays bound after the return, so callers draw and read without keeping the
    // handle. It has no depth buffer.
    device.SetRenderTargets(target, nullptr);
    device.Clear(GfxDevice::kClearColor, color, 1.0f, 0);
    return target;
}

// Meant for states with a single value. GL writes several for names such as the viewport or
// scissor box, and those need an array.
GLint IntegerState(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

GLfloat FloatState(GLenum name) {
    GLfloat value = -1.0f;
    glGetFloatv(name, &value);
    return value;
}

// Each setter is checked twice, once with values that GL must take over and once with a state that
// must switch the feature off again.
TEST_F(GfxDeviceGLESTest, BlendStencilAndRasterStatesReachGL) {
    // Source alpha over one minus source alpha, reverse-subtracted, without green.
    m_Device->SetBlendState(m_Device->CreateBlendState(BlendState{5, 10, 1, 0, 2, 0, 11}), 0.5f);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    // The codes 5 and 10 are the colour factors and the following 1 and 0 the alpha factors. The
    // first 2 is the colour operation, which reaches GL as reverse subtraction.
    EXPECT_EQ(IntegerState(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(IntegerState(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(IntegerState(GL_BLEND_SRC_ALPHA), GL_ONE);
    EXPECT_EQ(IntegerState(GL_BLEND_DST_ALPHA), GL_ZERO);
    EXPECT_EQ(IntegerState(GL_BLEND_EQUATION_RGB), GL_FUNC_REVERSE_SUBTRACT);
    // The write mask 11 is 8 + 2 + 1. The missing 4 is green, hence GL_FALSE in the second place.
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ((std::array<GLboolean, 4>{mask[0], mask[1], mask[2], mask[3]}),
              (std::array<GLboolean, 4>{GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE}));
    // One/zero for colour and alpha is no blending, whatever the operations say.
    m_Device->SetBlendState(m_Device->CreateBlendState(BlendState{1, 0, 1, 0, 2, 2}), 0.0f);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);

    StencilState stencil;
    stencil.enabled = true;
    // Both masks differ, so a read mask sent as the write mask would be noticed.
    stencil.readMask = 0x0F;
    stencil.writeMask = 0xF0;
    stencil.frontCompare = kFuncEqual;
    // Operation codes are translated before they reach GL: 2 arrives as replace, 1 as zero and 3
    // as increment. The three differ so that no two of them can be swapped unseen.
    stencil.frontPass = 2;
    stencil.frontFail = 1;
    stencil.frontDepthFail = 3;
    m_Device->SetStencilState(m_Device->CreateStencilState(stencil), 7);
    EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), GL_TRUE);
    EXPECT_EQ(IntegerState(GL_STENCIL_FUNC), GL_EQUAL);
    EXPECT_EQ(IntegerState(GL_STENCIL_VALUE_MASK), 0x0F);
    EXPECT_EQ(IntegerState(GL_STENCIL_WRITEMASK), 0xF0);
    EXPECT_EQ(IntegerState(GL_STENCIL_PASS_DEPTH_PASS), GL_REPLACE);
    EXPECT_EQ(IntegerState(GL_STENCIL_FAIL), GL_ZERO);
    EXPECT_EQ(IntegerState(GL_STENCIL_PASS_DEPTH_FAIL), GL_INCR);
    // A default description leaves stencilling disabled, so setting it must turn the test off
    // after the state above.
    m_Device->SetStencilState(m_Device->CreateStencilState(StencilState()), 0);
    EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), GL_FALSE);

    // Cull code 1 removes front faces. The 2.0 becomes the offset units and the 0.5 the factor,
    // the reverse of the order glPolygonOffset takes them in.
    m_Device->SetRasterState(m_Device->CreateRasterState(RasterState{1, 2.0f, 0.5f}));
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    EXPECT_EQ(IntegerState(GL_CULL_FACE_MODE), GL_FRONT);
    EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL), GL_TRUE);
    EXPECT_EQ(FloatState(GL_POLYGON_OFFSET_UNITS), 2.0f);
    EXPECT_EQ(FloatState(GL_POLYGON_OFFSET_FACTOR), 0.5f);
    // Cull code 0 disables culling, and two zero offsets disable the polygon offset instead of
    // leaving it enabled with no effect.
    m_Device->SetRasterState(m_Device->CreateRasterState(RasterState{0, 0.0f, 0.0f}));
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// GL clears obey the write masks, so the device has to open them for a clear. The test closes the
// masks first, then checks both the clear and what happens when the same states are set again.
TEST_F(GfxDeviceGLESTest, ClearWritesWhatItsFlagsNameAndForgetsTheStatesItOverrode) {
    BindClearedTarget(*m_Device, 4, 4, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    BlendState noColor;
    noColor.writeMask = 0;
    m_Device->SetBlendState(m_Device->CreateBlendState(noColor), 0.0f);
    // Less with writing off keeps the depth test running but closes the depth mask.
    m_Device->SetDepthState(m_Device->CreateDepthState(DepthState{false, kFuncLess}));
    StencilState stencil;
    stencil.writeMask = 0x0F;
    m_Device->SetStencilState(m_Device->CreateStencilState(stencil), 0);

    // Passes red without the colour flag, so a clear that ignored its flags would turn the black
    // target red.
    m_Device->Clear(GfxDevice::kClearDepth | GfxDevice::kClearStencil, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f),
                    0.25f, 7);
    EXPECT_EQ(ReadFramebufferPixel(1, 1), (Pixel{0, 0, 0, 255})) << "colour was not asked for";
    // The target has no depth or stencil buffer to read, so the clear values are checked as GL
    // state. 0.25 is exact in a float, which allows a plain comparison.
    EXPECT_EQ(FloatState(GL_DEPTH_CLEAR_VALUE), 0.25f);
    EXPECT_EQ(IntegerState(GL_STENCIL_CLEAR_VALUE), 7);
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    EXPECT_EQ(ReadFramebufferPixel(1, 1), kDeviceGreen) << "a closed colour mask does not hold the clear back";

    // The clear forgot the states it overrode: setting them again writes only what they allow.
    m_Device->SetBlendState(m_Device->CreateBlendState(noColor), 0.0f);
    m_Device->SetDepthState(m_Device->CreateDepthState(DepthState{false, kFuncLess}));
    m_Device->SetStencilState(m_Device->CreateStencilState(stencil), 0);
    // Starts with every channel open, the opposite of what is expected. A device that took the
    // states for still set, and skipped them, would leave GL's masks open as well.
    GLboolean color[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    EXPECT_EQ((std::array<GLboolean, 4>{color[0], color[1], color[2], color[3]}),
              (std::array<GLboolean, 4>{GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE}));
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_FALSE);
    EXPECT_EQ(IntegerState(GL_STENCIL_WRITEMASK), 0x0F);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLESTest, ScissorFrontFaceAndTextureUnitsReachGL) {
    BindClearedTarget(*m_Device, 8, 8, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    // Left 1, bottom 2, width 3, height 4: columns 1 to 3 and rows 2 to 5. Pixel 2,3 lies inside
    // and takes the red, while 7,7 lies outside and keeps the black.
    m_Device->SetScissorRect(1, 2, 3, 4);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::array<GLint, 4>{box[0], box[1], box[2], box[3]}), (std::array<GLint, 4>{1, 2, 3, 4}));
    // Clearing stays inside the scissor, which cameras use to clear their own rectangle.
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    EXPECT_EQ(ReadFramebufferPixel(2, 3), kDeviceRed);
    EXPECT_EQ(ReadFramebufferPixel(7, 7), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_TRUE);
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    // Both GL and the device's own flag must change, since callers ask the device and not GL.
    m_Device->DisableScissor();
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    EXPECT_FALSE(m_Device->IsScissorEnabled());

    // Fronts are clockwise while mirroring and the user's flip agree.
    struct FaceCase {
        bool mirrored, userFlip;
        GLint front;
    };
    // Each case after the first changes just one of the two flags, so both setters must bring the
    // winding up to date by themselves.
    for (const FaceCase& c : {FaceCase{false, false, GL_CW}, FaceCase{true, false, GL_CCW},
                              FaceCase{true, true, GL_CW}, FaceCase{false, true, GL_CCW}}) {
        m_Device->SetTransformType(0, c.mirrored);
        m_Device->SetUserBackfaceFlip(c.userFlip);
        EXPECT_EQ(IntegerState(GL_FRONT_FACE), c.front) << c.mirrored << c.userFlip;
    }

    const TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(texture, 2, kBlue.data(), 4, 1, 1, 4, 1, 0, 0, 0, 0);
    const auto name = static_cast<GLint>(m_Device->GetNativeTextureName(texture));
    // Binds to unit 3 and leaves that unit active. The binding query below reads the active unit,
    // so it sees this very texture.
    m_Device->SetTexture(2, 3, 3, texture, 2, 0.0f);
    EXPECT_EQ(IntegerState(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), name);
    // An id without a texture, or no dimension, leaves the unit as it was.
    m_Device->SetTexture(2, 3, 3, m_Device->CreateTextureID(), 2, 0.0f);
    m_Device->SetTexture(2, 3, 3, texture, 1, 0.0f);
    // The texture from before is still bound: neither the id without a texture nor the dimension 1
    // replaced it with something else.
    EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), name);
    m_Device->DeleteTexture(texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Follows one texture id from upload through blits and a partial update to deletion, using the
// drawn pixels to tell which mip level was sampled.
TEST_F(GfxDeviceGLESTest, UploadedTexturesDrawTheirMipLevelsUntilDeleted) {
    BindClearedTarget(*m_Device, 4, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    const TextureID texture = m_Device->CreateTextureID();
    // Two levels: 2x1 red and green, then 1x1 blue.
    const std::vector<Pixel> levels = {kDeviceRed, kDeviceGreen, kBlue};
    // The byte count covers both levels tightly packed: 2x1 pixels of 4 bytes make 8, and 1x1
    // makes 4, 12 in all. The 2 after the format code is the number of levels.
    m_Device->UploadTexture2D(texture, 2, levels[0].data(), 12, 2, 1, 4, 2, 0, 0, 0, 0);
    m_Device->SetTextureParams(texture, 2, 0, 1, 1, false, 0);
    const intptr_t name = m_Device->GetNativeTextureName(texture);
    ASSERT_NE(name, 0);
    m_Device->BlitTexture(texture);
    EXPECT_EQ(ReadFramebufferPixel(0, 0), kDeviceRed);
    // The centre of column 3 of 4 lies at 3.5/4 = 0.875, which falls in the second texel.
    EXPECT_EQ(ReadFramebufferPixel(3, 1), kDeviceGreen);
    // Sampling the second level shows the upload walked past the first.
    m_Device->SetTextureParams(texture, 2, 0, 1, 1, true, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
    // Set on the texture object behind the device's back, so it holds for the later blits as well.
    // GL then treats level 1 as the largest level, and the blit draws the 1x1 texel.
    glTexParameteri(GL_TEXTURE_2D, 0x813A /* GL_TEXTURE_BASE_LEVEL */, 1);
    m_Device->BlitTexture(texture);
    EXPECT_EQ(ReadFramebufferPixel(0, 0), kBlue);

    // Replaces level 1 with a single green pixel of 4 bytes. The base level is still 1, so the
    // next blit shows whether the update landed in that level and not in level 0.
    m_Device->UploadTextureSubData2D(texture, kDeviceGreen.data(), 4, 1, 0, 0, 1, 1, 4, 0);
    m_Device->BlitTexture(texture);
    EXPECT_EQ(ReadFramebufferPixel(1, 1), kDeviceGreen);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    m_Device->DeleteTexture(texture);
    // The id outlives the GL texture and reads as 0, the same as an id that was never uploaded to.
    EXPECT_EQ(m_Device->GetNativeTextureName(texture), 0);
    EXPECT_EQ(glIsTexture(static_cast<GLuint>(name)), GL_FALSE);
}

// Checks that each face starts at its own multiple of the face stride instead of directly behind
// the pixels of the face before it.
TEST_F(GfxDeviceGLESTest, CubeFacesTakeTheirOwnPartOfTheData) {
    const TextureID texture = m_Device->CreateTextureID();
    // Six 1x1 faces, each 8 bytes apart: its colour, then padding the upload must skip.
    const std::array<Pixel, 6> faces = {
        kDeviceRed, kDeviceGreen, kBlue, Pixel{255, 255, 0, 255}, Pixel{0, 255, 255, 255}, Pixel{255, 0, 255, 255}};
    // 6 faces times 8 bytes make 48. Face 2 starts at byte 16; with tightly packed faces it would
    // be looked for at byte 8, where the green of face 1 is.
    std::vector<uint8_t> data(48, 7);
    for (size_t face = 0; face < faces.size(); ++face)
        std::copy(faces[face].begin(), faces[face].end(), data.begin() + static_cast<ptrdiff_t>(face * 8));
    m_Device->UploadTextureCube(texture, data.data(), 48, 8, 1, 4, 1, 0, 0);
    // Dimension 4 is the cube map, as 2 is the flat texture elsewhere.
    m_Device->SetTextureParams(texture, 4, 0, 1, 1, false, 0);
    const auto name = static_cast<GLuint>(m_Device->GetNativeTextureName(texture));
    ASSERT_NE(name, 0u);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (size_t face = 0; face < faces.size(); ++face) {
        // The face enums follow one another from positive X, so adding the index picks the face.
        // Attaching it to a framebuffer lets its pixel be read without drawing a cube.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), name, 0);
        EXPECT_EQ(ReadFramebufferPixel(0, 0), faces[face]) << face;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    ConsoleCapture console;
    // 40 bytes hold five faces of 8, one short of a cube, so the upload must refuse the data and
    // name its size.
    m_Device->UploadTextureCube(texture, data.data(), 40, 8, 1, 4, 1, 0, 0);
    EXPECT_NE(console.GetText().find("Cube texture " + std::to_string(texture) + " holds 40 bytes"),
              std::string::npos);
}

// The size passed with the data bounds what an upload may read. A level that does not fit is
// reported and left out, while the levels before it stay.
TEST_F(GfxDeviceGLESTest, UploadsStopWhereTheDataEndsAndSubImagesNeedATexture) {
    const TextureID texture = m_Device->CreateTextureID();
    const std::vector<uint8_t> data(16);
    ConsoleCapture console;
    // No GL texture yet: a sub-image has nothing to go into.
    m_Device->UploadTextureSubData2D(texture, data.data(), 16, 0, 0, 0, 2, 2, 4, 0);
    EXPECT_EQ(m_Device->GetNativeTextureName(texture), 0);
    // Two levels of 2x2 RGBA need 20 bytes: the first is sent, the second is not.
    m_Device->UploadTexture2D(texture, 2, data.data(), 16, 2, 2, 4, 2, 0, 0, 0, 0);
    // The first level needs 2x2x4 = 16 bytes, exactly what is there, so the texture exists despite
    // the missing second level.
    EXPECT_NE(m_Device->GetNativeTextureName(texture), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::string text = console.GetText();
    EXPECT_NE(text.find("Texture data of 16 bytes ends before mip level 1"), std::string::npos);
}

// Here the device makes the GL objects itself, so destroying a surface must also delete its
// texture or renderbuffer, unlike the surfaces over outside objects in the tests above.
TEST_F(GfxDeviceGLESTest, OwnSurfacesRenderIntoTheirTextureAndAreDeletedWithIt) {
    const TextureID texture = m_Device->CreateTextureID();
    // Given a texture id, the surface gets a GL texture that is also entered under that id, so the
    // same id can be rendered into and drawn from.
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(texture, 8, 4, 1, 0, 2, 7, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 8, 4, 1, 2, 2, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    // The names are kept now because the handles are null once the surfaces are destroyed.
    const GLuint textureName = color->textureName;
    const GLuint depthName = depth->renderbufferName;
    EXPECT_EQ(m_Device->GetNativeTextureName(texture), static_cast<intptr_t>(textureName));
    m_Device->SetRenderTargets(color, depth);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    int32_t viewport[4] = {};
    m_Device->GetViewport(viewport);
    EXPECT_EQ(std::vector<int32_t>(viewport, viewport + 4), (std::vector<int32_t>{0, 0, 8, 4}));
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), color);
    // A single colour surface takes index 0, and asking for a further one gives null.
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(1), nullptr);
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);

    // The render texture's id now draws what was rendered into it.
    BindClearedTarget(*m_Device, 2, 2, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    m_Device->BlitTexture(texture);
    EXPECT_EQ(ReadFramebufferPixel(1, 1), kBlue);

    // Bound once more so that the surfaces are destroyed while in use, which is the case where the
    // device must also drop its active target.
    m_Device->SetRenderTargets(color, depth);
    // Destroying through this call nulls the caller's handle, as checked below, so a stale handle
    // cannot be passed on.
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(depth, nullptr);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), nullptr);
    EXPECT_EQ(m_Device->GetNativeTextureName(texture), 0);
    EXPECT_EQ(glIsTexture(textureName), GL_FALSE);
    EXPECT_EQ(glIsRenderbuffer(depthName), GL_FALSE);

    ConsoleCapture console;
    // A depth code has no colour format.
    EXPECT_EQ(m_Device->CreateRenderColorSurface(0, 8, 4, 1, 0, 2, 1, 0), nullptr);
    EXPECT_EQ(m_Device->CreateRenderDepthSurface(0, 8, 4, 1, 2, 3, 0), nullptr);
    // Volumes are not rendered into, and a cube map needs a texture.
    EXPECT_EQ(m_Device->CreateRenderColorSurface(texture, 8, 8, 1, 0, 3, 0, 0), nullptr);
    // Id 0 means a renderbuffer, which cannot hold six faces, so dimension 4 fails without a
    // texture id.
    EXPECT_EQ(m_Device->CreateRenderColorSurface(0, 8, 8, 1, 0, 4, 0, 0), nullptr);
    // The refused volume request named this id. It must not leave a GL texture behind under it.
    EXPECT_EQ(m_Device->GetNativeTextureName(texture), 0);
    EXPECT_NE(console.GetText().find("Render texture format 1 of 8x4 is not supported"), std::string::npos);
    EXPECT_NE(console.GetText().find("Depth format 3 of 8x4 is not supported"), std::string::npos);
    EXPECT_NE(console.GetText().find("Render textures of dimension 3 are not supported"), std::string::npos);
    EXPECT_NE(console.GetText().find("Render textures of dimension 4 are not supported"), std::string::npos);
}

// Covers a full copy, a copy to an offset, a clipped copy and copies with nothing left. The
// functions return true when pixels were copied and false when the rectangle came out empty.
TEST_F(GfxDeviceGLESTest, ReadbacksCopyTheTargetClippedToTheTargetAndTheImage) {
    BindClearedTarget(*m_Device, 4, 2, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    std::vector<Pixel> screenshot(8);
    ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, 4, 2, screenshot[0].data()));
    EXPECT_EQ(screenshot, std::vector<Pixel>(8, kDeviceGreen));

    // A 2x1 rectangle into a 3x3 image at (1, 2): only the top row's last two pixels change.
    std::vector<Pixel> image(9, kBlue);
    // The last value is the row stride in bytes: 3 pixels of 4 bytes make 12.
    GfxImageTarget target{image[0].data(), 3, 3, 12};
    // Source position 1,0, size 2x1, destination 1,2. The first pixel goes to index 2 * 3 + 1 = 7
    // and the second to 8.
    ASSERT_TRUE(m_Device->ReadbackImage(target, 1, 0, 2, 1, 1, 2));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(image[i], i >= 7 ? kDeviceGreen : kBlue) << i;
    // Past the image's edge the rectangle is clipped; nothing left reads nothing.
    image.assign(9, kBlue);
    // At destination column 2 of a 3-wide image only one of the two pixels fits, so index 8
    // changes. Without the clip the second one would land behind the array.
    ASSERT_TRUE(m_Device->ReadbackImage(target, 0, 0, 2, 1, 2, 2));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(image[i], i == 8 ? kDeviceGreen : kBlue) << i;
    const std::vector<Pixel> before = image;
    // One pixel at column -1 lies wholly outside the image. The next call starts at source column
    // 4, outside the 4-wide target, and the last one asks for zero width.
    EXPECT_FALSE(m_Device->ReadbackImage(target, 0, 0, 1, 1, -1, 0));
    EXPECT_FALSE(m_Device->ReadbackImage(target, 4, 0, 1, 1, 0, 0));
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 0, 2, screenshot[0].data()));
    EXPECT_EQ(image, before);
}

// The grab reads from whatever render target is bound at the call. The source is therefore bound
// after the destination surface has been created.
TEST_F(GfxDeviceGLESTest, GrabCopiesTheTargetIntoARenderTexture) {
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle grabbed = m_Device->CreateRenderColorSurface(texture, 4, 2, 1, 0, 2, 0, 0);
    BindClearedTarget(*m_Device, 4, 2, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    m_Device->GrabIntoRenderTexture(grabbed, nullptr, 0, 0, 4, 2);
    // A new blue target takes over before the blit, so red at the end can come only from the
    // grabbed copy.
    BindClearedTarget(*m_Device, 4, 2, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    m_Device->BlitTexture(texture);
    EXPECT_EQ(ReadFramebufferPixel(3, 1), kDeviceRed);

    // Four samples and no texture id give a multisampled renderbuffer, which a grab cannot copy
    // into and has to report.
    RenderSurfaceHandle multisampled = m_Device->CreateRenderColorSurface(0, 4, 2, 4, 0, 2, 0, 0);
    ConsoleCapture console;
    m_Device->GrabIntoRenderTexture(multisampled, nullptr, 0, 0, 4, 2);
    EXPECT_NE(
        console.GetText().find("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported"),
        std::string::npos);
}

TEST_F(GfxDeviceGLESTest, MultisampledSurfaceResolvesIntoARenderTexture) {
    RenderSurfaceHandle multisampled = m_Device->CreateRenderColorSurface(0, 4, 2, 4, 0, 2, 0, 0);
    // The depth surface asks for the same four samples, since a framebuffer whose attachments
    // differ in sample count is incomplete.
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 4, 2, 4, 2, 2, 0);
    ASSERT_EQ(multisampled->samples, 4);
    GLint samples = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, multisampled->renderbufferName);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    // GL may round a sample count up to one it supports, so more than 4 is fine but fewer is not.
    EXPECT_GE(samples, 4);
    m_Device->SetRenderTargets(multisampled, depth);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    const GLint bound = BoundFramebuffer();

    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle resolved = m_Device->CreateRenderColorSurface(texture, 4, 2, 4, 0, 2, 0, 0);
    // Asked for 4 samples with a texture id, the surface records 1: the texture holds resolved
    // pixels and so can be the destination of the resolve.
    EXPECT_EQ(resolved->samples, 1);
    m_Device->ResolveColorSurface(multisampled, resolved);
    // Resolving needs other framebuffers bound for reading and drawing. The earlier binding must
    // be back afterwards, or the next draw would go to the wrong target.
    EXPECT_EQ(BoundFramebuffer(), bound);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    BindClearedTarget(*m_Device, 4, 2, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    m_Device->BlitTexture(texture);
    EXPECT_EQ(ReadFramebufferPixel(2, 1), kDeviceGreen);

    ConsoleCapture console;
    // 8x2 against 4x2: a multisampled source cannot be scaled while it is resolved, so differing
    // sizes are refused with a message.
    RenderSurfaceHandle larger = m_Device->CreateRenderColorSurface(0, 8, 2, 1, 0, 2, 0, 0);
    m_Device->ResolveColorSurface(multisampled, larger);
    EXPECT_NE(console.GetText().find("A render surface resolves only into one of its size"),
              std::string::npos);
}

// Name and size together identify a buffer. Registering 5 with 64 bytes twice keeps one buffer,
// while 5 with 128 bytes adds another beside it.
TEST_F(GfxDeviceGLESTest, ConstantBuffersAreMadeOncePerNameAndSize) {
    m_Device->RegisterConstantBuffer(5, 64);
    const GLuint buffer = m_Device->GetConstantBuffer(5, 64);
    ASSERT_NE(buffer, 0u);
    m_Device->RegisterConstantBuffer(5, 64);
    EXPECT_EQ(m_Device->GetConstantBuffer(5, 64), buffer);
    m_Device->RegisterConstantBuffer(5, 128);
    EXPECT_NE(m_Device->GetConstantBuffer(5, 128), buffer);
    GLint size = 0;
    // Reads the size from GL, since the lookup alone would not show that storage of 128 bytes was
    // allocated.
    glBindBuffer(GL_UNIFORM_BUFFER, m_Device->GetConstantBuffer(5, 128));
    glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 128);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);

    // Destroyed here, while the context is still current, so that GL can be asked about the
    // buffer. The reset in TearDown then finds an empty pointer and does nothing.
    m_Device.reset();
    EXPECT_EQ(glIsBuffer(buffer), GL_FALSE);
}

TEST(GLESEntryPoints, ResolvesTheCallsBeyondTheCoreThroughEGL) {
    const GLESEntryPoints& entries = GetGLESEntryPoints();
    EXPECT_NE(entries.blitFramebuffer, nullptr);
    EXPECT_NE(entries.renderbufferStorageMultisample, nullptr);
    EXPECT_NE(entries.invalidateFramebuffer, nullptr);
    // Each call returns the same table, so a reference to it can be kept.
    EXPECT_EQ(&GetGLESEntryPoints(), &entries);
}

// What the shell's context hooks see of a device's life.
struct HookLog {
    // The hooks below capture nothing, so they need a log they can reach without an object. It
    // lasts for the whole process, and a test clears it before it counts calls.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    // The answer of the initialize hook. A test that sets it to false must set it back, because
    // later tests use the same hooks.
    static inline bool s_HasContext = true;

    static GLESDeviceContextHooks Hooks() {
        GLESDeviceContextHooks hooks;
        hooks.initializeContext = [](int32_t kind) {
            Calls().push_back("initialize " + std::to_string(kind));
            return s_HasContext;
        };
        // Reports an invalid state, so the tests can tell the hook's answer from the true that a
        // device without hooks gives.
        hooks.isValidState = [] {
            Calls().push_back("valid");
            return false;
        };
        hooks.handleInvalidState = [](bool* flag) {
            Calls().push_back("handle");
            *flag = false;
            return true;
        };
        hooks.acquireContext = [] { Calls().push_back("acquire"); };
        hooks.releaseContext = [] { Calls().push_back("release"); };
        hooks.deviceDestroyed = [](int32_t kind) {
            Calls().push_back("destroyed " + std::to_string(kind));
            return kind;
        };
        hooks.presentFrameToAppShell = [] { Calls().push_back("present"); };
        return hooks;
    }
};

// Runs a device from creation to destruction and compares the complete call log, so a missing,
// doubled or misplaced hook call fails. No EGL context is made here; the hooks stand in for the
// shell's.
TEST(GfxDeviceGLESCreation, CallsTheShellsContextHooksThroughItsLife) {
    struct Case {
        int32_t api;
        GfxDeviceGLES::Level level;
        std::vector<std::string> calls;
    };
    // The hook calls between creation and destruction, in the order in which the loop below
    // triggers them. They are the same for both levels.
    const std::vector<std::string> middle = {"valid", "handle", "acquire", "release", "present"};
    const Case cases[] = {
        {1, GfxDeviceGLES::Level::ES20, {"initialize 7"}},
        {2, GfxDeviceGLES::Level::ES20, {"initialize 7"}},
        {3, GfxDeviceGLES::Level::ES30, {"initialize 8"}},
        {4, GfxDeviceGLES::Level::ES30, {"initialize 8"}},
    };
    for (const Case& c : cases) {
        HookLog::Calls().clear();
        std::unique_ptr<GfxDeviceGLES> device = CreateGfxDeviceGLES(c.api, HookLog::Hooks());
        ASSERT_NE(device, nullptr) << c.api;
        EXPECT_EQ(device->GetLevel(), c.level) << c.api;
        EXPECT_FALSE(device->IsValidState());
        EXPECT_TRUE(device->HandleInvalidState());
        device->AcquireThreadOwnership();
        device->ReleaseThreadOwnership();
        device->PresentFrame();
        // Destroyed before the comparison, so that a call to the destroyed hook is already in the
        // log.
        device.reset();
        std::vector<std::string> expected = c.calls;
        expected.insert(expected.end(), middle.begin(), middle.end());
        // An ES 3.0 device tells the shell of its destruction, with the kind it was initialized
        // with. An ES 2.0 device is expected to end without that call.
        if (c.level == GfxDeviceGLES::Level::ES30)
            expected.push_back("destroyed 8");
        EXPECT_EQ(HookLog::Calls(), expected) << c.api;
    }
}

TEST(GfxDeviceGLESCreation, FailsWithoutTheShellsContext) {
    HookLog::s_HasContext = false;
    ConsoleCapture console;
    EXPECT_EQ(CreateGfxDeviceGLES(3, HookLog::Hooks()), nullptr);
    // Put back straight after the creation, since the flag is shared with the tests that need a
    // context.
    HookLog::s_HasContext = true;
    EXPECT_NE(console.GetText().find("No OpenGL ES device is made without the shell's rendering context"),
              std::string::npos);
}

// Hooks left unset count as absent. The device then answers true for both state questions, and
// presenting a frame must get by without calling an empty hook.
TEST(GfxDeviceGLESCreation, WithoutHooksIsAlwaysValid) {
    std::unique_ptr<GfxDeviceGLES> device = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsValidState());
    EXPECT_TRUE(device->HandleInvalidState());
    device->PresentFrame();
}

// Appends one word per reload to a single string, so one comparison covers the order and also
// shows a reload that was left out or run twice.
class ReloadOrder : public GfxDeviceUpcalls {
public:
    void ReloadAllRenderTextures() override { m_Order += "render textures;"; }
    void ReloadAllShaders() override { m_Order += "shaders;"; }
    void ReloadAllTextures() override { m_Order += "textures;"; }
    std::string m_Order;
};

// Every capability, texts and numbers, in the record's order. A field added to the record stops the
// bindings below from compiling until it is named here, and so in the lists of what each device
// leaves.
#define ORVEX_CAPS_VALUE_FIELDS                                                                              \
    shaderLevel, videoMemoryMB, maxLights, maxAnisoLevel, maxTexUnits, maxTexCoords, maxTexCombinerStages,   \
        maxTextureSize, maxCubeMapSize, maxRenderTextureSize, maxRenderTargets, hasFixedFunction,            \
        commonFlags, supportsRenderTextureFormat, laterFlags, hasSRGBReadWrite, maxVaryingVectors,           \
        maxVectorParameters, hasBlendColorFactors, hasSeparateAlphaBlend, hasBlendSubtract, hasBlendMinMax,  \
        hasBlendLogicOps, has3DTextures, allowsGrabPass, npotTextures, hasAlphaLum16Textures,                \
        npotExcludesCompressed, hasPVRTC, hasEACETC2, npotRenderTextures, hasLightPrePass, hasDepthTextures, \
        hasMultisampling, hasMultisampledRenderToTexture, hasVertexHalfFloat, hasNonFullscreenClear,         \
        hasRenderTextures, hasRenderToCubemap, hasRenderTo3D, hasRenderTargetMipmaps,                        \
        noCubeRenderTargetMipmaps, noVolumeRenderTargetMipmaps, hasHalfAndDepthFiltering,                    \
        hasNativeShadowMap, noNativeShadowMapForSpots, noNativeShadowMapFiltering, hasScreenSpaceShadows,    \
        disableSoftShadows
// The texts are listed apart from the numbers: they are string objects, which may not be
// overwritten with a byte pattern as the numbers are.
#define ORVEX_CAPS_TEXT_FIELDS rendererString, vendorString, versionDetail, versionString, driverVersionString
#define ORVEX_CAPS_TEXT(...) #__VA_ARGS__
// The extra step is needed because # takes its argument unexpanded. Passing a field list through
// here expands it first; without the step the text would be the macro's own name.
#define ORVEX_CAPS_NAMES(...) ORVEX_CAPS_TEXT(__VA_ARGS__)

// Places a field by its distance from the start of the values, so its bytes can be found in any
// copy of the record.
struct CapsField {
    std::string name;
    size_t offset;
    size_t size;
};

// The names of a list written with commas or blanks between them.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::string name;
    // The added blank ends the last name, which would otherwise not be stored. An empty name is
    // skipped, so the comma and blank in "a, b" split once and an empty text gives an empty list.
    for (const char c : text + " ") {
        if (c != ',' && c != ' ') {
            name += c;
        } else if (!name.empty()) {
            names.push_back(name);
            name.clear();
        }
    }
    return names;
}

std::vector<CapsField> ListCapsFields() {
    // Serves only for its addresses; the values in it are not looked at.
    static GfxDeviceCapsValues values;
    // A structured binding has to name exactly as many members as the record has, and this is what
    // makes a forgotten field a compile error.
    auto& [ORVEX_CAPS_VALUE_FIELDS] = values;
    const auto* base = reinterpret_cast<const uint8_t*>(&values);
    const std::vector<std::string> names = SplitNames(ORVEX_CAPS_NAMES(ORVEX_CAPS_VALUE_FIELDS));
    std::vector<CapsField> fields;
    // The fold over the comma runs from left to right, so fields.size() is the index of the field
    // being added: 0 for the first, which takes names[0]. Names and fields come from the same
    // macro and so stay in step.
    const auto add = [&](const auto&... field) {
        (fields.push_back({names[fields.size()],
                           static_cast<size_t>(reinterpret_cast<const uint8_t*>(&field) - base),
                           sizeof(field)}),
         ...);
    };
    add(ORVEX_CAPS_VALUE_FIELDS);
    return fields;
}

// The record's bytes after the device of that API was made over a record of nothing but the given
// byte; the names of the texts it left empty go to the list.
std::vector<uint8_t> CapsAfterCreation(int32_t api, uint8_t fill, std::vector<std::string>& emptyTexts) {
    GfxDeviceCaps& caps = GetGfxDeviceCaps();
    // Narrows the record to its plain values, so that the fill below does not run over the string
    // objects in the other part.
    GfxDeviceCapsValues& values = caps;
    std::memset(static_cast<void*>(&values), fill, sizeof(values));
    auto& [ORVEX_CAPS_TEXT_FIELDS] = static_cast<GfxDeviceCapsTexts&>(caps);
    const auto listTexts = [](auto&... text) { return std::vector<EngineString*>{&text...}; };
    const std::vector<EngineString*> texts = listTexts(ORVEX_CAPS_TEXT_FIELDS);
    for (EngineString* text : texts)
        *text = "";
    std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(api, 4, 4);
    EXPECT_TRUE(context != nullptr && context->MakeCurrent());
    {
        ConsoleCapture console;
        // The device is a temporary and is destroyed at the end of this statement, while the
        // context is still current. The record it filled is global and outlasts it.
        EXPECT_NE(CreateGfxDeviceGLES(api, GLESDeviceContextHooks()), nullptr);
    }
    EglContext::ClearCurrent();
    const std::vector<std::string> names = SplitNames(ORVEX_CAPS_NAMES(ORVEX_CAPS_TEXT_FIELDS));
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i]->empty())
            emptyTexts.push_back(names[i]);
    // Copied out because the next run fills the same global record again.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&values);
    return std::vector<uint8_t>(bytes, bytes + sizeof(values));
}

// A field whose every byte kept the fill of both runs was not written by the device's set-up.
TEST(GfxDeviceGLESCreation, FillsEveryCapabilityButTheListedOnes) {
    struct Case {
        int32_t api;
        const char* leftAtDefault;
    };
    const Case cases[] = {
        // Nothing reads the common and later flag words; formats 7 and 9 are renderable everywhere.
        {2, "commonFlags laterFlags"},
        {3, "commonFlags laterFlags"},
    };
    // The two runs overwrite the process-wide record, and other code reads it, so the values from
    // before are put back at the end.
    const GfxDeviceCaps saved = GetGfxDeviceCaps();
    for (const Case& c : cases) {
        std::vector<std::string> emptyTexts;
        // One fill would not be enough: a flag the device sets to false looks untouched over
        // zeros, and one it sets to true looks untouched over ones. Only a field that kept both
        // fills was not written.
        const std::vector<uint8_t> zeros = CapsAfterCreation(c.api, 0, emptyTexts);
        std::vector<std::string> untouched;
        // Texts left empty in this run enter the list ahead of the value fields. None are
        // expected, so any such text makes the comparison fail under its name.
        const std::vector<uint8_t> ones = CapsAfterCreation(c.api, 1, untouched);
        for (const CapsField& field : ListCapsFields()) {
            bool kept = true;
            // Every byte must have kept its fill. A field counts as written as soon as a single
            // byte differs in one of the runs.
            for (size_t i = field.offset; i < field.offset + field.size; ++i)
                kept = kept && zeros[i] == 0 && ones[i] == 1;
            if (kept)
                untouched.push_back(field.name);
        }
        // The order counts as well: the expected names have to be written in the order of the
        // record.
        EXPECT_EQ(untouched, SplitNames(c.leftAtDefault)) << "ES " << c.api;
    }
    GetGfxDeviceCaps() = saved;
}

// The record promises the fixed-function stages each device takes: as many as its vertex inputs
// leave and no more.
TEST(GfxDeviceGLESCreation, RecordsTheCombinerStagesTheDeviceTakes) {
    const GfxDeviceCaps saved = GetGfxDeviceCaps();
    for (const int32_t api : {2, 3}) {
        std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(api, 4, 4);
        ASSERT_TRUE(context != nullptr && context->MakeCurrent());
        std::unique_ptr<GfxDeviceGLES> device;
        {
            ConsoleCapture console;
            device = CreateGfxDeviceGLES(api, GLESDeviceContextHooks());
        }
        ASSERT_NE(device, nullptr);
        const GfxDeviceCaps& caps = GetGfxDeviceCaps();
        // One entry more than the promised maximum, so the array also covers the request below
        // that asks for one stage too many.
        std::vector<ShaderLang::TextureBinding> stages(static_cast<size_t>(caps.maxTexCombinerStages) + 1);
        TextureCombiners* most =
            device->CreateTextureCombiners(caps.maxTexCombinerStages, stages.data(), nullptr, false, false);
        // The maximum itself must succeed exactly when the record claims fixed-function support.
        EXPECT_EQ(most != nullptr, caps.hasFixedFunction) << "ES " << api;
        EXPECT_TRUE(caps.hasFixedFunction) << "ES " << api;
        EXPECT_EQ(device->CreateTextureCombiners(caps.maxTexCombinerStages + 1, stages.data(), nullptr, false,
                                                 false),
                  nullptr)
            << "ES " << api;
        // Handed back while its device still exists, since the combiners were created by it.
        device->DeleteTextureCombiners(most);
        // Ends the device before its context stops being current, in the same order as the fixture
        // does.
        device.reset();
        EglContext::ClearCurrent();
    }
    GetGfxDeviceCaps() = saved;
}

TEST_F(GfxDeviceGLESTest, ReloadAfterAContextLossRunsEveryReloadInOrder) {
    ReloadOrder order;
    InstallModuleInterface<GfxDeviceUpcalls>(&order);
    m_Device->ReloadResources();
    // Removed before the local object goes out of scope, or the installed interface would point to
    // a dead object.
    InstallModuleInterface<GfxDeviceUpcalls>(nullptr);
    EXPECT_EQ(order.m_Order, "render textures;shaders;textures;");
}

// Stands for the shell's answer to which graphics API to use, fixed when the object is made.
class ChosenApi : public GfxDeviceSetupHooks {
public:
    explicit ChosenApi(int32_t api) : m_Api(api) {}
    int32_t GetGraphicsApi() override { return m_Api; }

private:
    int32_t m_Api;
};

// Takes the engine's own route instead of calling the factory: the chosen API selects the
// renderer, the installed factory builds the device, and that device must then clear and present.
TEST(GfxDeviceGLESCreation, ShellApiMakesTheDeviceThatClearsAndPresents) {
    struct Case {
        int32_t api;
        int32_t renderer;
        GfxDeviceGLES::Level level;
    };
    // API 2 is to give renderer 8 and API 3 renderer 11, each with the matching device level.
    for (const Case& c : {Case{2, 8, GfxDeviceGLES::Level::ES20}, Case{3, 11, GfxDeviceGLES::Level::ES30}}) {
        std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(c.api, 4, 4);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(context->MakeCurrent());
        HookLog::Calls().clear();
        ChosenApi api(c.api);
        InstallModuleInterface<GfxDeviceSetupHooks>(&api);
        // Has to come before InitializeGfxDevice, which needs a factory for the renderer that the
        // API choice leads to.
        InstallGfxDeviceGLES(HookLog::Hooks());
        ASSERT_TRUE(InitializeGfxDevice()) << c.api;
        GfxDevice& device = GetGfxDevice();
        EXPECT_EQ(device.GetRenderer(), c.renderer);
        EXPECT_EQ(static_cast<GfxDeviceGLES&>(device).GetLevel(), c.level);
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingNone);
        // No surfaces means the context's own framebuffer, so the clear below is read from the
        // offscreen surface itself.
        device.SetRenderTargets(nullptr, nullptr);
        device.Clear(GfxDevice::kClearColor, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
        EXPECT_EQ(ReadFramebufferPixel(1, 1), kBlue);
        device.PresentFrame();
        // Shut down while the context is current and the hooks are still installed, because ending
        // the device uses both.
        ShutdownGfxDevice();
        InstallModuleInterface<GfxDeviceSetupHooks>(nullptr);
        // Empties the factory entries for both levels, so that the next case or test starts with
        // none installed.
        SetRealGfxDeviceFactory(kGfxRendererGLES20, nullptr);
        SetRealGfxDeviceFactory(kGfxRendererGLES30, nullptr);
        EglContext::ClearCurrent();
        // The shell's context has to be set up before any other hook is called, so its entry must
        // be the first in the log.
        EXPECT_EQ(HookLog::Calls().front(), c.api == 2 ? "initialize 7" : "initialize 8");
        // Only the presence of the call is checked, which leaves the number and order of the other
        // hook calls open on this route.
        EXPECT_NE(std::find(HookLog::Calls().begin(), HookLog::Calls().end(), "present"),
                  HookLog::Calls().end());
    }
}

} // namespace
} // namespace Orvex
