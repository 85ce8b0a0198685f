// Runtime/Particles/Tests/ParticleChunkLog.h
#pragma once
// A device whose dynamic buffer keeps every chunk the particle renderers draw, for their tests.
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {

// Keeps every chunk drawn, with the view matrix the device had when it was drawn.
class ChunkLog : public DynamicVBO {
public:
    struct Chunk {
        uint32_t mask = 0;
        Kind kind = kTriangles;
        uint32_t vertices = 0;
        uint32_t indices = 0;
        std::vector<uint8_t> vertexBytes;
        std::vector<uint16_t> indexData;
        bool drawnWithIdentityView = false;
    };

    bool GetChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, Kind kind,
                  void** outVertices, void** outIndices) override {
        if (refuse)
            return false;
        Chunk chunk;
        chunk.mask = channelMask;
        chunk.kind = kind;
        // Sized for the widest vertex any particle draw writes.
        chunk.vertexBytes.assign(static_cast<size_t>(vertexCount) * 56, 0xCD);
        chunk.indexData.assign(indexCount, 0);
        chunks.push_back(std::move(chunk));
        *outVertices = chunks.back().vertexBytes.data();
        *outIndices = chunks.back().indexData.data();
        return true;
    }
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override {
        chunks.back().vertices = vertexCount;
        chunks.back().indices = indexCount;
    }
    void DrawChunk(const VertexChannelBindings&) override {
        chunks.back().drawnWithIdentityView = GetGfxDevice().GetViewMatrix().IsIdentity(1e-7f);
    }

    // The vertex at index of a chunk laid out as V.
    template <class V>
    const V& Vertex(size_t chunk, size_t index) const {
        return *reinterpret_cast<const V*>(chunks[chunk].vertexBytes.data() + index * sizeof(V));
    }

    std::vector<Chunk> chunks;
    bool refuse = false;
};

// The recording device with the chunk log as its dynamic buffer.
class ParticleTestDevice : public RecordingGfxDevice {
public:
    DynamicVBO* GetDynamicVBO() override { return &log; }
    ChunkLog log;
};

} // namespace Orvex
