// Runtime/Camera/CanvasRendering.h
#pragma once

namespace Orvex {

class Camera;

// Before a standalone render the camera asks the canvas module, which sits above it and installs
// this through the module-interface registry, for its two preparation steps and then the canvases
// that camera draws. The default has no canvases.
class CanvasRendering {
public:
    CanvasRendering() = default;
    CanvasRendering(const CanvasRendering&) = delete;
    CanvasRendering& operator=(const CanvasRendering&) = delete;
    virtual ~CanvasRendering() = default;

    virtual void WillRender() {}
    virtual void PrepareRender() {}
    virtual void PrepareCanvases(Camera& /*camera*/) {}
};

} // namespace Orvex
