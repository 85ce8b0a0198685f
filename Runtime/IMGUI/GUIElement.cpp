/*
 * Queues registration changes by instance ID and tests points against the rectangle that the
 * subclass reports. While there is no registry, both kinds of change are dropped without notice.
 */
#include "Runtime/IMGUI/GUIElement.h"

#include "Runtime/IMGUI/GUIElementRegistry.h"

namespace Orvex {

void GUIElement::AddToManager() {
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->AddPendingChange(true, GetInstanceID());
}

void GUIElement::RemoveFromManager() {
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->AddPendingChange(false, GetInstanceID());
}

// A rectangle at x 10 with width 5 takes 10 but not 15; one without width takes nothing.
bool GUIElement::HitTest(float x, float y, const Rectf& cameraRect) {
    const Rectf rect = GetScreenRect(cameraRect);
    // Written as comparisons that a NaN fails.
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(GUIElement, GUIElement::kClassID, Behaviour::kClassID)

} // namespace Orvex
