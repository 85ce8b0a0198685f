// Runtime/Audio/ReverbPresetTable.h
#pragma once
#include "Platform/SoundKit/KitReverbProperties.h"

#include <cstdint>

namespace Orvex {

using ReverbProperties = SoundKit::ReverbProperties;

// The 27 reverb presets the reverb filter and the reverb zones choose by number; a number outside
// 0 .. 26 (27 in the stored data) selects none.
struct ReverbPresetTable {
    static constexpr int32_t kPresetCount = 27;
    // Null for a number that is no preset.
    static const ReverbProperties* Find(int32_t preset);
};

} // namespace Orvex
