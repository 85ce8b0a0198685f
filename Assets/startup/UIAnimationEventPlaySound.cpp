// Assets/startup/UIAnimationEventPlaySound.cpp
#include "Assets/startup/UIAnimationEventPlaySound.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

// Plays one configured effect through the shared effect player, so mute and volume are applied
// there and not here.
void UIAnimationEventPlaySound::OnEnable() {
    PlaySound();
}

void UIAnimationEventPlaySound::PlaySound() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(static_cast<VuxSoundEffect::EffectName>(effectName));
}

ORVEX_SCRIPT_CLASS(UIAnimationEventPlaySound) {
    // PlaySound has to stay registered under this name, since animation events call it.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIAnimationEventPlaySound")
        ORVEX_SERIALIZED_FIELD(effectName)
        ORVEX_METHOD(PlaySound)
        .NamedByData("PlaySound");
}

} // namespace Game
