// Platform/SoundKit/KitRawReader.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Takes headerless little-endian PCM in the format, channel count and rate the caller gives.
Result ReadRaw(const uint8_t* data, size_t size, SoundFormat format, int32_t channels, int32_t frequency,
               Pcm& pcm);

} // namespace Orvex::SoundKit
