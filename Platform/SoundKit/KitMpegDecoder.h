// Platform/SoundKit/KitMpegDecoder.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Whether the bytes begin like an MPEG audio file: an ID3v2 tag or a frame's sync word.
bool IsMpegAudio(const uint8_t* data, size_t size);
// Decodes a whole MPEG layer I, II or III file held in memory, within the decoding budget.
Result DecodeMpeg(const uint8_t* data, size_t size, Pcm& pcm);

} // namespace Orvex::SoundKit
