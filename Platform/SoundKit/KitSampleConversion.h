// Platform/SoundKit/KitSampleConversion.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Bytes per sample of a stored format, or 0 for one the readers do not take.
int32_t GetBytesPerSample(SoundFormat format);
// The integer format of a sample width in bits, or kFormatNone.
SoundFormat GetIntegerFormat(int32_t bits);

// Appends whole frames of stored samples to the sound as floats; a partial last frame is dropped.
// Fails (the sound untouched) when the frames would exceed the decoding budget.
enum class StoredLayout {
    kWave,  // little-endian, 8-bit samples unsigned
    kRaw,   // little-endian, every width signed
    kAiff,  // big-endian, every width signed
};
bool AppendSamples(const uint8_t* bytes, size_t size, StoredLayout layout, Pcm& pcm);

} // namespace Orvex::SoundKit
