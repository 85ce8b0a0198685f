// Runtime/IMGUI/GUIElement.h
#pragma once
// The base of the legacy screen-space GUI elements (text and textures): a behaviour that a
// camera's GUI layer draws in the camera's pixel space once it is registered with the layer.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/ObjectModel/Behaviour.h"

#include <cstdint>

namespace Orvex {

class GUIElement : public Behaviour {
public:
    static constexpr int32_t kClassID = 133;

    GUIElement(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    // Only record the change; the registry applies it at the start of the next drawing pass.
    void AddToManager() override;
    void RemoveFromManager() override;

    // Draws the element for a camera whose pixel rectangle is given.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // The element's rectangle in screen pixels, y upwards; an element may ignore the camera's.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

    // Left and bottom edges inside, right and top edges outside; NaN never hits.
    bool HitTest(float x, float y, const Rectf& cameraRect);
};

ORVEX_DECLARE_CLASS(GUIElement)

} // namespace Orvex
