// Runtime/ScriptBindings/GameObjectBindings.h
#pragma once
// The native bodies of OrvexEngine.GameObject's internal calls: creation, adding components, the
// component queries, the shortcut properties, layer, active state, tags, messages and the searches
// by path and tag. Each body runs its self check first and raises from its own frame before it
// changes anything. The tag, message and shortcut operations on a game object serve the component
// bodies too.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class Component;
class GameObject;
struct ManagedArray;
struct ManagedString;

// A null name gives "New Game Object"; the game object has a Transform and the wrapper is bound to it.
void GameObject_Internal_CreateGameObject(EngineObjectLayout* self, ManagedString* name);
// Null for a null type; a script class is added with its script asset (made when it has none);
// a refusal is logged as an ordinary message against the game object and answers null.
EngineObjectLayout* GameObject_Internal_AddComponentWithType(EngineObjectLayout* self, ManagedObject* type);
EngineObjectLayout* GameObject_GetComponent(EngineObjectLayout* self, ManagedObject* type);
ManagedArray* GameObject_GetComponentsInternal(EngineObjectLayout* self, ManagedObject* type,
                                               bool isGenericTypeArray, bool recursive, bool includeInactive,
                                               bool reverse);
void GameObject_GetComponentsForListInternal(EngineObjectLayout* self, ManagedObject* searchType,
                                             ManagedObject* listElementType, bool recursive,
                                             bool includeInactive, bool reverse, ManagedObject* resultList);
int32_t GameObject_get_layer(EngineObjectLayout* self);
// Outside 0 to 31, negative values included, logs the range error and keeps the layer.
void GameObject_set_layer(EngineObjectLayout* self, int32_t layer);
bool GameObject_get_activeSelf(EngineObjectLayout* self);
bool GameObject_get_activeInHierarchy(EngineObjectLayout* self);
void GameObject_SetActive(EngineObjectLayout* self, bool value);
void GameObject_set_isStatic(EngineObjectLayout* self, bool value);
ManagedString* GameObject_get_tag(EngineObjectLayout* self);
void GameObject_set_tag(EngineObjectLayout* self, ManagedString* tag);
bool GameObject_CompareTag(EngineObjectLayout* self, ManagedString* tag);
// Tag searches see active game objects only, so "Untagged" finds nothing.
EngineObjectLayout* GameObject_FindGameObjectWithTag(ManagedString* tag);
ManagedArray* GameObject_FindGameObjectsWithTag(ManagedString* tag);
void GameObject_SendMessage(EngineObjectLayout* self, ManagedString* methodName, ManagedObject* value,
                            int32_t options);
// The game object found by path: a leading "/" admits only roots as the first name, which must
// match whole; null, empty and "/" find nothing.
EngineObjectLayout* GameObject_Find(ManagedString* name);
// The engine's primitive of the type; null for a type outside 0 to 5.
EngineObjectLayout* GameObject_CreatePrimitive(int32_t type);

namespace GameObjectOperations {
// The component a row of the shortcut table picks, or null.
Component* FindShortcutComponent(const GameObject& gameObject, size_t row);
// Registers a shortcut getter under its signature's name; a class without the property (no
// signature) registers nothing.
using ShortcutBody = EngineObjectLayout*(EngineObjectLayout* self);
void RegisterShortcut(const char* signature, ShortcutBody* body);
// Unknown tag names raise OrvexException "Tag: %s is not defined!"; an index without a name
// raises "GameObject has undefined tag!".
ManagedString* GetTag(const GameObject& gameObject);
void SetTag(GameObject& gameObject, ManagedString* tag);
bool CompareTag(const GameObject& gameObject, ManagedString* tag);
// The options are accepted and have no effect: a message nobody receives is dropped silently.
void SendMessage(GameObject& gameObject, ManagedString* methodName, ManagedObject* value);
void BroadcastMessage(GameObject& gameObject, ManagedString* methodName, ManagedObject* parameter);
} // namespace GameObjectOperations

// The class's calls, by their names without parameter lists.
void RegisterGameObjectInternalCalls();
// Makes RegisterGameObjectInternalCalls the registration of the class GameObject; before the
// runtime starts.
void InstallGameObjectInternalCalls();

} // namespace Orvex
