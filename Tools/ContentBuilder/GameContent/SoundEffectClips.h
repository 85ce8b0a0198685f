// Tools/ContentBuilder/GameContent/SoundEffectClips.h
#pragma once
// The interface's effect clips, which the title's effect loader finds in the game's resources by
// the decimal number of their names: a short tone a number, each its own pitch.
#include <string>
#include <vector>

namespace Orvex {

class AudioClip;

struct SoundEffectClip {
    // "soundeffect/<number>", as the resources list paths.
    std::string resourcePath;
    AudioClip* clip;
};

// One clip for each effect number, 1 to kLastSoundEffect.
std::vector<SoundEffectClip> MakeSoundEffectClips();

inline constexpr int kLastSoundEffect = 72;

} // namespace Orvex
