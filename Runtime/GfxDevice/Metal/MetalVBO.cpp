/*
 * Keeps a mesh's vertex streams and 16-bit indices in Metal buffers and records indexed draws on
 * the frame's current render encoder. An upload stores buffers, channel layout and packed strides;
 * a draw looks up a vertex descriptor from these and the pass's bindings, has the device prepare
 * its state, then records. Caller-supplied indices, and quads turned into triangles, first go into
 * the index ring entry of the shared frame state. The draw methods move that entry's fill mark on,
 * so a scratch request must be followed by its draw before the next request.
 */
#include "Runtime/GfxDevice/Metal/MetalVBO.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalBuffers.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace {

// At two bytes each this is 128,000 bytes, less than the 131,072 of the minimum buffer below, so a
// ring buffer made here can hold the largest request from its start.
constexpr uint32_t kMaxScratchIndices = 64000;
constexpr size_t kMinimumScratchBuffer = 0x20000;

size_t RoundUp64(size_t bytes) {
    return (bytes + 63) & ~static_cast<size_t>(63);
}

// Indices of whole primitives only: a list of triangles (quads too are drawn as one) in threes,
// lines in twos.
uint32_t WholePrimitives(uint32_t count, int32_t topology) {
    // Cutting 64,000 triangle indices gives 63,999, since the one left over would start a broken
    // triangle; 64,000 line indices stay as they are.
    switch (topology) {
    case kPrimitiveTriangles:
    case kPrimitiveQuads:
        return count - count % 3;
    case kPrimitiveLines:
        return count - count % 2;
    default:
        return count;
    }
}

} // namespace

uint32_t MetalPrimitiveOf(int32_t topology) {
    constexpr uint32_t kPoint = 0, kLine = 1, kLineStrip = 2, kTriangle = 3, kTriangleStrip = 4;
    switch (topology) {
    case kPrimitiveTriangleStrip:
        return kTriangleStrip;
    case kPrimitiveLines:
        return kLine;
    case kPrimitiveLineStrip:
        return kLineStrip;
    case kPrimitivePoints:
        return kPoint;
    default:
        return kTriangle;
    }
}

// Returns the write position at the entry's fill mark but leaves the mark where it is; the caller
// uses the mark as its draw offset and then adds what it wrote. A count above 64,000 is clamped
// without a report, so the caller must go by the byte count given back. Null means no current ring
// entry or no buffer.
uint8_t* GetIndexScratch(uint32_t indexCount, size_t& bytes) {
    bytes = static_cast<size_t>(std::min(indexCount, kMaxScratchIndices)) * 2;
    MetalRingEntry* entry = GetMetalFrameState().currentIndexRing;
    if (entry == nullptr)
        return nullptr;
    if (entry->buffer == nullptr) {
        entry->capacity = std::max(bytes, kMinimumScratchBuffer);
        entry->buffer = NewMetalBuffer(nullptr, entry->capacity);
        entry->used = 0;
    }
    EnsureRingSpace(*entry, bytes);
    return entry->buffer != nullptr ? MetalBufferContents(*entry->buffer, entry->used) : nullptr;
}

MetalVBO::~MetalVBO() = default;

void MetalVBO::UpdateVertexData(const VertexBufferData& data) {
    m_StreamStrides = 0;
    for (int stream = 0; stream < 4; ++stream) {
        m_Streams[stream] = data.streams[stream];
        const size_t size = static_cast<size_t>(data.streams[stream].stride) * data.vertexCount;
        // An empty stream, or one whose end would lie past the source buffer, loses its Metal
        // buffer and keeps a stride of zero, so draws do not bind it and the descriptor gets no
        // layout for it. When this is stream 0, both draw methods draw nothing.
        if (size == 0 || data.buffer == nullptr || data.streams[stream].offset + size > data.bufferSize) {
            m_StreamBuffers[stream] = nullptr;
            continue;
        }
        size_t length = 0;
        m_StreamBuffers[stream] =
            UpdateMetalBuffer(m_StreamBuffers[stream], false, data.buffer + data.streams[stream].offset, size, length);
        // Each stride has one byte, stream 0 lowest: strides 24 and 8 in streams 0 and 1 pack to
        // 0x0818. The descriptor cache unpacks the same form.
        m_StreamStrides |= static_cast<uint32_t>(data.streams[stream].stride) << (8 * stream);
    }
    for (int channel = 0; channel < 6; ++channel) {
        const ChannelInfo& info = data.channels[channel];
        m_ChannelLayout[channel] = {info.stream, info.offset, info.format, info.dimension};
    }
    m_VertexCount = data.vertexCount;
}

void MetalVBO::UpdateIndexData(const IndexBufferData& data) {
    if (data.indices == nullptr || data.count == 0) {
        m_IndexBuffer = nullptr;
        m_IndexByteLength = 0;
        return;
    }
    m_IndexBuffer = UpdateMetalBuffer(m_IndexBuffer, false, data.indices, static_cast<size_t>(data.count) * 2,
                                      m_IndexByteLength);
}

