// Runtime/GfxDevice/VBO.h
#pragma once
#include "Runtime/GfxDevice/VertexBufferData.h"

#include <cstdint>

namespace Orvex {

struct VertexChannelBindings;
struct IndexBufferData;

// A stream of a vertex buffer mapped for writing.
struct VertexStreamMapping {
    uint8_t* data = nullptr;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
};

// A device vertex and index buffer; the device that made it keeps it in its list of live buffers,
// which it walks when its context is lost.
class VBO {
public:
    // Stream modes: 0 static, 1 static but kept in a CPU copy, 2 dynamic.
    enum StreamMode : uint8_t { kStreamStatic = 0, kStreamStaticKept = 1, kStreamDynamic = 2 };

    VBO() = default;
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;
    // Leaves the device's list.
    virtual ~VBO();

    virtual void UpdateVertexData(const VertexBufferData& data) = 0;
    // The indices stay the caller's until the next update; buffers without indices ignore them.
    virtual void UpdateIndexData(const IndexBufferData& /*data*/) {}
    // The device storage went with a device reset and must be filled again.
    virtual bool IsVertexBufferLost() const { return false; }
    // Whether draws still read the CPU data the buffer was given, which must then stay.
    virtual bool IsUsingSourceVertices() const { return false; }
    virtual bool IsUsingSourceIndices() const { return false; }
    // Drops the buffer's own CPU copy of the vertices.
    virtual void UnloadSourceVertices() { ReleaseCpuCopy(); }
    // Draws a range of the buffer's own indices; a buffer without them draws nothing.
    virtual void DrawVBO(const VertexChannelBindings& /*bindings*/, uint32_t /*firstIndexByte*/,
                         uint32_t /*indexCount*/, int32_t /*topology*/, uint32_t /*firstVertex*/,
                         uint32_t /*vertexCount*/) {}
    // Draws with the caller's 16-bit indices.
    virtual void DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices,
                                   uint32_t indexCount, int32_t topology, uint32_t firstVertex,
                                   uint32_t vertexEnd, uint32_t vertexCount) = 0;
    virtual bool MapVertexStream(VertexStreamMapping& out, int32_t stream) = 0;
    virtual void UnmapVertexStream(int32_t stream) = 0;
    virtual void Recreate() {}
    virtual void MarkBuffersLost() {}
    virtual void ReleaseCpuCopy() {}
    virtual uint32_t GetRuntimeMemorySize() const { return 0; }

    bool IsVertexStreamMapped(int32_t stream) const { return m_StreamMapped[stream] != 0; }
    void SetVertexStreamMode(int32_t stream, StreamMode mode) { m_StreamModes[stream] = mode; }
    StreamMode GetVertexStreamMode(int32_t stream) const {
        return static_cast<StreamMode>(m_StreamModes[stream]);
    }
    void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }

protected:
    uint8_t m_StreamModes[kVertexStreamCount] = {0, 0, 0, 0};
    uint8_t m_StreamMapped[kVertexStreamCount] = {0, 0, 0, 0};
    bool m_IndicesDynamic = false;

private:
    friend class VBOList;
    VBO* m_Next = nullptr;
    VBO* m_Previous = nullptr;
    class VBOList* m_List = nullptr;
};

// The device's circular list of live buffers; it does not own them.
class VBOList {
public:
    VBOList();
    VBOList(const VBOList&) = delete;
    VBOList& operator=(const VBOList&) = delete;
    // Clears the links of the buffers still in it.
    ~VBOList();

    // A buffer in another list leaves it first.
    void Add(VBO& buffer);
    void Remove(VBO& buffer);
    template <class Function>
    void ForEach(Function function) {
        for (VBO* at = m_Head.m_Next; at != &m_Head;) {
            VBO* next = at->m_Next;
            function(*at);
            at = next;
        }
    }

private:
    // The sentinel: never a real buffer, so it needs no operations of its own.
    class Sentinel final : public VBO {
    public:
        void UpdateVertexData(const VertexBufferData&) override {}
        void DrawCustomIndexed(const VertexChannelBindings&, const uint16_t*, uint32_t, int32_t, uint32_t,
                               uint32_t, uint32_t) override {}
        bool MapVertexStream(VertexStreamMapping&, int32_t) override { return false; }
        void UnmapVertexStream(int32_t) override {}
    };
    Sentinel m_Head;
};

} // namespace Orvex
