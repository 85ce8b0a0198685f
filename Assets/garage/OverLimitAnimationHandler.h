// Assets/garage/OverLimitAnimationHandler.h
#pragma once
// On the limit-break effect's animated object: its clip plays the particles and stops the
// animator by name at its keyframes.
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct OverLimitAnimationHandler : Orvex::ScriptBehaviourLayout {
    OrvexEngine::ParticleSystem overLimitParticle;
    OrvexEngine::Animator thisAnimation;

    void PlayOverLimitParticle();
    void StopAnimation();
};

} // namespace Game
