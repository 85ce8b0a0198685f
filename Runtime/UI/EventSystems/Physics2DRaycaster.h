// Runtime/UI/EventSystems/Physics2DRaycaster.h
#pragma once
// The raycaster of a camera that lets pointer events reach 2D colliders, in the order the 2D
// physics finds them, ranked by their sprites' sorting where they have one.
#include "Runtime/UI/EventSystems/PhysicsRaycaster.h"

namespace OrvexEngine::EventSystems {

struct Physics2DRaycaster : PhysicsRaycaster {
    void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList);
};

void DefinePhysics2DRaycaster(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
