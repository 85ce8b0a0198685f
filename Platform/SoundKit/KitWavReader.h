// Platform/SoundKit/KitWavReader.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Reads a RIFF wave file of integer or float PCM (plain or extensible format chunk); every chunk
// length is checked against the bytes left.
Result ReadWav(const uint8_t* data, size_t size, Pcm& pcm);

} // namespace Orvex::SoundKit
