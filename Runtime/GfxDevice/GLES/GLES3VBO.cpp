/*
 * Draws meshes on OpenGL ES 3.0 from pooled buffers, with a separate ring of buffers for each
 * vertex stream. Updates and unmaps copy stream data from the CPU copy into a ring slot, and draws
 * read the slot that the ring's current index names. Before a write, a buffer still in use is
 * passed over for the next slot or given up for another. Indices are drawn from a buffer too, so
 * quads and caller-supplied indices go through a temporary one. Transform feedback output shares
 * the ring of stream 0, which lets ordinary draws read it.
 */
#include "Runtime/GfxDevice/GLES/GLES3VBO.h"

#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>

namespace Orvex {

namespace {

// The numbering matches GLES2VBO::Topology; points, at 5, are also the highest value Draw accepts.
constexpr int32_t kTopologyQuads = 2;
constexpr int32_t kTopologyPoints = 5;

} // namespace

GLES3VBO::GLES3VBO(GfxDeviceGLES& device) : m_Device(device) {}

GLES3VBO::~GLES3VBO() {
    ReleaseVertexBuffers();
    ReleasePooledBuffer(m_IndexBuffer);
}

void GLES3VBO::ReleaseVertexBuffers() {
    for (StreamRing& stream : m_Rings) {
        for (DataBufferGLES30*& buffer : stream.ring)
            ReleasePooledBuffer(buffer);
        // UploadStreams fills slot 0, so the ring must point there again.
        stream.current = 0;
    }
}

// A stream without channels counts as empty whatever its stride. Otherwise 100 vertices at a
// stride of 24 take 2400 bytes.
uint32_t GLES3VBO::StreamBytes(int32_t stream) const {
    return GetStream(stream).channelMask == 0 ? 0 : GetStream(stream).stride * GetVertexCount();
}

// The slot is passed by reference, so a newly acquired buffer stays in the ring. The kind matters
// only at that moment; a buffer already in the slot is refilled as it is.
void GLES3VBO::UploadStream(int32_t stream, DataBufferGLES30*& buffer) {
    const uint32_t bytes = StreamBytes(stream);
    const int32_t kind =
        GetVertexStreamMode(stream) == kStreamDynamic ? kDataBufferDynamicVertex : kDataBufferStaticVertex;
    if (buffer == nullptr)
        buffer = BufferManagerGLES30::Get().AcquireBuffer(bytes, kind);
    buffer->RecreateWithData(static_cast<int32_t>(bytes), GetStreamPointer(stream));
    m_Device.GetFrameStats().AddVBOUpload(bytes);
}

void GLES3VBO::UploadStreams() {
    if (GetVertexCopy() == nullptr)
        return;
    for (int32_t stream = 0; stream < kVertexStreamCount; ++stream)
        if (StreamBytes(stream) > 0)
            UploadStream(stream, m_Rings[stream].ring[0]);
}

void GLES3VBO::UpdateVertexData(const VertexBufferData& data) {
    // The old buffers are handed back rather than overwritten, so the new data goes into buffers
    // acquired afresh.
    ReleaseVertexBuffers();
    BufferVertexData(data);
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        m_LayoutChannels[channel] = data.channels[channel];
    UploadStreams();
}

// Keeps a copy of the indices, so the caller's array is not needed afterwards: quad draws and
// Recreate read the copy. Null counts as no indices.
void GLES3VBO::UpdateIndexData(const uint16_t* indices, uint32_t indexCount) {
    if (indices == nullptr)
        indexCount = 0;
    m_IndexCopy.assign(indices, indices + indexCount);
    // A buffer that is still in use is exchanged for another instead of being overwritten; an idle
    // one is refilled.
    if (m_IndexBuffer != nullptr && m_IndexBuffer->IsInUse())
        ReleasePooledBuffer(m_IndexBuffer);
    const auto bytes = static_cast<int32_t>(indexCount * sizeof(uint16_t));
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = BufferManagerGLES30::Get().AcquireBuffer(
            static_cast<size_t>(bytes),
            AreIndicesDynamic() ? kDataBufferDynamicIndex : kDataBufferStaticIndex);
    m_IndexBuffer->RecreateWithData(bytes, m_IndexCopy.data());
    m_Device.GetFrameStats().AddIBUpload(static_cast<uint32_t>(bytes));
}

// Puts indices into a pooled buffer that the caller must release, converting quads to triangles if
// asked. The count is updated to what must be drawn: 10 quad indices hold 2 whole quads and become
// 12. Null means there is nothing to draw.
DataBufferGLES30* GLES3VBO::TemporaryIndices(const uint16_t* indices, uint32_t& indexCount, bool quads) {
    // Declared outside the branch because the indices pointer refers to it until the upload below.
    std::vector<uint16_t> triangles;
    if (quads) {
        const uint32_t count = indexCount / 4;
        triangles.resize(size_t{count} * 6);
        ConvertQuadsToTriangleIndices(triangles.data(), triangles.size() * sizeof(uint16_t), indices,
                                      static_cast<int32_t>(count));
        indices = triangles.data();
        indexCount = count * 6;
    }
    if (indexCount == 0)
        return nullptr;
    const auto bytes = static_cast<int32_t>(indexCount * sizeof(uint16_t));
    DataBufferGLES30* buffer =
        BufferManagerGLES30::Get().AcquireBuffer(static_cast<size_t>(bytes), kDataBufferDynamicIndex);
    buffer->RecreateWithData(bytes, indices);
    return buffer;
}

void GLES3VBO::DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                       int32_t topology, uint32_t, uint32_t vertexCount) {
    if (topology != kTopologyQuads) {
        Draw(bindings, m_IndexBuffer, firstIndexByte, indexCount, topology, vertexCount);
        return;
    }
    const size_t first = firstIndexByte / 2;
    if (first >= m_IndexCopy.size())
        return;
    // Keeps the conversion inside the copy: with 100 indices and a start at byte 160, index 80, a
    // request for 40 is cut to 20, which is 5 quads or 30 triangle indices.
    indexCount = std::min<uint32_t>(indexCount, static_cast<uint32_t>(m_IndexCopy.size() - first));
    DataBufferGLES30* triangles = TemporaryIndices(m_IndexCopy.data() + first, indexCount, true);
    Draw(bindings, triangles, 0, indexCount, topology, vertexCount);
    ReleasePooledBuffer(triangles);
}

