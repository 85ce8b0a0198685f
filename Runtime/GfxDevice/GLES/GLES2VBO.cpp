/*
 * Keeps a mesh's geometry in GL buffers or client memory and issues its indexed draws. An update
 * stores the CPU copy and the channel layout, then the upload picks the storage by size and usage.
 * The draw entry points settle where the indices come from and meet in DrawInternal, which binds
 * the buffers, sets up the attributes and draws. Dynamic streams own three buffers, and
 * m_CurrentVertexBuffer names the one that mapping writes and draws read. Much depends on whether
 * a CPU copy still exists, since refilling a buffer needs one.
 */
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLESBufferObjects.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <bit>

namespace Orvex {

GLES2VBO::GLES2VBO(GfxDevice& device)
    : m_Device(device), m_VertexUsage(GL_STATIC_DRAW), m_IndexUsage(GL_STATIC_DRAW) {}

GLES2VBO::~GLES2VBO() {
    ReleaseBuffers();
}

// Static data gets a buffer whatever its size. Dynamic data of 40 vertices at 24 bytes is 960
// bytes and stays in client memory; 43 vertices make 1032 bytes and get buffers.
bool GLES2VBO::ShouldUseVertexBuffer() const {
    return !(HasStreamWithMode(kStreamDynamic) && GetDataSize() <= kClientVertexBytes);
}

// The limit is inclusive: 512 dynamic indices are drawn from client memory, 513 from a buffer.
bool GLES2VBO::ShouldUseIndexBuffer() const {
    return !(AreIndicesDynamic() && m_IndexCount <= kClientIndexCount);
}

void GLES2VBO::UpdateVertexData(const VertexBufferData& data) {
    // Read before BufferVertexData replaces the data, since the comparison below needs the
    // previous size.
    const uint32_t oldSize = GetDataSize();
    BufferVertexData(data);
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        m_LayoutChannels[channel] = data.channels[channel];
    // New data allows the lost-draw message to be reported again.
    m_ReportedLostDraw = false;
    UploadVertexBuffers(oldSize < GetDataSize());
}

// Brings the number of buffers in line with the stream modes, then fills them from the CPU copy.
// Storage is specified anew when the data grew or a buffer was just created; otherwise the
// existing storage is large enough and is overwritten in place.
void GLES2VBO::UploadVertexBuffers(bool grew) {
    const bool dynamic = HasStreamWithMode(kStreamDynamic);
    m_VertexUsage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const int32_t bufferCount = dynamic ? 3 : 1;
    // Equal to the buffer count means that no new names are needed.
    int32_t firstToCreate = bufferCount;
    bool specify = grew;
    if (m_VertexBuffers[0] == 0) {
        firstToCreate = 0;
        // The data was static before: buffer 0 exists, and only 1 and 2 are added.
        specify = true;
    } else if (dynamic && m_VertexBuffers[1] == 0) {
        firstToCreate = 1;
        // The data was dynamic before: a static mesh uses buffer 0 alone, so the other two go.
        specify = true;
    } else if (!dynamic && m_VertexBuffers[1] != 0) {
        DeleteVertexBuffer(1);
        DeleteVertexBuffer(2);
    }
    m_UsesVertexBuffers = ShouldUseVertexBuffer();
    // Without a CPU copy there is nothing to fill a buffer with: it stays lost until the next update.
    if (m_UsesVertexBuffers && GetVertexCopy() != nullptr) {
        for (int32_t index = firstToCreate; index < bufferCount; ++index)
            GL().genBuffers(1, &m_VertexBuffers[index]);
        const uint32_t size = GetDataSize();
        // All the buffers receive the same data, so a draw finds complete geometry whichever of
        // them is current.
        for (int32_t index = 0; index < bufferCount; ++index) {
            GL().bindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[index]);
            if (specify)
                SpecifyTrackedBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[index], size, GetVertexCopy(),
                                     m_VertexUsage, this);
            else
                GL().bufferSubData(GL_ARRAY_BUFFER, 0, size, GetVertexCopy());
            m_Device.GetFrameStats().AddVBOUpload(size);
        }
        // Static data that is not marked as kept gives up its CPU copy here. After a context loss
        // Recreate then has nothing to upload, and the owner must supply the data again.
        if (!HasStreamWithMode(kStreamStaticKept) && !HasStreamWithMode(kStreamDynamic))
            FreeVertexCopy();
    }
    // With a buffer left bound, GL would read a later client-memory pointer as an offset into it.
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    m_CurrentVertexBuffer = 0;
}

void GLES2VBO::UpdateIndexData(const uint16_t* indices, uint32_t indexCount) {
    m_IndexData = indices;
    m_IndexCount = indexCount;
    UploadIndexBuffer();
}

