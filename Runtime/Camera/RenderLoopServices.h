// Runtime/Camera/RenderLoopServices.h
#pragma once

namespace Orvex {

struct BehaviourListNode;

// What the player loop asks of the render loop: visibility notices of the renderer scene, the
// renderers' update before drawing, and the drawing of cameras. This base draws nothing.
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
};

RenderLoopServices& GetRenderLoopServices();
// Not owned; null restores the base.
void SetRenderLoopServices(RenderLoopServices* services);

// The script components with OnRenderObject, in the order they were added; the render loop calls
// CallOnRenderObject of each. The head of a circular list whose nodes' owners are the components.
BehaviourListNode& GetRenderObjectScripts();

} // namespace Orvex
