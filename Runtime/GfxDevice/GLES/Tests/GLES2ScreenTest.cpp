/*
 * Puts a whole device over an off-screen square and takes it down again, with helpers that set a
 * program and a light on it. SetUpScreen comes first, since the other methods work through
 * m_Device. Programs made by MakeProgram stay in m_Programs until TearDownScreen, which drops them
 * while the device still exists. The device is also published through process-wide pointers, which
 * have to be cleared before it is freed.
 */
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <gtest/gtest.h>

namespace Orvex {

void GLES2ScreenTest::SetUpScreen(int32_t size, int32_t api) {
    GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Device = CreateGfxDeviceGLES(api, GLESDeviceContextHooks());
    ASSERT_NE(m_Device, nullptr);
    m_Device20 = dynamic_cast<GfxDeviceGLES20*>(m_Device.get());
    SetGfxDevice(m_Device.get());
    SetRealGfxDevice(m_Device.get());
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, &CreateGlslGpuProgramGLES);
    m_Screen = CreateScreenBuffers(size, size);
    m_BackColor = m_Device->CreateColorSurface(nullptr, 0, m_Screen.renderbuffer, static_cast<uint32_t>(size),
                                               static_cast<uint32_t>(size), true, 1, true);
    // Ties the test's framebuffer to the wrapped colour surface before SetRenderTargets names that
    // surface as the target.
    m_Device->RegisterFramebuffer(m_BackColor, nullptr, m_Screen.framebuffer);
    m_Device->SetBackBufferColorDepthSurface(m_BackColor, nullptr);
    m_Device->SetRenderTargets(m_BackColor, nullptr);
}

void GLES2ScreenTest::TearDownScreen() {
    // The programs were made through m_Device and must go before it is reset. Their outputs stay
    // until the fixture itself is destroyed.
    m_Programs.clear();
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
    // The globals were given a raw pointer from get(), so they are cleared before reset() frees
    // the object.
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
    // Only slot 1 is filled; the other stages stay null from the empty initialisers.
    programs[1] = program;
    tables[1] = parameters;
    blocks[1] = values;
    m_Device->SetShadersThreadable(nullptr, programs, tables, blocks);
}

GlslGpuProgramGLES* GLES2ScreenTest::MakeProgram(const char* text) {
    m_Outputs.push_back(std::make_unique<GpuProgramOutput>());
    m_Programs.push_back(m_Device->CreateGpuProgram(text, *m_Outputs.back()));
    auto* program = dynamic_cast<GlslGpuProgramGLES*>(m_Programs.back().get());
    // GL uses 0 for no program. Even on this path the output and the program stay in their
    // vectors, which keeps equal indices paired.
    if (program == nullptr || program->GetGLProgram(0) == 0)
        return nullptr;
    // As the shader system does before it fills a pass's values.
    m_Outputs.back()->GetParameters()->PrepareIfChanged();
    return program;
}

void GLES2ScreenTest::UseFrontalLight() {
    m_Device->SetFixedFunctionLightingFlags(true, false, 0);
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const float diffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    m_Device->SetMaterial(ambient, diffuse, none, none, 0.0f);
    // Material ambient 0.2 x 0.5 gives 0.1; diffuse 0.6 x white light at full incidence adds 0.6,
    // making 0.7.
    const float sceneAmbient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    m_Device->SetAmbient(sceneAmbient);
    VertexLightDesc light;
    light.type = 1;
    light.position[2] = -1.0f;
    light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1.0f;
    m_Device->SetLight(0, light);
    m_Device->DisableLights(1);
}

} // namespace Orvex
