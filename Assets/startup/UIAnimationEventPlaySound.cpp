// Assets/startup/UIAnimationEventPlaySound.cpp
#include "Assets/startup/UIAnimationEventPlaySound.h"

#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

void UIAnimationEventPlaySound::OnEnable() {
    PlaySound();
}

void UIAnimationEventPlaySound::PlaySound() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(static_cast<VuxSoundEffect::EffectName>(effectName));
}

} // namespace Game
