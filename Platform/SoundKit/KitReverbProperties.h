// Platform/SoundKit/KitReverbProperties.h
#pragma once
#include <cstdint>

namespace Orvex::SoundKit {

// One complete set of the kit's reverb properties; levels in millibels, times in seconds.
struct ReverbProperties {
    int32_t instance;
    int32_t environment;
    float environmentDiffusion;
    int32_t room, roomHF, roomLF;
    float decayTime, decayHFRatio, decayLFRatio;
    int32_t reflections;
    float reflectionsDelay;
    int32_t reverb;
    float reverbDelay;
    float modulationTime, modulationDepth;
    float HFReference, LFReference;
    float diffusion, density;
    uint32_t flags;
};

// What one voice sends to the reverbs: a room level of -10000 sends nothing.
struct ReverbChannelProperties {
    int32_t direct = 0;
    int32_t room = 0;
};

} // namespace Orvex::SoundKit