void GLES2VBO::UploadIndexBuffer() {
    m_IndexUsage = AreIndicesDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_UsesIndexBuffer = ShouldUseIndexBuffer();
    if (!m_UsesIndexBuffer) {
        DeleteTrackedBuffer(m_IndexBuffer);
        return;
    }
    if (m_IndexBuffer == 0)
        GL().genBuffers(1, &m_IndexBuffer);
    // Indices are 16 bits wide, so 300 of them take 600 bytes. Null indices give empty storage.
    const uint32_t size = m_IndexData != nullptr ? m_IndexCount * 2 : 0;
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    SpecifyTrackedBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer, size, m_IndexData, m_IndexUsage, this);
    m_Device.GetFrameStats().AddIBUpload(size);
    m_IndexBufferSize = size;
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES2VBO::DeleteVertexBuffer(int32_t index) {
    DeleteTrackedBuffer(m_VertexBuffers[index]);
}

void GLES2VBO::ReleaseBuffers() {
    for (int32_t index = 0; index < 3; ++index)
        DeleteVertexBuffer(index);
    DeleteTrackedBuffer(m_IndexBuffer);
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES2VBO::MarkBuffersLost() {
    // The names died with their context; only their records remain to drop.
    for (uint32_t* name : {&m_VertexBuffers[0], &m_VertexBuffers[1], &m_VertexBuffers[2], &m_IndexBuffer})
        ForgetTrackedBuffer(*name);
    // Geometry drawn from client memory had no buffer to lose. Dropping its copy and marking it as
    // buffer-backed makes IsVertexBufferLost report it too.
    if (!m_UsesVertexBuffers) {
        FreeVertexCopy();
        m_UsesVertexBuffers = true;
    }
    m_UsesIndexBuffer = true;
}

// The old names are forgotten first, so the uploads see empty slots and generate new ones. Passing
// true forces full specification, as a new name has no storage yet. A mesh that never had vertex
// data or a filled index buffer skips that half.
void GLES2VBO::Recreate() {
    MarkBuffersLost();
    if (GetDataSize() >= 1)
        UploadVertexBuffers(true);
    if (m_IndexBufferSize >= 1)
        UploadIndexBuffer();
}

bool GLES2VBO::IsVertexBufferLost() const {
    return m_UsesVertexBuffers && m_VertexBuffers[m_CurrentVertexBuffer] == 0;
}

void GLES2VBO::DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                       int32_t topology, uint32_t /*firstVertex*/, uint32_t vertexCount) {
    // OpenGL ES has no quad primitive, so quads are converted on the CPU from the caller's
    // indices, even when an index buffer exists. Byte 24 is index 12.
    if (topology == kQuads) {
        if (m_IndexData != nullptr)
            DrawQuads(bindings, m_IndexData + firstIndexByte / 2, indexCount, vertexCount);
        return;
    }
    // While an index buffer is bound, GL takes the pointer argument as a byte offset into it;
    // otherwise it is a real address.
    if (m_IndexBuffer != 0) {
        DrawInternal(bindings, reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndexByte)),
                     indexCount, topology, vertexCount, true);
    } else if (m_IndexData != nullptr) {
        DrawInternal(bindings, reinterpret_cast<const uint8_t*>(m_IndexData) + firstIndexByte, indexCount,
                     topology, vertexCount, false);
    }
}

void GLES2VBO::DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices,
                                 uint32_t indexCount, int32_t topology, uint32_t /*firstVertex*/,
                                 uint32_t /*vertexEnd*/, uint32_t vertexCount) {
    if (topology == kQuads)
        DrawQuads(bindings, indices, indexCount, vertexCount);
    else
        DrawInternal(bindings, indices, indexCount, topology, vertexCount, false);
}

void GLES2VBO::DrawQuads(const VertexChannelBindings& bindings, const uint16_t* quadIndices,
                         uint32_t indexCount, uint32_t vertexCount) {
    // Leftover indices that do not fill a quad are dropped: 10 indices give 2 quads, so 24 bytes
    // for 12 triangle indices.
    const uint32_t quads = indexCount / 4;
    if (quads == 0)
        return;
    const size_t bytes = static_cast<size_t>(quads) * 12;
    auto* triangles = static_cast<uint16_t*>(ORVEX_MALLOC_ALIGNED(kMemTempAlloc, bytes, 16));
    ConvertQuadsToTriangleIndices(triangles, bytes, quadIndices, static_cast<int32_t>(quads));
    DrawInternal(bindings, triangles, quads * 6, kQuads, vertexCount, false);
    // GL has read client-memory indices by the time drawElements returns, so the block can go at
    // once.
    ORVEX_FREE(kMemTempAlloc, triangles);
}

// A draw needs either a current buffer or the CPU copy. Without both it is skipped, and the error
// is reported once until the next UpdateVertexData.
bool GLES2VBO::CanDraw() {
    if (m_UsesVertexBuffers && m_VertexBuffers[m_CurrentVertexBuffer] != 0)
        return true;
    if (GetVertexCopy() != nullptr)
        return true;
    if (!m_ReportedLostDraw)
        ReportError(0, "A vertex buffer whose GL buffers were lost and whose CPU copy is gone was drawn; "
                       "skipped until it is uploaded again");
    m_ReportedLostDraw = true;
    return false;
}

