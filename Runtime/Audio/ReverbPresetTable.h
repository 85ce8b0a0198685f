// Runtime/Audio/ReverbPresetTable.h
#pragma once
#include <cstdint>

namespace Orvex {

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

// The 27 reverb presets the reverb filter and the reverb zones choose by number; a number outside
// 0 .. 26 (27 in the stored data) selects none.
struct ReverbPresetTable {
    static constexpr int32_t kPresetCount = 27;
    // Null for a number that is no preset.
    static const ReverbProperties* Find(int32_t preset);
};

} // namespace Orvex
