/*
 * Registers the camera found on the same game object with the flare manager, and later withdraws
 * it by the remembered ID.
 */
#include "Runtime/Camera/FlareLayer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace Orvex {

void FlareLayer::AddToManager() {
    const GameObject* gameObject = GetGameObject();
    const Component* camera = gameObject != nullptr ? gameObject->QueryComponentExactType(Camera::kClassID) : nullptr;
    if (camera == nullptr)
        return;
    m_CameraID = camera->GetInstanceID();
    GetFlareManager().AddCamera(m_CameraID);
}

void FlareLayer::RemoveFromManager() {
    // 0 means nothing is registered, so a removal without an earlier add, or a repeated one, does
    // nothing.
    if (m_CameraID == 0)
        return;
    GetFlareManager().RemoveCamera(m_CameraID);
    m_CameraID = 0;
}

ORVEX_IMPLEMENT_CLASS(FlareLayer, FlareLayer::kClassID, Behaviour::kClassID)

} // namespace Orvex
