// Runtime/GfxDevice/GLES/GLES2VBO.h
#pragma once
// The OpenGL ES 2.0 device's static vertex and index buffer. Geometry lives in buffer objects,
// three in turn for dynamic streams so a write never targets what the GPU may still read, or in
// client memory when it is small and dynamic. After a context loss the buffer reports itself lost
// until its owner uploads again.
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/IndexBufferData.h"

#include <cstdint>

namespace Orvex {

class GfxDevice;
struct GLESVertexArrays;

class GLES2VBO : public BufferedVBO {
public:
    // Topologies of the draws.
    enum Topology : int32_t {
        kTriangles = 0,
        kTriangleStrip = 1,
        kQuads = 2,
        kLines = 3,
        kLineStrip = 4,
        kPoints = 5
    };
    // Dynamic data at or below these sizes is drawn from client memory.
    static constexpr uint32_t kClientVertexBytes = 1024;
    static constexpr uint32_t kClientIndexCount = 512;

    explicit GLES2VBO(GfxDevice& device);
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    // The indices stay the caller's and must stay valid until the next update or destruction:
    // client-memory draws and quad conversion read them at draw time.
    void UpdateIndexData(const uint16_t* indices, uint32_t indexCount);
    void UpdateIndexData(const IndexBufferData& data) override { UpdateIndexData(data.indices, data.count); }
    // The first vertex is not used; the vertex count feeds the statistics.
    void DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                 int32_t topology, uint32_t firstVertex, uint32_t vertexCount) override;
    // From the caller's memory, no index buffer bound; quads are converted as DrawVBO does.
    void DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices,
                           uint32_t indexCount, int32_t topology, uint32_t firstVertex, uint32_t vertexEnd,
                           uint32_t vertexCount) override;
    // Rebuilds from the kept CPU copy and indices; without a copy the vertex buffer stays lost.
    void Recreate() override;
    bool MapVertexStream(VertexStreamMapping& out, int32_t stream) override;
    void UnmapVertexStream(int32_t stream) override;
    // Forgets the GL names without deleting them: the context that owned them is gone.
    void MarkBuffersLost() override;
    uint32_t GetRuntimeMemorySize() const override { return 0; }

    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const { return m_UsesIndexBuffer && m_IndexBuffer == 0; }
    bool IsUsingSourceVertices() const override { return m_VertexBuffers[0] == 0; }
    bool IsUsingSourceIndices() const override { return m_IndexBuffer == 0; }
    uint32_t GetVertexUsage() const { return m_VertexUsage; }
    uint32_t GetIndexUsage() const { return m_IndexUsage; }
    uint32_t GetVertexBuffer(int32_t index) const { return m_VertexBuffers[index]; }
    uint32_t GetIndexBuffer() const { return m_IndexBuffer; }
    int32_t GetCurrentVertexBuffer() const { return m_CurrentVertexBuffer; }

private:
    bool ShouldUseVertexBuffer() const;
    bool ShouldUseIndexBuffer() const;
    void UploadVertexBuffers(bool grew);
    void UploadIndexBuffer();
    void ReleaseBuffers();
    void DeleteVertexBuffer(int32_t index);
    void DrawQuads(const VertexChannelBindings& bindings, const uint16_t* quadIndices, uint32_t indexCount,
                   uint32_t vertexCount);
    void DrawInternal(const VertexChannelBindings& bindings, const void* indices, uint32_t indexCount,
                      int32_t topology, uint32_t vertexCount, bool fromIndexBuffer);
    // Only the channels given, those the draw's bindings read; the others stay empty.
    bool CanDraw();

    GfxDevice& m_Device;
    ChannelInfo m_LayoutChannels[kVertexChannelCount];
    const uint16_t* m_IndexData = nullptr;
    uint32_t m_IndexCount = 0;
    uint32_t m_VertexBuffers[3] = {0, 0, 0};
    int32_t m_CurrentVertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
    uint32_t m_IndexBufferSize = 0;
    uint32_t m_VertexUsage;
    uint32_t m_IndexUsage;
    bool m_UsesVertexBuffers = false;
    bool m_UsesIndexBuffer = false;
    bool m_MappedWholeBuffer = false;
    bool m_ReportedLostDraw = false;
};

} // namespace Orvex
