// Platform/SoundKit/KitDecoder.h
#pragma once
#include "Platform/SoundKit/KitCreateSoundExInfo.h"
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

// Decodes encoded file bytes by their signature (raw PCM only when asked for it), the suggested
// type breaking no tie: a file is what its bytes say.
Result DecodeSound(const uint8_t* data, size_t size, Mode mode, const CreateSoundExInfo* info, Pcm& pcm);

} // namespace Orvex::SoundKit
