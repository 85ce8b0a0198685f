// Runtime/UI/EventSystems/BaseRaycaster.cpp
#include "Runtime/UI/EventSystems/BaseRaycaster.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/RaycasterManager.h"

namespace OrvexEngine::EventSystems {

// Lets native callers such as EventSystem::RaycastAll call this on a base pointer and still reach
// the raycaster's own class.
void BaseRaycaster::Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList) {
    Game::CallVirtual<&BaseRaycaster::Raycast>(this, eventData, resultAppendList);
}

// The event system compares the depths of these cameras when it ranks hits from two raycasters.
Camera BaseRaycaster::eventCamera() {
    return Game::CallVirtual<&BaseRaycaster::eventCamera>(this);
}

// Joining the registry is what makes RaycastAll ask this raycaster; an override that does not call
// the base leaves it out.
void BaseRaycaster::OnEnable() {
    RaycasterManager::AddRaycaster(this);
}

void BaseRaycaster::OnDisable() {
    RaycasterManager::RemoveRaycasters(this);
}

// The rank getters are virtual, so a subclass that overrides neither keeps INT32_MIN and sorts
// behind those that do.
void DefineBaseRaycaster(Orvex::ManagedImage& image) {
    using T = BaseRaycaster;
    Game::DefineClass<T, UIBehaviour>(image, kEventSystemsNamespace, "BaseRaycaster",
                                      Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract)
        .Abstract<&T::Raycast>("Raycast")
        .Abstract<&T::eventCamera>("get_eventCamera")
        .Virtual<&T::priority>("get_priority")
        .Virtual<&T::sortOrderPriority>("get_sortOrderPriority")
        .Virtual<&T::renderOrderPriority>("get_renderOrderPriority")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable");
}

} // namespace OrvexEngine::EventSystems
