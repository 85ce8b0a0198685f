// Decodes arbitrary bytes as a sound file, and as a wave file still arriving; every outcome must be
// a sound or a refusal, never a read outside the bytes or more samples than the budget allows.
#include "Platform/SoundKit/KitDecoder.h"
#include "Platform/SoundKit/KitWavReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orvex::SoundKit;
    Pcm pcm;
    if (DecodeSound(data, size, kModeOpenMemory, nullptr, pcm) == kOk &&
        pcm.samples.size() > kMaxDecodedSamples)
        std::abort();
    Pcm arrived;
    WavData where;
    if (ReadWav(data, size, arrived, &where) == kOk &&
        (where.offset > size || arrived.samples.size() > kMaxDecodedSamples))
        std::abort();
    return 0;
}
