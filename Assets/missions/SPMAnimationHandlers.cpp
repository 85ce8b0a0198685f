// Assets/missions/SPMAnimationHandlers.cpp
#include "Assets/missions/SPMAnimationHandlers.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Gives the effects their sounds and registers the four handler classes with the script runtime.
// Play starts the animator through SetPlaying, while the box's particles and their sound wait for
// a separate call to PlayOpenParticle. The uncheck handler also passes a signal on to its
// subscribers through ChangeSpriteSignal.
void SPMRewardOpenAniHandler::PlayOpenParticle() {
    psOpen.Play();
    UISoundEffectPlayer::PlayClip(EffectName::STAR_DUST);
}

void SPMTrophycheckAnimationHandler::Play() {
    UISoundEffectPlayer::PlayClip(EffectName::ARRAY);
    SetPlaying(true);
}

void SPMUnCheckAnimationHandler::Play() {
    UISoundEffectPlayer::PlayClip(EffectName::LIGHT_CONDENSE);
    SetPlaying(true);
}

// Play and Stop are inline in the header; registering them here lets scripts call them by name.
ORVEX_SCRIPT_CLASS(SPMRewardGoodsAniHandler) {
    DefineScriptClass<Self, MissionAnimationHandler>(image, nameSpace, "SPMRewardGoodsAniHandler")
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop);
}

ORVEX_SCRIPT_CLASS(SPMRewardOpenAniHandler) {
    // The particles and the goods' handler are serialized fields, so they are set in the prefab
    // and not by this code.
    DefineScriptClass<Self, MissionAnimationHandler>(image, nameSpace, "SPMRewardOpenAniHandler")
        ORVEX_SERIALIZED_FIELD(psOpen)
        ORVEX_SERIALIZED_FIELD(spmGoodsAniHandler)
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop)
        ORVEX_METHOD(PlayOpenParticle);
}

ORVEX_SCRIPT_CLASS(SPMTrophycheckAnimationHandler) {
    DefineScriptClass<Self, MissionAnimationHandler>(image, nameSpace, "SPMTrophycheckAnimationHandler")
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop);
}

ORVEX_SCRIPT_CLASS(SPMUnCheckAnimationHandler) {
    // The delegate type comes before the class, since the onChangeSprite field and its add and
    // remove methods use it.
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
