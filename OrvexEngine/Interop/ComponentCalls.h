// OrvexEngine/Interop/ComponentCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.Component and OrvexEngine.Behaviour,
// shared by the script side and the native bodies; the shortcut getters are GameObjectCalls'.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

// Gives the C++ parameter and return types for calls on components and behaviours, with no code of
// its own. ComponentMembers hands several of these aliases to ManagedInternalCallBinding::Get to
// make the matching call. Each type takes the object itself as its first parameter. Arrays and
// strings cross only as pointers, so forward declarations are enough here.
struct ManagedArray;
struct ManagedString;

// The options parameters are SendMessageOptions on the script side and plain int32_t here.
// GetComponentsForListInternal returns nothing and takes a list object, whereas
// GetComponentsWithCorrectReturnType hands back an array.
struct ComponentCalls {
    using InternalGetGameObject = EngineObjectLayout*(EngineObjectLayout* self);
    using GetComponent = EngineObjectLayout*(EngineObjectLayout* self, ManagedObject* type);
    using GetComponentsWithCorrectReturnType = ManagedArray*(EngineObjectLayout* self, ManagedObject* type);
    using GetComponentsForListInternal = void(EngineObjectLayout* self, ManagedObject* searchType,
                                              ManagedObject* listElementType, bool recursive,
                                              bool includeInactive, ManagedObject* resultList);
    using get_tag = ManagedString*(EngineObjectLayout* self);
    using set_tag = void(EngineObjectLayout* self, ManagedString* tag);
    using CompareTag = bool(EngineObjectLayout* self, ManagedString* tag);
    using SendMessage = void(EngineObjectLayout* self, ManagedString* methodName, ManagedObject* value,
                             int32_t options);
    using BroadcastMessage = void(EngineObjectLayout* self, ManagedString* methodName,
                                  ManagedObject* parameter, int32_t options);
};

struct BehaviourCalls {
    using get_enabled = bool(EngineObjectLayout* self);
    using set_enabled = void(EngineObjectLayout* self, bool value);
    using get_isActiveAndEnabled = bool(EngineObjectLayout* self);
};

} // namespace Orvex
