// Assets/startup/AudioHandler.h
#pragma once
// A race scene's audio object: the race music (one of two tracks of the bundle "Music"), a track's
// ambience (the clip of the bundle "Ambience" named as its object, under "Audio_Ambience"; no
// "Rain" in dry weather), the menu ambience, or the player car's crash sounds, each at the
// player's volumes.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Collision.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct AudioHandler : Orvex::ScriptBehaviourLayout {
    static constexpr const char* kMusicBundle = "Music";
    static constexpr const char* kAmbienceBundle = "Ambience";
    static constexpr const char* kAmbienceParent = "Audio_Ambience";

    bool isMusic;
    bool isMenuAmbience;
    ArrayOf<OrvexEngine::Object>* crashSound;
    // A relative speed in units per second.
    float collisionThreshold;
    bool isPlayerCar;
    OrvexEngine::AudioSource audioSource;
    float originalVolume;
    float bgmVolModifier;

    void Construct();
    void Start();
    void AssignMusicFromCache();
    Orvex::ManagedCoroutine LoadClip(Orvex::ManagedString* bundleName, Orvex::ManagedString* clipName);
    // The load's callback.
    void OnClipLoaded(OrvexEngine::Object clip);
    void PlayAudio();
    void changeMusicVolume(float v);
    void changeSoundVolume(float v);
    void OnCollisionEnter(OrvexEngine::Collision collision);
};

} // namespace Game
