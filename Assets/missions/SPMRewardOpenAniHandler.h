// Assets/missions/SPMRewardOpenAniHandler.h
#pragma once
// The bonus box of a special mission: its clip bursts the box's particles with the stars' sound,
// and the goods' handler is shown with it.
#include "Assets/missions/MissionAnimationHandler.h"
#include "Assets/missions/SPMRewardGoodsAniHandler.h"
#include "OrvexEngine/Api/ParticleSystem.h"

namespace Game {

struct SPMRewardOpenAniHandler : MissionAnimationHandler {
    OrvexEngine::ParticleSystem psOpen;
    SPMRewardGoodsAniHandler* spmGoodsAniHandler;

    void Play() { SetPlaying(true); }
    void Stop() { StopNow(); }
    void PlayOpenParticle();
};

} // namespace Game
