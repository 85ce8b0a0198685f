// Assets/startup/UISoundEffectPlayer.cpp
#include "Assets/startup/UISoundEffectPlayer.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "Assets/ui/UIPlaySound.h"
#include "Assets/ui/UISound.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game::VuxSoundEffect {
namespace {

// Resolves effect names to clips and plays them with the mute and volume settings applied. The
// static methods play through the interface sound or on a target's own audio source, while the
// component keeps a click sound on its object, set up in Awake. Missing settings count as unmuted
// at full volume, and a missing loader gives an empty clip.
GameSettings* Settings() {
    return GameSettings::GetInstance();
}

bool Muted() {
    GameSettings* settings = Settings();
    return settings != nullptr && settings->soundMute;
}

float SoundPlayVolume() {
    GameSettings* settings = Settings();
    return settings != nullptr ? settings->GetSoundPlayVol() : 1.0f;
}

OrvexEngine::Object ClipOf(EffectName name) {
    SoundEffectLoader* loader = SoundEffectLoader::instance();
    return loader != nullptr ? loader->LoadClip(name) : OrvexEngine::Object();
}

} // namespace

// The mute test comes first, so a muted call does not even ask the loader for the clip.
void UISoundEffectPlayer::PlayClip(EffectName name, float pitch) {
    if (!Muted())
        UISound::PlaySound(ClipOf(name), SoundPlayVolume(), pitch, false);
}

void UISoundEffectPlayer::PlayLoopClip(EffectName name, float pitch) {
    if (!Muted())
        UISound::PlaySound(ClipOf(name), SoundPlayVolume(), pitch, true);
}

void UISoundEffectPlayer::PlayLoopClip(EffectName name, float pitch, OrvexEngine::GameObject target) {
    if (Muted() || !target)
        return;
    const OrvexEngine::AudioSource source = UITools::AddMissingComponent<OrvexEngine::AudioSource>(target);
    // Switched off while it is configured, so the source does not play with half of its new
    // values.
    source.enabled(false);
    source.clip(OrvexEngine::AudioClip(ClipOf(name)));
    source.volume(SoundPlayVolume());
    source.pitch(pitch);
    source.loop(true);
    source.playOnAwake(true);
    source.enabled(true);
    // With playOnAwake set, enabling the source starts it; this extra off and on ends the set-up
    // with a fresh enabling.
    source.enabled(false);
    source.enabled(true);
}

void UISoundEffectPlayer::StopLoopClip(OrvexEngine::GameObject target) {
    if (Muted() || !target)
        return;
    // Looks the source up without adding one, so a target that never had a loop is left as it was.
    if (const OrvexEngine::AudioSource source = target.GetComponent<OrvexEngine::AudioSource>()) {
        source.Stop();
        source.enabled(false);
    }
}

// Has no mute test, so a sound begun before muting can still be stopped.
void UISoundEffectPlayer::StopClip(EffectName name) {
    UISound::StopSound(ClipOf(name));
}

void UISoundEffectPlayer::Awake() {
    const OrvexEngine::GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    snd = UITools::AddMissingComponent<UIPlaySound>(self);
    // The volume is copied, so this widget keeps it until ChangeVolume is called.
    snd->volume = SoundPlayVolume();
    // The widget needs a collider to receive the clicks that sound the effect.
    UITools::AddWidgetCollider(self, true);
    snd->audioClip = ClipOf(static_cast<EffectName>(effectName));
}

// Does nothing before Awake has set snd; ChangeClip follows the same rule.
void UISoundEffectPlayer::ChangeVolume() {
    if (snd != nullptr)
        snd->volume = SoundPlayVolume();
}

void UISoundEffectPlayer::ChangeClip(EffectName name) {
    if (snd != nullptr)
        snd->audioClip = ClipOf(name);
}

} // namespace Game::VuxSoundEffect

namespace Game {

ORVEX_SCRIPT_CLASS(VuxSoundEffect::UISoundEffectPlayer) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, "VuxSoundEffect", "UISoundEffectPlayer")
        ORVEX_SERIALIZED_FIELD(effectName)
        ORVEX_FIELD(snd)
        ORVEX_METHOD(ChangeVolume);
}

} // namespace Game
