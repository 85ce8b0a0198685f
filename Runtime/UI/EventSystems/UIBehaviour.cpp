// Runtime/UI/EventSystems/UIBehaviour.cpp
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"

namespace OrvexEngine::EventSystems {

// All three tests must hold, so a component that is itself enabled still counts as inactive when
// its object, or a parent of it, is switched off. A direct call runs this version even on a
// subclass that overrides it.
bool UIBehaviour::IsActive() {
    const ScriptBehaviour self(this);
    return self.enabled() && self.isActiveAndEnabled() && self.gameObject().activeInHierarchy();
}

// The wrapper converts to false once the engine's object is destroyed, though the script's own
// memory can still be reached through a pointer held to it.
bool UIBehaviour::IsDestroyed() {
    return !ScriptBehaviour(this);
}

void DefineUIBehaviour(Orvex::ManagedImage& image) {
    using T = UIBehaviour;
    // Entries made with Virtual can be replaced by a subclass through Override under the same
    // name, while IsDestroyed is a plain method.
    Game::DefineClass<T, Orvex::ScriptBehaviourLayout>(image, kEventSystemsNamespace, "UIBehaviour")
        .Virtual<&T::Awake>(Game::Messages::Awake.name)
        .Virtual<&T::OnEnable>(Game::Messages::OnEnable.name)
        .Virtual<&T::Start>(Game::Messages::Start.name)
        .Virtual<&T::OnDisable>(Game::Messages::OnDisable.name)
        .Virtual<&T::OnDestroy>(Game::Messages::OnDestroy.name)
        .Virtual<&T::IsActive>("IsActive")
        .Virtual<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Virtual<&T::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged")
        .Virtual<&T::OnTransformParentChanged>("OnTransformParentChanged")
        .Virtual<&T::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Virtual<&T::OnCanvasGroupChanged>("OnCanvasGroupChanged")
        .Virtual<&T::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged")
        .Method<&T::IsDestroyed>("IsDestroyed");
}

} // namespace OrvexEngine::EventSystems
