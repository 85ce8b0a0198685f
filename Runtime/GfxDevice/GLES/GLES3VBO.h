// Runtime/GfxDevice/GLES/GLES3VBO.h
#pragma once
// The OpenGL ES 3.0 device's static vertex and index buffer. It owns no GL names: each stream and
// its indices live in buffers of the process's pool, three in turn for a stream written while the
// GPU may still read it. Every stream keeps its CPU copy and the indices a copy too, so a lost
// context is rebuilt from them.
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/IndexBufferData.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class DataBufferGLES30;
class GfxDeviceGLES;

class GLES3VBO : public BufferedVBO {
public:
    explicit GLES3VBO(GfxDeviceGLES& device);
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const uint16_t* indices, uint32_t indexCount);
    void UpdateIndexData(const IndexBufferData& data) override { UpdateIndexData(data.indices, data.count); }
    // Quads are converted to triangles from the index copy; the first vertex is not used.
    void DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                 int32_t topology, uint32_t firstVertex, uint32_t vertexCount) override;
    // Through a temporary pooled index buffer; quads are converted as DrawVBO does.
    void DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices,
                           uint32_t indexCount, int32_t topology, uint32_t firstVertex, uint32_t vertexEnd,
                           uint32_t vertexCount) override;
    // The pool forgot its buffers with the context: new ones are filled from the copies.
    void Recreate() override;
    // A dynamic stream is written in its CPU copy and uploaded on unmap into a buffer the GPU is not
    // reading; a static one is refused.
    bool MapVertexStream(VertexStreamMapping& out, int32_t stream) override;
    void UnmapVertexStream(int32_t stream) override;
    bool IsUsingSourceIndices() const override { return true; }
    // The pooled buffers' sizes.
    uint32_t GetRuntimeMemorySize() const override;
    // The buffer transform-feedback skinning writes stream 0's deformed vertices into, which draws
    // then read: a transform-feedback buffer of the stream's ring, the next one while the GPU may
    // still read it.
    uint32_t GetTransformFeedbackTarget();

private:
    static constexpr int32_t kRingSize = 3;
    // A stream's buffers; draws read the current one.
    struct StreamRing {
        DataBufferGLES30* ring[kRingSize] = {};
        int32_t current = 0;
    };

    void ReleaseVertexBuffers();
    // The stream's bytes of the copy into the buffer, taken from the pool when there is none.
    void UploadStream(int32_t stream, DataBufferGLES30*& buffer);
    // Every stream with bytes into its first ring entry.
    void UploadStreams();
    // The ring entry of stream 0 holds a transform-feedback buffer of the stream's size.
    void EnsureTransformFeedbackEntry(int32_t entry);
    void Draw(const VertexChannelBindings& bindings, DataBufferGLES30* indices, uint32_t firstIndexByte,
              uint32_t indexCount, int32_t topology, uint32_t vertexCount);
    // A temporary index buffer of the indices, quads converted to triangles; null for no indices.
    DataBufferGLES30* TemporaryIndices(const uint16_t* indices, uint32_t& indexCount, bool quads);
    uint32_t StreamBytes(int32_t stream) const;

    GfxDeviceGLES& m_Device;
    ChannelInfo m_LayoutChannels[kVertexChannelCount];
    StreamRing m_Rings[kVertexStreamCount];
    std::vector<uint16_t> m_IndexCopy;
    DataBufferGLES30* m_IndexBuffer = nullptr;
};

// The GL name of the buffer's transform-feedback output.
uint32_t GetTransformFeedbackTargetGLES30(GLES3VBO& buffer);

} // namespace Orvex
