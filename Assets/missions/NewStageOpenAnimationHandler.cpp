// Assets/missions/NewStageOpenAnimationHandler.cpp
#include "Assets/missions/NewStageOpenAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Carries out what the unlocking clip asks for at its key frames: the star particles, the sprite
// change for subscribers, and two sounds. Stop does not stop anything itself; it starts the Stop2
// coroutine, which waits for the end of the frame and then calls StopNow.
void NewStageOpenAnimationHandler::Stop() {
    Game::StartCoroutine<&NewStageOpenAnimationHandler::Stop2>(*this);
}

Orvex::ManagedCoroutine NewStageOpenAnimationHandler::Stop2() {
    co_yield WaitForEndOfFrame();
    StopNow();
}

// The stars start before the subscribers hear of the change, and having no subscriber is allowed.
void NewStageOpenAnimationHandler::PlayParticle() {
    psStar.Play();
    InvokeIfSet(stageOpenSpriteChange);
}

void NewStageOpenAnimationHandler::OnLightCondence() {
    UISoundEffectPlayer::PlayClip(EffectName::LIGHT_CONDENSE);
}

void NewStageOpenAnimationHandler::OnUnlock() {
    UISoundEffectPlayer::PlayClip(EffectName::UNLOCK);
}

// psStar is registered as a serialized field, while stageOpenSpriteChange is a plain one, filled
// at run time through its add and remove methods.
ORVEX_SCRIPT_CLASS(NewStageOpenAnimationHandler) {
    DefineDelegate<StageOpenSpriteChange>(image, nameSpace, "StageOpenSpriteChange");
    DefineScriptClass<Self, MissionAnimationHandler>(image, nameSpace, "NewStageOpenAnimationHandler")
        ORVEX_SERIALIZED_FIELD(psStar)
        ORVEX_FIELD(stageOpenSpriteChange)
        ORVEX_METHOD(Play)
        ORVEX_METHOD(Stop)
        ORVEX_METHOD(Stop2)
        ORVEX_METHOD(PlayParticle)
        ORVEX_METHOD(OnLightCondence)
        ORVEX_METHOD(OnUnlock)
        .Method<&Self::add_stageOpenSpriteChange>("add_stageOpenSpriteChange", kScriptProperty)
        .Method<&Self::remove_stageOpenSpriteChange>("remove_stageOpenSpriteChange", kScriptProperty);
}

} // namespace Game
