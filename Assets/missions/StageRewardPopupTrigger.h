// Assets/missions/StageRewardPopupTrigger.h
#pragma once
// On a stage button's reward-car marker: the stage and the car it rewards, written when the map
// draws the marker and read for the reward pop-up.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct StageRewardPopupTrigger : Orvex::ScriptBehaviourLayout {
    int32_t stageNo;
    int32_t rewardCarNo;
};

} // namespace Game
