// Game/DemoRenderLoop.h
#pragma once
#include "Runtime/Camera/RenderLoopServices.h"

#include <memory>

namespace Orvex {

class GfxDevice;
class GpuProgram;
class GpuProgramOutput;

// The demo game's picture until the scene has cameras: every frame clears the screen to a colour
// that follows the mouse, so a finger or the mouse moving over the window shows at once, then draws
// an orange quad over the middle half of the screen with a GLSL program, on devices with a dynamic
// vertex buffer.
class DemoRenderLoop : public RenderLoopServices {
public:
    DemoRenderLoop();
    ~DemoRenderLoop() override;

    void RenderCameras() override;
    // Lets the quad's program go; the next frame makes it again.
    void ReleaseProgram();

private:
    void DrawQuad(GfxDevice& device);
    // The program made on this device, made on first need; null where it does not link.
    GpuProgram* ProgramFor(GfxDevice& device);

    GfxDevice* m_ProgramDevice = nullptr;
    std::unique_ptr<GpuProgramOutput> m_ProgramOutput;
    std::unique_ptr<GpuProgram> m_Program;
};

} // namespace Orvex
