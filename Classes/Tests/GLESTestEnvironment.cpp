#include "Classes/Tests/GLESTestEnvironment.h"

#include "Classes/Orvex/GLContextScope.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/EglContext.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <GLES2/gl2.h>

namespace Orvex {

void GLESTestEnvironment::SetUpWithAPI(int32_t api) {
    SetManagerInContext(kPlayerSettingsSlot, &m_Settings);
    SetScreenManager(&m_Screen);
    m_Settings.m_TargetIOSGraphics = -1;
    DeviceRecord::GetCurrent().SetSystemVersion("8.2");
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

std::array<uint8_t, 4> GLESTestEnvironment::ReadPixel(EglContext* context, uint32_t framebuffer, int32_t x,
                                                      int32_t y) {
    GLContextScope scope(context);
    std::array<uint8_t, 4> pixel{};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

} // namespace Orvex
