// Runtime/GfxDevice/GLES/BufferManagerGLES30.h
#pragma once
// The process's pool of OpenGL ES 3.0 buffer objects. A buffer handed back while the GPU may
// still read it waits two pool frames; idle buffers go out again for requests they fit (at least
// the size, less than twice it), and every tenth frame the long-idle ones, large ones sooner, are
// deleted. The pool's frames count the device's EndFrame calls only.
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {

class BufferManagerGLES30 {
public:
    // Made on first use and kept for the process.
    static BufferManagerGLES30& Get();

    BufferManagerGLES30() = default;
    ~BufferManagerGLES30();
    BufferManagerGLES30(const BufferManagerGLES30&) = delete;
    BufferManagerGLES30& operator=(const BufferManagerGLES30&) = delete;

    // The caller owns the buffer until it releases it. Sizes are 32-bit: a larger one is refused,
    // logged, with null.
    DataBufferGLES30* AcquireBuffer(size_t size, int32_t kind);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    void AdvanceFrame();
    // The context is gone: every buffer the pool holds is freed without a GL call. Buffers held
    // by their users stay theirs.
    void InvalidateAll();
    // The device goes, and with it the context its buffers live in: every buffer the pool holds is
    // deleted now, while that context is current, so that no later device takes a dead one.
    void DeleteAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount(int32_t kind) const;

private:
    using FreeList = std::multimap<int32_t, DataBufferGLES30*>;

    // Out-of-table kinds share the last list.
    FreeList& FreeListOf(int32_t kind);
    void EnterFree(DataBufferGLES30* buffer);
    void Prune();

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    FreeList m_FreeBuffers[kDataBufferKindCount + 1];
};

} // namespace Orvex
