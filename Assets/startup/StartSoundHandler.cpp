#include "Assets/startup/StartSoundHandler.h"

#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {

void StartSoundHandler::Start() {
    ChangeVolume();
}

void StartSoundHandler::SoundTrigger() {
    allowed = true;
    paused = false;
    ++triggerCount;
}

void StartSoundHandler::pauseAudio() {
    paused = true;
}

void StartSoundHandler::ChangeVolume() {
    GameSettings* settings = GameSettings::GetInstance();
    volume = settings != nullptr ? settings->GetSoundPlayVol() : 1.0f;
}

void StartSoundHandler::DestroyOneThing() {
    allowed = false;
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

} // namespace Game
