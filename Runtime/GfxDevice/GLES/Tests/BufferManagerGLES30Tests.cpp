/*
 * Checks the OpenGL ES 3.0 buffer pool against a real test context: reuse by kind and size, the
 * wait before a released buffer is free, pruning of idle buffers, uploads and mappings, context
 * loss and refused input. Time is the pool's own frame counter, moved by AdvanceFrame, so the
 * tests choose exact frames instead of waiting. Call counters on the GL entry points show which GL
 * work an operation caused, and the buffer's contents are read back through GL.
 */
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

class BufferManagerGLES30Test : public GLES3TestContextTest {
protected:
    // Moves forward only; a frame already reached leaves the pool as it is.
    void AdvanceTo(uint32_t frame) {
        while (m_Pool.GetFrame() < frame)
            m_Pool.AdvanceFrame();
    }
    // A free buffer of the size, drawn last in the frame.
    void AddFreeBuffer(int32_t size, int32_t kind, uint32_t usedFrame) {
        AdvanceTo(usedFrame);
        DataBufferGLES30* buffer = m_Pool.AcquireBuffer(static_cast<size_t>(size), kind);
        buffer->EnsureSize(size);
        buffer->RecordRender();
        buffer->Release();
        // A buffer drawn in a frame becomes free on the second advance after it, so the pool is
        // left two frames past usedFrame.
        AdvanceTo(usedFrame + 2);
    }
    // The buffer's bytes as GL holds them.
    std::vector<uint8_t> Contents(const DataBufferGLES30& buffer) {
        std::vector<uint8_t> bytes(static_cast<size_t>(buffer.GetSize()));
        glBindBuffer(buffer.GetTarget(), buffer.GetBuffer());
        const void* mapped = glMapBufferRange(buffer.GetTarget(), 0, buffer.GetSize(), GL_MAP_READ_BIT);
        // If the mapping fails the bytes stay zero, so a comparison with nonzero data fails
        // instead of reading through null.
        if (mapped != nullptr)
            std::memcpy(bytes.data(), mapped, bytes.size());
        glUnmapBuffer(buffer.GetTarget());
        glBindBuffer(buffer.GetTarget(), 0);
        return bytes;
    }

    BufferManagerGLES30 m_Pool;
};

TEST_F(BufferManagerGLES30Test, ReusesAFreeBufferOfTheKindBelowTwiceTheRequest) {
    struct Case {
        int32_t freeSize;
        int32_t freeKind;
        int32_t request;
        bool reused;
    };
    // The request is 1,000 bytes of dynamic vertex data each time. 1,999 and 1,000 mark the ends
    // of the accepted range, 2,000 and 999 lie just outside it, and the last case has a fitting
    // size but the wrong kind.
    const Case cases[] = {
        {1999, kDataBufferDynamicVertex, 1000, true},  {1000, kDataBufferDynamicVertex, 1000, true},
        {2000, kDataBufferDynamicVertex, 1000, false}, {999, kDataBufferDynamicVertex, 1000, false},
        {1500, kDataBufferStaticIndex, 1000, false},
    };
    for (const Case& c : cases) {
        BufferManagerGLES30 pool;
        DataBufferGLES30* free = pool.AcquireBuffer(static_cast<size_t>(c.freeSize), c.freeKind);
        free->EnsureSize(c.freeSize);
        // Past the first two frames a buffer that was never drawn is free as soon as it is
        // released, which the free count below relies on.
        pool.AdvanceFrame();
        pool.AdvanceFrame();
        free->Release();
        ASSERT_EQ(pool.GetFreeCount(c.freeKind), 1u);
        DataBufferGLES30* got = pool.AcquireBuffer(static_cast<size_t>(c.request), kDataBufferDynamicVertex);
        EXPECT_EQ(got == free, c.reused) << c.freeSize;
        // A reused buffer keeps its storage; a new one has none yet.
        EXPECT_EQ(got->IsStorageAllocated(), c.reused) << c.freeSize;
        // A reused buffer reports its own larger size, 1,999 for a request of 1,000, so callers
        // can't take GetSize as the size they asked for.
        EXPECT_EQ(got->GetSize(), c.reused ? c.freeSize : c.request) << c.freeSize;
        got->Release();
    }
}

