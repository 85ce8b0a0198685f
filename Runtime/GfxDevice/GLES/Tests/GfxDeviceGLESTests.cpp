#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Pixel = GLESTestPixel;

constexpr Pixel kRed = {255, 0, 0, 255};
constexpr Pixel kGreen = {0, 255, 0, 255};
constexpr Pixel kBlue = {0, 0, 255, 255};

GLint BoundFramebuffer() {
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

GLuint MakeRenderbuffer(GLenum format, int width, int height) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

GLuint MakeTexture(int width, int height, const std::vector<Pixel>& texels) {
    const GLuint texture =
        CreateTestTexture(width, height, texels.empty() ? nullptr : texels.data(), GLESTestFilter::kNearest);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

GLuint MakeFramebuffer(GLuint colorRenderbuffer, GLuint colorTexture, GLuint depthRenderbuffer) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (colorTexture != 0)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    else
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRenderbuffer);
    if (depthRenderbuffer != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return framebuffer;
}

class GfxDeviceGLESTest : public testing::Test {
protected:
    void SetUp() override {
        m_Context = EglContext::CreateOffscreen(3, 4, 4);
        ASSERT_NE(m_Context, nullptr);
        ASSERT_TRUE(m_Context->MakeCurrent());
        m_Device = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
        ASSERT_NE(m_Device, nullptr);
    }
    void TearDown() override {
        m_Device.reset();
        EglContext::ClearCurrent();
    }

    std::unique_ptr<EglContext> m_Context;
    std::unique_ptr<GfxDeviceGLES> m_Device;
};

TEST_F(GfxDeviceGLESTest, SurfacesRecordTheirGLObjectsAndUpdateInPlace) {
    const GLuint texture = MakeTexture(64, 32, {});
    const GLuint depth = MakeRenderbuffer(GL_DEPTH_COMPONENT16, 64, 32);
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
    EXPECT_EQ(depthSurface->samples, 4);
    EXPECT_FALSE(depthSurface->fullPrecision);

    const GLuint framebuffer = MakeFramebuffer(0, texture, depth);
    m_Device->RegisterFramebuffer(color, depthSurface, framebuffer);
    EXPECT_EQ(m_Device->GetFramebuffer(color, depthSurface), framebuffer);
    // Unregistered, the colour alone renders through a framebuffer of the device over the texture.
    m_Device->SetRenderTargets(color, nullptr);
    const GLuint ownOverTexture = m_Device->GetFramebuffer(color, nullptr);
    EXPECT_NE(ownOverTexture, 0u);

    const GLuint larger = MakeRenderbuffer(GL_RGB565, 128, 64);
    EXPECT_EQ(m_Device->CreateColorSurface(color, 0, larger, 128, 64, false, 1, true), color);
    EXPECT_EQ(color->textureName, 0u);
    EXPECT_EQ(color->renderbufferName, larger);
    EXPECT_EQ(color->width, 128u);
    EXPECT_FALSE(color->fullPrecision);
    // The shell keeps what it registered attached; the device's own framebuffer held the texture.
    EXPECT_EQ(m_Device->GetFramebuffer(color, depthSurface), framebuffer);
    EXPECT_EQ(m_Device->GetFramebuffer(color, nullptr), 0u);
    EXPECT_EQ(glIsFramebuffer(ownOverTexture), GL_FALSE);
    m_Device->SetRenderTargets(color, nullptr);
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(attached, static_cast<GLint>(larger));
}

TEST_F(GfxDeviceGLESTest, RenderTargetBindsTheRegisteredFramebufferAndClearsIt) {
    const GLuint first = MakeRenderbuffer(GL_RGBA8, 16, 8);
    const GLuint second = MakeRenderbuffer(GL_RGBA8, 4, 2);
    const GLuint firstFramebuffer = MakeFramebuffer(first, 0, 0);
    const GLuint secondFramebuffer = MakeFramebuffer(second, 0, 0);
    RenderSurfaceHandle firstColor = m_Device->CreateColorSurface(nullptr, 0, first, 16, 8, true, 1, true);
    RenderSurfaceHandle firstDepth = m_Device->CreateDepthSurface(nullptr, 0, 0, 16, 8, true, 1, true);
    RenderSurfaceHandle secondColor = m_Device->CreateColorSurface(nullptr, 0, second, 4, 2, true, 1, false);
    m_Device->RegisterFramebuffer(firstColor, firstDepth, firstFramebuffer);
    m_Device->RegisterFramebuffer(secondColor, nullptr, secondFramebuffer);

    m_Device->SetRenderTargets(firstColor, firstDepth);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(firstFramebuffer));
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(), firstColor);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ((std::array<GLint, 4>{viewport[0], viewport[1], viewport[2], viewport[3]}),
              (std::array<GLint, 4>{0, 0, 16, 8}));
    m_Device->Clear(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));

    m_Device->SetRenderTargets(secondColor, nullptr);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(secondFramebuffer));
    m_Device->Clear(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(ReadFramebufferPixel(3, 1), kGreen);

    m_Device->SetRenderTargets(firstColor, firstDepth);
    EXPECT_EQ(ReadFramebufferPixel(15, 7), kRed);
    m_Device->SetRenderTargets(nullptr, nullptr);
    EXPECT_EQ(BoundFramebuffer(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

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
    EXPECT_EQ(stencil, static_cast<GLint>(depth));
    m_Device->Clear(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));

    // The clear landed in the texture itself.
    const GLuint reader = MakeFramebuffer(0, texture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    EXPECT_EQ(ReadFramebufferPixel(4, 4), kBlue);

    m_Device->DestroySurface(color);
    EXPECT_EQ(glIsFramebuffer(static_cast<GLuint>(own)), GL_FALSE);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(), nullptr);
}

// Framebuffers are not shared between contexts: a display's framebuffer bound in the main
// display's context would be another object, or none.
TEST_F(GfxDeviceGLESTest, RegisteredPairRendersIntoItsObjectsFromAnotherContextOfTheGroup) {
    std::unique_ptr<EglContext> other = EglContext::CreateOffscreen(3, 4, 4, m_Context.get());
    ASSERT_NE(other, nullptr);
    const GLuint renderbuffer = MakeRenderbuffer(GL_RGBA8, 6, 6);
    const GLuint framebuffer = MakeFramebuffer(renderbuffer, 0, 0);
    RenderSurfaceHandle color = m_Device->CreateColorSurface(nullptr, 0, renderbuffer, 6, 6, true, 1, true);
    RenderSurfaceHandle depth = m_Device->CreateDepthSurface(nullptr, 0, 0, 6, 6, true, 1, true);
    m_Device->RegisterFramebuffer(color, depth, framebuffer);
    glFinish();

    ASSERT_TRUE(other->MakeCurrent());
    m_Device->SetRenderTargets(color, depth);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    m_Device->Clear(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    glFinish();

    ASSERT_TRUE(m_Context->MakeCurrent());
    m_Device->SetRenderTargets(color, depth);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(framebuffer));
    EXPECT_EQ(ReadFramebufferPixel(5, 5), kGreen);

    // Destroyed while the other context is not current, its framebuffer there goes once it is.
    m_Device->DestroySurface(color);
    ASSERT_TRUE(other->MakeCurrent());
    m_Device->SetRenderTargets(nullptr, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_TRUE(m_Context->MakeCurrent());
}

TEST_F(GfxDeviceGLESTest, BlitDrawsATwoColourTextureScaledOverTheViewport) {
    const GLuint source = MakeTexture(2, 1, {kRed, kBlue});
    const GLuint target = MakeRenderbuffer(GL_RGBA8, 8, 4);
    RenderSurfaceHandle color = m_Device->CreateColorSurface(nullptr, 0, target, 8, 4, true, 1, true);
    m_Device->SetRenderTargets(color, nullptr);
    m_Device->Clear(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    const uint32_t textureID = m_Device->CreateTextureID();
    m_Device->RegisterNativeTexture(textureID, source);
    m_Device->SetDepthState(m_Device->CreateDepthState(DepthState()));
    m_Device->BlitTexture(textureID);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(ReadFramebufferPixel(x, y), x < 4 ? kRed : kBlue) << x << "," << y;
    // The depth state the blit overrode is in force again.
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    ConsoleCapture console;
    m_Device->BlitTexture(textureID + 1);
    EXPECT_NE(console.GetText().find("has no OpenGL ES texture to blit"), std::string::npos);
}

TEST_F(GfxDeviceGLESTest, DepthStatesAreSharedPerDescriptionAndReachGL) {
    const DepthState* standard = m_Device->CreateDepthState(DepthState());
    EXPECT_EQ(m_Device->CreateDepthState(DepthState()), standard);
    const DepthState* off = m_Device->CreateDepthState(DepthState{false, kFuncDisabled});
    EXPECT_NE(off, standard);

    m_Device->SetDepthState(standard);
    GLint function = 0;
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

TEST_F(GfxDeviceGLESTest, RefusesSurfacesOfAnotherDevice) {
    std::unique_ptr<GfxDeviceGLES> stranger = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
    RenderSurfaceHandle foreign = stranger->CreateColorSurface(nullptr, 0, 0, 4, 4, true, 1, false);
    ConsoleCapture console;
    EXPECT_EQ(m_Device->CreateColorSurface(foreign, 0, 0, 8, 8, true, 1, false), nullptr);
    m_Device->DestroySurface(foreign);
    m_Device->SetRenderTargets(foreign, nullptr);
    EXPECT_EQ(foreign->width, 4u);
    EXPECT_TRUE(stranger->OwnsSurface(foreign));
    EXPECT_NE(console.GetText().find("A render surface of another device cannot be updated"),
              std::string::npos);
    EXPECT_NE(console.GetText().find("A render surface of another device cannot be destroyed"),
              std::string::npos);
    EXPECT_NE(console.GetText().find("Only render surfaces of the device become its render target"),
              std::string::npos);
}

TEST(GLESEntryPoints, ResolvesTheCallsBeyondTheCoreThroughEGL) {
    const GLESEntryPoints& entries = GetGLESEntryPoints();
    EXPECT_NE(entries.blitFramebuffer, nullptr);
    EXPECT_NE(entries.renderbufferStorageMultisample, nullptr);
    EXPECT_NE(entries.invalidateFramebuffer, nullptr);
    EXPECT_EQ(&GetGLESEntryPoints(), &entries);
}

// What the shell's context hooks see of a device's life.
struct HookLog {
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    static inline bool s_HasContext = true;

    static GLESDeviceContextHooks Hooks() {
        GLESDeviceContextHooks hooks;
        hooks.initializeContext = [](int32_t kind) {
            Calls().push_back("initialize " + std::to_string(kind));
            return s_HasContext;
        };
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

TEST(GfxDeviceGLESCreation, CallsTheShellsContextHooksThroughItsLife) {
    struct Case {
        int32_t api;
        GfxDeviceGLES::Level level;
        std::vector<std::string> calls;
    };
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
        device.reset();
        std::vector<std::string> expected = c.calls;
        expected.insert(expected.end(), middle.begin(), middle.end());
        if (c.level == GfxDeviceGLES::Level::ES30)
            expected.push_back("destroyed 8");
        EXPECT_EQ(HookLog::Calls(), expected) << c.api;
    }
}

TEST(GfxDeviceGLESCreation, FailsWithoutTheShellsContext) {
    HookLog::s_HasContext = false;
    ConsoleCapture console;
    EXPECT_EQ(CreateGfxDeviceGLES(3, HookLog::Hooks()), nullptr);
    HookLog::s_HasContext = true;
    EXPECT_NE(console.GetText().find("No OpenGL ES device is made without the shell's rendering context"),
              std::string::npos);
}

TEST(GfxDeviceGLESCreation, WithoutHooksIsAlwaysValid) {
    std::unique_ptr<GfxDeviceGLES> device = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsValidState());
    EXPECT_TRUE(device->HandleInvalidState());
    device->PresentFrame();
}

} // namespace
} // namespace Orvex
