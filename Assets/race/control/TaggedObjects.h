// Assets/race/control/TaggedObjects.h
#pragma once
// The race scene's objects by tag, as the race controller walks them, and the view settings it
// compares with.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>

namespace Game {

inline constexpr int32_t kTopView = 0;
inline constexpr int32_t kBehindView = 1;

// Every active object with the tag.
template <typename Action>
void ForEachTagged(const char* tag, Action action) {
    auto* objects = reinterpret_cast<ArrayOf<OrvexEngine::GameObject>*>(
        OrvexEngine::GameObject::FindGameObjectsWithTag(tag));
    if (objects == nullptr)
        return;
    for (OrvexEngine::GameObject object : *objects)
        action(object);
}

// The car logic of every active object with the tag that has one.
template <typename Action>
void ForEachTaggedCar(const char* tag, Action action) {
    ForEachTagged(tag, [&action](OrvexEngine::GameObject object) {
        if (CarBaseLogic* logic = object.GetComponent<CarBaseLogic>())
            action(*logic);
    });
}

inline void SetTaggedActive(const char* tag, bool active) {
    ForEachTagged(tag, [active](OrvexEngine::GameObject object) { object.SetActive(active); });
}

} // namespace Game
