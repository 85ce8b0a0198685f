// Runtime/GfxDevice/Threaded/ThreadedVBO.h
#pragma once
#include "Runtime/GfxDevice/BufferedVBO.h"

namespace Orvex {

class GfxDeviceClient;
struct ThreadedVBOCell;

// The vertex buffer a client hands out: it answers at once from its CPU copy and flags, and turns
// every operation that touches the graphics API into a command for the real buffer, or calls that
// buffer directly while the client is not streaming.
class ThreadedVBO : public BufferedVBO {
public:
    explicit ThreadedVBO(GfxDeviceClient& client);
    ~ThreadedVBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    bool IsVertexBufferLost() const override;
    void DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                 int32_t topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                           int32_t topology, uint32_t firstVertex, uint32_t vertexEnd, uint32_t vertexCount) override;
    bool MapVertexStream(VertexStreamMapping& out, int32_t stream) override;
    void UnmapVertexStream(int32_t stream) override;
    void Recreate() override;
    void MarkBuffersLost() override;
    uint32_t GetRuntimeMemorySize() const override;

    // Modes reach the real buffer only when they change; a mode set through the base is sent with
    // the next upload.
    void SetVertexStreamMode(int32_t stream, StreamMode mode);
    void SetIndicesDynamic(bool dynamic);
    void SetDiscardCpuCopy(bool discard) { m_DiscardCpuCopy = discard; }

    ThreadedVBOCell* GetCell() const { return m_Cell; }
    // The real buffer when the client is not threaded, else null.
    VBO* GetRealBuffer() const { return m_RealBuffer; }

private:
    // The real buffer to call directly while the client is not streaming, else null.
    VBO* DirectBuffer() const;
    void SendChangedModes();

    GfxDeviceClient& m_Client;
    ThreadedVBOCell* m_Cell;
    VBO* m_RealBuffer = nullptr;
    bool m_DiscardCpuCopy = false;
    bool m_VertexBufferLost = false;
    uint8_t m_SentModes[kVertexStreamCount] = {0, 0, 0, 0};
    bool m_SentIndicesDynamic = false;
};

} // namespace Orvex
