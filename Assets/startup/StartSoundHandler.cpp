// Assets/startup/StartSoundHandler.cpp
#include "Assets/startup/StartSoundHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/RaceCalls.h"
#include "OrvexEngine/Api/Object.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

// Replays a sound from Update() whenever its source has stopped. SoundTrigger() opens the gate by
// setting allowPlay, and DestroyOneThing() closes it for good by setting destroy. The audio source
// is looked up afresh on each use, and a missing one is skipped.
void StartSoundHandler::Start() {
    ChangeVolume();
}

void StartSoundHandler::Update() {
    // The flags are tested first, so the race is not asked about its pause before the sound has
    // been triggered.
    if (destroy || !allowPlay || Orvex::GetModuleInterface<RaceCalls>().IsGamePaused())
        return;
    const OrvexEngine::AudioSource source = Source();
    if (source && !source.isPlaying())
        source.Play();
}

void StartSoundHandler::SoundTrigger() {
    if (const OrvexEngine::AudioSource source = Source())
        source.Play();
    allowPlay = true;
}

// Leaves allowPlay set: once the source reports that it is not playing, Update() starts it again
// unless the race is paused too.
void StartSoundHandler::pauseAudio() {
    if (const OrvexEngine::AudioSource source = Source())
        source.Pause();
}

void StartSoundHandler::playAudio() {
    const OrvexEngine::AudioSource source = Source();
    if (allowPlay && source)
        source.Play();
}

void StartSoundHandler::ChangeVolume() {
    GameSettings* settings = GameSettings::GetInstance();
    // Without a GameSettings instance the source plays at full volume, 1.0.
    if (const OrvexEngine::AudioSource source = Source())
        source.volume(settings != nullptr ? settings->GetSoundPlayVol() : 1.0f);
}

void StartSoundHandler::DestroyOneThing() {
    Orvex::GetModuleInterface<RaceCalls>().ClearSoundState();
    // Set before the destruction is requested, so an Update() that still runs cannot restart the
    // sound.
    destroy = true;
    DestroyWhenDone();
}

void StartSoundHandler::DestroyWhenDone() {
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

ORVEX_SCRIPT_CLASS(StartSoundHandler) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "StartSoundHandler")
        ORVEX_SERIALIZED_FIELD(raceCountdownSound)
        ORVEX_FIELD(allowPlay)
        ORVEX_FIELD(destroy)
        ORVEX_METHOD(SoundTrigger)
        ORVEX_METHOD(pauseAudio)
        ORVEX_METHOD(playAudio)
        ORVEX_METHOD(ChangeVolume)
        ORVEX_METHOD(DestroyOneThing)
        ORVEX_METHOD(DestroyWhenDone);
}

} // namespace Game