void GLES3VBO::DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices,
                                 uint32_t indexCount, int32_t topology, uint32_t, uint32_t,
                                 uint32_t vertexCount) {
    if (indices == nullptr)
        return;
    DataBufferGLES30* temporary = TemporaryIndices(indices, indexCount, topology == kTopologyQuads);
    // The count was rewritten by TemporaryIndices, so it already describes the converted
    // triangles. A null buffer is turned away by Draw.
    Draw(bindings, temporary, 0, indexCount, topology, vertexCount);
    ReleasePooledBuffer(temporary);
}

// The common end of both draw paths: points each channel at its stream's current buffer, lets the
// device prepare its state, and draws. The index count is that of the buffer's contents, so for
// quads it is already the triangle count.
void GLES3VBO::Draw(const VertexChannelBindings& bindings, DataBufferGLES30* indices, uint32_t firstIndexByte,
                    uint32_t indexCount, int32_t topology, uint32_t vertexCount) {
    if (indices == nullptr || indexCount == 0 || topology < 0 || topology > kTopologyPoints)
        return;
    uint32_t streamChannels = 0;
    // Filled whole for every draw; one made afresh cost a memset as large as a draw's own work.
    static thread_local GLESVertexArrays arrays;
    FillVertexArraysFromCopy(m_LayoutChannels, *this, true, bindings.sourceMask, arrays);
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        const int32_t stream = m_LayoutChannels[channel].stream & 3;
        const DataBufferGLES30* buffer = m_Rings[stream].ring[m_Rings[stream].current];
        // Channels that their stream does not carry, or whose slot is empty, are left out and
        // count as missing in the attribute setup.
        if ((GetStream(stream).channelMask & (1u << channel)) == 0 || buffer == nullptr)
            continue;
        streamChannels |= 1u << channel;
        // Each stream has a buffer of its own: offsets count from its start. Only the channels the
        // pass reads have one; the pointers are offsets into the buffer, not addresses.
        arrays.buffers[channel] = buffer->GetBuffer();
        // The offsets were counted from the start of the combined vertex data. With a stream
        // starting at 1200, a channel at 1212 becomes offset 12 in the stream's own buffer.
        if ((bindings.sourceMask & (1u << channel)) != 0)
            arrays.pointers[channel] = reinterpret_cast<const void*>(
                reinterpret_cast<uintptr_t>(arrays.pointers[channel]) - GetStream(stream).offset);
    }
    // With no channel backed by a buffer the draw ends here, before any device state is changed.
    if (streamChannels == 0)
        return;
    m_Device.SetPrimitiveKind(topology);
    m_Device.SetHasVertexColor(
        SetupVertexAttributes(m_Device, bindings, arrays, bindings.sourceMask & ~streamChannels));
    m_Device.BeforeDrawCall(false);
    // Both buffers stay bound after the draw: every draw from client memory (immediate batches,
    // dynamic chunks) binds 0 itself first, and each mesh draw binds its own.
    if (m_Device.DrawHasProgram()) {
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->GetBuffer());
        GL().drawElements(GLESTopologyMode(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndexByte)));
        // Quads arrive converted: two triangles each.
        m_Device.GetFrameStats().AddDrawCall(
            GLESPrimitiveCount(topology == kTopologyQuads ? 0 : topology, indexCount), vertexCount);
    }
    // Recorded after the draw is issued, for the IsInUse checks made before a buffer is written
    // again.
    for (StreamRing& stream : m_Rings)
        if (stream.ring[stream.current] != nullptr)
            stream.ring[stream.current]->RecordRender();
    indices->RecordRender();
}

