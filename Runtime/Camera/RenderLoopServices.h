// Runtime/Camera/RenderLoopServices.h
#pragma once
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct BehaviourListNode;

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

    // The on-screen cameras by instance ID, for renders that move their projections by sub-pixel
    // offsets (super-sized screenshots). A camera answers its own projection, as its settings make
    // it whatever was set since, so offsets never add up; one gone since answers false.
    struct CameraProjection {
        Rectf normalizedViewport;
        Rectf pixelRect;
        Matrix4x4f projection;
        bool orthographic;
    };
    virtual std::vector<int32_t> GetOnscreenCameraIDs() const { return {}; }
    virtual bool GetCameraProjection(int32_t /*instanceID*/, CameraProjection& /*camera*/) const { return false; }
    virtual void SetCameraProjection(int32_t /*instanceID*/, const Matrix4x4f& /*projection*/) {}
    // The viewport back, and the projection following the camera's own settings again.
    virtual void RestoreCameraProjection(int32_t /*instanceID*/, const Rectf& /*normalizedViewport*/) {}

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

} // namespace Orvex
