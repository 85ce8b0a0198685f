/*
 * Collects the shapes that controllers touch while moving and hands them over in one batch.
 * onShapeHit appends to m_Records, and TakeRecords gives the list away and leaves it empty for the
 * next move.
 */
#include "Runtime/Dynamics/ControllerHitReport.h"

#include "Platform/PhysicsKit/KitCapsuleController.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"

#include <utility>

namespace Orvex {

uint32_t ControllerHitReport::onShapeHit(const Kit::ControllerShapeHit& hit) {
    const auto* component = static_cast<CharacterController*>(hit.controller->getUserData());
    const GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    // Asked before recording, so a hit without a controller component, game object or receiver
    // costs no record.
    if (gameObject == nullptr || !gameObject->WillHandleMessage(kOnControllerColliderHit))
        return 0;
    const Vector3f point(float(hit.worldPos.x), float(hit.worldPos.y), float(hit.worldPos.z));
    m_Records.push_back({hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr, point,
                         FromKit(hit.worldNormal), FromKit(hit.dir), hit.length});
    return 0;
}

std::vector<ControllerHitRecord> ControllerHitReport::TakeRecords() {
    std::vector<ControllerHitRecord> taken;
    // Swapping with a fresh vector passes the storage on without copying and leaves m_Records
    // empty.
    taken.swap(m_Records);
    return taken;
}

// The object is created on the first call and never deleted, so no static destructor can end it
// early.
ControllerHitReport& GetControllerHitReport() {
    // Controllers may report until the last is released, at physics shut-down.
    static ControllerHitReport* const report = new ControllerHitReport();
    return *report;
}

} // namespace Orvex