bool MetalVBO::BindAndPrepare(const VertexChannelBindings& bindings) {
    // The streams go to the encoder of the pass the draw is in, so the pass opens first.
    GetMetalFrameState().EnsureRenderPass();
    for (int stream = 0; stream < 4; ++stream)
        if (m_StreamBuffers[stream] != nullptr)
            m_Device.SetVertexStreamBuffer(m_StreamBuffers[stream], 0, stream);
    const MetalCachedVertexDescriptor& layout =
        m_Device.GetVertexDescriptorCache().GetVertexDescriptor(m_Device, bindings, m_ChannelLayout, m_StreamStrides);
    if (layout.usesDefaultAttribute)
        m_Device.BindDefaultAttributeBuffer();
    return m_Device.PrepareDraw(&layout, bindings);
}

void MetalVBO::DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                       int32_t topology, uint32_t, uint32_t vertexCount) {
    if (m_IndexByteLength == 0)
        return;
    if (m_StreamBuffers[0] == nullptr || m_IndexBuffer == nullptr) {
        PrintfConsoleWarning("metal: VB or IB is null\n");
        return;
    }
    if (!BindAndPrepare(bindings))
        return;
    MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get();
    if (encoder == nullptr)
        return;
    if (topology == kPrimitiveQuads) {
        // Only quads that lie inside the index buffer are read.
        const size_t available = firstIndexByte < m_IndexByteLength ? (m_IndexByteLength - firstIndexByte) / 8 : 0;
        // With a length of 80 bytes and a first byte of 16, 64 bytes or eight quads of four 16-bit
        // indices are left, so a request for 40 indices is cut from ten quads to eight.
        const auto quads = static_cast<uint32_t>(std::min<size_t>(indexCount / 4, available));
        size_t bytes = 0;
        uint8_t* scratch = GetIndexScratch(quads * 6, bytes);
        MetalRingEntry* entry = GetMetalFrameState().currentIndexRing;
        if (scratch == nullptr || entry == nullptr)
            return;
        const auto* source = reinterpret_cast<const uint16_t*>(m_IndexBuffer->GetContents() + firstIndexByte);
        const auto* end = ConvertQuadsToTriangleIndices(reinterpret_cast<uint16_t*>(scratch), bytes, source,
                                                        static_cast<int32_t>(quads));
        const size_t written = static_cast<size_t>(reinterpret_cast<const uint8_t*>(end) - scratch);
        // The scratch pointer lies at the fill mark, so the mark must be read as the draw's offset
        // before it moves on. The index count comes from the bytes the conversion wrote, not from
        // the quads asked for: two whole quads give 24 bytes and 12 indices.
        const size_t offset = entry->used;
        entry->used += written;
        encoder->DrawIndexedPrimitives(MetalPrimitiveOf(topology), static_cast<uint32_t>(written / 2), entry->buffer,
                                       offset);
    } else {
        encoder->DrawIndexedPrimitives(MetalPrimitiveOf(topology), indexCount, m_IndexBuffer, firstIndexByte);
    }
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(indexCount, static_cast<GfxPrimitiveType>(topology)),
                                         vertexCount);
}

void MetalVBO::DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                                 int32_t topology, uint32_t, uint32_t, uint32_t vertexCount) {
    if (m_StreamBuffers[0] == nullptr) {
        PrintfConsoleWarning("metal: VB is null\n");
        return;
    }
    uint32_t drawn = indexCount;
    if (indexCount > kMaxScratchIndices) {
        static bool s_Logged = false;
        if (!s_Logged) {
            s_Logged = true;
            PrintfConsoleWarning("metal: %u custom indices exceed the %u the index scratch holds; the rest is not "
                                 "drawn\n",
                                 indexCount, kMaxScratchIndices);
        }
        drawn = WholePrimitives(kMaxScratchIndices, topology);
    }
    size_t bytes = 0;
    uint8_t* scratch = GetIndexScratch(drawn, bytes);
    MetalRingEntry* entry = GetMetalFrameState().currentIndexRing;
    if (scratch == nullptr || entry == nullptr || indices == nullptr)
        return;
    std::memcpy(scratch, indices, bytes);
    if (!BindAndPrepare(bindings))
        return;
    MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get();
    if (encoder == nullptr)
        return;
    encoder->DrawIndexedPrimitives(MetalPrimitiveOf(topology), drawn, entry->buffer, entry->used);
    // The mark moves after the draw has used it as its offset; a return further up leaves it
    // unchanged, and the copied bytes may be overwritten. Ten indices take 20 bytes and move it by
    // 64.
    entry->used += RoundUp64(bytes);
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(drawn, static_cast<GfxPrimitiveType>(topology)),
                                         vertexCount);
}

bool MetalVBO::MapVertexStream(VertexStreamMapping& out, int32_t stream) {
    if (stream < 0 || stream >= 4 || m_StreamBuffers[stream] == nullptr) {
        PrintfConsoleWarning("metal: attempt to map null vertex buffer\n");
        return false;
    }
    // Hands out the buffer's own memory, not a copy, so what the caller writes is what draws read
    // and unmapping has nothing to do.
    out = {m_StreamBuffers[stream]->GetContents(), m_Streams[stream].channelMask, m_Streams[stream].stride,
           m_VertexCount};
    return true;
}

uint32_t MetalVBO::GetRuntimeMemorySize() const {
    uint32_t strides = 0;
    for (int stream = 0; stream < 4; ++stream)
        strides += (m_StreamStrides >> (8 * stream)) & 0xFF;
    // With 600 index bytes and 100 vertices of strides 24 and 8 this gives 600 + 3,200 = 3,800.
    // Dropped streams have a zero stride and add nothing.
    return static_cast<uint32_t>(m_IndexByteLength) + m_VertexCount * strides;
}

} // namespace Orvex
