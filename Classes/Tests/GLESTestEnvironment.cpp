/*
 * Builds a complete OpenGL ES runtime around a test and dismantles it again. SetUpWithAPI installs
 * the managers, steers the API selection, makes a context current and only then creates the device
 * on it; TearDown undoes this from the device downwards. The back-buffer methods issue GL calls
 * and use the device, so both belong between those two, and a test that sets a back buffer up
 * releases it itself before TearDown.
 */
#include "Classes/Tests/GLESTestEnvironment.h"

#include "Classes/Orvex/GLContextScope.h"
#include "Classes/Orvex/GLESDeviceContext.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <mutex>

namespace Orvex {

void GLESTestEnvironment::RegisterTextureClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

// The ASSERT macros return from this method only, so a caller carries on after a failure here
// unless it checks for one, and GetDevice would then dereference a null pointer.
void GLESTestEnvironment::SetUpWithAPI(int32_t api) {
    SetManagerInContext(kPlayerSettingsSlot, &m_Settings);
    SetScreenManager(&m_Screen);
    m_Settings.m_TargetIOSGraphics = -1;
    DeviceRecord::GetCurrent().SetSystemVersion("8.2");
    // With client version 3 refused, the selection has to settle for ES 2.0; for another api it
    // stays allowed. The assertion after the selection confirms the outcome.
    EglContext::SetClientVersion3Refused(api == apiOpenGLES2);
    RenderingApiSelection::SelectRenderingAPI();
    ASSERT_EQ(OrvexSelectedRenderingAPI(), api);
    m_MainContext = CreateContextGLES(OrvexGetGLESContext());
    ASSERT_NE(m_MainContext, nullptr);
    SetCurrentContextGLES(m_MainContext.get());
    GLESDeviceContextHooks hooks;
    hooks.initializeContext = [](int32_t) { return true; };
    m_Device = CreateGfxDeviceGLES(api, hooks);
    ASSERT_NE(m_Device, nullptr);
    SetGfxDevice(m_Device.get());
}

void GLESTestEnvironment::TearDown() {
    // The device is uninstalled before it is destroyed, and destroyed while its context is still
    // current, so GL calls made on its way out have a context to act on.
    SetGfxDevice(nullptr);
    m_Device.reset();
    SetCurrentContextGLES(nullptr);
    m_MainContext.reset();
    RenderingApiSelection::Reset();
    EglContext::SetClientVersion3Refused(false);
    DeviceRecord::GetCurrent().Reset();
    SetManagerInContext(kPlayerSettingsSlot, nullptr);
    SetScreenManager(nullptr);
}

void GLESTestEnvironment::SetUpMainBackBuffer(int32_t size, bool withDepth) {
    glGenRenderbuffers(1, &m_BackBufferRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_BackBufferRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, size, size);
    glGenFramebuffers(1, &m_BackBufferFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_BackBufferFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_BackBufferRenderbuffer);
    if (withDepth) {
        glGenRenderbuffers(1, &m_BackBufferDepthRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackBufferDepthRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size, size);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_BackBufferDepthRenderbuffer);
    }
    // Whatever is bound when the shell hands over, the device must find its way back.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_BackBufferColor = GetDevice().CreateColorSurface(nullptr, 0, m_BackBufferRenderbuffer, size, size, true, 1,
                                                       true);
    // Without depth the handle stays null, and that null is what the framebuffer is registered
    // with.
    if (withDepth)
        m_BackBufferDepth = GetDevice().CreateDepthSurface(nullptr, 0, m_BackBufferDepthRenderbuffer, size, size,
                                                           false, 1, true);
    GetDevice().RegisterFramebuffer(m_BackBufferColor, m_BackBufferDepth, m_BackBufferFramebuffer);
    SetMainBackBufferGLES(m_BackBufferColor, m_BackBufferDepth);
}

void GLESTestEnvironment::TearDownMainBackBuffer() {
    for (RenderSurfaceHandle surface : {m_BackBufferColor, m_BackBufferDepth})
        if (surface != nullptr)
            GetDevice().DestroySurface(surface);
    m_BackBufferColor = nullptr;
    m_BackBufferDepth = nullptr;
    // Deleting the name 0 is silently ignored by GL, so a depth renderbuffer that was never made
    // needs no test. The zeros stored afterwards make a second call harmless too.
    glDeleteFramebuffers(1, &m_BackBufferFramebuffer);
    glDeleteRenderbuffers(1, &m_BackBufferRenderbuffer);
    glDeleteRenderbuffers(1, &m_BackBufferDepthRenderbuffer);
    m_BackBufferFramebuffer = 0;
    m_BackBufferRenderbuffer = 0;
    m_BackBufferDepthRenderbuffer = 0;
}

std::array<uint8_t, 4> GLESTestEnvironment::ReadPixel(EglContext* context, uint32_t framebuffer, int32_t x,
                                                      int32_t y) {
    GLContextScope scope(context);
    std::array<uint8_t, 4> pixel{};
    // GL counts y from the bottom row. The framebuffer stays bound when the read is done, and a
    // failed read leaves the pixel at its initial zeros.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

} // namespace Orvex
