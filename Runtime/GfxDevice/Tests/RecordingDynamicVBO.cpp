/*
 * Lends out vectors as vertex and index memory and keeps what callers wrote, released and drew;
 * the contents last until the next accepted GetChunk.
 */
#include "Runtime/GfxDevice/Tests/RecordingDynamicVBO.h"

#include "Runtime/GfxDevice/VertexBufferData.h"

namespace Orvex {

bool RecordingDynamicVBO::GetChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, Kind kind,
                                   void** outVertices, void** outIndices) {
    // A refusal leaves the out pointers and the previous chunk untouched.
    if (vertexCount > m_MaxVertices)
        return false;
    m_Kind = kind;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = GetVertexStride(channelMask);
    m_Vertices.assign(static_cast<size_t>(vertexCount) * m_LastChunkStride, 0);
    m_Indices.assign(indexCount, 0);
    // A vector reused for a smaller chunk keeps its old capacity, which could hide a write past
    // the end.
    m_Vertices.shrink_to_fit();
    m_Indices.shrink_to_fit();
    *outVertices = m_Vertices.data();
    *outIndices = m_Indices.data();
    m_LendedChunk = true;
    return true;
}

void RecordingDynamicVBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) {
    m_ReleasedVertices = vertexCount;
    m_ReleasedIndices = indexCount;
    m_LendedChunk = false;
}

void RecordingDynamicVBO::DrawChunk(const VertexChannelBindings&) {
    ++m_Draws;
}

} // namespace Orvex
