// Decodes arbitrary bytes as a sound file; every outcome must be a sound or a refusal, never a
// read outside the bytes or more samples than the budget allows.
#include "Platform/SoundKit/KitDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Orvex::SoundKit::Pcm pcm;
    if (Orvex::SoundKit::DecodeSound(data, size, Orvex::SoundKit::kModeOpenMemory, nullptr, pcm) ==
            Orvex::SoundKit::kOk &&
        pcm.samples.size() > Orvex::SoundKit::kMaxDecodedSamples)
        std::abort();
    return 0;
}
