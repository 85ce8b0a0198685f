#include "Runtime/Meshes/VertexData.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace Orvex {

namespace {

// The block has 16 bytes of slack past the data so vector loads of the last element stay inside.
constexpr size_t kBlockSlack = 16;
constexpr size_t kBlockAlignment = 32;

bool SameLayout(const ChannelInfo (&channelsA)[kVertexChannelCount], const StreamInfo (&streamsA)[kVertexStreamCount],
                const ChannelInfo* channelsB, const StreamInfo* streamsB) {
    return std::memcmp(channelsA, channelsB, sizeof channelsA) == 0 &&
           std::memcmp(streamsA, streamsB, sizeof streamsA) == 0;
}

} // namespace

VertexData::~VertexData() {
    Deallocate();
}

void VertexData::Deallocate() {
    if (m_Data != nullptr)
        ORVEX_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
}

void VertexData::AllocateBlock(size_t size) {
    m_Data = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, size + kBlockSlack, kBlockAlignment));
}

void VertexData::Clear() {
    Deallocate();
    std::fill(std::begin(m_Channels), std::end(m_Channels), ChannelInfo());
    std::fill(std::begin(m_Streams), std::end(m_Streams), StreamInfo());
    m_VertexSize = m_CurrentChannels = m_VertexCount = m_DataSize = 0;
}

void VertexData::UpdateStreams(uint32_t mask, uint32_t count, const StreamsLayout& streams,
                               const ChannelsLayout& channels) {
    m_CurrentChannels = 0;
    m_VertexSize = 0;
    m_VertexCount = count;
    uint64_t offset = 0;
    for (int32_t s = 0; s < kVertexStreamCount; ++s) {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo();
        const uint32_t streamMask = mask & streams.channelMasks[s];
        if (streamMask == 0)
            continue;
        m_CurrentChannels |= streamMask;
        stream.channelMask = streamMask;
        uint32_t stride = 0;
        for (int32_t c = 0; c < kVertexChannelCount; ++c) {
            if ((streamMask & (1u << c)) == 0)
                continue;
            const ChannelsLayout::Channel& format = channels.channels[c];
            m_Channels[c] = {static_cast<uint8_t>(s), static_cast<uint8_t>(stride), format.format, format.dimension};
            stride += GetChannelFormatSize(format.format) * format.dimension;
        }
        stream.stride = static_cast<uint8_t>(stride);
        const uint64_t streamOffset = (offset + 15) & ~uint64_t(15);
        stream.offset = static_cast<uint32_t>(streamOffset);
        m_VertexSize += stride;
        offset = streamOffset + uint64_t(stride) * count;
    }
    for (int32_t c = 0; c < kVertexChannelCount; ++c)
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo();
    m_DataSize = static_cast<uint32_t>(offset);
}

void VertexData::Resize(uint32_t count, uint32_t mask, const StreamsLayout& streams, const ChannelsLayout& channels) {
    ChannelInfo oldChannels[kVertexChannelCount];
    StreamInfo oldStreams[kVertexStreamCount];
    std::memcpy(oldChannels, m_Channels, sizeof m_Channels);
    std::memcpy(oldStreams, m_Streams, sizeof m_Streams);
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    uint8_t* oldData = m_Data;

    UpdateStreams(mask, count, streams, channels);
    if (oldData != nullptr && SameLayout(oldChannels, oldStreams, m_Channels, m_Streams)) {
        m_Data = static_cast<uint8_t*>(ReallocateWithLabel(oldData, m_DataSize + kBlockSlack, kBlockAlignment,
                                                           kMemVertexData, kAllocateOptionNone, __FILE__, __LINE__));
        return;
    }
    AllocateBlock(m_DataSize);
    if (oldData == nullptr)
        return;
    CopyVertexChannels(std::min(oldCount, count), m_CurrentChannels & oldMask, oldStreams, oldChannels, oldData,
                       m_Streams, m_Channels, m_Data);
    ORVEX_FREE(kMemVertexData, oldData);
}

void VertexData::Swap(VertexData& other) {
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

void VertexData::GetChannelFormats(ChannelsLayout& out) const {
    for (int32_t c = 0; c < kVertexChannelCount; ++c)
        out.channels[c] = {m_Channels[c].format, m_Channels[c].dimension};
}

bool VertexData::ConformsToStreamsLayout(const StreamsLayout& layout) const {
    for (int32_t s = 0; s < kVertexStreamCount; ++s)
        if ((m_Streams[s].channelMask & ~layout.channelMasks[s]) != 0)
            return false;
    return true;
}

bool VertexData::ConformsToChannelsLayout(const ChannelsLayout& layout) const {
    for (int32_t c = 0; c < kVertexChannelCount; ++c)
        if (m_Channels[c].dimension != 0 && (m_Channels[c].format != layout.channels[c].format ||
                                             m_Channels[c].dimension != layout.channels[c].dimension))
            return false;
    return true;
}

bool VertexData::Read(BinaryTransferReader& transfer, uint32_t maxVertexCount) {
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    std::vector<ChannelInfo> channels;
    std::vector<StreamInfo> streams;
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    if (channels.size() == kVertexChannelCount)
        std::memcpy(m_Channels, channels.data(), sizeof m_Channels);
    if (streams.size() == kVertexStreamCount)
        std::memcpy(m_Streams, streams.data(), sizeof m_Streams);
    else
        std::fill(std::begin(m_Streams), std::end(m_Streams), StreamInfo());

    // The sizes below come from these fields, so they are checked before any layout is computed.
    bool valid = m_VertexCount <= maxVertexCount;
    for (const ChannelInfo& channel : m_Channels)
        valid = valid && channel.format <= kLastChannelFormat && channel.dimension <= kMaxChannelDimension;
    // A stream may only name channels that have components.
    uint32_t present = 0;
    for (int32_t c = 0; c < kVertexChannelCount; ++c)
        if (m_Channels[c].dimension != 0)
            present |= 1u << c;
    StreamsLayout streamMasks;
    uint32_t used = 0;
    for (int32_t s = 0; s < kVertexStreamCount; ++s) {
        streamMasks.channelMasks[s] = m_Streams[s].channelMask & present;
        used |= streamMasks.channelMasks[s];
    }
    ChannelsLayout formats;
    GetChannelFormats(formats);
    const uint32_t count = m_VertexCount;
    if (!valid)
        UpdateStreams(0, 0, kStreamsLayoutSingle, kChannelsLayoutDefault);
    else if (used != 0)
        UpdateStreams(used, count, streamMasks, formats);
    else
        UpdateStreams(m_CurrentChannels, count, kStreamsLayoutSingle, kChannelsLayoutDefault);
    // The layout's end, summed in 64 bits: a count and strides the 32-bit size cannot hold fail too.
    uint64_t needed = 0;
    for (const StreamInfo& stream : m_Streams)
        if (stream.channelMask != 0)
            needed = uint64_t(stream.offset) + uint64_t(stream.stride) * count;
    valid = valid && needed <= 0xFFFFFFFFu;

    int32_t length = 0;
    transfer.TransferTypeless(&length, "m_DataSize");
    Deallocate();
    AllocateBlock(static_cast<size_t>(length));
    transfer.TransferTypelessData(length, m_Data);
    m_DataSize = static_cast<uint32_t>(length);
    if (valid && uint64_t(m_DataSize) >= needed && !transfer.HasFailed())
        return true;
    Clear();
    return false;
}

} // namespace Orvex
