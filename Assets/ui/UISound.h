// Assets/ui/UISound.h
#pragma once
// The kit's one interface sound source: a clip at a volume and pitch, once or looping, and its stop.
// The audio area installs the player that sounds it; until then nothing is heard. A null clip, or
// a volume that with the kit's own sound volume comes to 0.01 or less, plays nothing.
#include "OrvexEngine/Api/Object.h"

namespace Game {

class UISoundPlayer {
public:
    virtual ~UISoundPlayer() = default;
    virtual void Play(OrvexEngine::Object /*clip*/, float /*volume*/, float /*pitch*/, bool /*loop*/) {}
    // Stops the source when it plays that clip.
    virtual void Stop(OrvexEngine::Object /*clip*/) {}
};

class UISound {
public:
    static constexpr float kSilent = 0.01f;

    static void PlaySound(OrvexEngine::Object clip, float volume, float pitch, bool loop = false);
    static void StopSound(OrvexEngine::Object clip);
    // Every interface sound's volume is multiplied by it; 1 unless a screen sets it.
    static float GetSoundVolume() { return s_SoundVolume; }
    static void SetSoundVolume(float volume) { s_SoundVolume = volume; }
    // Null puts back the silent player.
    static void Install(UISoundPlayer* player);

private:
    static UISoundPlayer& Player();
    static inline float s_SoundVolume = 1.0f;
    static inline UISoundPlayer* s_Player = nullptr;
};

} // namespace Game
