// Assets/missions/MissionAnimationHandler.h
#pragma once
// What the five effect handlers of the mission screens share: the animator whose "isPlay" plays
// the effect, and the stop event its clip's last key frame raises through Stop.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct OnStopAnimation : Delegate<void()> {};

struct MissionAnimationHandler : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Animator thisAnimator;
    OnStopAnimation* onStopAnimation;

    void add_onStopAnimation(OnStopAnimation* value) { AddHandler(onStopAnimation, value); }
    void remove_onStopAnimation(OnStopAnimation* value) { RemoveHandler(onStopAnimation, value); }

protected:
    void SetPlaying(bool playing) const { thisAnimator.SetBool("isPlay", playing); }
    // The animator off first, then the subscribers, who stay subscribed.
    void StopNow() {
        SetPlaying(false);
        InvokeIfSet(onStopAnimation);
    }
};

} // namespace Game
