// Assets/missions/NewStageOpenAnimationHandler.h
#pragma once
// The unlocking of a new stage on the mission map: its clip lights the stars, changes the stage's
// sprite and plays the unlock sounds at its key frames; its stop reaches the map only at the end of
// the frame, after the key frame's other work.
#include "Assets/missions/MissionAnimationHandler.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct StageOpenSpriteChange : Delegate<void()> {};

struct NewStageOpenAnimationHandler : MissionAnimationHandler {
    OrvexEngine::ParticleSystem psStar;
    StageOpenSpriteChange* stageOpenSpriteChange;

    void add_stageOpenSpriteChange(StageOpenSpriteChange* value) { AddHandler(stageOpenSpriteChange, value); }
    void remove_stageOpenSpriteChange(StageOpenSpriteChange* value) { RemoveHandler(stageOpenSpriteChange, value); }

    void Play() { SetPlaying(true); }
    void Stop();
    Orvex::ManagedCoroutine Stop2();
    void PlayParticle();
    void OnLightCondence();
    void OnUnlock();
};

} // namespace Game
