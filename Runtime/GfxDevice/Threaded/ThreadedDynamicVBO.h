// Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h
#pragma once
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class GfxDeviceClient;

// The dynamic buffer of a threaded client: chunks are lent from memory of its own and their
// contents travel to the real device's dynamic buffer when released.
class ThreadedDynamicVBO : public DynamicVBO {
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    bool GetChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, Kind kind, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const VertexChannelBindings& bindings) override;
    void Recreate() override {}

private:
    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_VertexScratch;
    std::vector<uint16_t> m_IndexScratch;
    bool m_ChunkReady = false;
};

} // namespace Orvex
