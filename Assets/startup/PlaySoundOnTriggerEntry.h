// Assets/startup/PlaySoundOnTriggerEntry.h
#pragma once
// Sounds its clip at the sound play volume when something enters its trigger, with a pitch drawn
// round 1 when asked: from its source, or once at its position when it has none.
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct PlaySoundOnTriggerEntry : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Object soundToPlay;
    OrvexEngine::AudioSource sourceToPlayFrom;
    bool varyPitch;
    float pitchDeviation;

    void Construct();
    void Awake();
    void OnTriggerEnter(OrvexEngine::Collider other);
};

} // namespace Game
