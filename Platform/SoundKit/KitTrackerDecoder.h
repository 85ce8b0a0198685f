// Platform/SoundKit/KitTrackerDecoder.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Whether the bytes hold a tracker module (MOD, S3M, XM, IT) the decoder takes.
bool IsTrackerModule(const uint8_t* data, size_t size);
// Renders one pass of a tracker module held in memory to 16-bit stereo at 44100 Hz, within the
// decoding budget (a module that loops forever is cut there).
Result DecodeTracker(const uint8_t* data, size_t size, Pcm& pcm);

} // namespace Orvex::SoundKit
