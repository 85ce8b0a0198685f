// Runtime/ScriptBindings/ComponentBindings.h
#pragma once
// The native bodies of the internal calls of OrvexEngine.Component and OrvexEngine.Behaviour. Every
// Component body but InternalGetGameObject first takes the component's game object and raises
// OrvexException "The component is not attached to any game object!" when it has none; the
// shortcut, tag and message work is the game object's.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedString;

// Null, without raising, for a component without a game object.
EngineObjectLayout* Component_InternalGetGameObject(EngineObjectLayout* self);
EngineObjectLayout* Component_GetComponent(EngineObjectLayout* self, ManagedObject* type);
// An array of the type's class of the game object's own components, inactive ones included.
ManagedArray* Component_GetComponentsWithCorrectReturnType(EngineObjectLayout* self, ManagedObject* type);
void Component_GetComponentsForListInternal(EngineObjectLayout* self, ManagedObject* searchType,
                                            ManagedObject* listElementType, bool recursive,
                                            bool includeInactive, ManagedObject* resultList);
ManagedString* Component_get_tag(EngineObjectLayout* self);
void Component_set_tag(EngineObjectLayout* self, ManagedString* tag);
bool Component_CompareTag(EngineObjectLayout* self, ManagedString* tag);
void Component_SendMessage(EngineObjectLayout* self, ManagedString* methodName, ManagedObject* value,
                           int32_t options);
void Component_BroadcastMessage(EngineObjectLayout* self, ManagedString* methodName, ManagedObject* parameter,
                                int32_t options);

bool Behaviour_get_enabled(EngineObjectLayout* self);
// Joins or leaves the update lists, which runs a script component's enable and disable messages.
void Behaviour_set_enabled(EngineObjectLayout* self, bool value);
bool Behaviour_get_isActiveAndEnabled(EngineObjectLayout* self);

// The registrations of the classes Component and Behaviour.
void RegisterComponentInternalCalls();
void RegisterBehaviourInternalCalls();
// Makes them the registrations of both classes; before the runtime starts.
void InstallComponentInternalCalls();

} // namespace Orvex
