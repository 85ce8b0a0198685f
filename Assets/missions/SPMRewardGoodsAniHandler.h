// Assets/missions/SPMRewardGoodsAniHandler.h
#pragma once
// The goods shown in a special mission's bonus box: played with the box, stopped at once.
#include "Assets/missions/MissionAnimationHandler.h"

namespace Game {

struct SPMRewardGoodsAniHandler : MissionAnimationHandler {
    void Play() { SetPlaying(true); }
    void Stop() { StopNow(); }
};

} // namespace Game
