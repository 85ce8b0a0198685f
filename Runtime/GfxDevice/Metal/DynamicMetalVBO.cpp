/*
 * Streams CPU-made geometry to the GPU through the current frame's vertex and index ring entries.
 * A chunk goes through GetChunk, which lends memory, ReleaseChunk, which fixes the counts and
 * consumes the space, and DrawChunk, which binds and draws; the three share the m_LastChunk fields
 * and the chunk offsets, so they must run in that order and within one frame. DrawImmediate does
 * the copy and the draw in one call and leaves the chunk fields alone. SetFrameNumber has to run
 * first in each frame to select the entries.
 */
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// The highest index is 4 * 16,380 - 1 = 65,519, which still fits the 16-bit indices.
constexpr uint32_t kQuadCount = 16380;

// Works because 64 is a power of two: 100 becomes 128, while 64 and 0 stay as they are.
size_t RoundUpTo64(size_t bytes) {
    return (bytes + 63) & ~static_cast<size_t>(63);
}

void MakeRing(std::array<MetalRingEntry, 3>& ring, size_t capacity) {
    for (MetalRingEntry& entry : ring) {
        entry.buffer = NewMetalBuffer(nullptr, capacity);
        // A failed allocation is recorded as an entry without room, never as space that does not
        // exist.
        entry.capacity = entry.buffer != nullptr ? capacity : 0;
    }
}

// Frames 7 and 10 both land on entry 1. When frame 10 selects it with frame 7 completed, the
// buffer is kept and refilled from the start; with only frame 6 completed, the capacity drops to
// 0, so the entry no longer offers bytes that the GPU may still be reading.
MetalRingEntry& SelectEntry(std::array<MetalRingEntry, 3>& ring, int32_t frame, int32_t completedFrame) {
    MetalRingEntry& entry = ring[static_cast<size_t>(frame < 0 ? -frame : frame) % ring.size()];
    if (entry.frame > completedFrame)
        entry.capacity = 0;
    entry.frame = frame;
    entry.used = 0;
    return entry;
}

// Gives the triangle, line or point count for the frame statistics only. Four quad vertices count
// as two triangles; the strip cases test for two or more first, because the unsigned subtraction
// would wrap.
uint32_t ChunkPrimitives(DynamicVBO::Kind kind, uint32_t vertices, uint32_t indices) {
    switch (kind) {
    case DynamicVBO::kUnindexedTriangleStrip:
        return vertices >= 2 ? vertices - 2 : 0;
    case DynamicVBO::kQuads:
        return vertices / 2;
    case DynamicVBO::kTriangleStrip:
        return indices >= 2 ? indices - 2 : 0;
    case DynamicVBO::kLines:
        return indices / 2;
    case DynamicVBO::kPoints:
        return indices;
    case DynamicVBO::kTriangles:
        return indices / 3;
    default:
        return 0;
    }
}

} // namespace

DynamicMetalVBO::DynamicMetalVBO(GfxDeviceMetal& device, size_t vertexCapacity, size_t indexCapacity)
    : m_Device(device), m_CurrentVertex(&m_VertexRing[0]), m_CurrentIndex(&m_IndexRing[0]) {
    MakeRing(m_VertexRing, vertexCapacity);
    MakeRing(m_IndexRing, indexCapacity);
}

DynamicMetalVBO::~DynamicMetalVBO() = default;

void DynamicMetalVBO::SetFrameNumber(int32_t frame, int32_t completedFrame) {
    m_CurrentVertex = &SelectEntry(m_VertexRing, frame, completedFrame);
    m_CurrentIndex = &SelectEntry(m_IndexRing, frame, completedFrame);
}

