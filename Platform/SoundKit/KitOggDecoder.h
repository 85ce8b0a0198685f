// Platform/SoundKit/KitOggDecoder.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Decodes a whole Ogg Vorbis file held in memory, within the decoding budget.
Result DecodeOgg(const uint8_t* data, size_t size, Pcm& pcm);

} // namespace Orvex::SoundKit
