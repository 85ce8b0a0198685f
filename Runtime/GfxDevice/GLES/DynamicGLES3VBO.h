// Runtime/GfxDevice/GLES/DynamicGLES3VBO.h
#pragma once
// The OpenGL ES 3.0 device's one per-frame buffer for GUI, sprites, particles and batches. A chunk
// below a kilobyte is drawn from client memory; a larger one is written through a mapping of a
// buffer from the process's pool, or staged and uploaded on release where mapping is not used.
// Quads share one index buffer from the pool, grown as the chunks need.
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class DataBufferGLES30;
class GfxDeviceGLES;

class DynamicGLES3VBO : public DynamicVBO {
public:
    // Render modes of a chunk: the base's kinds plus unindexed strips and quads.
    static constexpr int32_t kModeTriangleStripArrays = 1;
    static constexpr int32_t kModeQuadArrays = 2;
    // 16-bit quad indices reach this many vertices.
    static constexpr uint32_t kMaxQuadVertices = 65520;
    // Parts smaller than this stay in client memory.
    static constexpr uint32_t kPooledBytes = 1024;

    explicit DynamicGLES3VBO(GfxDeviceGLES& device);
    ~DynamicGLES3VBO() override;

    // False for a quad chunk past the 16-bit indices' reach and when the driver refuses a mapping.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, Kind kind,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    // May be called more than once for one chunk.
    void DrawChunk(const VertexChannelBindings& bindings) override;
    // The context is gone: the held buffers are dropped without a GL call and made again on need.
    void Recreate() override;

    const DataBufferGLES30* GetVertexBuffer() const { return m_VertexBuffer; }
    const DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }
    const DataBufferGLES30* GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

private:
    void ResetChunk();
    // The shared quad indices covering the vertices, grown (or swapped while the GPU reads them).
    DataBufferGLES30* QuadIndexBuffer(uint32_t vertexCount);
    // Maps a new pooled buffer of the kind and size; false when the driver refuses.
    bool MapPart(DataBufferGLES30*& buffer, int32_t kind, uint32_t bytes, void** out);
    // A mapped part is flushed and unmapped; a staged one of a kilobyte or more uploaded.
    void FinishPart(DataBufferGLES30*& buffer, bool mapped, int32_t kind, uint64_t bytes, const void* staging);

    GfxDeviceGLES& m_Device;
    std::vector<uint8_t> m_VertexStaging;
    std::vector<uint16_t> m_IndexStaging;
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
    bool m_VerticesMapped = false;
    bool m_IndicesMapped = false;
};

} // namespace Orvex
