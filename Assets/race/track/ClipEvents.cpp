// The clip-event receivers: the particle systems, legacy animations and animators they select play
// and stop through the scripts' API, as do the sound sources, heard through the engine's audio.
#include "Assets/race/track/AnimationEvent.h"
#include "Assets/race/track/AnimatorEvent.h"
#include "Assets/race/track/AudioEvent.h"
#include "Assets/race/track/ParticleEvent.h"
#include "Assets/race/track/ClipEventSelection.h"
#include "Assets/startup/GameSettings.h"

namespace Game {

// A mask of 5, binary 101, plays entries 0 and 2; a mask of 0 plays nothing, as zeroSelectsAll is
// false.
void AnimationEvent::StartAnimations(int32_t bitmask) {
    ForEachSelected(animationList, bitmask, false, [](OrvexEngine::Animation animation) { animation.Play(); });
}

void AnimationEvent::StopAnimations(int32_t bitmask) {
    ForEachSelected(animationList, bitmask, false, [](OrvexEngine::Animation animation) { animation.Stop(); });
}

void AnimationEvent::OnAnimatinFinished() {
    EventDelegate::Execute(OnFinish);
}

// The state is played by name, so the controller of each listed animator needs a state called
// QuickFadeIn.
void AnimatorEvent::StartAnimatiors(int32_t bitmask) {
    ForEachSelected(animatorList, bitmask, false, [](OrvexEngine::Animator animator) { animator.Play("QuickFadeIn"); });
}

void AnimatorEvent::StopAnimatiors(int32_t bitmask) {
    ForEachSelected(animatorList, bitmask, false, [](OrvexEngine::Animator animator) { animator.StopPlayback(); });
}

void AudioEvent::StartSounds(int32_t bitmask) {
    GameSettings* settings = GameSettings::GetInstance();
    // Read once for the whole event, so the sources it starts share one volume; without settings
    // they play at full volume.
    const float volume = settings != nullptr ? settings->GetSoundPlayVol() : 1.0f;
    // Here a mask of 0 means the whole list. It is also the one mask that reaches entries beyond
    // the 31 that bits can select.
    ForEachSelected(audioSource, bitmask, true, [volume](OrvexEngine::AudioSource source) {
        source.volume(volume);
        source.Play();
    });
}

// A mask of 0 stops nothing here, unlike in StartSounds: to stop a list of three sources the clip
// has to send 7.
void AudioEvent::StopSounds(int32_t bitmask) {
    ForEachSelected(audioSource, bitmask, false, [](OrvexEngine::AudioSource source) { source.Stop(); });
}

void ParticleEvent::StartParticles(int32_t bitmask) {
    ForEachSelected(particleEffect, bitmask, false, [](OrvexEngine::ParticleSystem system) { system.Play(); });
}

void ParticleEvent::StopParticles(int32_t bitmask) {
    ForEachSelected(particleEffect, bitmask, false, [](OrvexEngine::ParticleSystem system) { system.Stop(); });
}

} // namespace Game
