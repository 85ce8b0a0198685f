#include "Assets/race_ui/results/RaceResultAnimationHandler.h"

#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

void RaceResultAnimationHandler::PlayShake() {
    if (playShakeAnimation == nullptr)
        return;
    playShakeAnimation->Invoke();
    playShakeAnimation = nullptr;
}

void RaceResultAnimationHandler::PlaySuccessParticle() {
    for (const OrvexEngine::ParticleSystem& side : {psSuccessLeft, psSuccessRight}) {
        side.Play();
        UISoundEffectPlayer::PlayClip(EffectName::CHAMPAGNE);
        UISoundEffectPlayer::PlayClip(EffectName::STAR_DUST);
    }
}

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

} // namespace Game
