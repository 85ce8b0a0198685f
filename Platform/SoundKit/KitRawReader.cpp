/*
 * Checks the caller's description of headerless samples, since the bytes themselves cannot confirm
 * it, records it in the Pcm and leaves filling in the samples to AppendSamples.
 */
#include "Platform/SoundKit/KitRawReader.h"

#include "Platform/SoundKit/KitSampleConversion.h"

namespace Orvex::SoundKit {

Result ReadRaw(const uint8_t* data, size_t size, SoundFormat format, int32_t channels, int32_t frequency,
               Pcm& pcm) {
    if (GetBytesPerSample(format) == 0 || channels <= 0 || channels > kMaxChannels || frequency <= 0)
        return kErrInvalidParam;
    pcm.type = kTypeRaw;
    pcm.format = format;
    pcm.channels = channels;
    pcm.bits = GetBytesPerSample(format) * 8;
    pcm.frequency = frequency;
    return AppendSamples(data, size, StoredLayout::kRaw, pcm) ? kOk : kErrMemory;
}

} // namespace Orvex::SoundKit
