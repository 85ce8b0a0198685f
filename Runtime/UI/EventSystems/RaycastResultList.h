// Runtime/UI/EventSystems/RaycastResultList.h
#pragma once
// The growable list of hits a ray cast fills, as scripts see it: the core library's list of the
// value type, with its items held inline. Clearing keeps its storage, so a module's cached list
// allocates nothing once warm.
#include "Assets/kit/ManagedTypeOf.h"
#include "Runtime/UI/EventSystems/RaycastResult.h"

#include <cstdint>
#include <span>

namespace OrvexEngine::EventSystems {

using RaycastResultList = Game::ListOf<RaycastResult>;

struct RaycastResults {
    // Null when the value type is not defined.
    static RaycastResultList* New();
    static void Add(RaycastResultList* list, const RaycastResult& result);
    // The items in use drop their references; the storage stays.
    static void Clear(RaycastResultList* list);
    static std::span<RaycastResult> Items(RaycastResultList* list);
};

} // namespace OrvexEngine::EventSystems
