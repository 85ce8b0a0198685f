// Runtime/Camera/GUILayerRendering.h
#pragma once

namespace Orvex {

class Camera;

// The camera's render draws the legacy GUI elements of its enabled GUI layer after everything else;
// the GUI layer sits above the camera and installs this through the module-interface registry. The
// default draws nothing.
class GUILayerRendering {
public:
    GUILayerRendering() = default;
    GUILayerRendering(const GUILayerRendering&) = delete;
    GUILayerRendering& operator=(const GUILayerRendering&) = delete;
    virtual ~GUILayerRendering() = default;

    virtual void RenderGUILayer(Camera& /*camera*/) {}
};

} // namespace Orvex
