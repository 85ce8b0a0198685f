// Runtime/UI/EventSystems/BaseInputModule.h
#pragma once
// The base of the input modules that turn raw input into UI events: what the event system asks of
// a module each frame, and its joining the event system's list while enabled.
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/UI/EventSystems/AxisEventData.h"
#include "Runtime/UI/EventSystems/RaycastResultList.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

struct EventSystem;
struct PointerEventData;

struct BaseInputModule : UIBehaviour {
    RaycastResultList* m_RaycastResultCache;
    AxisEventData* m_AxisEventData;
    EventSystem* m_EventSystem;
    BaseEventData* m_BaseEventData;

    void Construct();
    // Abstract: these run the override of the module's class.
    void Process();
    // The module's one move event data, reset, with the vector and its direction.
    AxisEventData* GetAxisEventData(float x, float y, float moveDeadZone);
    // The module's one plain event data, reset.
    BaseEventData* GetBaseEventData();
    bool IsPointerOverGameObject(int32_t) { return false; }
    bool ShouldActivateModule();
    void DeactivateModule() {}
    void ActivateModule() {}
    void UpdateModule() {}
    bool IsModuleSupported() { return true; }
    EventSystem* eventSystem() { return m_EventSystem; }
    void OnEnable();
    void OnDisable();

    // The first hit with an object, in list order; an empty result without one.
    static RaycastResult FindFirstRaycast(RaycastResultList* candidates);
    // None inside the dead zone (a vector on its circle moves); else the larger axis decides, and
    // equal sizes count as vertical.
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6F);
    // The deepest ancestor-or-self of g1 that is also one of g2; none when either is absent.
    static GameObject FindCommonRoot(GameObject g1, GameObject g2);
    // Exits from the old hover target up to the common root, then enters from the new one up to
    // it, deepest first; the data names the old target until both are sent.
    void HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject newEnterTarget);
};

void DefineBaseInputModule(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
