// Assets/startup/PlaySoundOnTriggerEntry.cpp
#include "Assets/startup/PlaySoundOnTriggerEntry.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Random.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

void PlaySoundOnTriggerEntry::Construct() {
    pitchDeviation = 0.2f;
}

void PlaySoundOnTriggerEntry::Awake() {
    if (!sourceToPlayFrom)
        sourceToPlayFrom = OrvexEngine::ScriptBehaviour(this).audio();
    if (sourceToPlayFrom)
        sourceToPlayFrom.clip(OrvexEngine::AudioClip(soundToPlay));
}

void PlaySoundOnTriggerEntry::OnTriggerEnter(OrvexEngine::Collider) {
    const OrvexEngine::ScriptBehaviour self(this);
    if (const OrvexEngine::AudioSource own = self.audio()) {
        GameSettings* settings = GameSettings::GetInstance();
        own.volume(settings != nullptr ? settings->GetSoundPlayVol() : 1.0f);
        if (varyPitch)
            own.pitch(OrvexEngine::Random::Range(1.0f - pitchDeviation, 1.0f + pitchDeviation));
    }
    if (sourceToPlayFrom)
        sourceToPlayFrom.Play();
    else
        OrvexEngine::AudioSource::PlayClipAtPoint(OrvexEngine::AudioClip(soundToPlay),
                                                  self.transform().position());
}

ORVEX_SCRIPT_CLASS(PlaySoundOnTriggerEntry) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "PlaySoundOnTriggerEntry")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(soundToPlay)
        ORVEX_SERIALIZED_FIELD(sourceToPlayFrom)
        ORVEX_SERIALIZED_FIELD(varyPitch)
        ORVEX_SERIALIZED_FIELD(pitchDeviation);
}

} // namespace Game
