// Assets/clan/ClanMissionItemTrigger.h
#pragma once
// On a mission row: the mission it stands for, which a touch selects on the clan mission screen.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIClanMissionMain;

struct ClanMissionItemTrigger : Orvex::ScriptBehaviourLayout {
    // The screen, found by its object's name when missing or gone; static data, which the collector
    // scans.
    static inline UIClanMissionMain* uiClanMissionMain = nullptr;

    int32_t itemNo;

    void Start();
    void Update() {}
    void SelectItem();
};

} // namespace Game
