// Runtime/GfxDevice/Metal/MetalVBO.h
#pragma once
#include "Runtime/GfxDevice/Metal/MetalVertexDescriptorCache.h"
#include "Runtime/GfxDevice/VBO.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {

class GfxDeviceMetal;
class MetalBuffer;

// A mesh's vertex streams and 16-bit indices in shared Metal buffers, filled in place when a
// re-upload keeps the length. Quads are drawn as triangles converted into the shared index ring.
class MetalVBO : public VBO {
public:
    explicit MetalVBO(GfxDeviceMetal& device) : m_Device(device) {}
    ~MetalVBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                 int32_t topology, uint32_t firstVertex, uint32_t vertexCount) override;
    // At most 64,000 indices fit the index scratch; those beyond are not drawn, reported.
    void DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                           int32_t topology, uint32_t firstVertex, uint32_t vertexEnd, uint32_t vertexCount) override;
    bool MapVertexStream(VertexStreamMapping& out, int32_t stream) override;
    void UnmapVertexStream(int32_t) override {}
    uint32_t GetRuntimeMemorySize() const override;

private:
    // Binds the streams and prepares the draw; false when nothing may be drawn.
    bool BindAndPrepare(const VertexChannelBindings& bindings);

    GfxDeviceMetal& m_Device;
    std::array<std::shared_ptr<MetalBuffer>, 4> m_StreamBuffers;
    std::array<StreamInfo, 4> m_Streams{};
    std::shared_ptr<MetalBuffer> m_IndexBuffer;
    MetalChannelLayout m_ChannelLayout{};
    size_t m_IndexByteLength = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_StreamStrides = 0;
};

// The Metal primitive type of an engine topology; quads are drawn as triangles.
uint32_t MetalPrimitiveOf(int32_t topology);
// The shared index ring's room for the indices (at most 64,000): where to write, and its bytes.
uint8_t* GetIndexScratch(uint32_t indexCount, size_t& bytes);

} // namespace Orvex
