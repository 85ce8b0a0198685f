// Platform/SoundKit/KitWavReader.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Where a wave file's samples are: the offset of their first byte and the length its data chunk
// claims.
struct WavData {
    size_t offset = 0;
    uint32_t length = 0;
};

// Reads a RIFF wave file of integer or float PCM (plain or extensible format chunk); every chunk
// length is checked against the bytes left. Given a place for where its samples are, it reads a
// file still arriving: a data chunk cut short gives the whole frames there are.
Result ReadWav(const uint8_t* data, size_t size, Pcm& pcm, WavData* arriving = nullptr);

} // namespace Orvex::SoundKit
