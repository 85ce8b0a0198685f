// Assets/missions/SPMRewardOpenAniHandler.cpp
#include "Assets/missions/SPMRewardOpenAniHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Bursts the box's particles together with their sound, apart from Play, which only starts the
// animator. The registration below exposes both.
void SPMRewardOpenAniHandler::PlayOpenParticle() {
    psOpen.Play();
    UISoundEffectPlayer::PlayClip(EffectName::STAR_DUST);
}

ORVEX_SCRIPT_CLASS(SPMRewardOpenAniHandler) {
    // The two serialized fields are filled from the prefab; psOpen must be set there for the
    // burst.
    DefineScriptClass<Self, MissionAnimationHandler>(image, nameSpace, "SPMRewardOpenAniHandler")
        ORVEX_SERIALIZED_FIELD(psOpen)
        ORVEX_SERIALIZED_FIELD(spmGoodsAniHandler)
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop)
        ORVEX_METHOD(PlayOpenParticle);
}

} // namespace Game
