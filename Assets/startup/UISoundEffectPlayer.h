// Assets/startup/UISoundEffectPlayer.h
#pragma once
// The effect sounds as every screen plays them, by name at the sound play volume, through the UI
// kit's interface sound (silent while the sound is muted, but for the stop), or looping on a
// source of a given object; and, as a component, a widget that sounds its effect when clicked.
#include "Assets/startup/EffectName.h"
#include "Assets/ui/UIPlaySound.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game::VuxSoundEffect {

struct UISoundEffectPlayer : Orvex::ScriptBehaviourLayout {
    int32_t effectName;
    UIPlaySound* snd;

    static void PlayClip(EffectName name, float pitch = 1.0f);
    static void PlayLoopClip(EffectName name, float pitch = 1.0f);
    // Loops on an audio source of the target, added unless present; the source's last enabling
    // starts it.
    static void PlayLoopClip(EffectName name, float pitch, OrvexEngine::GameObject target);
    static void StopLoopClip(OrvexEngine::GameObject target);
    static void StopClip(EffectName name);

    void Awake();
    void ChangeVolume();
    void ChangeClip(EffectName name);
};

} // namespace Game::VuxSoundEffect
