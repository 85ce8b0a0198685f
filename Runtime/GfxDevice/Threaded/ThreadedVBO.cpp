/*
 * Stands in for a real vertex and index buffer. While the client streams, uploads, draws and mode
 * changes become commands that name the buffer by its cell, because the real buffer may not exist
 * yet; otherwise DirectBuffer gives the real one and the call goes straight to it. Modes are sent
 * only when they differ from what was last sent, and ahead of uploads. While streaming, mapping
 * goes through the buffered base class, and unmapping sends the stream's contents on.
 */
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBOCell.h"

#include <vector>

namespace Orvex {

// With a render thread the cell serves as the buffer's handle: later commands can carry its
// address before a real buffer exists, and m_RealBuffer is not assigned here.
ThreadedVBO::ThreadedVBO(GfxDeviceClient& client) : m_Client(client), m_Cell(new ThreadedVBOCell()) {
    if (client.IsThreaded()) {
        GfxCommandWriter writer = client.Writer();
        writer.Begin(kGfxCmdVBOConstruct);
        writer.Item(m_Cell);
        writer.End(kGfxCmdVBOConstruct);
        return;
    }
    m_RealBuffer = GetRealGfxDevice().CreateVBO();
    // Relaxed order is enough, as no other thread has been given the cell yet.
    m_Cell->real.store(m_RealBuffer, std::memory_order_relaxed);
}

ThreadedVBO::~ThreadedVBO() {
    // Commands already queued may still name the cell, so with a render thread it is handed over
    // in the command and not deleted here.
    if (m_Client.IsThreaded()) {
        GfxCommandWriter writer = m_Client.Writer();
        writer.Begin(kGfxCmdVBODestruct);
        writer.Item(m_Cell);
        return;
    }
    GetRealGfxDevice().DeleteVBO(m_RealBuffer);
    delete m_Cell;
}

// A null result sends the upload and draw methods down the command path. The acquire load makes
// the object behind the pointer visible as it was when published by a release store.
VBO* ThreadedVBO::DirectBuffer() const {
    return m_Client.IsStreaming() ? nullptr : m_Cell->real.load(std::memory_order_acquire);
}

// Compares the wanted modes with the last ones sent, so calling it before each upload adds no
// command when nothing has changed.
void ThreadedVBO::SendChangedModes() {
    for (int32_t stream = 0; stream < kVertexStreamCount; ++stream) {
        if (m_StreamModes[stream] == m_SentModes[stream])
            continue;
        m_SentModes[stream] = m_StreamModes[stream];
        if (VBO* real = DirectBuffer()) {
            real->SetVertexStreamMode(stream, GetVertexStreamMode(stream));
        } else if (m_Client.IsStreaming()) {
            GfxCommandWriter writer = m_Client.Writer();
            writer.Begin(kGfxCmdVBOSetVertexStreamMode);
            writer.Item(GfxStreamModeItem{m_Cell, stream, m_StreamModes[stream]});
        }
    }
    if (m_IndicesDynamic == m_SentIndicesDynamic)
        return;
    m_SentIndicesDynamic = m_IndicesDynamic;
    if (VBO* real = DirectBuffer()) {
        real->SetIndicesDynamic(m_IndicesDynamic);
    } else if (m_Client.IsStreaming()) {
        GfxCommandWriter writer = m_Client.Writer();
        writer.Begin(kGfxCmdVBOSetIndicesDynamic);
        writer.Item(GfxIndicesDynamicItem{m_Cell, m_IndicesDynamic ? 1 : 0});
    }
}

void ThreadedVBO::SetVertexStreamMode(int32_t stream, StreamMode mode) {
    VBO::SetVertexStreamMode(stream, mode);
    SendChangedModes();
}

void ThreadedVBO::SetIndicesDynamic(bool dynamic) {
    VBO::SetIndicesDynamic(dynamic);
    SendChangedModes();
}

void ThreadedVBO::UpdateVertexData(const VertexBufferData& data) {
    // A new upload ends a loss marked by MarkBuffersLost. The modes go out next, so that they
    // reach the real buffer ahead of the data.
    m_VertexBufferLost = false;
    SendChangedModes();
    if (VBO* real = DirectBuffer()) {
        real->UpdateVertexData(data);
        return;
    }
    GfxCommandWriter writer = m_Client.Writer();
    writer.Begin(kGfxCmdVBOUpdateVertexData);
    writer.Item(GfxVertexDataItem{m_Cell, data});
    if (data.buffer != nullptr)
        writer.BufferData(data.buffer, data.bufferSize);
    else
        writer.Submit();
    // Reached only when the upload went out as a command. Without a CPU copy, a later
    // UnmapVertexStream on the command path sends no bytes.
    if (m_DiscardCpuCopy)
        ReleaseCpuCopy();
    else
        BufferDynamicVertexData(data);
}

void ThreadedVBO::UpdateIndexData(const IndexBufferData& data) {
    SendChangedModes();
    if (VBO* real = DirectBuffer()) {
        real->UpdateIndexData(data);
        return;
    }
    GfxCommandWriter writer = m_Client.Writer();
    writer.Begin(kGfxCmdVBOUpdateIndexData);
    writer.Item(GfxIndexDataItem{m_Cell, static_cast<int32_t>(data.count), data.topologies});
    // Indices are 16 bits wide: 300 of them take 600 bytes.
    const uint32_t size = data.count * 2;
    // The reader takes count x 2 bytes either way; without indices they are zeros.
    if (data.indices != nullptr) {
        writer.BufferData(data.indices, size);
    } else {
        const std::vector<uint8_t> zeros(size, 0);
        writer.BufferData(zeros.data(), size);
    }
}

// Without a render thread the real buffer is asked too, but a loss marked on the proxy holds until
// the next upload either way: the real buffer never learns of it.
bool ThreadedVBO::IsVertexBufferLost() const {
    // The constructor sets m_RealBuffer only without a render thread, so with one the mark is the
    // whole answer.
    if (m_VertexBufferLost || m_Client.IsThreaded())
        return m_VertexBufferLost;
    return m_RealBuffer != nullptr && m_RealBuffer->IsVertexBufferLost();
}

void ThreadedVBO::DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                          int32_t topology, uint32_t firstVertex, uint32_t vertexCount) {
    m_Client.BeforeDrawCall(false);
    if (VBO* real = DirectBuffer()) {
        real->DrawVBO(bindings, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
        return;
    }
    GfxCommandWriter writer = m_Client.Writer();
    writer.Begin(kGfxCmdVBODraw);
    writer.Item(GfxDrawVBOItem{m_Cell, bindings, firstIndexByte, indexCount, topology, firstVertex, vertexCount});
    writer.End(kGfxCmdVBODraw);
}

void ThreadedVBO::DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices,
                                    uint32_t indexCount, int32_t topology, uint32_t firstVertex, uint32_t vertexEnd,
                                    uint32_t vertexCount) {
    m_Client.BeforeDrawCall(false);
    if (VBO* real = DirectBuffer()) {
        real->DrawCustomIndexed(bindings, indices, indexCount, topology, firstVertex, vertexEnd, vertexCount);
        return;
    }
    GfxCommandWriter writer = m_Client.Writer();
    writer.Begin(kGfxCmdVBODrawCustomIndexed);
    writer.Item(GfxDrawCustomIndexedItem{m_Cell, bindings, static_cast<int32_t>(indexCount), topology, firstVertex,
                                         vertexEnd, vertexCount});
    // The count in the item and the length of these bytes have to agree, at two bytes an index.
    writer.StreamedData(indices, indexCount * 2);
}

