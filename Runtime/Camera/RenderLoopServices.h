// Runtime/Camera/RenderLoopServices.h
#pragma once
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/RenderSurface.h"

namespace Orvex {

struct BehaviourListNode;
class Texture;

// What the player loop and the shell ask of the render loop: visibility notices of the renderer
// scene, the renderers' update before drawing, the drawing of cameras, and the render manager's
// window rectangle and camera targets. This base draws nothing and has no cameras.
class RenderLoopServices {
public:
    RenderLoopServices() = default;
    RenderLoopServices(const RenderLoopServices&) = delete;
    RenderLoopServices& operator=(const RenderLoopServices&) = delete;
    virtual ~RenderLoopServices() = default;

    // Renderers visible last frame and not this one get their became-invisible notice.
    virtual void NotifyInvisibleRenderers() {}
    // Transforms and bounds of renderers, before rendering.
    virtual void UpdateAllRenderers() {}
    virtual void RenderOffscreenCameras() {}
    virtual void RenderCameras() {}

    // The render manager's window rectangle, in pixels of the back buffer; every camera's pixel
    // rectangle follows it.
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    void SetWindowRect(const Rectf& rect);
    // Every camera rendering into the colour or the depth surface renders into the device's back
    // buffer again, as when a display goes away.
    virtual void RetargetCamerasToBackBuffer(RenderSurfaceHandle /*color*/, RenderSurfaceHandle /*depth*/) {}

protected:
    virtual void UpdateCameraPixelRects() {}

private:
    Rectf m_WindowRect;
};

// The script components with OnRenderObject, in the order they were added; the render loop calls
// CallOnRenderObject of each. The head of a circular list whose nodes' owners are the components.
BehaviourListNode& GetRenderObjectScripts();

// Each edge rounded to the nearest whole pixel.
Rectf RoundRectToPixels(const Rectf& rect);

// Draws the texture over the whole current render target, in the window rectangle's pixels.
void GraphicsBlit(const Texture& source);

} // namespace Orvex
