// Runtime/UI/EventSystems/BaseRaycaster.h
#pragma once
// The base of every raycaster: it appends its hits under a pointer to a list, names the camera it
// tests through and ranks its hits against other raycasters'; the registry holds it while enabled.
#include "OrvexEngine/Api/Camera.h"
#include "Runtime/UI/EventSystems/RaycastResultList.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

struct PointerEventData;

struct BaseRaycaster : UIBehaviour {
    // Abstract: each raycaster's own; these run the override of its class.
    void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList);
    Camera eventCamera();
    int32_t priority() { return 0; }
    int32_t sortOrderPriority() { return INT32_MIN; }
    int32_t renderOrderPriority() { return INT32_MIN; }
    void OnEnable();
    void OnDisable();
};

// Defines the class, after RaycastResult is declared.
void DefineBaseRaycaster(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
