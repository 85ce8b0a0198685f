// Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h
#pragma once
// The ES 2.0 device made by its factory over a context of the tests, installed as the process's
// device with its GLSL programs, drawing into a square screen of its own: a renderbuffer in a
// framebuffer, wrapped as the back buffer and made the render target.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class GpuProgram;
class GpuProgramParameters;

class GLES2ScreenTest : public GLESTestContextTest {
protected:
    // After GLESTestContextTest::SetUp.
    void SetUpScreen(int32_t size);
    // Before GLESTestContextTest::TearDown; the fixture's own GL objects must be gone first.
    void TearDownScreen();
    // The program (stage 1) in force with its table and value block.
    void UseProgram(GpuProgram* program, const GpuProgramParameters* parameters, const uint8_t* values);

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GfxDeviceGLES20* m_Device20 = nullptr;
    GLESTestScreenBuffers m_Screen;
    RenderSurfaceHandle m_BackColor = nullptr;
};

} // namespace Orvex
