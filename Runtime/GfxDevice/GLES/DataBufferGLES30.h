// Runtime/GfxDevice/GLES/DataBufferGLES30.h
#pragma once
// One OpenGL ES 3.0 buffer object with the frames the pool needs to recycle it: when its storage
// was made, last written and last read by a draw. Its storage is made on first need, so a buffer
// handed out again keeps what it had.
#include <cstddef>
#include <cstdint>

namespace Orvex {

class BufferManagerGLES30;

// The kind picks the binding target and the usage hint.
enum DataBufferKindGLES30 : int32_t {
    kDataBufferStaticVertex = 0,
    kDataBufferDynamicVertex = 1,
    kDataBufferTransformFeedback = 2,
    kDataBufferStaticIndex = 3,
    kDataBufferDynamicIndex = 4,
    kDataBufferStaticUniform = 5,
    kDataBufferDynamicUniform = 6,
    kDataBufferKindCount = 7
};

class DataBufferGLES30 {
public:
    // A kind outside the table is logged and works on the copy-write target.
    DataBufferGLES30(BufferManagerGLES30& manager, int32_t size, int32_t kind);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // The context that owned the name is gone: it is dropped without a GL call.
    void ForgetBuffer();
    // Back to the pool; the caller must not touch the buffer afterwards.
    void Release();

    void Recreate(int32_t size) { RecreateWithData(size, nullptr); }
    void RecreateWithData(int32_t size, const void* data);
    // New storage only when there is none or it is smaller than the size.
    void EnsureSize(int32_t size);
    // A first upload of the whole buffer makes its storage with the data in one call.
    void Upload(intptr_t offset, int32_t length, const void* data);
    // After the caller wrote through a mapping of its own.
    void RecordUpdate();
    // The mapping stays open until Unmap; null when the driver refuses it.
    void* Map(intptr_t offset, int32_t length, uint32_t access);
    void FlushMappedRange(intptr_t offset, int32_t length);
    void Unmap();
    // Every draw or transform feedback that reads the buffer calls it.
    void RecordRender();
    // Drawn in the pool's current or previous frame.
    bool IsInUse() const;

    uint32_t GetBuffer() const { return m_GLBuffer; }
    int32_t GetSize() const { return m_Size; }
    int32_t GetKind() const { return m_Kind; }
    uint32_t GetTarget() const { return m_Target; }
    uint32_t GetUsage() const { return m_Usage; }
    bool IsStorageAllocated() const { return m_StorageAllocated; }
    uint32_t GetAllocatedFrame() const { return m_AllocatedFrame; }
    uint32_t GetUpdatedFrame() const { return m_UpdatedFrame; }
    uint32_t GetUsedFrame() const { return m_UsedFrame; }

private:
    void Bind() const;
    void Unbind() const;

    BufferManagerGLES30* m_Manager;
    uint32_t m_GLBuffer = 0;
    int32_t m_Size;
    int32_t m_Kind;
    uint32_t m_Target;
    uint32_t m_Usage;
    bool m_StorageAllocated = false;
    uint32_t m_AllocatedFrame = 0;
    uint32_t m_UpdatedFrame = 0;
    uint32_t m_UsedFrame = 0;
};

// A held buffer back to the pool, or (the context gone) dropped without a GL call; either way the
// pointer becomes null. Null is ignored.
void ReleasePooledBuffer(DataBufferGLES30*& buffer);
void ForgetPooledBuffer(DataBufferGLES30*& buffer);

} // namespace Orvex
