// Runtime/GfxDevice/Metal/DynamicMetalVBO.h
#pragma once
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/Metal/MetalBuffers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {

class GfxDeviceMetal;
class MetalBuffer;

// The Metal device's one buffer for geometry made on the CPU each frame (GUI, sprites, particles,
// batches and immediate drawing): per-frame rings of three vertex and three index buffers, a ring
// entry reused only once the frame that last used it has completed.
class DynamicMetalVBO : public DynamicVBO {
public:
    static constexpr uint32_t kImmediateVertexSize = 76;

    DynamicMetalVBO(GfxDeviceMetal& device, size_t vertexCapacity, size_t indexCapacity);
    ~DynamicMetalVBO() override;

    // The frame's entries become current.
    void SetFrameNumber(int32_t frame, int32_t completedFrame);

    bool GetChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, Kind kind, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const VertexChannelBindings& bindings) override;
    // 76-byte immediate vertices; quads as indexed triangles, other topologies but triangles,
    // strips and lines draw nothing.
    void DrawImmediate(int32_t topology, int32_t texCoordCount, const VertexChannelBindings& channels,
                       uint32_t vertexCount, const void* vertices);

private:
    // Made on first use and shared by every quad chunk: 16,380 quads as triangles.
    const std::shared_ptr<MetalBuffer>& QuadIndexBuffer();
    void DrawQuads(uint32_t vertexCount);

    GfxDeviceMetal& m_Device;
    std::array<MetalRingEntry, 3> m_IndexRing;
    std::array<MetalRingEntry, 3> m_VertexRing;
    MetalRingEntry* m_CurrentVertex;
    MetalRingEntry* m_CurrentIndex;
    size_t m_ChunkVertexOffset = 0;
    size_t m_ChunkIndexOffset = 0;
    std::shared_ptr<MetalBuffer> m_QuadIndexBuffer;
};

} // namespace Orvex