// Map and unmap each choose their path from the streaming state at that moment, so a pair must not
// straddle a change of it: one would use the real buffer and the other the CPU copy.
bool ThreadedVBO::MapVertexStream(VertexStreamMapping& out, int32_t stream) {
    if (VBO* real = DirectBuffer()) {
        const bool mapped = real->MapVertexStream(out, stream);
        m_StreamMapped[stream] = mapped ? 1 : 0;
        return mapped;
    }
    return BufferedVBO::MapVertexStream(out, stream);
}

void ThreadedVBO::UnmapVertexStream(int32_t stream) {
    if (VBO* real = DirectBuffer()) {
        real->UnmapVertexStream(stream);
        m_StreamMapped[stream] = 0;
        return;
    }
    BufferedVBO::UnmapVertexStream(stream);
    // The whole stream is sent, whatever part was changed: 100 vertices with a stride of 24 give
    // 2400 bytes. Without a CPU copy the size is 0 and no data pointer is passed.
    const uint32_t size = GetVertexCopy() != nullptr ? GetVertexCount() * GetStream(stream).stride : 0;
    GfxCommandWriter writer = m_Client.Writer();
    writer.Begin(kGfxCmdVBOUnmapVertexStream);
    writer.Item(GfxUnmapStreamItem{m_Cell, stream, size});
    writer.StreamedData(size != 0 ? GetStreamPointer(stream) : nullptr, size);
}

void ThreadedVBO::Recreate() {
    if (VBO* real = DirectBuffer()) {
        real->Recreate();
        return;
    }
    GfxCommandWriter writer = m_Client.Writer();
    writer.Begin(kGfxCmdVBORecreate);
    writer.Item(m_Cell);
}

void ThreadedVBO::MarkBuffersLost() {
    m_VertexBufferLost = true;
}

// Reads the cell even while streaming, when DirectBuffer would return null, and reports 0 as long
// as the cell holds no real buffer.
uint32_t ThreadedVBO::GetRuntimeMemorySize() const {
    const VBO* real = m_Cell->real.load(std::memory_order_acquire);
    return real != nullptr ? real->GetRuntimeMemorySize() : 0;
}

} // namespace Orvex
