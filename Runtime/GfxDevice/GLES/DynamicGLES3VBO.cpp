/*
 * Lends memory for one chunk at a time, each part of it either a mapped pool buffer or a staging
 * vector. GetChunk returns the previous chunk's buffers to the pool and chooses for vertices and
 * indices separately; ReleaseChunk closes mappings and uploads large staged parts; DrawChunk draws
 * from whichever place holds the data. A null buffer pointer after release means that the part is
 * in staging. The chunk can be drawn repeatedly until the next GetChunk, while the quad index
 * buffer is kept from chunk to chunk.
 */
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"

#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Orvex {

namespace {

// The largest multiple of 64 a signed 32-bit size can hold, so rounded sizes up to it survive the
// casts to int32_t.
constexpr uint64_t kMaxPartBytes = 0x7fffffc0;

uint64_t RoundUpTo64(uint64_t bytes) {
    // 64 stays 64, 65 becomes 128, and 0 stays 0.
    return (bytes + 63) & ~uint64_t{63};
}

// The primitive kind the device's fixed-function programs are chosen by: 1 strips, 3 lines,
// 5 points, 0 triangles.
int32_t PrimitiveKindOf(int32_t mode) {
    switch (mode) {
    case DynamicGLES3VBO::kModeTriangleStripArrays:
    case DynamicVBO::kTriangleStrip:
        return 1;
    case DynamicVBO::kLines:
        return 3;
    case DynamicVBO::kPoints:
        return 5;
    default:
        return 0;
    }
}

} // namespace

DynamicGLES3VBO::DynamicGLES3VBO(GfxDeviceGLES& device) : m_Device(device) {}

DynamicGLES3VBO::~DynamicGLES3VBO() {
    ResetChunk();
    // ResetChunk leaves this buffer alone because it outlives single chunks, so it is returned
    // here.
    ReleasePooledBuffer(m_QuadIndexBuffer);
}

void DynamicGLES3VBO::ResetChunk() {
    // Unmapping must come before the release: the pool may hand the buffer to another user, who
    // must not receive it mapped.
    if (m_VerticesMapped)
        m_VertexBuffer->Unmap();
    if (m_IndicesMapped)
        m_IndexBuffer->Unmap();
    m_VerticesMapped = m_IndicesMapped = false;
    ReleasePooledBuffer(m_VertexBuffer);
    ReleasePooledBuffer(m_IndexBuffer);
    m_LendedChunk = false;
    m_LastRenderMode = 0;
    m_LastChunkChannelMask = 0;
    m_LastChunkStride = 0;
    m_LastChunkVertices = 0;
    m_LastChunkIndices = 0;
    // Clearing keeps the vectors' capacity, so later chunks of similar size need no new
    // allocation.
    m_VertexStaging.clear();
    m_IndexStaging.clear();
}

void DynamicGLES3VBO::Recreate() {
    // The held buffers died with the context, mappings included; the pool already forgot its own.
    m_VerticesMapped = m_IndicesMapped = false;
    ForgetPooledBuffer(m_VertexBuffer);
    ForgetPooledBuffer(m_IndexBuffer);
    ForgetPooledBuffer(m_QuadIndexBuffer);
    // With the flags down and the pointers null, this makes no GL call and only clears the chunk's
    // records. Were the flags still set, it would unmap through a null pointer.
    ResetChunk();
}

bool DynamicGLES3VBO::MapPart(DataBufferGLES30*& buffer, int32_t kind, uint32_t bytes, void** out) {
    // Unsynchronized mapping relies on the pool handing out only new or idle buffers, since the
    // driver will not wait for the GPU. Old contents are discarded, and written bytes must be
    // flushed explicitly, which FinishPart does.
    buffer = BufferManagerGLES30::Get().AcquireBuffer(bytes, kind);
    if (buffer == nullptr)
        return false;
    *out = buffer->Map(0, static_cast<int32_t>(bytes),
                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT |
                           GL_MAP_UNSYNCHRONIZED_BIT);
    // On a refused mapping the buffer stays in the caller's member while its flag stays false, so
    // ResetChunk returns it without unmapping it.
    return *out != nullptr;
}

