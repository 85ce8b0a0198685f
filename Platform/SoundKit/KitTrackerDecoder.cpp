// Platform/SoundKit/KitTrackerDecoder.cpp
#include "Platform/SoundKit/KitTrackerDecoder.h"

#include <xmp.h>

#include <climits>
#include <cstring>
#include <vector>

namespace Orvex::SoundKit {

namespace {

constexpr int32_t kTrackerRate = 44100;
constexpr int32_t kTrackerChannels = 2;

// The kit's sound type from the module's own signature; anything else the library takes is a MOD.
SoundType TrackerType(const uint8_t* data, size_t size) {
    // The size test runs before the compare, so data too short for a signature is a mismatch and
    // is not read past its end: "SCRM" at offset 44 needs at least 48 bytes.
    const auto at = [&](size_t offset, const char* signature) {
        const size_t length = std::strlen(signature);
        return size >= offset + length && std::memcmp(data + offset, signature, length) == 0;
    };
    if (at(0, "Extended Module:"))
        return kTypeXm;
    if (at(0, "IMPM"))
        return kTypeIt;
    if (at(44, "SCRM"))
        return kTypeS3m;
    return kTypeMod;
}

} // namespace

bool IsTrackerModule(const uint8_t* data, size_t size) {
    xmp_test_info info;
    // The library takes the size as a long, so a larger one is refused before the cast could
    // change it; DecodeTracker relies on this for its own cast.
    return size > 0 && size <= size_t(LONG_MAX) && xmp_test_module_from_memory(data, long(size), &info) == 0;
}

Result DecodeTracker(const uint8_t* data, size_t size, Pcm& pcm) {
    if (!IsTrackerModule(data, size))
        return kErrFormat;
    xmp_context context = xmp_create_context();
    if (!context)
        return kErrMemory;
    Result result = kErrFormat;
    if (xmp_load_module_from_memory(context, data, long(size)) == 0) {
        // Format 0 is the library's default of signed 16-bit interleaved stereo, which the block's
        // type and kTrackerChannels must match.
        if (xmp_start_player(context, kTrackerRate, 0) == 0) {
            // Holds 4096 stereo frames, or 8192 samples; the loop below adds whole blocks only, so
            // the output stays within kMaxDecodedSamples.
            std::vector<int16_t> block(4096 * kTrackerChannels);
            pcm.samples.clear();
            // The last argument stops at the module's first loop back.
            while (pcm.samples.size() + block.size() <= kMaxDecodedSamples &&
                   xmp_play_buffer(context, block.data(), int(block.size() * sizeof(int16_t)), 1) == 0)
                for (int16_t sample : block)
                    pcm.samples.push_back(float(sample) / 32768.0f);
            pcm.type = TrackerType(data, size);
            pcm.format = kFormatPcm16;
            pcm.channels = kTrackerChannels;
            pcm.bits = 16;
            pcm.frequency = kTrackerRate;
            // A module that starts but yields no block counts as a format error.
            result = pcm.samples.empty() ? kErrFormat : kOk;
            xmp_end_player(context);
        }
        xmp_release_module(context);
    }
    // Teardown mirrors setup: player, module, then context, each undone only if its step
    // succeeded.
    xmp_free_context(context);
    return result;
}

} // namespace Orvex::SoundKit
