// Runtime/UI/EventSystems/BaseInputModule.cpp
#include "Runtime/UI/EventSystems/BaseInputModule.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"

namespace OrvexEngine::EventSystems {

void BaseInputModule::Construct() {
    m_RaycastResultCache = RaycastResults::New();
}

void BaseInputModule::Process() {
    Game::CallVirtual<&BaseInputModule::Process>(this);
}

bool BaseInputModule::ShouldActivateModule() {
    const ScriptBehaviour self(this);
    return self.enabled() && self.gameObject().activeInHierarchy();
}

// Without an event system on the object there is no list to join.
void BaseInputModule::OnEnable() {
    m_EventSystem = ScriptBehaviour(this).GetComponent<EventSystem>();
    if (ScriptBehaviour(m_EventSystem))
        m_EventSystem->UpdateModules();
}

void BaseInputModule::OnDisable() {
    if (ScriptBehaviour(m_EventSystem))
        m_EventSystem->UpdateModules();
}

void DefineBaseInputModule(Orvex::ManagedImage& image) {
    using T = BaseInputModule;
    Game::DefineClass<T, UIBehaviour>(image, kEventSystemsNamespace, "BaseInputModule",
                                      Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract)
        .Field<&T::m_RaycastResultCache>("m_RaycastResultCache")
        .Field<&T::m_AxisEventData>("m_AxisEventData")
        .Field<&T::m_EventSystem>("m_EventSystem")
        .Field<&T::m_BaseEventData>("m_BaseEventData")
        .Constructor<&T::Construct>()
        .Abstract<&T::Process>("Process")
        .Virtual<&T::IsPointerOverGameObject>("IsPointerOverGameObject")
        .Virtual<&T::ShouldActivateModule>("ShouldActivateModule")
        .Virtual<&T::DeactivateModule>("DeactivateModule")
        .Virtual<&T::ActivateModule>("ActivateModule")
        .Virtual<&T::UpdateModule>("UpdateModule")
        .Virtual<&T::IsModuleSupported>("IsModuleSupported")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable");
}

} // namespace OrvexEngine::EventSystems