bool DynamicGLES3VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, Kind kind,
                               void** outVertices, void** outIndices) {
    // Comes before the checks, so the previous chunk is gone even when this request is refused.
    ResetChunk();
    const int32_t mode = kind;
    const uint32_t stride = GetVertexStride(channelMask);
    // With a stride of 24, 100 vertices need 2,400 bytes and get 2,432; 6 indices need 12 bytes
    // and get 64.
    const uint64_t vertexBytes = RoundUpTo64(uint64_t{maxVertices} * stride);
    const uint64_t indexBytes = RoundUpTo64(uint64_t{maxIndices} * 2);
    // Quad indices are 16-bit: past their reach the quads would wrap onto the first vertices.
    if ((mode == kModeQuadArrays && maxVertices > kMaxQuadVertices) || vertexBytes > kMaxPartBytes ||
        indexBytes > kMaxPartBytes)
        return false;

    const GLESCaps& caps = GetGLESCaps();
    const bool mapping = caps.mapDynamicBuffers;
    // Each part is judged by its own size, so a chunk may have mapped vertices and staged indices.
    const bool mapVertices = mapping && vertexBytes > 0 && (vertexBytes >= kPooledBytes || caps.avoidBufferSubData);
    const bool mapIndices = mapping && indexBytes > 0 && (indexBytes >= kPooledBytes || caps.avoidBufferSubData);
    void* vertices = nullptr;
    void* indices = nullptr;
    if (mapVertices) {
        m_VerticesMapped = MapPart(m_VertexBuffer, kDataBufferDynamicVertex, static_cast<uint32_t>(vertexBytes),
                                   &vertices);
    } else if (vertexBytes > 0) {
        m_VertexStaging.resize(vertexBytes);
        vertices = m_VertexStaging.data();
    }
    if (mapIndices) {
        m_IndicesMapped =
            MapPart(m_IndexBuffer, kDataBufferDynamicIndex, static_cast<uint32_t>(indexBytes), &indices);
    } else if (indexBytes > 0) {
        // The vector holds 16-bit indices, so 64 bytes are 32 elements.
        m_IndexStaging.resize(indexBytes / 2);
        indices = m_IndexStaging.data();
    }
    // A refused mapping leaves nowhere to write.
    if ((mapVertices && !m_VerticesMapped) || (mapIndices && !m_IndicesMapped)) {
        ResetChunk();
        return false;
    }
    // A part of no bytes leaves the caller's pointer untouched.
    if (vertexBytes > 0)
        *outVertices = vertices;
    if (indexBytes > 0)
        *outIndices = indices;
    m_LendedChunk = true;
    m_LastRenderMode = mode;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = stride;
    return true;
}

void DynamicGLES3VBO::FinishPart(DataBufferGLES30*& buffer, bool mapped, int32_t kind, uint64_t bytes,
                                 const void* staging) {
    // A part ends in one of three ways: a mapping is flushed and closed, a large staged part moves
    // to a pool buffer, and a smaller one stays in staging with the buffer null, to be drawn from
    // client memory.
    if (mapped) {
        // 100 written bytes flush 128, held to the buffer's size. If nothing was written the flush
        // is skipped, but the mapping is still closed.
        const auto flushed = static_cast<int32_t>(std::min<uint64_t>(RoundUpTo64(bytes), buffer->GetSize()));
        if (flushed > 0)
            buffer->FlushMappedRange(0, flushed);
        buffer->Unmap();
        buffer->RecordUpdate();
    } else if (bytes >= kPooledBytes) {
        buffer = BufferManagerGLES30::Get().AcquireBuffer(bytes, kind);
        if (buffer != nullptr)
            buffer->Upload(0, static_cast<int32_t>(bytes), staging);
    }
}

void DynamicGLES3VBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) {
    // Never more than the chunk could hold, whatever the caller reports.
    const uint64_t vertexRoom =
        m_VerticesMapped ? m_VertexBuffer->GetSize() : static_cast<uint64_t>(m_VertexStaging.size());
    const uint64_t indexRoom =
        m_IndicesMapped ? m_IndexBuffer->GetSize() : static_cast<uint64_t>(m_IndexStaging.size()) * 2;
    const uint64_t vertexBytes = std::min<uint64_t>(uint64_t{vertexCount} * m_LastChunkStride, vertexRoom);
    const uint64_t indexBytes = std::min<uint64_t>(uint64_t{indexCount} * 2, indexRoom);
    FinishPart(m_VertexBuffer, m_VerticesMapped, kDataBufferDynamicVertex, vertexBytes, m_VertexStaging.data());
    FinishPart(m_IndexBuffer, m_IndicesMapped, kDataBufferDynamicIndex, indexBytes, m_IndexStaging.data());
    // FinishPart needs the flags, so they drop only now; left set, the next ResetChunk would unmap
    // a second time.
    m_VerticesMapped = m_IndicesMapped = false;
    m_LendedChunk = false;
    // The count comes back from the limited bytes, in whole vertices: with 2,432 bytes of staging
    // and a stride of 24, a report of 200 becomes 101. A stride of 0 gives no vertices, and
    // DrawChunk then does nothing.
    m_LastChunkVertices = m_LastChunkStride != 0 ? static_cast<uint32_t>(vertexBytes / m_LastChunkStride) : 0;
    m_LastChunkIndices = static_cast<uint32_t>(indexBytes / 2);
}

