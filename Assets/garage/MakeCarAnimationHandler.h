// Assets/garage/MakeCarAnimationHandler.h
#pragma once
// On the car-making effect's animated object: its clips call these by name at their keyframes,
// which sound the effect, show its particles, stop its animator and tell the listeners of the
// effect's end and of the moment its card changes.
#include "Assets/kit/Delegate.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct MakeCarAnimationHandler : Orvex::ScriptBehaviourLayout {
    using StopAnimation = GachaAnimationHandler::StopAnimation;
    struct ChangeAnimationCard : Delegate<void()> {};

    OrvexEngine::Animator thisAnimator;
    OrvexEngine::ParticleSystem particle;
    StopAnimation* stopAnimation;
    ChangeAnimationCard* changeAnimationCard;

    void add_stopAnimation(StopAnimation* value) { AddHandler(stopAnimation, value); }
    void remove_stopAnimation(StopAnimation* value) { RemoveHandler(stopAnimation, value); }
    void add_changeAnimationCard(ChangeAnimationCard* value) { AddHandler(changeAnimationCard, value); }
    void remove_changeAnimationCard(ChangeAnimationCard* value) { RemoveHandler(changeAnimationCard, value); }

    void PlayOpenPanel();
    void PlayClosePanel();
    void PlayMakeCar();
    void PlayOverLimitComplete();
    void PlayShine();
    void ChangeCard();
    void InitParticle();
    void ParticlePlay();
    void SoundAllStop();
    // The animator first, every sound of the effect second, the listeners last.
    void OnStopAnimation();
};

} // namespace Game
