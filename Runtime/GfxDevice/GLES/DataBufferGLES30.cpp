/*
 * Wraps one GL buffer name and stamps it with the pool's frame number when storage is made, data
 * is written or a draw is recorded. The constructor only generates the name; storage comes with
 * the first call that needs it. Operations on the data bind the buffer to its own target and then
 * bind 0 there, so a caller that draws must bind it after them. On release, the stamp of the last
 * draw decides whether the buffer waits or can be reused at once.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESBufferObjects.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace Orvex {

namespace {

struct KindEntry {
    GLenum target;
    GLenum usage;
};

// Indexed by DataBufferKindGLES30, so the rows must keep the enum's order. A missing row would
// leave zeroes at the end without a compile error.
constexpr KindEntry kKinds[kDataBufferKindCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY},
    {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

KindEntry KindEntryOf(int32_t kind) {
    if (kind >= 0 && kind < kDataBufferKindCount)
        return kKinds[kind];
    PrintfConsole("ERROR: Invalid DataBufferGLES30 binding: %d", kind);
    PrintfConsole("ERROR: Invalid DataBufferGLES30 usage: %d", kind);
    // Draws take nothing from the copy-write target, so binding an unknown kind there leaves the
    // vertex and index bindings alone.
    return {GL_COPY_WRITE_BUFFER, GL_DYNAMIC_DRAW};
}

} // namespace

DataBufferGLES30::DataBufferGLES30(BufferManagerGLES30& manager, int32_t size, int32_t kind)
    : m_Manager(&manager), m_Size(size), m_Kind(kind) {
    const KindEntry entry = KindEntryOf(kind);
    m_Target = entry.target;
    m_Usage = entry.usage;
    GL().genBuffers(1, &m_GLBuffer);
}

DataBufferGLES30::~DataBufferGLES30() {
    // Needs the owning context to be current, unless ForgetBuffer dropped the name first.
    DeleteTrackedBuffer(m_GLBuffer);
}

void DataBufferGLES30::ForgetBuffer() {
    ForgetTrackedBuffer(m_GLBuffer);
}

void DataBufferGLES30::Release() {
    m_Manager->ReleaseBuffer(this);
}

void DataBufferGLES30::Bind() const {
    GL().bindBuffer(m_Target, m_GLBuffer);
}

void DataBufferGLES30::Unbind() const {
    GL().bindBuffer(m_Target, 0);
}

void DataBufferGLES30::RecreateWithData(int32_t size, const void* data) {
    Bind();
    SpecifyTrackedBuffer(m_Target, m_GLBuffer, static_cast<uint32_t>(size), data, m_Usage, this);
    Unbind();
    // The size follows the new storage, up or down, and the pool files the buffer under it on
    // release.
    m_Size = size;
    m_AllocatedFrame = m_Manager->GetFrame();
    m_StorageAllocated = true;
}

void DataBufferGLES30::EnsureSize(int32_t size) {
    // Growing makes fresh storage, so the old contents are lost; a buffer that is large enough
    // keeps them.
    if (!m_StorageAllocated || m_Size < size)
        Recreate(size);
}

void DataBufferGLES30::Upload(intptr_t offset, int32_t length, const void* data) {
    if (!m_StorageAllocated) {
        // With a size of 4,096 and no storage, a write of 4,096 bytes at 0 takes this path. A
        // write of 1,024 first makes 4,096 empty bytes and then fills its part.
        if (offset == 0 && length == m_Size) {
            RecreateWithData(m_Size, data);
            m_UpdatedFrame = m_Manager->GetFrame();
            return;
        }
        Recreate(m_Size);
    }
    Bind();
    if (GetGLESCaps().avoidBufferSubData) {
        void* mapped =
            GL().mapBufferRange(m_Target, offset, length,
                                GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (mapped != nullptr) {
            std::memcpy(mapped, data, static_cast<size_t>(length));
            GL().unmapBuffer(m_Target);
        }
    } else {
        GL().bufferSubData(m_Target, offset, length, data);
    }
    Unbind();
    m_UpdatedFrame = m_Manager->GetFrame();
}

void DataBufferGLES30::RecordUpdate() {
    m_UpdatedFrame = m_Manager->GetFrame();
}

void* DataBufferGLES30::Map(intptr_t offset, int32_t length, uint32_t access) {
    // A range can be mapped only in a buffer that has storage.
    if (!m_StorageAllocated)
        Recreate(m_Size);
    Bind();
    void* mapped = GL().mapBufferRange(m_Target, offset, length, access);
    // The mapping belongs to the buffer object and not to the binding, so it stays open after
    // this.
    Unbind();
    return mapped;
}

void DataBufferGLES30::FlushMappedRange(intptr_t offset, int32_t length) {
    // Valid only for a mapping opened with GL_MAP_FLUSH_EXPLICIT_BIT; the offset counts from the
    // start of the mapping.
    Bind();
    GL().flushMappedBufferRange(m_Target, offset, length);
    Unbind();
}

void DataBufferGLES30::Unmap() {
    Bind();
    GL().unmapBuffer(m_Target);
    Unbind();
    m_UpdatedFrame = m_Manager->GetFrame();
}

void DataBufferGLES30::RecordRender() {
    m_UsedFrame = m_Manager->GetFrame();
}

bool DataBufferGLES30::IsInUse() const {
    // A buffer drawn in frame 7 is in use in frames 7 and 8 and idle from 9. The unsigned
    // difference stays right when the frame counter wraps.
    return m_Manager->GetFrame() - m_UsedFrame < 2;
}

void ReleasePooledBuffer(DataBufferGLES30*& buffer) {
    if (buffer != nullptr)
        buffer->Release();
    buffer = nullptr;
}

void ForgetPooledBuffer(DataBufferGLES30*& buffer) {
    if (buffer != nullptr) {
        buffer->ForgetBuffer();
        delete buffer;
    }
    buffer = nullptr;
}

} // namespace Orvex
