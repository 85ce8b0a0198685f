// Assets/missions/SPMUnCheckAnimationHandler.cpp
#include "Assets/missions/SPMUnCheckAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Starts the sound and then the animator for the clearing of a check, and registers the class with
// its signal. Subscribers of onChangeSprite are called when ChangeSpriteSignal runs, not when Play
// does.
void SPMUnCheckAnimationHandler::Play() {
    UISoundEffectPlayer::PlayClip(EffectName::LIGHT_CONDENSE);
    SetPlaying(true);
}

ORVEX_SCRIPT_CLASS(SPMUnCheckAnimationHandler) {
    // Defined before the class, because the onChangeSprite field and its two accessors use this
    // type.
    DefineDelegate<OnChangeSprite>(image, nameSpace, "OnChangeSprite");
    DefineScriptClass<Self, MissionAnimationHandler>(image, nameSpace, "SPMUnCheckAnimationHandler")
        ORVEX_FIELD(onChangeSprite)
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop)
        ORVEX_METHOD(ChangeSpriteSignal)
        .Method<&Self::add_onChangeSprite>("add_onChangeSprite", kScriptProperty)
        .Method<&Self::remove_onChangeSprite>("remove_onChangeSprite", kScriptProperty);
}

} // namespace Game
