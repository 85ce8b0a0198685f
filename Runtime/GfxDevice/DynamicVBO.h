// Runtime/GfxDevice/DynamicVBO.h
#pragma once
#include <cstdint>

namespace Orvex {

struct VertexChannelBindings;

// The device's per-frame buffer for geometry made on the CPU: a chunk is lent, written, released
// with what was written and drawn.
class DynamicVBO {
public:
    // Primitive kinds of a chunk. The indexed kinds draw only the indices released; an unindexed
    // strip draws its vertices in order.
    enum Kind : int32_t {
        kTriangles = 0,
        kUnindexedTriangleStrip = 1,
        kTriangleStrip = 3,
        kLines = 4,
        kPoints = 5,
        kQuads = 6
    };

    DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() = default;

    // False when there is no room; otherwise the chunk's vertex and index memory.
    virtual bool GetChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, Kind kind,
                          void** outVertices, void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) = 0;
    virtual void DrawChunk(const VertexChannelBindings& bindings) = 0;
    virtual void Recreate() {}

protected:
    uint32_t m_LastChunkChannelMask = 0;
    uint32_t m_LastChunkStride = 0;
    uint32_t m_LastChunkVertices = 0;
    uint32_t m_LastChunkIndices = 0;
    int32_t m_LastRenderMode = 0;
    bool m_LendedChunk = false;
};

} // namespace Orvex
