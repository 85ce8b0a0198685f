// Runtime/UI/EventSystems/BaseInputModule.h
#pragma once
// The base of the input modules that turn raw input into UI events: what the event system asks of
// a module each frame, and its joining the event system's list while enabled.
#include "Runtime/UI/EventSystems/AxisEventData.h"
#include "Runtime/UI/EventSystems/RaycastResultList.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

struct EventSystem;

struct BaseInputModule : UIBehaviour {
    RaycastResultList* m_RaycastResultCache;
    AxisEventData* m_AxisEventData;
    EventSystem* m_EventSystem;
    BaseEventData* m_BaseEventData;

    void Construct();
    // Abstract: these run the override of the module's class.
    void Process();
    bool IsPointerOverGameObject(int32_t) { return false; }
    bool ShouldActivateModule();
    void DeactivateModule() {}
    void ActivateModule() {}
    void UpdateModule() {}
    bool IsModuleSupported() { return true; }
    EventSystem* eventSystem() { return m_EventSystem; }
    void OnEnable();
    void OnDisable();
};

void DefineBaseInputModule(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
