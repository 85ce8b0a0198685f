// Assets/startup/AudioHandler.cpp
#include "Assets/startup/AudioHandler.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Random.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

// Picks a clip for its object, loads it, and plays it at the player's volume. Start calls
// AssignMusicFromCache, which chooses a bundle and clip name; the LoadClip coroutine asks
// AssetBundleManager for the clip, and OnClipLoaded puts it on the object's source and calls
// PlayAudio. PlayAudio also stores that source in audioSource, and the volume setters and the
// collision handler do nothing while that field is empty. Where no settings instance exists,
// volumes count as full and audio as on.
float SoundPlayVolume() {
    GameSettings* settings = GameSettings::GetInstance();
    return settings != nullptr ? settings->GetSoundPlayVol() : 1.0f;
}

float MusicPlayVolume() {
    GameSettings* settings = GameSettings::GetInstance();
    return settings != nullptr ? settings->GetMusicPlayVol() : 1.0f;
}

// Without race data the answer is false, so the rain clip is then loaded.
bool DryRace() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    return race != nullptr && race->weather == 1;
}

} // namespace

// With these defaults, music at a player's volume of 0.5 comes out at 0.5 * 0.4 = 0.2.
void AudioHandler::Construct() {
    collisionThreshold = 2.0f;
    bgmVolModifier = 0.4f;
}

void AudioHandler::Start() {
    AssignMusicFromCache();
    const OrvexEngine::GameObject camera = OrvexEngine::GameObject::FindGameObjectWithTag("MainCamera");
    // A missing camera gives an empty source, so the one test below covers both a missing camera
    // and a camera without a source.
    const OrvexEngine::AudioSource cameraSource =
        camera ? camera.GetComponent<OrvexEngine::AudioSource>() : OrvexEngine::AudioSource();
    if (!cameraSource)
        return;
    GameSettings* settings = GameSettings::GetInstance();
    const bool audioOn = settings == nullptr || settings->user_settings_AudioOn;
    cameraSource.playOnAwake(audioOn);
    cameraSource.enabled(audioOn);
}

void AudioHandler::AssignMusicFromCache() {
    const OrvexEngine::ScriptBehaviour self(this);
    std::string bundle;
    std::string clip;
    if (isMusic) {
        bundle = kMusicBundle;
        // The upper bound is exclusive, so the name is BGM1 or BGM2.
        clip = "BGM" + std::to_string(OrvexEngine::Random::Range(1, 3));
    } else {
        const OrvexEngine::Transform parent = self.transform().parent();
        // The parent is tested before its name is read, because an object at the scene's root has
        // none.
        if (!parent || Orvex::ManagedStringToUTF8(parent.name()) != kAmbienceParent)
            return;
        clip = Orvex::ManagedStringToUTF8(self.gameObject().name());
        if (clip == "Rain" && DryRace())
            return;
        bundle = kAmbienceBundle;
    }
    self.StartCoroutine(
        LoadClip(Orvex::ManagedStringFromUTF8(bundle.c_str()), Orvex::ManagedStringFromUTF8(clip.c_str())).ToManagedObject());
}

// The clip arrives through OnClipLoaded, not as a result of the coroutine, which only waits for
// the load. Without a bundle manager it ends at once and nothing plays.
Orvex::ManagedCoroutine AudioHandler::LoadClip(Orvex::ManagedString* bundleName, Orvex::ManagedString* clipName) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr)
        co_return;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              bundles->LoadAudio(bundleName, clipName,
                                                 MakeDelegate<OnAudioLoaded>(this, &AudioHandler::OnClipLoaded)));
}

void AudioHandler::OnClipLoaded(OrvexEngine::Object clip) {
    const OrvexEngine::AudioSource source = OrvexEngine::ScriptBehaviour(this).audio();
    if (!source)
        return;
    // The clip is set first, since PlayAudio starts the source with whatever clip it holds.
    source.clip(OrvexEngine::AudioClip(clip));
    PlayAudio();
}

void AudioHandler::PlayAudio() {
    const OrvexEngine::AudioSource source = OrvexEngine::ScriptBehaviour(this).audio();
    if (!source)
        return;
    // Read before the volume is scaled: a source at 0.8 with a sound volume of 0.5 keeps 0.8 here
    // and plays at 0.4.
    originalVolume = source.volume();
    audioSource = source;
    // Menu ambience only gets its volume here; this method does not start it.
    if (isMenuAmbience) {
        source.volume(originalVolume * SoundPlayVolume());
        return;
    }
    if (isMusic) {
        // Music takes its level from the settings alone and ignores the source's own. At zero it
        // is not started; audioSource is already stored, so changeMusicVolume can start it later.
        const float volume = MusicPlayVolume() * bgmVolModifier;
        source.volume(volume);
        if (volume == 0.0f)
            return;
        source.enabled(true);
        source.Play();
        return;
    }
    source.volume(originalVolume * SoundPlayVolume());
    source.Play();
}

void AudioHandler::changeMusicVolume(float v) {
    if (!isMusic || !audioSource)
        return;
    audioSource.volume(v * bgmVolModifier);
    // The isPlaying test keeps a volume change from starting a running track over. A volume of
    // zero leaves a playing track running silently.
    if (v != 0.0f && !audioSource.isPlaying())
        audioSource.Play();
}

void AudioHandler::changeSoundVolume(float v) {
    // Music objects ignore this call as the others ignore changeMusicVolume, so each handler
    // answers to one of the two.
    if (isMusic || !audioSource)
        return;
    audioSource.volume(v * bgmVolModifier);
    if (v != 0.0f && !audioSource.isPlaying())
        audioSource.Play();
}

void AudioHandler::OnCollisionEnter(OrvexEngine::Collision collision) {
    if (!isPlayerCar || crashSound == nullptr || !audioSource)
        return;
    // The speed must exceed the threshold: with 2.0, a hit at exactly 2.0 is silent.
    if (collision.relativeVelocity().magnitude() <= collisionThreshold)
        return;
    const int32_t count = Orvex::ManagedArrayGetLength(crashSound);
    // An empty array has no element to pick. Otherwise the index runs from 0 to count - 1.
    if (count == 0)
        return;
    audioSource.PlayOneShot(
        OrvexEngine::AudioClip(crashSound->begin()[OrvexEngine::Random::Range(0, count)]));
}

ORVEX_SCRIPT_CLASS(AudioHandler) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "AudioHandler")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(isMusic)
        ORVEX_SERIALIZED_FIELD(isMenuAmbience)
        ORVEX_SERIALIZED_FIELD(crashSound)
        ORVEX_SERIALIZED_FIELD(collisionThreshold)
        ORVEX_SERIALIZED_FIELD(isPlayerCar)
        ORVEX_SERIALIZED_FIELD(audioSource)
        ORVEX_FIELD(originalVolume)
        ORVEX_SERIALIZED_FIELD(bgmVolModifier)
        ORVEX_METHOD(AssignMusicFromCache)
        ORVEX_METHOD(LoadClip)
        ORVEX_METHOD(PlayAudio)
        ORVEX_METHOD(changeMusicVolume)
        ORVEX_METHOD(changeSoundVolume);
}

} // namespace Game