TEST_F(BufferManagerGLES30Test, ABufferDrawnInAFrameIsFreeOnlyAfterTheSecondAdvance) {
    // Frame 5 is past the opening frames in which undrawn buffers wait too, so the wait seen here
    // comes from the recorded render: still pending in frame 6, free in frame 7.
    AdvanceTo(5);
    DataBufferGLES30* buffer = m_Pool.AcquireBuffer(64, kDataBufferDynamicVertex);
    buffer->RecordRender();
    buffer->Release();
    EXPECT_EQ(m_Pool.GetPendingCount(), 1u);
    m_Pool.AdvanceFrame();
    EXPECT_EQ(m_Pool.GetPendingCount(), 1u);
    m_Pool.AdvanceFrame();
    EXPECT_EQ(m_Pool.GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferDynamicVertex), 1u);
    // Getting the same pointer back shows that the buffer really is reusable, not merely counted
    // as free.
    EXPECT_EQ(m_Pool.AcquireBuffer(64, kDataBufferDynamicVertex), buffer);
    buffer->Release();
}

TEST_F(BufferManagerGLES30Test, ABufferNeverDrawnWaitsOnlyInTheFirstTwoFrames) {
    // The swap-with-last compaction must still look at the buffer swapped in.
    std::array<DataBufferGLES30*, 3> early = {};
    for (DataBufferGLES30*& buffer : early) {
        buffer = m_Pool.AcquireBuffer(16, kDataBufferStaticVertex);
        buffer->Release();
    }
    EXPECT_EQ(m_Pool.GetPendingCount(), 3u);
    // All three buffers fall due on the same advance, so a pass that skipped a swapped-in buffer
    // would leave one pending.
    AdvanceTo(2);
    EXPECT_EQ(m_Pool.GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferStaticVertex), 3u);
    // The three free buffers of 16 bytes are too small for 1,000, so this makes a fourth, and its
    // release in frame 2 goes straight to the free list.
    DataBufferGLES30* later = m_Pool.AcquireBuffer(1000, kDataBufferStaticVertex);
    later->Release();
    EXPECT_EQ(m_Pool.GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferStaticVertex), 4u);
}

TEST_F(BufferManagerGLES30Test, PrunesIdleBuffersByAgeAndSizeEveryTenthFrame) {
    struct Case {
        int32_t size;
        uint32_t usedFrame;
        uint32_t frame;
        bool pruned;
    };
    // The cases sit in pairs around the age limits: an empty buffer goes at an age of 60 frames
    // but stays at 58, and one of 300,000 bytes goes at 9 but stays at 8. The 54,000-byte buffer,
    // gone by frame 50, shows a limit between those of the two sizes.
    const Case cases[] = {
        {0, 0, 60, true},        {0, 2, 60, false},    {300000, 11, 20, true},
        {300000, 12, 20, false}, {54000, 0, 50, true},
    };
    for (const Case& c : cases) {
        BufferManagerGLES30 pool;
        while (pool.GetFrame() < c.usedFrame)
            pool.AdvanceFrame();
        DataBufferGLES30* buffer = pool.AcquireBuffer(static_cast<size_t>(c.size), kDataBufferDynamicIndex);
        buffer->EnsureSize(c.size);
        buffer->RecordRender();
        buffer->Release();
        // Counting starts once the buffer is released, so a deletion seen here comes from the
        // frame advances.
        GLESCallCounter<&GLESEntryPoints::deleteBuffers> deletes;
        while (pool.GetFrame() < c.frame)
            pool.AdvanceFrame();
        EXPECT_EQ(pool.GetFreeCount(kDataBufferDynamicIndex), c.pruned ? 0u : 1u)
            << c.size << " " << c.usedFrame;
        EXPECT_EQ(deletes.Count(), c.pruned ? 1 : 0) << c.size << " " << c.usedFrame;
    }
}

TEST_F(BufferManagerGLES30Test, AWholeFirstUploadMakesTheStorageWithItsDataInOneCall) {
    struct Case {
        intptr_t offset;
        int32_t length;
        int bufferDataCalls;
        int subDataCalls;
    };
    // Writing all 8 bytes needs one bufferData call; writing the last 4 first makes the storage
    // and then fills part of it with bufferSubData.
    const Case cases[] = {{0, 8, 1, 0}, {4, 4, 1, 1}};
    const std::array<uint8_t, 8> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case& c : cases) {
        // The pool stays in frame 0, where released buffers wait, so the second case gets a new
        // buffer without storage instead of the first one again.
        DataBufferGLES30* buffer = m_Pool.AcquireBuffer(8, kDataBufferStaticVertex);
        GLESCallCounter<&GLESEntryPoints::bufferData> data;
        GLESCallCounter<&GLESEntryPoints::bufferSubData> subData;
        buffer->Upload(c.offset, c.length, bytes.data());
        EXPECT_EQ(data.Count(), c.bufferDataCalls) << c.offset;
        EXPECT_EQ(subData.Count(), c.subDataCalls) << c.offset;
        std::vector<uint8_t> expected(8, 0);
        std::memcpy(expected.data() + c.offset, bytes.data(), static_cast<size_t>(c.length));
        const std::vector<uint8_t> contents = Contents(*buffer);
        // After the partial upload only the written tail is compared, because GL leaves the first
        // four bytes undefined when storage is made without data.
        if (c.offset == 0)
            EXPECT_EQ(contents, expected);
        else
            EXPECT_TRUE(std::equal(contents.begin() + c.offset, contents.end(), bytes.begin())) << c.offset;
        buffer->Release();
    }
}

