// Assets/startup/SoundEffectLoader.h
#pragma once
// The effect clips, loaded once after the start-up downloads from the built-in folder "SoundEffect"
// and handed out by effect number: a clip counts when its name is a decimal 32-bit number, and of
// two with one number the first loaded wins. One loader a game, kept across scene loads.
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "Assets/startup/EffectName.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <map>

namespace Orvex {
struct ManagedArray;
} // namespace Orvex

namespace Game::VuxSoundEffect {

// The clips by number; each clip held by a GC handle, as native memory is not scanned.
struct EffectClips {
    std::map<int32_t, ManagedRef<OrvexEngine::Object>> dicAudioClip;
};

struct SoundEffectLoader : PersistentSingleton<SoundEffectLoader> {
    static constexpr const char* kFolder = "SoundEffect";

    NativeHandle<EffectClips> m_Clips;

    static SoundEffectLoader* instance() { return GetInstance(); }
    void Awake();
    void OnDestroy();

    // Started by the start-up once its downloads are complete; a second run adds only numbers not
    // yet held.
    void OnAssetComplete();
    Orvex::ManagedCoroutine LoadSound();
    // Null before the load, or when the folder has no clip of that number.
    OrvexEngine::Object LoadClip(EffectName name);
    // The callback of the folder's load.
    void AddClips(Orvex::ManagedArray* clips);
};

} // namespace Game::VuxSoundEffect
