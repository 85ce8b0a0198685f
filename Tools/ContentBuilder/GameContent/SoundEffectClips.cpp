/*
 * Makes the interface's effect clips as generated tones and returns them in number order.
 */
#include "Tools/ContentBuilder/GameContent/SoundEffectClips.h"

#include "Runtime/Audio/AudioClip.h"
#include "Tools/ContentBuilder/RaceTrack/ToneClip.h"

namespace Orvex {

std::vector<SoundEffectClip> MakeSoundEffectClips() {
    std::vector<SoundEffectClip> clips;
    for (int effect = 1; effect <= kLastSoundEffect; ++effect) {
        // Higher for a higher number.
        const std::string name = std::to_string(effect);
        // Pitch rises by 20 a number: 240 for effect 1, 1660 for effect 72.
        clips.push_back({"soundeffect/" + name, Game::MakeToneClip(name.c_str(), 220.0 + 20.0 * effect)});
    }
    return clips;
}

} // namespace Orvex
