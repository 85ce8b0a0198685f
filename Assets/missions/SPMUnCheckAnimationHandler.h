// Assets/missions/SPMUnCheckAnimationHandler.h
#pragma once
// The clearing of a special-mission race's check: played with its sound; its clip signals the
// moment the slot's sprite changes.
#include "Assets/missions/MissionAnimationHandler.h"

namespace Game {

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
