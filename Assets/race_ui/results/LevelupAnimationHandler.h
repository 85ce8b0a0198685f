// Assets/race_ui/results/LevelupAnimationHandler.h
#pragma once
// The level-up effect: its animator, started at once or a second late, the three particle systems
// and two sounds its timeline calls for, and the stop the pop-up subscribes to.
#include "Assets/kit/Delegate.h"
#include "Assets/race_ui/results/ResultAnimation.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct LevelupAnimationHandler : Orvex::ScriptBehaviourLayout {
    struct OnStopAnimation : Delegate<void()> {};

    static constexpr float kLateStartSeconds = 1.0f;

    OrvexEngine::Animator thisAnimator;
    OrvexEngine::ParticleSystem psRed;
    OrvexEngine::ParticleSystem psGreen;
    OrvexEngine::ParticleSystem psBlue;
    OnStopAnimation* onStopAnimation;

    void Play() { ResultAnimation::SetPlaying(thisAnimator, true); }
    Orvex::ManagedCoroutine Play2();
    void Stop() { ResultAnimation::Stop(thisAnimator, onStopAnimation); }
    void PlayParticles();
    void PlayParticleSound();
    void PlayGasolineSound();

    void add_onStopAnimation(OnStopAnimation* value) { AddHandler(onStopAnimation, value); }
    void remove_onStopAnimation(OnStopAnimation* value) { RemoveHandler(onStopAnimation, value); }
};

} // namespace Game
