// Runtime/ObjectModel/ObjectDestruction.h
// The one road by which engine objects are destroyed on request: guarded against passes it would
// corrupt, and freeing a whole hierarchy in one batch under the loaded-object map lock.
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

class GameObject;
class Object;

// The objects of one batch in the order they are freed; its capacity is the prepared count, and it
// grows when callbacks attach components after counting.
using DestroyList = DynamicArray<Object*>;

// Every refusal is logged and destroys nothing; forced skips only the component removal check.
void DestroyObjectHighLevel(Object* object, bool forced);
// The game-object branch of DestroyObjectHighLevel, after its guards.
void DestroyGameObjectHierarchy(GameObject& gameObject);
// Pre-order; a game object in an activation pass is skipped with its subtree.
void PrepareHierarchyForDestruction(GameObject& gameObject, int32_t& count);
// Deepest descendants first, every game object right after its own components.
void CollectHierarchyForDestruction(GameObject& gameObject, DestroyList& list);
void AddToDestroyList(Object* object, DestroyList& list);
// Frees the non-null entries in list order under the map lock, then empties the list.
void DestroyObjectList(DestroyList& list);
// An ID that is no longer loaded is skipped.
void DestroyObjectsByInstanceID(const int32_t* instanceIDs, int32_t count);

} // namespace Orvex
