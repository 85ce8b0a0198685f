// Assets/race/car/CarAudio.h
#pragma once
// The car's sounds: its serialized sources as the scripts' audio sources, at the game's sound
// volume.
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/AudioSource.h"

namespace Game {

inline OrvexEngine::AudioSource SourceOf(OrvexEngine::Component component) {
    return component ? OrvexEngine::AudioSource::FromManagedReference(component.ToManagedObject())
                     : OrvexEngine::AudioSource();
}

inline float SoundVolume() {
    GameSettings* settings = GameSettings::GetInstance();
    return settings != nullptr ? settings->GetSoundPlayVol() : 1.0f;
}

} // namespace Game
