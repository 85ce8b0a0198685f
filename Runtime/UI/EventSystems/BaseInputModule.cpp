// Runtime/UI/EventSystems/BaseInputModule.cpp
#include "Runtime/UI/EventSystems/BaseInputModule.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/ExecuteEvents.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

#include <cmath>

namespace OrvexEngine::EventSystems {

// Only the hit list is made up front; the two event data objects wait until they are first asked
// for.
void BaseInputModule::Construct() {
    m_RaycastResultCache = RaycastResults::New();
}

// The class declares this method abstract, so the native body does no work of its own and only
// passes the call to the override of the object's class.
void BaseInputModule::Process() {
    Game::CallVirtual<&BaseInputModule::Process>(this);
}

// Both are needed: a component can be enabled while its object, or a parent of it, is inactive.
// Modules may override this to ask for input as well.
bool BaseInputModule::ShouldActivateModule() {
    const ScriptBehaviour self(this);
    return self.enabled() && self.gameObject().activeInHierarchy();
}

// The object is shared between calls: a second call overwrites the vector and direction a caller
// may still hold from the first. Its event system is the one the module had when the data was
// first made.
AxisEventData* BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    if (m_AxisEventData == nullptr)
        m_AxisEventData = AxisEventData::New(m_EventSystem);
    // Clears the used flag, or a handler's use of the last move would carry over to this one.
    m_AxisEventData->Reset();
    m_AxisEventData->moveVector = {x, y};
    m_AxisEventData->moveDir(DetermineMoveDirection(x, y, moveDeadZone));
    return m_AxisEventData;
}

// Shared in the same way as the move data, so it should not be kept beyond the event it is sent
// with.
BaseEventData* BaseInputModule::GetBaseEventData() {
    if (m_BaseEventData == nullptr)
        m_BaseEventData = BaseEventData::New(m_EventSystem);
    m_BaseEventData->Reset();
    return m_BaseEventData;
}

// Without an event system on the object there is no list to join: the module is never asked to
// process, and says so once each time it is enabled.
void BaseInputModule::OnEnable() {
    // Looked up on each enabling, as the event system may have been added since the last one. It
    // rebuilds its whole list instead of appending this module, so enabling twice adds no
    // duplicate.
    m_EventSystem = ScriptBehaviour(this).GetComponent<EventSystem>();
    if (ScriptBehaviour(m_EventSystem))
        m_EventSystem->UpdateModules();
    else
        Debug::LogError(String("An input module needs an EventSystem on its game object"), ScriptBehaviour(this));
}

// The rebuilt list leaves out modules that are not active. The check covers an event system that
// is already gone, for instance when the whole object is being torn down.
void BaseInputModule::OnDisable() {
    if (ScriptBehaviour(m_EventSystem))
        m_EventSystem->UpdateModules();
}

// On a list sorted by EventSystem::RaycastAll the first hit is the front-most one. The result is a
// copy, so it stays valid when the list is cleared for the next raycast.
RaycastResult BaseInputModule::FindFirstRaycast(RaycastResultList* candidates) {
    for (const RaycastResult& candidate : RaycastResults::Items(candidates)) {
        if (candidate.gameObject())
            return candidate;
    }
    return RaycastResult{};
}

// Squares are compared to spare a square root: with the default 0.6, (0.3, 0.4) gives 0.25 against
// 0.36 and is no move, while (0.5, -0.5) gives 0.5 and passes; its sizes are equal, so y decides
// and the result is Down.
MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    if (x * x + y * y < deadZone * deadZone)
        return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y))
        return x > 0.0F ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0F ? MoveDirection::Up : MoveDirection::Down;
}

GameObject BaseInputModule::FindCommonRoot(GameObject g1, GameObject g2) {
    if (!g1 || !g2)
        return GameObject();
    // Climbs from g1 and, at each step, walks all of g2's ancestors, so the first match is the
    // deepest. For Panel/Button/Label and Panel/Slider, Label and Button match nothing and Panel
    // is returned. If one object is an ancestor of the other, that ancestor is the answer.
    for (Transform t1 = g1.transform(); t1; t1 = t1.parent()) {
        for (Transform t2 = g2.transform(); t2; t2 = t2.parent()) {
            if (t1 == t2)
                return t1.gameObject();
        }
    }
    return GameObject();
}

// Parents shared by both targets hear nothing, as the pointer never left them. Going from
// Panel/Button/Label to Panel/Slider sends exits to Label and Button and an enter to Slider; Panel
// gets neither. An empty new target sends exits all the way to the top.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject newEnterTarget) {
    const GameObject oldTarget = currentPointerData->pointerEnter;
    if (oldTarget == newEnterTarget)
        return;
    const GameObject commonRoot = FindCommonRoot(oldTarget, newEnterTarget);
    // Without a common root this stays empty, and the exit loop then ends only when the parents
    // run out.
    const Transform stop = commonRoot ? commonRoot.transform() : Transform();
    if (oldTarget) {
        for (Transform t = oldTarget.transform(); t && !(stop && t == stop); t = t.parent())
            ExecuteEvents::Execute(t.gameObject(), currentPointerData, ExecuteEvents::pointerExitHandler());
    }
    // When the new target is an ancestor of the old one, it is itself the common root and the loop
    // sends nothing.
    if (newEnterTarget) {
        for (Transform t = newEnterTarget.transform(); t && !(commonRoot && t.gameObject() == commonRoot);
             t = t.parent())
            ExecuteEvents::Execute(t.gameObject(), currentPointerData, ExecuteEvents::pointerEnterHandler());
    }
    currentPointerData->pointerEnter = newEnterTarget;
}

// Process is registered as abstract under the name its overrides use, and the native method of
// that name dispatches through this entry. DetermineMoveDirection is left out, so it is reachable
// from native code only.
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
        .Virtual<&T::GetAxisEventData>("GetAxisEventData")
        .Virtual<&T::GetBaseEventData>("GetBaseEventData")
        .Virtual<&T::IsPointerOverGameObject>("IsPointerOverGameObject")
        .Virtual<&T::ShouldActivateModule>("ShouldActivateModule")
        .Virtual<&T::DeactivateModule>("DeactivateModule")
        .Virtual<&T::ActivateModule>("ActivateModule")
        .Virtual<&T::UpdateModule>("UpdateModule")
        .Virtual<&T::IsModuleSupported>("IsModuleSupported")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .StaticMethod<&T::FindFirstRaycast>("FindFirstRaycast")
        .StaticMethod<&T::FindCommonRoot>("FindCommonRoot")
        .Method<&T::HandlePointerExitAndEnter>("HandlePointerExitAndEnter");
}

} // namespace OrvexEngine::EventSystems