TEST_F(BufferManagerGLES30Test, WritesThroughAMappingReachTheBuffer) {
    DataBufferGLES30* buffer = m_Pool.AcquireBuffer(4, kDataBufferDynamicUniform);
    // Advancing after the acquisition makes the updated frame, 3, differ from the frame in which
    // the buffer was obtained.
    AdvanceTo(3);
    void* mapped = buffer->Map(0, 4, GL_MAP_WRITE_BIT);
    ASSERT_NE(mapped, nullptr);
    const std::array<uint8_t, 4> bytes = {9, 8, 7, 6};
    std::memcpy(mapped, bytes.data(), bytes.size());
    buffer->Unmap();
    EXPECT_EQ(buffer->GetUpdatedFrame(), 3u);
    EXPECT_EQ(Contents(*buffer), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    buffer->Release();
}

TEST_F(BufferManagerGLES30Test, InvalidateAllFreesThePoolsBuffersWithoutAGLCall) {
    // The pool ends up with one buffer in each state: free, released but pending, and still held
    // by a caller.
    AddFreeBuffer(32, kDataBufferStaticUniform, 4);
    DataBufferGLES30* pending = m_Pool.AcquireBuffer(32, kDataBufferTransformFeedback);
    pending->RecordRender();
    pending->Release();
    DataBufferGLES30* held = m_Pool.AcquireBuffer(32, kDataBufferStaticVertex);
    GLESCallCounter<&GLESEntryPoints::deleteBuffers> deletes;
    m_Pool.InvalidateAll();
    EXPECT_EQ(deletes.Count(), 0);
    EXPECT_EQ(m_Pool.GetPendingCount(), 0u);
    EXPECT_EQ(m_Pool.GetFreeCount(kDataBufferStaticUniform), 0u);
    // Held buffers are left to their holder, so this one keeps its GL name through the
    // invalidation.
    EXPECT_NE(held->GetBuffer(), 0u);
    held->Release();
}

TEST_F(BufferManagerGLES30Test, AnUnknownKindIsLoggedAndWorksOnTheCopyTarget) {
    ConsoleCapture console;
    DataBufferGLES30* buffer = m_Pool.AcquireBuffer(4, 9);
    // The two messages come from one acquisition, the binding lookup first and the usage lookup
    // second, and the captured text joins them without a separator.
    EXPECT_EQ(console.GetText(),
              "ERROR: Invalid DataBufferGLES30 binding: 9ERROR: Invalid DataBufferGLES30 usage: 9");
    EXPECT_EQ(buffer->GetTarget(), static_cast<uint32_t>(GL_COPY_WRITE_BUFFER));
    const std::array<uint8_t, 4> bytes = {4, 3, 2, 1};
    buffer->Upload(0, 4, bytes.data());
    EXPECT_EQ(Contents(*buffer), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // From frame 2 on an undrawn buffer is free on release, so the next acquisition shows that
    // unknown kinds are pooled and matched like the others.
    AdvanceTo(2);
    buffer->Release();
    EXPECT_EQ(m_Pool.AcquireBuffer(4, 9), buffer);
    buffer->Release();
}

TEST_F(BufferManagerGLES30Test, RefusesSizesPastThirtyTwoBits) {
    ConsoleCapture console;
    // 2,147,483,648 is one more than a signed 32-bit size can hold; the pool answers null, so
    // callers with unbounded sizes have to check the result.
    EXPECT_EQ(m_Pool.AcquireBuffer(size_t{1} << 31, kDataBufferDynamicVertex), nullptr);
    EXPECT_NE(console.GetText().find("past the 32-bit size limit"), std::string::npos);
}

} // namespace
} // namespace Orvex
