// Assets/garage/CollectionTrigger.h
#pragma once
// The collection's card-select sound, played by a touch bound in the prefab.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct CarCollectionUIManager;

struct CollectionTrigger : Orvex::ScriptBehaviourLayout {
    static inline CarCollectionUIManager* carCollectionUIManager = nullptr;

    int32_t selectedCarNo;

    void Start();
    void SelectCardItem();
};

} // namespace Game