DataBufferGLES30* DynamicGLES3VBO::QuadIndexBuffer(uint32_t vertexCount) {
    const uint32_t quads = vertexCount / 4;
    // Six 16-bit indices a quad: 400 vertices are 100 quads and 1,200 bytes.
    const auto bytes = static_cast<int32_t>(quads * 12);
    // The indices of fewer quads are the start of those for more, so a larger buffer serves
    // smaller draws as it is.
    if (m_QuadIndexBuffer != nullptr && m_QuadIndexBuffer->GetSize() >= bytes)
        return m_QuadIndexBuffer;
    const std::vector<uint16_t> indices = MakeGLESQuadIndices(quads);
    // Indices the GPU may still read are never rewritten.
    if (m_QuadIndexBuffer == nullptr || m_QuadIndexBuffer->IsInUse()) {
        ReleasePooledBuffer(m_QuadIndexBuffer);
        m_QuadIndexBuffer = BufferManagerGLES30::Get().AcquireBuffer(static_cast<size_t>(bytes), kDataBufferStaticIndex);
    }
    // Sets the buffer's size to exactly these bytes, even if the pool gave a larger one. The size
    // check above relies on this: all bytes up to GetSize are valid indices.
    m_QuadIndexBuffer->RecreateWithData(bytes, indices.data());
    return m_QuadIndexBuffer;
}

void DynamicGLES3VBO::DrawChunk(const VertexChannelBindings& bindings) {
    const int32_t mode = m_LastRenderMode;
    const uint32_t vertices = m_LastChunkVertices;
    const uint32_t count = m_LastChunkIndices;
    const bool arrays = mode == kModeTriangleStripArrays || mode == kModeQuadArrays;
    // Drops an incomplete last quad: 10 vertices draw 8. The limit of 16-bit indices is applied
    // first.
    const uint32_t quadVertices = std::min(vertices, kMaxQuadVertices) / 4 * 4;
    // A chunk still lent out may be mapped, and GL does not draw from a mapped buffer like this
    // one.
    if (vertices == 0 || m_LendedChunk || mode < 0 || mode > kQuads || (!arrays && count == 0) ||
        (mode == kModeQuadArrays && quadVertices == 0))
        return;
    // The programs are chosen by this kind, so it is set before BeforeDrawCall, as is the colour
    // flag below.
    m_Device.SetPrimitiveKind(PrimitiveKindOf(mode));
    // Bound before the attributes are set up, because each attribute pointer is read against the
    // current binding. With a buffer the base is null and pointers are offsets; with 0 bound they
    // are addresses in staging.
    GL().bindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer != nullptr ? m_VertexBuffer->GetBuffer() : 0);
    GLESVertexArrays vertexArrays;
    FillChunkVertexArrays(m_LastChunkChannelMask, m_LastChunkStride,
                          m_VertexBuffer != nullptr ? nullptr : m_VertexStaging.data(), vertexArrays);
    m_Device.SetHasVertexColor(
        SetupVertexAttributes(m_Device, bindings, vertexArrays, bindings.sourceMask & ~m_LastChunkChannelMask));
    m_Device.BeforeDrawCall(false);
    if (!m_Device.DrawHasProgram()) {
        // The index buffer is not bound yet, so only this binding has to be undone.
        GL().bindBuffer(GL_ARRAY_BUFFER, 0);
        return;
    }
    DataBufferGLES30* indexBuffer = m_IndexBuffer;
    const void* indices = nullptr;
    if (mode == kModeQuadArrays)
        indexBuffer = QuadIndexBuffer(quadVertices);
    else if (indexBuffer == nullptr && !m_IndexStaging.empty())
        indices = m_IndexStaging.data();
    // Bound only after QuadIndexBuffer has run, because filling that buffer leaves 0 bound to this
    // target.
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer != nullptr ? indexBuffer->GetBuffer() : 0);
    const auto elements = [&](GLenum glMode, uint32_t indexCount) {
        GL().drawElements(glMode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    };
    uint32_t primitives = 0;
    switch (mode) {
    case kModeTriangleStripArrays:
        GL().drawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices));
        primitives = vertices >= 2 ? vertices - 2 : 0;
        break;
    case kModeQuadArrays:
        elements(GL_TRIANGLES, quadVertices / 4 * 6);
        primitives = vertices / 2;
        break;
    case kTriangleStrip:
        elements(GL_TRIANGLE_STRIP, count);
        primitives = count >= 3 ? count - 2 : 0;
        break;
    // Lines count one a vertex and points two: the counters this device always reported.
    case kLines:
        elements(GL_LINES, count);
        primitives = count;
        break;
    case kPoints:
        elements(GL_POINTS, count);
        primitives = count * 2;
        break;
    default:
        elements(GL_TRIANGLES, count);
        primitives = count / 3;
        break;
    }
    // The stamp keeps the buffer from reuse while the GPU may read it. Without it, the next
    // GetChunk could release the buffer as idle and map it again unsynchronized under this draw.
    if (m_VertexBuffer != nullptr)
        m_VertexBuffer->RecordRender();
    if (indexBuffer != nullptr)
        indexBuffer->RecordRender();
    // Both targets go back to 0, so that a later draw from client memory does not have its
    // addresses taken as offsets.
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    m_Device.GetFrameStats().AddDrawCall(primitives, vertices);
}

} // namespace Orvex
