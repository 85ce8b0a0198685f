/*
 * Moves vertex channels between two blocks whose streams, strides, formats and dimensions may
 * differ. CopyVertexChannels walks the channels picked by a mask, finds where each starts in both
 * blocks, and takes one of three paths: a byte copy when the formats match, a widening to float,
 * or a zero fill with a reported error. Components the destination has no room for are dropped. No
 * size of either block is passed in, so the offsets, strides and count must describe memory that
 * is really there.
 */
#include "Runtime/Meshes/VertexLayouts.h"

#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// Reads component i of a source channel as a float.
float ReadComponent(uint8_t format, const uint8_t* channel, uint32_t i) {
    if (format == kChannelFormatFloat16) {
        uint16_t half;
        // memcpy reads the half at any byte address, so channel offsets need not be even.
        std::memcpy(&half, channel + 2 * i, 2);
        return HalfToFloat(half);
    }
    // Signed normalized, as the devices bind it: -128 and -127 both give -1.
    const int8_t value = static_cast<int8_t>(channel[i]);
    return std::max(static_cast<float>(value) / 127.0f, -1.0f);
}

// Components the source lacks are zero.
void CopySameFormat(uint32_t count, uint32_t bytes, uint32_t destinationBytes, const uint8_t* source,
                    uint32_t sourceStride, uint8_t* destination, uint32_t destinationStride) {
    for (uint32_t v = 0; v < count; ++v) {
        // The index is widened before the multiply so that a large block does not wrap at 32 bits:
        // 100,000,000 vertices of 48 bytes end at 4.8 billion.
        uint8_t* out = destination + static_cast<size_t>(v) * destinationStride;
        std::memcpy(out, source + static_cast<size_t>(v) * sourceStride, bytes);
        // The caller derives bytes from the smaller dimension, so this length cannot go below
        // zero. Two floats into three copy 8 bytes and clear 4.
        std::memset(out + bytes, 0, destinationBytes - bytes);
    }
}

void ConvertToFloat(uint32_t count, const ChannelInfo& from, const uint8_t* source, uint32_t sourceStride,
                    const ChannelInfo& to, uint8_t* destination, uint32_t destinationStride) {
    const uint32_t converted = std::min(from.dimension, to.dimension);
    for (uint32_t v = 0; v < count; ++v) {
        const uint8_t* in = source + static_cast<size_t>(v) * sourceStride;
        // Cleared again for each vertex, so a two-component half channel widened to three floats
        // writes x, y, 0. The destination dimension may not exceed kMaxChannelDimension, or the
        // copy below would read past this array.
        float values[kMaxChannelDimension] = {};
        for (uint32_t i = 0; i < converted; ++i)
            values[i] = ReadComponent(from.format, in, i);
        std::memcpy(destination + static_cast<size_t>(v) * destinationStride, values, 4u * to.dimension);
    }
}

} // namespace

uint32_t GetChannelFormatSize(uint8_t format) {
    constexpr uint32_t kSizes[] = {4, 2, 4, 1};
    return format <= kLastChannelFormat ? kSizes[format] : 0;
}

float HalfToFloat(uint16_t half) {
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    if (exponent == 0x1F) {
        // Infinity or NaN: the mantissa is kept, so 0x7E00 becomes 0x7FC00000.
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else if (exponent != 0) {
        // Moves the exponent from a bias of 15 to one of 127, hence 112: 0x3C00 has exponent 15,
        // which becomes 127, the float 1.0.
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    } else if (mantissa == 0) {
        bits = sign;
    } else {
        // Subnormal: shift the mantissa up until its leading one is the implicit bit.
        int32_t shift = 0;
        while ((mantissa & 0x400u) == 0) {
            mantissa <<= 1;
            ++shift;
        }
        // The smallest half, 0x0001, takes ten shifts and gets exponent 103, which is 2 to the
        // power -24. The loop ends because a zero mantissa was handled above.
        bits = sign | (static_cast<uint32_t>(113 - shift) << 23) | ((mantissa & 0x3FFu) << 13);
    }
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The two blocks must not overlap, since the bytes are moved with memcpy.
void CopyVertexChannels(uint32_t count, uint32_t mask, const StreamInfo sourceStreams[kVertexStreamCount],
                        const ChannelInfo sourceChannels[kVertexChannelCount], const uint8_t* source,
                        const StreamInfo destinationStreams[kVertexStreamCount],
                        const ChannelInfo destinationChannels[kVertexChannelCount], uint8_t* destination) {
    for (int32_t c = 0; c < kVertexChannelCount; ++c) {
        if ((mask & (1u << c)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[c];
        const ChannelInfo& to = destinationChannels[c];
        const StreamInfo& fromStream = sourceStreams[from.stream];
        const StreamInfo& toStream = destinationStreams[to.stream];
        const uint8_t* in = source + fromStream.offset + from.offset;
        uint8_t* out = destination + toStream.offset + to.offset;
        if (from.format == to.format) {
            const uint32_t size = GetChannelFormatSize(from.format);
            CopySameFormat(count, size * std::min(from.dimension, to.dimension), size * to.dimension, in,
                           fromStream.stride, out, toStream.stride);
        } else if (to.format == kChannelFormatFloat &&
                   (from.format == kChannelFormatFloat16 || from.format == kChannelFormatByte)) {
            ConvertToFloat(count, from, in, fromStream.stride, to, out, toStream.stride);
        } else {
            ReportError(0, "Unsupported conversion of vertex formats");
            // Zeros rather than whatever the fresh block held.
            for (uint32_t v = 0; v < count; ++v)
                std::memset(out + static_cast<size_t>(v) * toStream.stride, 0,
                            GetChannelFormatSize(to.format) * to.dimension);
        }
    }
}

} // namespace Orvex
