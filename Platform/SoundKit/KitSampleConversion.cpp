/*
 * Turns stored PCM bytes of either byte order into floats with full scale at 1. AppendSamples
 * checks the format and the decoding budget, then walks the bytes sample by sample: LoadWord
 * settles the byte order, ToFloat the sign and the scale. Both ends rely on the same width table,
 * so a format it gives 0 is refused before a byte is read.
 */
#include "Platform/SoundKit/KitSampleConversion.h"

#include <cstring>

namespace Orvex::SoundKit {

int32_t GetBytesPerSample(SoundFormat format) {
    switch (format) {
    case kFormatPcm8: return 1;
    case kFormatPcm16: return 2;
    case kFormatPcm24: return 3;
    case kFormatPcm32:
    case kFormatPcmFloat: return 4;
    default: return 0;
    }
}

SoundFormat GetIntegerFormat(int32_t bits) {
    switch (bits) {
    case 8: return kFormatPcm8;
    case 16: return kFormatPcm16;
    case 24: return kFormatPcm24;
    case 32: return kFormatPcm32;
    default: return kFormatNone;
    }
}

namespace {

// The bytes 12 34 give 0x1234 big-endian and 0x3412 little-endian. Bits above the width stay zero,
// so the caller has to extend the sign.
uint32_t LoadWord(const uint8_t* b, int32_t width, bool bigEndian) {
    uint32_t value = 0;
    for (int32_t i = 0; i < width; ++i)
        value |= uint32_t(b[bigEndian ? width - 1 - i : i]) << (8 * i);
    return value;
}

float ToFloat(const uint8_t* b, SoundFormat format, StoredLayout layout) {
    const int32_t width = GetBytesPerSample(format);
    const uint32_t word = LoadWord(b, width, layout == StoredLayout::kAiff);
    switch (format) {
    case kFormatPcm8:
        // Unsigned samples have their silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        return layout == StoredLayout::kWave ? (float(word) - 128.0f) / 128.0f : float(int8_t(word)) / 128.0f;
    case kFormatPcm16: return float(int16_t(word)) / 32768.0f;
    // The shift up and back copies the sign bit down: 0xFFFFFF becomes -1, not 16777215.
    case kFormatPcm24: return float(int32_t(word << 8) >> 8) / 8388608.0f;
    case kFormatPcm32: return float(double(int32_t(word)) / 2147483648.0);
    default: {
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    }
    }
}

} // namespace

bool AppendSamples(const uint8_t* bytes, size_t size, StoredLayout layout, Pcm& pcm) {
    const int32_t width = GetBytesPerSample(pcm.format);
    if (width == 0 || pcm.channels <= 0)
        return false;
    const size_t frameBytes = size_t(width) * size_t(pcm.channels);
    // Dividing first drops the part frame: 11 bytes of 16-bit stereo are 2 frames, so 4 samples.
    const size_t count = size / frameBytes * size_t(pcm.channels);
    // Compared with what is left of the budget, so no sum can overflow; this needs a sound that is
    // itself within the budget.
    if (count > kMaxDecodedSamples - pcm.samples.size())
        return false;
    pcm.samples.reserve(pcm.samples.size() + count);
    for (size_t i = 0; i < count; ++i)
        pcm.samples.push_back(ToFloat(bytes + i * size_t(width), pcm.format, layout));
    return true;
}

} // namespace Orvex::SoundKit
