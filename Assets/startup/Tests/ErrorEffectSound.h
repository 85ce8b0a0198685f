// Assets/startup/Tests/ErrorEffectSound.h
#pragma once
// The game's settings and the effect sounds loaded in a kit scene with one clip, the error effect
// (clip 4), a tone of the loopback device, as the effect bundle would give it: for the tests that
// hear the error sound.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "Assets/startup/StartupScripts.h"
#include "Runtime/Loading/ResourceManager.h"

namespace Game {

// The scene's settings, through which a test sets the sound's volume and mute.
inline GameSettings& LoadErrorEffect(KitScene& scene, Orvex::ResourceManager& resources, LoopbackAudio& audio) {
    auto* settings = reinterpret_cast<GameSettings*>(scene.AddObject("Setting", {"GameSettings"}, "", kStartupAssemblyName));
    // The effect clips by number: the error effect is 4.
    const OrvexEngine::Object error = audio.Tone();
    error.name("4");
    resources.AddResource("soundeffect/error", Orvex::PPtr<Orvex::Object>(error.GetInstanceID()));
    scene.AddObject("Bundles", {"AssetBundleManager"}, "", kStartupAssemblyName);
    auto* loader = reinterpret_cast<VuxSoundEffect::SoundEffectLoader*>(
        scene.AddObject("Effects", {"SoundEffectLoader"}, "VuxSoundEffect", kStartupAssemblyName));
    loader->OnAssetComplete();
    return *settings;
}

} // namespace Game
