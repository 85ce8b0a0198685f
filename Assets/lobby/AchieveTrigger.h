// Assets/lobby/AchieveTrigger.h
#pragma once
// The relay on each category toggle and each list entry of the achievement screen: a press
// forwards the toggle's category, or the entry's number, step and threshold, to the screen.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct AchieveUIManager;

struct AchieveTrigger : Orvex::ScriptBehaviourLayout {
    // Found once, when still null or gone with an earlier screen.
    static inline AchieveUIManager* achieveUIManager = nullptr;

    int32_t selectedCategoryNo;
    int32_t selectedItemNo;
    int32_t selectedIndex;
    int32_t selectedThreshold;

    void Start();
    void SelectCategory();
    void SelectItem();
};

} // namespace Game
