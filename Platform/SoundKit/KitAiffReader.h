// Platform/SoundKit/KitAiffReader.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Reads an AIFF file, or an AIFF-C one stored uncompressed; every chunk length is checked against
// the bytes left, and the sample data against the frame count the common chunk claims.
Result ReadAiff(const uint8_t* data, size_t size, Pcm& pcm);

} // namespace Orvex::SoundKit
