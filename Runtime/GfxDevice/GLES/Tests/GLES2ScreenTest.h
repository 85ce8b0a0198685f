// Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h
#pragma once
// The ES 2.0 device (or the 3.0 one, over the tests' ES 3 context) made by its factory over a
// context of the tests, installed as the process's device with its GLSL programs, drawing into a
// square screen of its own: a renderbuffer in a framebuffer, wrapped as the back buffer and made
// the render target.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class GlslGpuProgramGLES;
class GpuProgramParameters;

class GLES2ScreenTest : public GLESTestContextTest {
protected:
    // After the context's SetUp. m_Device20 is null for API 3.
    void SetUpScreen(int32_t size, int32_t api = 2);
    // Before GLESTestContextTest::TearDown; the fixture's own GL objects must be gone first.
    void TearDownScreen();
    // The program (stage 1) in force with its table and value block.
    void UseProgram(GpuProgram* program, const GpuProgramParameters* parameters, const uint8_t* values);
    // Made through the device from its text; null when it did not link.
    GlslGpuProgramGLES* MakeProgram(const char* text);
    // Fixed-function lighting of ambient 0.2 and diffuse 0.6 under a scene ambient of 0.5, with
    // one white directional light shining straight at a quad facing the viewer: 0.7 in all.
    void UseFrontalLight();

    std::vector<std::unique_ptr<GpuProgramOutput>> m_Outputs;
    std::vector<std::unique_ptr<GpuProgram>> m_Programs;

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GfxDeviceGLES20* m_Device20 = nullptr;
    GLESTestScreenBuffers m_Screen;
    RenderSurfaceHandle m_BackColor = nullptr;
};

} // namespace Orvex
