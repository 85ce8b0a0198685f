// Assets/startup/StartSoundHandler.h
#pragma once
// The countdown sound on the resource "Sounds/StartSound", in its least form: no sound plays until
// the scripts' audio exists, so it keeps what it was asked (triggered, paused, its volume) and goes
// with its object. The race sounds' issue plays its clip in place.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct StartSoundHandler : Orvex::ScriptBehaviourLayout {
    bool allowed;
    bool paused;
    int32_t triggerCount;
    float volume;

    void Start();
    // Plays the clip and allows replay.
    void SoundTrigger();
    void pauseAudio();
    void ChangeVolume();
    void DestroyOneThing();
};

} // namespace Game
