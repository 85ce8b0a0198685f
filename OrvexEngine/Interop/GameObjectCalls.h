// OrvexEngine/Interop/GameObjectCalls.h
#pragma once
// The function types of OrvexEngine.GameObject's internal calls, shared by the script side and the
// native bodies, and the one table of the component shortcut properties both sides build from.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedString;

// OrvexEngine.SendMessageOptions: accepted by the message calls and without effect.
enum EngineSendMessageOptions : int32_t {
    kRequireReceiver = 0,
    kDontRequireReceiver = 1,
};

// How a shortcut property picks its component: the first one whose class derives from the class,
// or the one whose class is exactly it.
enum class ShortcutMatch { kDerived, kExact };

// One shortcut property (rigidbody, camera, ...) of GameObject and Component: the wrapper of one
// component of the game object, or null. A class that lacks the property has no signature.
struct ComponentShortcut {
    const char* property;
    // The property's result class; Component while the assembly has no class of that name.
    const char* className;
    int32_t classID;
    ShortcutMatch match;
    const char* gameObjectSignature;
    const char* componentSignature;
};

inline constexpr ComponentShortcut kComponentShortcuts[] = {
    {"transform", "Transform", 4, ShortcutMatch::kDerived, "OrvexEngine.GameObject::get_transform()",
     "OrvexEngine.Component::InternalGetTransform()"},
    {"rigidbody", "Rigidbody", 54, ShortcutMatch::kDerived, "OrvexEngine.GameObject::get_rigidbody()",
     "OrvexEngine.Component::get_rigidbody()"},
    {"camera", "Camera", 20, ShortcutMatch::kExact, "OrvexEngine.GameObject::get_camera()",
     "OrvexEngine.Component::get_camera()"},
    {"light", "Light", 108, ShortcutMatch::kExact, "OrvexEngine.GameObject::get_light()",
     "OrvexEngine.Component::get_light()"},
    {"animation", "Animation", 111, ShortcutMatch::kExact, nullptr, "OrvexEngine.Component::get_animation()"},
    {"renderer", "Renderer", 25, ShortcutMatch::kDerived, "OrvexEngine.GameObject::get_renderer()",
     "OrvexEngine.Component::get_renderer()"},
    {"audio", "AudioSource", 82, ShortcutMatch::kDerived, nullptr, "OrvexEngine.Component::get_audio()"},
    {"networkView", "NetworkView", 148, ShortcutMatch::kDerived, nullptr,
     "OrvexEngine.Component::get_networkView()"},
    {"guiTexture", "GUITexture", 131, ShortcutMatch::kDerived, "OrvexEngine.GameObject::get_guiTexture()",
     "OrvexEngine.Component::get_guiTexture()"},
    {"collider", "Collider", 56, ShortcutMatch::kDerived, "OrvexEngine.GameObject::get_collider()",
     "OrvexEngine.Component::get_collider()"},
    {"particleEmitter", "ParticleEmitter", 88, ShortcutMatch::kDerived,
     "OrvexEngine.GameObject::get_particleEmitter()", nullptr},
};

inline constexpr size_t kComponentShortcutCount =
    sizeof(kComponentShortcuts) / sizeof(kComponentShortcuts[0]);
// The transform's row, which the script side's searches walk through.
inline constexpr size_t kTransformShortcut = 0;

struct GameObjectCalls {
    using Internal_CreateGameObject = void(EngineObjectLayout* self, ManagedString* name);
    using Internal_AddComponentWithType = EngineObjectLayout*(EngineObjectLayout* self, ManagedObject* type);
    using GetComponent = EngineObjectLayout*(EngineObjectLayout* self, ManagedObject* type);
    using GetComponentsInternal = ManagedArray*(EngineObjectLayout* self, ManagedObject* type,
                                                bool isGenericTypeArray, bool recursive, bool includeInactive,
                                                bool reverse);
    using GetComponentsForListInternal = void(EngineObjectLayout* self, ManagedObject* searchType,
                                              ManagedObject* listElementType, bool recursive,
                                              bool includeInactive, bool reverse, ManagedObject* resultList);
    using GetShortcut = EngineObjectLayout*(EngineObjectLayout* self);
    using get_layer = int32_t(EngineObjectLayout* self);
    using set_layer = void(EngineObjectLayout* self, int32_t layer);
    using get_activeSelf = bool(EngineObjectLayout* self);
    using get_activeInHierarchy = bool(EngineObjectLayout* self);
    using SetActive = void(EngineObjectLayout* self, bool value);
    using set_isStatic = void(EngineObjectLayout* self, bool value);
    using get_tag = ManagedString*(EngineObjectLayout* self);
    using set_tag = void(EngineObjectLayout* self, ManagedString* tag);
    using CompareTag = bool(EngineObjectLayout* self, ManagedString* tag);
    using FindGameObjectWithTag = EngineObjectLayout*(ManagedString* tag);
    using FindGameObjectsWithTag = ManagedArray*(ManagedString* tag);
    using SendMessage = void(EngineObjectLayout* self, ManagedString* methodName, ManagedObject* value,
                             int32_t options);
    using Find = EngineObjectLayout*(ManagedString* name);
    using CreatePrimitive = EngineObjectLayout*(int32_t type);
};

} // namespace Orvex
