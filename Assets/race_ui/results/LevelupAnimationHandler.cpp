/*
 * Runs the level-up effect on cue: a delayed start, the particle bursts and the two sound clips.
 * Play2 waits and then goes through Play, so an early and a late start set the same animator going
 * in the same way. The registration at the end publishes these methods by name, along with the
 * stop event whose subscribers Stop hands to ResultAnimation.
 */
#include "Assets/race_ui/results/LevelupAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

Orvex::ManagedCoroutine LevelupAnimationHandler::Play2() {
    // The animator is left untouched until this wait has run out.
    co_yield WaitForSeconds(kLateStartSeconds);
    Play();
}

void LevelupAnimationHandler::PlayParticles() {
    for (const OrvexEngine::ParticleSystem& system : {psRed, psGreen, psBlue})
        system.Play();
}

void LevelupAnimationHandler::PlayParticleSound() {
    UISoundEffectPlayer::PlayClip(EffectName::STAR_DUST);
}

void LevelupAnimationHandler::PlayGasolineSound() {
    UISoundEffectPlayer::PlayClip(EffectName::LEVEL_UP_POPUP_GASOLINE);
}

ORVEX_SCRIPT_CLASS(LevelupAnimationHandler) {
    // Defined ahead of the class, whose onStopAnimation field and add and remove methods use this
    // delegate type.
    DefineDelegate<Self::OnStopAnimation>(image, nameSpace, "LevelupAnimationHandlerOnStopAnimation");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "LevelupAnimationHandler")
        ORVEX_SERIALIZED_FIELD(thisAnimator)
        ORVEX_SERIALIZED_FIELD(psRed)
        ORVEX_SERIALIZED_FIELD(psGreen)
        ORVEX_SERIALIZED_FIELD(psBlue)
        ORVEX_FIELD(onStopAnimation)
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Play2)
        ORVEX_METHOD(Stop)
        ORVEX_METHOD(PlayParticles)
        ORVEX_METHOD(PlayParticleSound)
        ORVEX_METHOD(PlayGasolineSound)
        .Method<&Self::add_onStopAnimation>("add_onStopAnimation", kScriptProperty)
        .Method<&Self::remove_onStopAnimation>("remove_onStopAnimation", kScriptProperty);
}

} // namespace Game
