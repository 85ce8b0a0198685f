/*
 * Keeps a copy of each custom-indexed draw and counts stream unmaps, leaving the unmapping itself
 * to BufferedVBO.
 */
#include "Runtime/GfxDevice/Tests/RecordingVBO.h"

namespace Orvex {

void RecordingVBO::DrawCustomIndexed(const VertexChannelBindings&, const uint16_t* indices,
                                     uint32_t indexCount, int32_t topology, uint32_t firstVertex,
                                     uint32_t vertexEnd, uint32_t vertexCount) {
    // The indices are copied, since the caller's array may be gone when a test reads the draw.
    m_Draws.push_back({std::vector<uint16_t>(indices, indices + indexCount), topology, firstVertex, vertexEnd,
                       vertexCount});
}

void RecordingVBO::UnmapVertexStream(int32_t stream) {
    BufferedVBO::UnmapVertexStream(stream);
    ++m_Unmaps;
}

} // namespace Orvex
