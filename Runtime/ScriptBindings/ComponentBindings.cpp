// Runtime/ScriptBindings/ComponentBindings.cpp
#include "Runtime/ScriptBindings/ComponentBindings.h"

#include "OrvexEngine/Interop/ComponentCalls.h"
#include "OrvexEngine/Interop/GameObjectCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingComponentQueries.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/GameObjectBindings.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

#include <utility>

namespace Orvex {
namespace {
namespace ComponentBinding {

// Turns a script wrapper into its native component. SelfCheck runs in its raising mode, and the
// dereference relies on that: a wrapper that fails the check must end in an exception, not in a
// null coming back here.
Component& RequireComponent(EngineObjectLayout* self) {
    return *static_cast<Component*>(
        SelfCheck<Component::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// The common entry of the bodies that work on the game object. It checks in two steps, first that
// the wrapper stands for a native component, then that this component has a game object, so the
// two failures raise separately.
GameObject& RequireAttachedGameObject(EngineObjectLayout* self) {
    GameObject* gameObject = RequireComponent(self).GetGameObject();
    // The raise must not return, because the line below dereferences the pointer without another
    // test.
    if (gameObject == nullptr)
        RaiseOrvexException("%s", "The component is not attached to any game object!");
    return *gameObject;
}

// Checks against Behaviour's class ID rather than Component's, so a component that is not a
// behaviour is refused before the cast. No game object is asked for, so the enabled calls do not
// raise the not-attached exception here.
Behaviour& RequireBehaviour(EngineObjectLayout* self) {
    return *static_cast<Behaviour*>(
        SelfCheck<Behaviour::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

using ScriptBindingConversions::WrapperOf;

// An internal call receives only the wrapper, so the shortcut it stands for has to be part of the
// function itself. Each table row gets its own instantiation: Component_GetShortcut<2> has the row
// number 2 compiled in and passes it to FindShortcutComponent.
template <size_t Row>
EngineObjectLayout* Component_GetShortcut(EngineObjectLayout* self) {
    // Row has to mean the same entry here as in kComponentShortcuts, or a shortcut would answer
    // with another one's component.
    return WrapperOf(GameObjectOperations::FindShortcutComponent(RequireAttachedGameObject(self), Row));
}

// Expands to one RegisterShortcut call per row, in row order. With three rows the pack is 0, 1, 2,
// and row 1 pairs kComponentShortcuts[1].componentSignature with Component_GetShortcut<1>. Taking
// both from the same index keeps name and body together.
template <size_t... Rows>
void RegisterShortcuts(std::index_sequence<Rows...>) {
    (GameObjectOperations::RegisterShortcut(kComponentShortcuts[Rows].componentSignature,
                                            &Component_GetShortcut<Rows>),
     ...);
}

} // namespace ComponentBinding
} // namespace

EngineObjectLayout* Component_InternalGetGameObject(EngineObjectLayout* self) {
    return ComponentBinding::WrapperOf(ComponentBinding::RequireComponent(self).GetGameObject());
}

// The search covers the game object the component sits on, so the result can be a sibling
// component or the caller itself.
EngineObjectLayout* Component_GetComponent(EngineObjectLayout* self, ManagedObject* type) {
    return AsEngineObject(GetComponentOfScriptingType(ComponentBinding::RequireAttachedGameObject(self),
                                                      AsScripting(type), true));
}

ManagedArray* Component_GetComponentsWithCorrectReturnType(EngineObjectLayout* self, ManagedObject* type) {
    GameObject& gameObject = ComponentBinding::RequireAttachedGameObject(self);
    // The scope's first two flags are recursion and inactive objects, in the order
    // Component_GetComponentsForListInternal fills them. Here false, true keeps to this one game
    // object and still finds components while it is inactive.
    return reinterpret_cast<ManagedArray*>(GetComponentsOfTypeAsArray(
        gameObject, AsScripting(type), true, ComponentSearchScope{false, true, false}));
}

void Component_GetComponentsForListInternal(EngineObjectLayout* self, ManagedObject* searchType,
                                            ManagedObject* listElementType, bool recursive,
                                            bool includeInactive, ManagedObject* resultList) {
    // The attachment check comes first, so a detached component raises before the script's list is
    // touched.
    GameObject& gameObject = ComponentBinding::RequireAttachedGameObject(self);
    // The type searched for and the list's element type are passed separately, and both flags are
    // the script's choice. The results go into the list the script supplied, so nothing is
    // returned.
    GetComponentsOfTypeIntoList(gameObject, AsScripting(searchType), AsScripting(listElementType),
                                ComponentSearchScope{recursive, includeInactive, false},
                                AsScripting(resultList));
}

// A component has no tag of its own: reading asks the game object, so components on the same
// object give the same answer.
ManagedString* Component_get_tag(EngineObjectLayout* self) {
    return GameObjectOperations::GetTag(ComponentBinding::RequireAttachedGameObject(self));
}

void Component_set_tag(EngineObjectLayout* self, ManagedString* tag) {
    // Changes the tag of the game object, and so what its other components report too.
    GameObjectOperations::SetTag(ComponentBinding::RequireAttachedGameObject(self), tag);
}

bool Component_CompareTag(EngineObjectLayout* self, ManagedString* tag) {
    return GameObjectOperations::CompareTag(ComponentBinding::RequireAttachedGameObject(self), tag);
}

void Component_SendMessage(EngineObjectLayout* self, ManagedString* methodName, ManagedObject* value,
                           int32_t) {
    GameObjectOperations::SendMessage(ComponentBinding::RequireAttachedGameObject(self), methodName, value);
}

void Component_BroadcastMessage(EngineObjectLayout* self, ManagedString* methodName, ManagedObject* parameter,
                                int32_t) {
    GameObjectOperations::BroadcastMessage(ComponentBinding::RequireAttachedGameObject(self), methodName,
                                           parameter);
}

bool Behaviour_get_enabled(EngineObjectLayout* self) {
    return ComponentBinding::RequireBehaviour(self).GetEnabled();
}

void Behaviour_set_enabled(EngineObjectLayout* self, bool value) {
    ComponentBinding::RequireBehaviour(self).SetEnabled(value);
}

bool Behaviour_get_isActiveAndEnabled(EngineObjectLayout* self) {
    return ComponentBinding::RequireBehaviour(self).IsActiveAndEnabled();
}

// Each registration ties three things that must agree: the call's entry in ComponentCalls, the
// full script name and the native body. The name is a plain string, so a misspelt one would still
// compile.
void RegisterComponentInternalCalls() {
    using C = ComponentCalls;
    RegisterInternalCall<C::InternalGetGameObject>("OrvexEngine.Component::InternalGetGameObject",
                                                   &Component_InternalGetGameObject);
    // The shortcut names come from kComponentShortcuts, so the number of registrations follows
    // kComponentShortcutCount without an edit here.
    ComponentBinding::RegisterShortcuts(std::make_index_sequence<kComponentShortcutCount>{});
    RegisterInternalCall<C::GetComponent>("OrvexEngine.Component::GetComponent", &Component_GetComponent);
    RegisterInternalCall<C::GetComponentsWithCorrectReturnType>(
        "OrvexEngine.Component::GetComponentsWithCorrectReturnType",
        &Component_GetComponentsWithCorrectReturnType);
    RegisterInternalCall<C::GetComponentsForListInternal>(
        "OrvexEngine.Component::GetComponentsForListInternal", &Component_GetComponentsForListInternal);
    RegisterInternalCall<C::get_tag>("OrvexEngine.Component::get_tag", &Component_get_tag);
    RegisterInternalCall<C::set_tag>("OrvexEngine.Component::set_tag", &Component_set_tag);
    RegisterInternalCall<C::CompareTag>("OrvexEngine.Component::CompareTag", &Component_CompareTag);
    RegisterInternalCall<C::SendMessage>("OrvexEngine.Component::SendMessage", &Component_SendMessage);
    RegisterInternalCall<C::BroadcastMessage>("OrvexEngine.Component::BroadcastMessage",
                                              &Component_BroadcastMessage);
}

void RegisterBehaviourInternalCalls() {
    using B = BehaviourCalls;
    RegisterInternalCall<B::get_enabled>("OrvexEngine.Behaviour::get_enabled", &Behaviour_get_enabled);
    RegisterInternalCall<B::set_enabled>("OrvexEngine.Behaviour::set_enabled", &Behaviour_set_enabled);
    RegisterInternalCall<B::get_isActiveAndEnabled>("OrvexEngine.Behaviour::get_isActiveAndEnabled",
                                                    &Behaviour_get_isActiveAndEnabled);
}

// Hands over two function pointers without running them; the calls are bound when the
// registrations are run. Behaviour is a class of its own in the table, so it needs its own entry
// beside Component.
void InstallComponentInternalCalls() {
    SetInternalCallClassRegistration("Component", &RegisterComponentInternalCalls);
    SetInternalCallClassRegistration("Behaviour", &RegisterBehaviourInternalCalls);
}

} // namespace Orvex
