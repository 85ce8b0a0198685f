// Runtime/ObjectModel/SceneQueries.h
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class Component;
class GameObject;
class Object;

// Engine-wide lookups over the scene model shared by the scripting API, the player loop and the modules.

constexpr uint16_t kMainCameraTag = 5;
constexpr int32_t kCameraClassID = 20;

// Only active game objects with a tag other than 0 are searched, in the order of the tagged list.
GameObject* FindGameObjectWithTag(uint16_t tag);
void FindGameObjectsWithTag(uint16_t tag, std::vector<GameObject*>& result);

// Whether a behaviour is enabled; the behaviour class supplies it. Until then every one counts as enabled.
using BehaviourEnabledQuery = bool (*)(const Component& behaviour);
void SetBehaviourEnabledQuery(BehaviourEnabledQuery query);
// The first enabled camera among the active game objects tagged "MainCamera"; null when none.
Component* FindMainCamera();

// "null", or the name and the script-facing type name.
std::string GetObjectDescription(const Object* object);

// Exact class, on the game object first and then up the transform chain.
Component* GetComponentInParents(const GameObject& gameObject, int32_t classID);
// For script components the script host decides; without one nothing is found.
Component* FindComponentByClassOrScript(const GameObject& gameObject, int32_t classID, const Object* script);
// Components deriving from the class, the game object's first, then each child's in child order.
void GetComponentsInChildren(const GameObject& gameObject, bool includeInactive, int32_t classID,
                             std::vector<Component*>& result);
// Exact class, on the game object and all its descendants, active or not.
void GetComponentsOfExactClassInChildren(const GameObject& gameObject, int32_t classID,
                                         std::vector<Component*>& result);

// Back to defaults after creation code has set up the object's components.
void ResetObject(Object& object);
// The object when it is a script component, else null; null gives null.
Object* IsScriptBehaviour(Object* object);
Object* AsScriptBehaviour(Object* object);

} // namespace Orvex
