// Runtime/IMGUI/GUILayer.h
#pragma once
// The camera component that shows the legacy GUI elements: a camera whose game object holds an
// enabled layer draws every registered element after its scene, and the layer answers which element
// lies under a screen point. It joins no manager; only its enabled flag matters.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstdint>

namespace Orvex {

class Camera;
class GUIElement;
struct ModuleAreaDoors;

class GUILayer : public Behaviour {
public:
    static constexpr int32_t kClassID = 92;

    GUILayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Applies the elements' pending changes, then draws them for the camera on this game object,
    // smallest depth first.
    void RenderGUILayer();
    // The element of greatest depth under the screen position, or null; sees the elements as the
    // last drawing pass left them.
    GUIElement* HitTest(const Vector3f& screenPosition);

    // Class start-up and clean-up: the element registry and the camera's GUI layer rendering.
    static void InitializeClass();
    static void CleanupClass();
    // The door InitializeClass fills.
    static const ModuleAreaDoors& GetDoors();

private:
    // The component of exact class Camera on this game object.
    Camera* GetCamera() const;
};

ORVEX_DECLARE_CLASS(GUILayer)

} // namespace Orvex
