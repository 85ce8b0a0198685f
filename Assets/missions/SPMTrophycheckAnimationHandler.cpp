// Assets/missions/SPMTrophycheckAnimationHandler.cpp
#include "Assets/missions/SPMTrophycheckAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Starts the check's sound and then its animator, and registers the class for scripts. Stop is
// inline in the header and goes straight to StopNow, which this code does not pair with any sound.
void SPMTrophycheckAnimationHandler::Play() {
    UISoundEffectPlayer::PlayClip(EffectName::ARRAY);
    SetPlaying(true);
}

ORVEX_SCRIPT_CLASS(SPMTrophycheckAnimationHandler) {
    DefineScriptClass<Self, MissionAnimationHandler>(image, nameSpace, "SPMTrophycheckAnimationHandler")
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop);
}

} // namespace Game
