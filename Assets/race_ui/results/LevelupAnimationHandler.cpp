#include "Assets/race_ui/results/LevelupAnimationHandler.h"

#include "Assets/kit/Waits.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

Orvex::ManagedCoroutine LevelupAnimationHandler::Play2() {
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

} // namespace Game