// Buffers are forgotten here, not released as in the destructor, and then built again from the CPU
// copies. Without a vertex copy the rings stay empty, and Draw skips the mesh until the next
// update.
void GLES3VBO::Recreate() {
    for (StreamRing& stream : m_Rings) {
        for (DataBufferGLES30*& buffer : stream.ring)
            ForgetPooledBuffer(buffer);
        stream.current = 0;
    }
    ForgetPooledBuffer(m_IndexBuffer);
    UploadStreams();
    if (!m_IndexCopy.empty()) {
        // UpdateIndexData assigns to m_IndexCopy, and a vector must not be assigned from a range
        // of its own elements, hence the separate copy.
        const std::vector<uint16_t> indices = m_IndexCopy;
        UpdateIndexData(indices.data(), static_cast<uint32_t>(indices.size()));
    }
}

bool GLES3VBO::MapVertexStream(VertexStreamMapping& out, int32_t stream) {
    if (stream < 0 || stream >= kVertexStreamCount)
        return false;
    StreamRing& ring = m_Rings[stream];
    // The ring advances only when the current buffer is in use. The mapping itself is of the CPU
    // copy, so GL sees nothing until UnmapVertexStream uploads it.
    if (ring.ring[ring.current] != nullptr && ring.ring[ring.current]->IsInUse())
        ring.current = (ring.current + 1) % kRingSize;
    return BufferedVBO::MapVertexStream(out, stream);
}

void GLES3VBO::UnmapVertexStream(int32_t stream) {
    BufferedVBO::UnmapVertexStream(stream);
    // Uploads the whole of this stream, and no other, into the slot chosen when it was mapped; an
    // empty slot gets its buffer now.
    if (stream >= 0 && stream < kVertexStreamCount && StreamBytes(stream) > 0 && GetVertexCopy() != nullptr)
        UploadStream(stream, m_Rings[stream].ring[m_Rings[stream].current]);
}

// Makes the slot hold a transform feedback buffer large enough for stream 0. A buffer of another
// kind is handed back first. The contents are not filled from the CPU copy, as the GPU is to write
// them.
void GLES3VBO::EnsureTransformFeedbackEntry(int32_t entry) {
    DataBufferGLES30*& buffer = m_Rings[0].ring[entry];
    if (buffer != nullptr && buffer->GetKind() == kDataBufferTransformFeedback)
        return;
    ReleasePooledBuffer(buffer);
    buffer = BufferManagerGLES30::Get().AcquireBuffer(StreamBytes(0), kDataBufferTransformFeedback);
    buffer->EnsureSize(static_cast<int32_t>(StreamBytes(0)));
}

uint32_t GLES3VBO::GetTransformFeedbackTarget() {
    StreamRing& stream = m_Rings[0];
    EnsureTransformFeedbackEntry(stream.current);
    // Moves one slot on when the current buffer is in use, and the new slot may still need a
    // buffer of the right kind. Since the ring's current index moves too, the next draw reads what
    // was written here.
    if (stream.ring[stream.current]->IsInUse()) {
        stream.current = (stream.current + 1) % kRingSize;
        EnsureTransformFeedbackEntry(stream.current);
    }
    stream.ring[stream.current]->RecordUpdate();
    return stream.ring[stream.current]->GetBuffer();
}

uint32_t GetTransformFeedbackTargetGLES30(GLES3VBO& buffer) {
    return buffer.GetTransformFeedbackTarget();
}

// Counts the index buffer and all ring slots, not just the current ones. The CPU copies are not
// included.
uint32_t GLES3VBO::GetRuntimeMemorySize() const {
    uint32_t bytes = m_IndexBuffer != nullptr ? static_cast<uint32_t>(m_IndexBuffer->GetSize()) : 0;
    for (const StreamRing& stream : m_Rings)
        for (const DataBufferGLES30* buffer : stream.ring)
            if (buffer != nullptr)
                bytes += static_cast<uint32_t>(buffer->GetSize());
    return bytes;
}

} // namespace Orvex
