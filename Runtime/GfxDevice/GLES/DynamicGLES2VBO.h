// Runtime/GfxDevice/GLES/DynamicGLES2VBO.h
#pragma once
// The OpenGL ES 2.0 device's one per-frame buffer: GUI, sprites, particles and batches write their
// geometry into client memory chunk by chunk and draw it from there; quads share one index buffer
// built on first need. Its memory also serves immediate mode as temporary buffers.
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/VertexBufferData.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class GfxDevice;

class DynamicGLES2VBO : public DynamicVBO {
public:
    // Render modes of a chunk: the base's kinds plus unindexed strips and quads.
    static constexpr int32_t kModeTriangleStripArrays = 1;
    static constexpr int32_t kModeQuadArrays = 2;
    // The shared quad index buffer covers this many vertices.
    static constexpr uint32_t kMaxQuadVertices = 65520;

    explicit DynamicGLES2VBO(GfxDevice& device);
    ~DynamicGLES2VBO() override;

    // A quad chunk larger than the shared quad index buffer covers is refused.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, Kind kind,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const VertexChannelBindings& bindings) override;
    // The context is gone: the quad index buffer is rebuilt on the next quad draw.
    void Recreate() override;

    // Client memory of at least the size for GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER, null for
    // other targets; growing drops the old contents.
    void* LockTemporaryBuffer(uint32_t target, uint32_t size);
    // The GL name to draw from: 0, the data is in client memory.
    uint32_t UnlockTemporaryBuffer() const { return 0; }

    uint32_t GetChunkQuadIndexBuffer() const { return m_ChunkQuadIndexBuffer; }

private:
    struct ClientBlock {
        uint8_t* memory = nullptr;
        uint32_t capacity = 0;
    };
    static void Grow(ClientBlock& block, uint32_t size);
    void BindQuadIndexBuffer();

    GfxDevice& m_Device;
    std::vector<uint16_t> m_ChunkQuadIndices; // kept to upload again after a context loss
    uint32_t m_ChunkQuadIndexBuffer = 0;
    ClientBlock m_Vertices;
    ClientBlock m_Indices;
};

} // namespace Orvex
