// Assets/race_ui/results/RaceResultAnimationHandler.h
#pragma once
// The success or failure header of a result screen: its animator, the particles and sounds its
// timeline calls for, the one-shot shake moment and the stop the screens subscribe to.
#include "Assets/kit/Delegate.h"
#include "Assets/race_ui/results/ResultAnimation.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct RaceResultAnimationHandler : Orvex::ScriptBehaviourLayout {
    struct OnStopAnimation : Delegate<void()> {};
    struct PlayShakeAnimation : Delegate<void()> {};

    OrvexEngine::Animator thisAnimator;
    OrvexEngine::ParticleSystem psSuccessLeft;
    OrvexEngine::ParticleSystem psSuccessRight;
    OrvexEngine::ParticleSystem psFail;
    PlayShakeAnimation* playShakeAnimation;
    OnStopAnimation* onStopAnimation;

    void Play() { ResultAnimation::SetPlaying(thisAnimator, true); }
    void Stop() { ResultAnimation::Stop(thisAnimator, onStopAnimation); }
    // The shake's subscribers run once: the event is cleared after them.
    void PlayShake();
    void PlaySuccessParticle();
    void PlayFailParticle();
    void OnBadgeStrike();
    void OnBadgeBroken();

    void add_playShakeAnimation(PlayShakeAnimation* value) { AddHandler(playShakeAnimation, value); }
    void remove_playShakeAnimation(PlayShakeAnimation* value) { RemoveHandler(playShakeAnimation, value); }
    void add_onStopAnimation(OnStopAnimation* value) { AddHandler(onStopAnimation, value); }
    void remove_onStopAnimation(OnStopAnimation* value) { RemoveHandler(onStopAnimation, value); }
};

} // namespace Game
