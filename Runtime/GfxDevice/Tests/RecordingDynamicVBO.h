// Runtime/GfxDevice/Tests/RecordingDynamicVBO.h
#pragma once
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// A dynamic buffer in CPU memory: a chunk is exactly as large as asked, so writing past it is
// caught by the address checker; it keeps what was released and drawn.
class RecordingDynamicVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, Kind kind,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const VertexChannelBindings& bindings) override;

    // Chunks asking for more vertices are refused.
    uint32_t m_MaxVertices = 65536;
    Kind m_Kind = kTriangles;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    uint32_t m_ReleasedVertices = 0;
    uint32_t m_ReleasedIndices = 0;
    int32_t m_Draws = 0;
};

} // namespace Orvex
