// Assets/startup/StartSoundHandler.h
#pragma once
// The race countdown's sound on the resource "Sounds/StartSound", at the sound play volume: once
// triggered it plays again each time it has stopped, while the race is not paused, until the
// handler goes.
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct StartSoundHandler : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Object raceCountdownSound;
    bool allowPlay;
    bool destroy;

    void Start();
    void Update();
    // Plays the source and allows replay.
    void SoundTrigger();
    void pauseAudio();
    void playAudio();
    void ChangeVolume();
    // Notes the sound's end for the race, then goes with its object.
    void DestroyOneThing();
    void DestroyWhenDone();

private:
    OrvexEngine::AudioSource Source() { return OrvexEngine::ScriptBehaviour(this).audio(); }
};

} // namespace Game
