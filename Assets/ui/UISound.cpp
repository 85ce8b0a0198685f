// Assets/ui/UISound.cpp
#include "Assets/ui/UISound.h"

#include "OrvexEngine/Api/GameObject.h"

namespace Game {

OrvexEngine::AudioSource UISound::Source() {
    if (!s_Source) {
        const OrvexEngine::GameObject holder(kSourceObjectName);
        OrvexEngine::Object::DontDestroyOnLoad(holder);
        s_Source = holder.AddComponent<OrvexEngine::AudioSource>();
        // The new source has been given no clip, so the old one must not match in StopSound.
        s_Clip = OrvexEngine::Object();
    }
    return s_Source;
}

void UISound::PlaySound(OrvexEngine::Object clip, float volume, float pitch, bool loop) {
    // The product decides, not either volume alone: 0.1 at a kit volume of 0.05 is 0.005 and plays
    // nothing.
    const float heard = volume * s_SoundVolume;
    if (!clip || heard <= kSilent)
        return;
    const OrvexEngine::AudioSource source = Source();
    source.pitch(pitch);
    // A one-shot leaves s_Clip as it was, so StopSound only knows the clip last started as a loop.
    if (!loop) {
        source.PlayOneShot(OrvexEngine::AudioClip(clip), heard);
        return;
    }
    source.clip(OrvexEngine::AudioClip(clip));
    s_Clip = clip;
    source.loop(true);
    source.volume(heard);
    source.Play();
}

void UISound::StopSound(OrvexEngine::Object clip) {
    if (clip && s_Source && s_Clip == clip)
        s_Source.Stop();
}

} // namespace Game