// Reserves room but does not advance the ring, so a second GetChunk before ReleaseChunk would lend
// the same bytes again. A vertex count of 0 still reserves eight vertices.
bool DynamicMetalVBO::GetChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, Kind kind,
                               void** outVertices, void** outIndices) {
    m_LendedChunk = true;
    m_LastRenderMode = kind;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = GetVertexStride(channelMask);
    EnsureRingSpace(*m_CurrentVertex, static_cast<size_t>(m_LastChunkStride) * (vertexCount != 0 ? vertexCount : 8));
    if (m_CurrentVertex->buffer == nullptr)
        return false;
    m_ChunkVertexOffset = m_CurrentVertex->used;
    *outVertices = MetalBufferContents(*m_CurrentVertex->buffer, m_ChunkVertexOffset);
    // These two kinds need no indices from the caller: strips draw their vertices in order and
    // quads use the shared index buffer. For them *outIndices is left untouched.
    if (indexCount > 0 && kind != kUnindexedTriangleStrip && kind != kQuads) {
        EnsureRingSpace(*m_CurrentIndex, static_cast<size_t>(indexCount) * 2);
        if (m_CurrentIndex->buffer == nullptr)
            return false;
        m_ChunkIndexOffset = m_CurrentIndex->used;
        if (outIndices != nullptr)
            *outIndices = MetalBufferContents(*m_CurrentIndex->buffer, m_ChunkIndexOffset);
    }
    return true;
}

void DynamicMetalVBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) {
    m_LendedChunk = false;
    m_LastChunkVertices = vertexCount;
    m_LastChunkIndices = indexCount;
    const bool unindexed = m_LastRenderMode == kUnindexedTriangleStrip || m_LastRenderMode == kQuads;
    // Clearing the mask makes DrawChunk skip an empty chunk, and the ring stays where it was.
    if (vertexCount == 0 || (indexCount == 0 && !unindexed)) {
        m_LastChunkChannelMask = 0;
        return;
    }
    // Only what was really written is consumed, which may be less than GetChunk reserved: 10
    // vertices of 24 bytes take 240, rounded up to 256, so the next chunk starts on a 64-byte
    // boundary.
    m_CurrentVertex->used += RoundUpTo64(static_cast<size_t>(vertexCount) * m_LastChunkStride);
    m_CurrentIndex->used += RoundUpTo64(static_cast<size_t>(indexCount) * 2);
}

const std::shared_ptr<MetalBuffer>& DynamicMetalVBO::QuadIndexBuffer() {
    if (m_QuadIndexBuffer == nullptr) {
        std::vector<uint16_t> indices;
        indices.reserve(kQuadCount * 6);
        for (uint32_t quad = 0; quad < kQuadCount; ++quad) {
            const auto v = static_cast<uint16_t>(4 * quad);
            // Quad 1 has v = 4 and gives 5, 6, 4 and 6, 7, 4: two triangles along the diagonal
            // 4-6, both wound the same way.
            for (uint16_t index : {uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3), v})
                indices.push_back(index);
        }
        m_QuadIndexBuffer = NewMetalBuffer(indices.data(), indices.size() * sizeof(uint16_t));
    }
    return m_QuadIndexBuffer;
}

// Leftover vertices are dropped: 10 vertices make 2 quads, hence 12 indices. The clamp keeps the
// draw from reading past the end of the shared index buffer.
void DynamicMetalVBO::DrawQuads(uint32_t vertexCount) {
    if (MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get())
        encoder->DrawIndexedPrimitives(MetalPrimitiveOf(kPrimitiveTriangles), std::min(vertexCount / 4, kQuadCount) * 6, QuadIndexBuffer(), 0);
}

