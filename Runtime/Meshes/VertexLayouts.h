// Runtime/Meshes/VertexLayouts.h
#pragma once
// How a mesh's vertex channels are formatted and spread over the streams of its vertex block.
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstdint>

namespace Orvex {

enum ChannelFormat : uint8_t {
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    // One ColorRGBA32: r, g, b, a bytes in memory order.
    kChannelFormatColor = 2,
    // Bound by the devices as a signed normalized byte.
    kChannelFormatByte = 3,
};
constexpr uint8_t kLastChannelFormat = kChannelFormatByte;
constexpr uint8_t kMaxChannelDimension = 4;

// 4, 2, 4, 1 bytes; 0 for a code past the table.
uint32_t GetChannelFormatSize(uint8_t format);

// The channels each of the four streams may carry.
struct StreamsLayout {
    uint32_t channelMasks[kVertexStreamCount];
};

struct ChannelsLayout {
    struct Channel {
        uint8_t format;
        uint8_t dimension;
    };
    Channel channels[kVertexChannelCount];
};

inline constexpr StreamsLayout kStreamsLayoutSingle = {{0x3F, 0, 0, 0}};
// Skinning rewrites position, normal and tangent; the rest stays in a stream of its own.
inline constexpr StreamsLayout kStreamsLayoutSkinned = {{0x23, 0x1C, 0, 0}};

inline constexpr ChannelsLayout kChannelsLayoutDefault = {{{kChannelFormatFloat, 3},
                                                          {kChannelFormatFloat, 3},
                                                          {kChannelFormatColor, 1},
                                                          {kChannelFormatFloat, 2},
                                                          {kChannelFormatFloat, 2},
                                                          {kChannelFormatFloat, 4}}};
inline constexpr ChannelsLayout kChannelsLayoutHalf = {{{kChannelFormatFloat, 3},
                                                       {kChannelFormatFloat16, 4},
                                                       {kChannelFormatColor, 1},
                                                       {kChannelFormatFloat16, 2},
                                                       {kChannelFormatFloat16, 2},
                                                       {kChannelFormatFloat16, 4}}};
inline constexpr ChannelsLayout kChannelsLayoutByteNormals = {{{kChannelFormatFloat, 3},
                                                              {kChannelFormatByte, 4},
                                                              {kChannelFormatColor, 1},
                                                              {kChannelFormatFloat16, 2},
                                                              {kChannelFormatFloat16, 2},
                                                              {kChannelFormatByte, 4}}};

// The exact single-precision value of an IEEE half (signed zeros, subnormals, infinities, NaN).
float HalfToFloat(uint16_t half);

// Copies the channels of the mask for count vertices from one layout and block to another,
// converting half floats and bytes to floats; any other format change is refused with an error and
// leaves that destination channel zero-filled.
void CopyVertexChannels(uint32_t count, uint32_t mask, const StreamInfo sourceStreams[kVertexStreamCount],
                        const ChannelInfo sourceChannels[kVertexChannelCount], const uint8_t* source,
                        const StreamInfo destinationStreams[kVertexStreamCount],
                        const ChannelInfo destinationChannels[kVertexChannelCount], uint8_t* destination);

} // namespace Orvex
