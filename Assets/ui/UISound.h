// Assets/ui/UISound.h
#pragma once
// The kit's one interface sound source: a clip at a volume and pitch, once or looping, and its stop,
// on an audio source of the kit's own object, kept across scene loads and made again once
// destroyed. A null clip, or a volume that with the kit's own sound volume comes to 0.01 or less,
// plays nothing.
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {

class UISound {
public:
    static constexpr float kSilent = 0.01f;
    static constexpr const char* kSourceObjectName = "UISound";

    static void PlaySound(OrvexEngine::Object clip, float volume, float pitch, bool loop = false);
    // Stops the source when it plays that clip.
    static void StopSound(OrvexEngine::Object clip);
    // Every interface sound's volume is multiplied by it; 1 unless a screen sets it.
    static float GetSoundVolume() { return s_SoundVolume; }
    static void SetSoundVolume(float volume) { s_SoundVolume = volume; }

private:
    static OrvexEngine::AudioSource Source();
    static inline float s_SoundVolume = 1.0f;
    // Static data, which the collector scans.
    static inline OrvexEngine::AudioSource s_Source;
    // The clip the source was last given: only this class gives it one.
    static inline OrvexEngine::Object s_Clip;
};

} // namespace Game
