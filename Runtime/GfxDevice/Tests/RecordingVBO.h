// Runtime/GfxDevice/Tests/RecordingVBO.h
#pragma once
#include "Runtime/GfxDevice/BufferedVBO.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// A vertex buffer in CPU memory that keeps what each custom-indexed draw was given.
class RecordingVBO : public BufferedVBO {
public:
    // DrawCustomIndexed fills this by position, so the member order must match its initializer.
    // The last three share a type, and swapping them would still compile.
    struct Draw {
        std::vector<uint16_t> indices;
        int32_t topology;
        uint32_t firstVertex;
        uint32_t vertexEnd;
        uint32_t vertexCount;
    };

    void UpdateVertexData(const VertexBufferData& data) override { BufferVertexData(data); }
    void DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices,
                           uint32_t indexCount, int32_t topology, uint32_t firstVertex, uint32_t vertexEnd,
                           uint32_t vertexCount) override;
    void UnmapVertexStream(int32_t stream) override;

    // A later draw may reallocate the list, so do not hold a reference to one element across
    // draws.
    const std::vector<Draw>& GetDraws() const { return m_Draws; }
    int32_t GetUnmapCount() const { return m_Unmaps; }

private:
    std::vector<Draw> m_Draws;
    // Counts the unmaps of all streams together.
    int32_t m_Unmaps = 0;
};

} // namespace Orvex
