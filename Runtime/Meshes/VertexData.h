// Runtime/Meshes/VertexData.h
#pragma once
// A mesh's vertices: one owned block holding up to six channels in up to four streams, each
// channel with its own format and dimension, laid out from a streams and a channels layout.
#include "Runtime/Meshes/StrideIterator.h"
#include "Runtime/Meshes/VertexLayouts.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Orvex {

class BinaryTransferReader;

class VertexData {
public:
    VertexData() = default;
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Lays out channels and streams for the mask and count; moves no data, touches no block.
    void UpdateStreams(uint32_t mask, uint32_t count, const StreamsLayout& streams, const ChannelsLayout& channels);
    // A new layout and block keeping the contents of channels present before and after; vertices
    // and channels that are new are left uninitialized.
    void Resize(uint32_t count, uint32_t mask, const StreamsLayout& streams, const ChannelsLayout& channels);
    // Frees the block and keeps the layout, for data now held only by the device.
    void Deallocate();
    void Swap(VertexData& other);

    void GetChannelFormats(ChannelsLayout& out) const;
    bool ConformsToStreamsLayout(const StreamsLayout& layout) const;
    bool ConformsToChannelsLayout(const ChannelsLayout& layout) const;

    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() const { return m_Data; }
    const ChannelInfo& GetChannel(int32_t channel) const { return m_Channels[channel]; }
    const StreamInfo& GetStream(int32_t stream) const { return m_Streams[stream]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    bool HasChannel(int32_t channel) const { return (m_CurrentChannels & (1u << channel)) != 0; }

    // Null pointers for an absent channel; the format is the caller's to know.
    template <class T>
    StrideIterator<T> MakeStrideIterator(int32_t channel) const {
        const ChannelInfo& info = m_Channels[channel];
        const StreamInfo& stream = m_Streams[info.stream];
        if (info.dimension == 0 || m_Data == nullptr)
            return StrideIterator<T>(nullptr, stream.stride);
        return StrideIterator<T>(m_Data + stream.offset + info.offset, stream.stride);
    }
    template <class T>
    StrideIterator<T> MakeEndIterator(int32_t channel) const {
        const StrideIterator<T> begin = MakeStrideIterator<T>(channel);
        if (begin.IsNull())
            return begin;
        return StrideIterator<T>(begin.GetPointer() + static_cast<size_t>(m_VertexCount) * begin.GetStride(),
                                 begin.GetStride());
    }

    static const char* GetTypeString() { return "VertexData"; }
    // Writing and the type description; reading goes through Read.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Recomputes the layout from the masks and formats read; false, leaving the data empty, when a
    // format or dimension is out of range, there are more vertices than maxVertexCount or the blob
    // is shorter than the layout needs.
    bool Read(BinaryTransferReader& transfer, uint32_t maxVertexCount);

private:
    void Clear();
    void AllocateBlock(size_t size);

    ChannelInfo m_Channels[kVertexChannelCount];
    StreamInfo m_Streams[kVertexStreamCount];
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

template <class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer) {
    // Read trusts the stored sizes no further than it checked them.
    static_assert(!std::is_same_v<TransferFunction, BinaryTransferReader>, "reading goes through Read");
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    std::vector<ChannelInfo> channelList(m_Channels, m_Channels + kVertexChannelCount);
    std::vector<StreamInfo> streamList(m_Streams, m_Streams + kVertexStreamCount);
    transfer.Transfer(channelList, "m_Channels");
    transfer.Transfer(streamList, "m_Streams");
    int32_t length = static_cast<int32_t>(m_DataSize);
    transfer.TransferTypeless(&length, "m_DataSize");
    transfer.TransferTypelessData(length, m_Data);
}

} // namespace Orvex
