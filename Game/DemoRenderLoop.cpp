#include "Game/DemoRenderLoop.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Platform/ScreenManager.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// Positions pass straight through, so the quad needs no matrices.
constexpr const char* kQuadProgram = "!!GLES\n"
                                     "#ifdef VERTEX\n"
                                     "attribute vec4 _glesVertex;\n"
                                     "void main() { gl_Position = _glesVertex; }\n"
                                     "#endif\n"
                                     "#ifdef FRAGMENT\n"
                                     "void main() { gl_FragColor = vec4(1.0, 0.5, 0.0, 1.0); }\n"
                                     "#endif\n";

constexpr float kQuadHalfExtent = 0.5f;

float Fraction(float position, int32_t extent) {
    return extent > 0 ? std::clamp(position / static_cast<float>(extent), 0.0f, 1.0f) : 0.0f;
}

void UseProgram(GfxThreadableDevice& device, GpuProgram* program, const GpuProgramParameters* parameters) {
    // The program reads no values; the device still copies a block.
    static const uint8_t kNoValues[16] = {};
    GpuProgram* programs[GfxDevice::kShaderStageCount] = {};
    const GpuProgramParameters* tables[GfxDevice::kShaderStageCount] = {};
    const uint8_t* values[GfxDevice::kShaderStageCount] = {};
    programs[1] = program;
    tables[1] = parameters;
    values[1] = kNoValues;
    device.SetShadersThreadable(nullptr, programs, tables, values);
}

// The newest loop alive. The program's texts live in engine memory, which is gone once the runtime
// has cleaned up: the loop lets its program go during that clean-up rather than at process exit.
DemoRenderLoop* s_LiveLoop = nullptr;

void ReleaseLiveLoopProgram() {
    if (s_LiveLoop != nullptr)
        s_LiveLoop->ReleaseProgram();
}

RegisterRuntimeInitializeAndCleanup s_ProgramCleanup(nullptr, &ReleaseLiveLoopProgram);

} // namespace

DemoRenderLoop::DemoRenderLoop() {
    s_LiveLoop = this;
}

DemoRenderLoop::~DemoRenderLoop() {
    if (s_LiveLoop == this)
        s_LiveLoop = nullptr;
}

void DemoRenderLoop::RenderCameras() {
    const ScreenManager& screen = GetScreenManager();
    float red = 0.1f;
    float green = 0.2f;
    if (const InputManager* input = GetInputManager()) {
        red = Fraction(input->GetMousePositionX(), screen.GetWidth());
        green = Fraction(input->GetMousePositionY(), screen.GetHeight());
    }
    GfxDevice& device = GetGfxDevice();
    device.Clear(ColorRGBAf(red, green, 0.5f, 1.0f));
    DrawQuad(device);
}

void DemoRenderLoop::DrawQuad(GfxDevice& device) {
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    DynamicVBO* vbo = device.GetDynamicVBO();
    GpuProgram* program = threadable != nullptr && vbo != nullptr ? ProgramFor(device) : nullptr;
    if (program == nullptr)
        return;
    UseProgram(*threadable, program, m_ProgramOutput->GetParameters());
    device.SetDepthState(device.CreateDepthState(DepthState{false, kFuncDisabled}));

    constexpr float h = kQuadHalfExtent;
    const float positions[4][3] = {{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!vbo->GetChunk(1u << kShaderChannelVertex, 4, 6, DynamicVBO::kTriangles, &vertexMemory, &indexMemory))
        return;
    std::memcpy(vertexMemory, positions, sizeof(positions));
    std::memcpy(indexMemory, indices, sizeof(indices));
    vbo->ReleaseChunk(4, 6);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    vbo->DrawChunk(bindings);
}

void DemoRenderLoop::ReleaseProgram() {
    m_Program.reset();
    m_ProgramOutput.reset();
    m_ProgramDevice = nullptr;
}

GpuProgram* DemoRenderLoop::ProgramFor(GfxDevice& device) {
    if (m_ProgramDevice != &device) {
        // An earlier device's program goes in the context current now, the main display's, which
        // every device of the shell draws in.
        m_Program.reset();
        m_ProgramOutput = std::make_unique<GpuProgramOutput>();
        m_Program = device.CreateGpuProgram(kQuadProgram, *m_ProgramOutput);
        m_ProgramDevice = &device;
        if (m_Program != nullptr && m_ProgramOutput->GetParameters() != nullptr)
            m_ProgramOutput->GetParameters()->PrepareIfChanged();
    }
    const bool usable =
        m_Program != nullptr && m_Program->IsSupported() && m_ProgramOutput->GetParameters() != nullptr;
    return usable ? m_Program.get() : nullptr;
}

} // namespace Orvex
