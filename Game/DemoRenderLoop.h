// Game/DemoRenderLoop.h
#pragma once
#include "Game/DemoPicture.h"
#include "Game/DemoScene.h"
#include "Runtime/Camera/RenderLoopServices.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ShaderLang {
class Pass;
class RuntimeShader;
} // namespace ShaderLang

namespace Orvex {

class DynamicVBO;
class GfxDevice;

// The demo game's picture until the scene has cameras: every frame clears the screen to a colour
// that follows the mouse, so a finger or the mouse moving over the window shows at once, then, on
// devices with a dynamic vertex buffer, draws an orange quad on the left through the pass of a shader
// built from shader-language text and,
// where the device has texture combiners, the demo's picture on a lit, fogged quad on the right
// through the device's fixed-function state; above them its scene's camera draws two squares lit by
// its lights.
class DemoRenderLoop : public RenderLoopServices {
public:
    // The picture is the data folder's unless a file is named.
    DemoRenderLoop();
    explicit DemoRenderLoop(std::string picturePath);
    ~DemoRenderLoop() override;

    void RenderCameras() override;
    // The scene's renderers and off-screen cameras are the render manager's.
    void NotifyInvisibleRenderers() override;
    void UpdateAllRenderers() override;
    void RenderOffscreenCameras() override;
    void RetargetCamerasToBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    // Lets the quad's shader and the picture go; the next frame makes them again.
    void ReleaseProgram();
    const DemoScene& GetScene() const { return m_Scene; }

protected:
    // The render manager's cameras follow the window rectangle too.
    void UpdateCameraPixelRects() override;

private:
    void DrawQuad(GfxDevice& device);
    void DrawFixedFunctionQuad(GfxDevice& device, DynamicVBO& vbo);
    // The quad shader's first pass, built for this device on first need; null where no sub-shader
    // runs on it.
    ShaderLang::Pass* PassFor(GfxDevice& device);

    GfxDevice* m_ShaderDevice = nullptr;
    std::unique_ptr<ShaderLang::RuntimeShader> m_Shader;
    DemoPicture m_Picture;
    DemoScene m_Scene;
};

} // namespace Orvex