void GLES2VBO::DrawInternal(const VertexChannelBindings& bindings, const void* indices, uint32_t indexCount,
                            int32_t topology, uint32_t vertexCount, bool fromIndexBuffer) {
    if (topology < kTriangles || topology > kPoints || !CanDraw())
        return;
    const bool fromBuffer = m_UsesVertexBuffers && m_VertexBuffers[m_CurrentVertexBuffer] != 0;
    // Collects the channels the streams supply. Those that the bindings read but no stream has are
    // passed to SetupVertexAttributes: a source mask of 1011 with streams 0011 leaves 1000.
    uint32_t streamChannels = 0;
    for (int32_t stream = 0; stream < kVertexStreamCount; ++stream)
        streamChannels |= GetStream(stream).channelMask;
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, fromIndexBuffer ? m_IndexBuffer : 0);
    // GL ties an attribute pointer to the array buffer bound when the pointer is set, so this must
    // come before the attribute setup.
    GL().bindBuffer(GL_ARRAY_BUFFER, fromBuffer ? m_VertexBuffers[m_CurrentVertexBuffer] : 0);
    // Filled whole for every draw; one made afresh cost a memset as large as a draw's own work.
    static thread_local GLESVertexArrays arrays;
    FillVertexArraysFromCopy(m_LayoutChannels, *this, fromBuffer, bindings.sourceMask, arrays);
    NoteGLES2VertexColor(SetupVertexAttributes(m_Device, bindings, arrays, bindings.sourceMask & ~streamChannels));
    m_Device.BeforeDrawCall(false);
    // Asked after BeforeDrawCall, which settles whether a program is in force; without one nothing
    // is drawn or counted.
    if (!GLES2DrawHasProgram())
        return;
    GL().drawElements(GLESTopologyMode(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    // Quads arrive converted: two triangles each.
    m_Device.GetFrameStats().AddDrawCall(
        GLESPrimitiveCount(topology == kQuads ? kTriangles : topology, indexCount), vertexCount);
}

// Maps the GL buffer directly when the extensions allow it, otherwise hands out the CPU copy
// through the base class. For dynamic data each call first moves to the next buffer, 0, 1, 2 and
// back to 0, away from the one the last draws read.
bool GLES2VBO::MapVertexStream(VertexStreamMapping& out, int32_t stream) {
    m_CurrentVertexBuffer = HasStreamWithMode(kStreamDynamic) ? (m_CurrentVertexBuffer + 1) % 3 : 0;
    const StreamInfo& info = GetStream(stream);
    const uint32_t length = static_cast<uint32_t>(info.stride) * GetVertexCount();
    const bool whole = info.offset == 0 && length == GetDataSize();
    const GLESExtensionEntries& ext = GL().ext;
    const bool range = GetGLESCaps().hasMapBufferRange && ext.mapBufferRange != nullptr;
    // This entry point has no range arguments and maps the entire buffer, so it serves only a
    // stream that spans all the data.
    const bool oes = whole && GetGLESCaps().hasMapBuffer && ext.mapBuffer != nullptr;
    const uint32_t buffer = m_VertexBuffers[m_CurrentVertexBuffer];
    if (!m_UsesVertexBuffers || buffer == 0 || !(range || oes))
        return BufferedVBO::MapVertexStream(out, stream);
    GL().bindBuffer(GL_ARRAY_BUFFER, buffer);
    void* mapped = range ? ext.mapBufferRange(GL_ARRAY_BUFFER, info.offset, length,
                                              whole ? GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT
                                                    : GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT)
                         : ext.mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
    if (mapped == nullptr) {
        GL().bindBuffer(GL_ARRAY_BUFFER, 0);
        return false;
    }
    out = {static_cast<uint8_t*>(mapped), info.channelMask, info.stride, GetVertexCount()};
    // The copy would be stale once the mapping is written.
    FreeVertexCopy();
    m_StreamMapped[stream] = 1;
    // Tells UnmapVertexStream that the mapping came through the entry point without a range.
    m_MappedWholeBuffer = !range;
    return true;
}

// Ends a GL mapping, or, when the writes went to the CPU copy, sends that whole copy to the
// current buffer. Unmapping acts on the bound buffer, so the bind comes first.
void GLES2VBO::UnmapVertexStream(int32_t stream) {
    m_StreamMapped[stream] = 0;
    if (m_UsesVertexBuffers) {
        GL().bindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentVertexBuffer]);
        const bool range = GetGLESCaps().hasMapBufferRange && GL().ext.mapBufferRange != nullptr;
        if ((range || (GetGLESCaps().hasMapBuffer && m_MappedWholeBuffer)) && GL().ext.unmapBuffer != nullptr)
            GL().ext.unmapBuffer(GL_ARRAY_BUFFER);
        else if (GetVertexCopy() != nullptr)
            GL().bufferSubData(GL_ARRAY_BUFFER, 0, GetDataSize(), GetVertexCopy());
        GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    }
    m_MappedWholeBuffer = false;
}

} // namespace Orvex
