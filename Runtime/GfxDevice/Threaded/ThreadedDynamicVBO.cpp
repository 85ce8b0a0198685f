/*
 * Lends scratch memory for a chunk of vertices and indices and, on release, sends the filled part
 * as a command for the real device's dynamic buffer. The calls go GetChunk, ReleaseChunk,
 * DrawChunk: the first records the layout and sizes that the second clamps to and sends, and the
 * second decides whether the third draws.
 */
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"

#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include <algorithm>

namespace Orvex {

bool ThreadedDynamicVBO::GetChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, Kind kind,
                                  void** outVertices, void** outIndices) {
    m_LendedChunk = true;
    m_LastRenderMode = kind;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkVertices = vertexCount;
    m_LastChunkIndices = indexCount;
    m_LastChunkStride = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        if (channelMask & (1u << channel))
            m_LastChunkStride += GetVertexChannelSize(channel);
    // The scratch memory only grows and is not cleared, so a chunk may start with old contents,
    // and a later GetChunk may move it. Two channels of 12 and 4 bytes give a stride of 16, so 100
    // vertices need 1600 bytes.
    if (m_VertexScratch.size() < size_t(vertexCount) * m_LastChunkStride)
        m_VertexScratch.resize(size_t(vertexCount) * m_LastChunkStride);
    if (m_IndexScratch.size() < indexCount)
        m_IndexScratch.resize(indexCount);
    *outVertices = m_VertexScratch.data();
    if (outIndices != nullptr)
        *outIndices = m_IndexScratch.data();
    return true;
}

void ThreadedDynamicVBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) {
    m_LendedChunk = false;
    // Never more than was lent: the scratch memory holds no more.
    vertexCount = std::min(vertexCount, m_LastChunkVertices);
    indexCount = std::min(indexCount, m_LastChunkIndices);
    // An indexed chunk released without indices is dropped, like one without vertices, and
    // DrawChunk then does nothing.
    const bool indexedChunkWithoutIndices = m_LastChunkIndices != 0 && indexCount == 0;
    m_ChunkReady = vertexCount != 0 && !indexedChunkWithoutIndices;
    if (!m_ChunkReady)
        return;
    GfxCommandWriter writer = m_Client.Writer();
    writer.Begin(kGfxCmdDynamicVBOChunk);
    writer.Item(GfxDynamicChunkItem{m_LastChunkChannelMask, m_LastChunkStride, vertexCount, indexCount,
                                    m_LastRenderMode});
    writer.StreamedData(m_VertexScratch.data(), vertexCount * m_LastChunkStride);
    if (indexCount != 0)
        writer.StreamedData(m_IndexScratch.data(), indexCount * 2);
    writer.Submit();
}

// Drawing leaves m_ChunkReady set, so one released chunk can be drawn several times; the command
// itself carries only the bindings.
void ThreadedDynamicVBO::DrawChunk(const VertexChannelBindings& bindings) {
    if (!m_ChunkReady)
        return;
    m_Client.BeforeDrawCall(false);
    GfxCommandWriter writer = m_Client.Writer();
    writer.Begin(kGfxCmdDynamicVBODrawChunk);
    writer.Item(bindings);
    writer.End(kGfxCmdDynamicVBODrawChunk);
}

} // namespace Orvex
