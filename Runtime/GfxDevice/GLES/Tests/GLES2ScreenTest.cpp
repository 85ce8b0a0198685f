#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"

#include <gtest/gtest.h>

namespace Orvex {

void GLES2ScreenTest::SetUpScreen(int32_t size) {
    GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Device = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
    ASSERT_NE(m_Device, nullptr);
    m_Device20 = static_cast<GfxDeviceGLES20*>(m_Device.get());
    SetGfxDevice(m_Device.get());
    SetRealGfxDevice(m_Device.get());
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, &CreateGlslGpuProgramGLES);
    m_Screen = CreateScreenBuffers(size, size);
    m_BackColor = m_Device->CreateColorSurface(nullptr, 0, m_Screen.renderbuffer, static_cast<uint32_t>(size),
                                               static_cast<uint32_t>(size), true, 1, true);
    m_Device->RegisterFramebuffer(m_BackColor, nullptr, m_Screen.framebuffer);
    m_Device->SetBackBufferColorDepthSurface(m_BackColor, nullptr);
    m_Device->SetRenderTargets(m_BackColor, nullptr);
}

void GLES2ScreenTest::TearDownScreen() {
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
    SetRealGfxDevice(nullptr);
    SetGfxDevice(nullptr);
    m_Device.reset();
    GL().deleteFramebuffers(1, &m_Screen.framebuffer);
    GL().deleteRenderbuffers(1, &m_Screen.renderbuffer);
}

void GLES2ScreenTest::UseProgram(GpuProgram* program, const GpuProgramParameters* parameters,
                                 const uint8_t* values) {
    GpuProgram* programs[GfxDevice::kShaderStageCount] = {};
    const GpuProgramParameters* tables[GfxDevice::kShaderStageCount] = {};
    const uint8_t* blocks[GfxDevice::kShaderStageCount] = {};
    programs[1] = program;
    tables[1] = parameters;
    blocks[1] = values;
    m_Device20->SetShadersThreadable(nullptr, programs, tables, blocks);
}

} // namespace Orvex
