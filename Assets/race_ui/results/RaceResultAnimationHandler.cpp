/*
 * Gives a result header its particles, sounds and events, in methods registered by name so that an
 * animation timeline can call them. Two delegates link it to the result screen: one for the shake
 * moment, which is emptied after use, and one for the stop, which is passed to ResultAnimation.
 * Screens have to subscribe to the shake before the timeline reaches it, and again for each
 * further run.
 */
#include "Assets/race_ui/results/RaceResultAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Without subscribers the moment passes silently, which is also what happens on a second call.
void RaceResultAnimationHandler::PlayShake() {
    if (playShakeAnimation == nullptr)
        return;
    playShakeAnimation->Invoke();
    // Clearing after the call also drops a handler that was added while the subscribers ran.
    playShakeAnimation = nullptr;
}

// Both clips are requested inside the loop, so each is played twice, once for the left side and
// once for the right.
void RaceResultAnimationHandler::PlaySuccessParticle() {
    for (const OrvexEngine::ParticleSystem& side : {psSuccessLeft, psSuccessRight}) {
        side.Play();
        UISoundEffectPlayer::PlayClip(EffectName::CHAMPAGNE);
        UISoundEffectPlayer::PlayClip(EffectName::STAR_DUST);
    }
}

// Shares the CHAMPAGNE clip with the success side but plays it once and without STAR_DUST.
void RaceResultAnimationHandler::PlayFailParticle() {
    psFail.Play();
    UISoundEffectPlayer::PlayClip(EffectName::CHAMPAGNE);
}

void RaceResultAnimationHandler::OnBadgeStrike() {
    UISoundEffectPlayer::PlayClip(EffectName::BADGE_STRIKE);
}

void RaceResultAnimationHandler::OnBadgeBroken() {
    UISoundEffectPlayer::PlayClip(EffectName::BADGE_BROKEN);
}

// The two delegate types are defined ahead of the class whose fields and accessors use them. The
// add and remove accessors are listed by hand because they carry the kScriptProperty flag.
ORVEX_SCRIPT_CLASS(RaceResultAnimationHandler) {
    DefineDelegate<Self::OnStopAnimation>(image, nameSpace, "RaceResultAnimationHandlerOnStopAnimation");
    DefineDelegate<Self::PlayShakeAnimation>(image, nameSpace,
                                             "RaceResultAnimationHandlerPlayShakeAnimation");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "RaceResultAnimationHandler")
        ORVEX_SERIALIZED_FIELD(thisAnimator)
        ORVEX_SERIALIZED_FIELD(psSuccessLeft)
        ORVEX_SERIALIZED_FIELD(psSuccessRight)
        ORVEX_SERIALIZED_FIELD(psFail)
        ORVEX_FIELD(playShakeAnimation)
        ORVEX_FIELD(onStopAnimation)
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop)
        ORVEX_METHOD(PlayShake)
        ORVEX_METHOD(PlaySuccessParticle)
        ORVEX_METHOD(PlayFailParticle)
        ORVEX_METHOD(OnBadgeStrike)
        ORVEX_METHOD(OnBadgeBroken)
        .Method<&Self::add_playShakeAnimation>("add_playShakeAnimation", kScriptProperty)
        .Method<&Self::remove_playShakeAnimation>("remove_playShakeAnimation", kScriptProperty)
        .Method<&Self::add_onStopAnimation>("add_onStopAnimation", kScriptProperty)
        .Method<&Self::remove_onStopAnimation>("remove_onStopAnimation", kScriptProperty);
}

} // namespace Game
