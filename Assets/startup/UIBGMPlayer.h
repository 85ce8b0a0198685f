// Assets/startup/UIBGMPlayer.h
#pragma once
// The title music: "TITLE_BGM" of the bundle "Music", looping at the music play volume scaled down.
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct UIBGMPlayer : Orvex::ScriptBehaviourLayout {
    OrvexEngine::AudioSource asBgm;
    float volumeModifier;

    void Construct();
    void Start();
    Orvex::ManagedCoroutine LoadBgm();
    void OnBgmLoaded(OrvexEngine::Object clip);
    void PlayBgm();
    void ChangeVolume();
};

} // namespace Game
