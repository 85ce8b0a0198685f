// Runtime/ObjectModel/CloneObject.h
// Run-time copies of engine objects: a game object with its components and everything below its
// transform, or a single asset. Copies take their sources' data, refer to one another where their
// sources did, and are woken together once every reference is in place.
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

class Component;
class GameObject;
class Object;
class Transform;
struct Quaternionf;
struct Vector3f;

// A source object's instance ID and its copy's, with both objects as collection made the pair, so
// that the copy's passes need no look-up by ID.
struct CloneRemapPair {
    int32_t source;
    int32_t clone;
    Object* sourceObject;
    Object* cloneObject;
};
// Sorted by source ID once collection is done.
using TempRemapTable = DynamicArray<CloneRemapPair>;

// The copy named "<name>(Clone)" and woken; null when the object itself could not be copied.
Object* CloneObject(Object& object);
// As CloneObject, with the copy's root transform placed at the world position and rotation.
Object* CloneObjectAt(Object& object, const Vector3f& position, const Quaternionf& rotation);
// Collection, data copy and reference remapping, without naming and waking.
Object* CloneObjectHierarchy(Object& object, TempRemapTable& table);
void CollectAndProduceClones(Object& object, TempRemapTable& table);
// The copy of the transform, or null when none was given or none could be made. Components,
// children and classes that yield nothing are left out: the copy's lists are shorter, never null.
Transform* CloneGameObjectTree(GameObject& gameObject, Transform* transform, TempRemapTable& table);
// An empty object of the source's class with a new run-time ID; null for a class without factory.
Object* ProduceClone(Object& source);
void AwakeClonedObjects(const TempRemapTable& table);

GameObject* IsGameObject(Object* object);
Component* IsComponent(Object* object);

} // namespace Orvex