// Leaves the chunk's fields as they are, so one chunk can be drawn several times with different
// bindings.
void DynamicMetalVBO::DrawChunk(const VertexChannelBindings& bindings) {
    if (m_LastChunkChannelMask == 0 || m_CurrentVertex->buffer == nullptr)
        return;
    GetMetalFrameState().EnsureRenderPass();
    m_Device.SetVertexStreamBuffer(m_CurrentVertex->buffer, m_ChunkVertexOffset, 0);
    const MetalCachedVertexDescriptor& layout =
        m_Device.GetVertexDescriptorCache().GetVertexDescriptorForChannelMask(m_Device, bindings,
                                                                              m_LastChunkChannelMask);
    if (layout.usesDefaultAttribute)
        m_Device.BindDefaultAttributeBuffer();
    if (!m_Device.PrepareDraw(&layout, bindings))
        return;
    MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get();
    if (encoder == nullptr)
        return;
    const auto kind = static_cast<Kind>(m_LastRenderMode);
    if (kind == kUnindexedTriangleStrip) {
        encoder->DrawPrimitives(MetalPrimitiveOf(kPrimitiveTriangleStrip), 0, m_LastChunkVertices);
    } else if (kind == kQuads) {
        DrawQuads(m_LastChunkVertices);
    } else {
        // Indexed by the numeric value of Kind, so the entries must follow the enum's order;
        // values outside the table draw as triangles.
        constexpr int32_t kTopologyOf[] = {kPrimitiveTriangles, kPrimitiveTriangles, kPrimitiveTriangles,
                                           kPrimitiveTriangleStrip, kPrimitiveLines, kPrimitivePoints};
        const int32_t topology = kind >= 0 && kind <= kPoints ? kTopologyOf[kind] : kPrimitiveTriangles;
        encoder->DrawIndexedPrimitives(MetalPrimitiveOf(topology), m_LastChunkIndices, m_CurrentIndex->buffer,
                                       m_ChunkIndexOffset);
    }
    // Reached only after the draw is encoded, so a refused draw is not counted.
    m_Device.GetFrameStats().AddDrawCall(ChunkPrimitives(kind, m_LastChunkVertices, m_LastChunkIndices),
                                         m_LastChunkVertices);
}

void DynamicMetalVBO::DrawImmediate(int32_t topology, int32_t texCoordCount, const VertexChannelBindings& channels,
                                    uint32_t vertexCount, const void* vertices) {
    // Six vertices need 6 * 76 = 456 bytes and move the ring on by 512.
    const size_t bytes = static_cast<size_t>(vertexCount) * kImmediateVertexSize;
    EnsureRingSpace(*m_CurrentVertex, bytes);
    if (m_CurrentVertex->buffer == nullptr || vertices == nullptr || vertexCount == 0)
        return;
    const size_t offset = m_CurrentVertex->used;
    std::memcpy(MetalBufferContents(*m_CurrentVertex->buffer, offset), vertices, bytes);
    m_CurrentVertex->used += RoundUpTo64(bytes);
    GetMetalFrameState().EnsureRenderPass();
    m_Device.SetVertexStreamBuffer(m_CurrentVertex->buffer, offset, 0);
    const MetalCachedVertexDescriptor& layout =
        m_Device.GetVertexDescriptorCache().GetImmediateVertexDescriptor(m_Device, texCoordCount, channels.sourceMask);
    if (layout.usesDefaultAttribute)
        m_Device.BindDefaultAttributeBuffer();
    if (!m_Device.PrepareDraw(&layout, channels))
        return;
    MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get();
    if (encoder == nullptr)
        return;
    uint32_t primitives = 0;
    switch (topology) {
    case kPrimitiveTriangles:
    case kPrimitiveTriangleStrip:
    case kPrimitiveLines:
        encoder->DrawPrimitives(MetalPrimitiveOf(topology), 0, vertexCount);
        primitives = topology == kPrimitiveTriangles ? vertexCount / 3
                     : topology == kPrimitiveLines  ? vertexCount / 2
                                                    : (vertexCount >= 2 ? vertexCount - 2 : 0);
        break;
    case kPrimitiveQuads:
        DrawQuads(vertexCount);
        // Counted as triangles: 8 vertices are 2 quads, so 4 primitives.
        primitives = vertexCount / 2;
        break;
    default:
        break;
    }
    m_Device.GetFrameStats().AddDrawCall(primitives, vertexCount);
}

} // namespace Orvex
