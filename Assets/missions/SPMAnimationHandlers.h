// Assets/missions/SPMAnimationHandlers.h
#pragma once
// The special missions' four effects: the bonus box and its goods, the check of a newly earned
// trophy and the clearing of a race's check. Each plays its start sound, if it has one, before the
// animator, and stops at once.
#include "Assets/missions/MissionAnimationHandler.h"
#include "OrvexEngine/Api/ParticleSystem.h"

namespace Game {

struct SPMRewardGoodsAniHandler : MissionAnimationHandler {
    void Play() { SetPlaying(true); }
    void Stop() { StopNow(); }
};

struct SPMRewardOpenAniHandler : MissionAnimationHandler {
    OrvexEngine::ParticleSystem psOpen;
    SPMRewardGoodsAniHandler* spmGoodsAniHandler;

    void Play() { SetPlaying(true); }
    void Stop() { StopNow(); }
    void PlayOpenParticle();
};

struct SPMTrophycheckAnimationHandler : MissionAnimationHandler {
    void Play();
    void Stop() { StopNow(); }
};

struct OnChangeSprite : Delegate<void()> {};

struct SPMUnCheckAnimationHandler : MissionAnimationHandler {
    OnChangeSprite* onChangeSprite;

    void add_onChangeSprite(OnChangeSprite* value) { AddHandler(onChangeSprite, value); }
    void remove_onChangeSprite(OnChangeSprite* value) { RemoveHandler(onChangeSprite, value); }

    void Play();
    void Stop() { StopNow(); }
    void ChangeSpriteSignal() { InvokeIfSet(onChangeSprite); }
};

} // namespace Game
