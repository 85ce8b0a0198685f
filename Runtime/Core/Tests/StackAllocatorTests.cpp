#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "Runtime/Core/Tests/PoisonedMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <new>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

class StackAllocatorTest : public ::testing::Test {
protected:
    bool InBlock(const void* pointer) const {
        return m_Stack.Contains(pointer) && !m_Overflow.Contains(pointer);
    }

    OrvexDefaultAllocator m_Overflow{"overflow"};
    StackAllocator m_Stack{1024, "stack", &m_Overflow};
};

TEST_F(StackAllocatorTest, AlignsBlocksAndAnswersTheRequestedSize) {
    for (size_t alignment : {16, 32, 64}) {
        void* block = m_Stack.Allocate(13, alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(InBlock(block));
        EXPECT_EQ(Address(block) % alignment, 0u);
        EXPECT_EQ(m_Stack.GetRequestedSize(block), 13u);
        EXPECT_EQ(m_Stack.GetUsedBytes(), 13u);
        EXPECT_EQ(m_Stack.GetBookKeepingBytes(), 16u);
        m_Stack.Deallocate(block);
    }
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    EXPECT_EQ(m_Stack.GetReservedBytes(), 1024u);
}

// The temporary label's inline bump for alignment 16 decides as Allocate does: the block rounded
// up to 16 must fit, also when the block's own size is no multiple of 16 and after a block that
// left padding behind it.
TEST(StackAllocatorBump, FitsExactlyWhatAllocateFits) {
    struct Case {
        size_t blockSize;
        size_t below;  // a block allocated first, 0 for none
        size_t size;
        bool fits;
    };
    const Case cases[] = {
        {1024, 0, 1008, true}, {1024, 0, 1009, false}, {1000, 0, 976, true},  {1000, 0, 977, false},
        {1000, 0, 984, false}, {1024, 13, 976, true},  {1024, 13, 977, false}, {1024, 0, SIZE_MAX, false},
    };
    OrvexDefaultAllocator overflow("overflow");
    for (const Case& c : cases) {
        StackAllocator bumped(c.blockSize, "bumped", &overflow);
        StackAllocator allocated(c.blockSize, "allocated", &overflow);
        void* below = c.below != 0 ? bumped.TryAllocateAligned16(c.below) : nullptr;
        EXPECT_EQ(below != nullptr, c.below != 0);
        void* block = bumped.TryAllocateAligned16(c.size);
        EXPECT_EQ(block != nullptr, c.fits) << c.blockSize << " " << c.size;
        void* reference = c.below != 0 ? allocated.Allocate(c.below, 16) : nullptr;
        if (c.size != SIZE_MAX) {
            void* placed = allocated.Allocate(c.size, 16);
            EXPECT_EQ(!overflow.Contains(placed), c.fits) << c.blockSize << " " << c.size;
            allocated.Deallocate(placed);
        }
        allocated.Deallocate(reference);
        bumped.Deallocate(block);
        bumped.Deallocate(below);
    }
}

// The block is 16-aligned and each block needs 16 header bytes below its user area.
TEST_F(StackAllocatorTest, ServesRequestsThatFitTheRoomLeft) {
    struct Case {
        size_t size;
        bool inBlock;
    };
    const Case cases[] = {{1008, true}, {1009, false}, {4000, false}};
    for (const Case& c : cases) {
        void* block = m_Stack.Allocate(c.size, 16);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(InBlock(block), c.inBlock) << c.size;
        EXPECT_EQ(m_Stack.GetRequestedSize(block), c.size);
        m_Stack.Deallocate(block);
    }
    EXPECT_EQ(m_Overflow.GetUsedBytes(), 0u);
}

TEST_F(StackAllocatorTest, OutOfOrderFreesReturnTheirSpaceWithTheTop) {
    void* a = m_Stack.Allocate(100, 16);
    void* b = m_Stack.Allocate(100, 16);
    void* c = m_Stack.Allocate(100, 16);
    m_Stack.Deallocate(b);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 200u);
    EXPECT_EQ(m_Stack.GetNumberOfAllocations(), 2u);
    EXPECT_EQ(m_Stack.GetBookKeepingBytes(), 32u);
    // b's space is still held while c sits above it.
    void* above = m_Stack.Allocate(100, 16);
    EXPECT_GT(Address(above), Address(c));
    m_Stack.Deallocate(above);

    m_Stack.Deallocate(c);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 100u);
    // The top is a again, so the next block takes b's place.
    void* next = m_Stack.Allocate(100, 16);
    EXPECT_EQ(next, b);
    m_Stack.Deallocate(next);
    m_Stack.Deallocate(a);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    EXPECT_EQ(m_Stack.GetNumberOfAllocations(), 0u);
    EXPECT_FALSE(m_Stack.Contains(a)) << "an empty stack owns nothing in its block";
}

TEST_F(StackAllocatorTest, OverflowGoesToTheOverflowAllocatorAndBackThroughTheStack) {
    void* low = m_Stack.Allocate(900, 16);
    void* overflowed = m_Stack.Allocate(200, 16);
    ASSERT_TRUE(low && overflowed);
    EXPECT_TRUE(InBlock(low));
    EXPECT_TRUE(m_Overflow.Contains(overflowed));
    EXPECT_TRUE(m_Stack.Contains(overflowed));
    EXPECT_EQ(m_Stack.GetRequestedSize(overflowed), 200u);
    EXPECT_EQ(m_Overflow.GetUsedBytes(), 200u);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 900u);

    m_Stack.Deallocate(overflowed);
    EXPECT_EQ(m_Overflow.GetUsedBytes(), 0u);
    EXPECT_FALSE(m_Overflow.Contains(overflowed));
    EXPECT_TRUE(InBlock(low));
    m_Stack.Deallocate(low);
}

TEST_F(StackAllocatorTest, ReallocateResizesInPlaceOrMovesWithContents) {
    char* first = static_cast<char*>(m_Stack.Reallocate(nullptr, 100, 16));
    ASSERT_NE(first, nullptr);
    std::strcpy(first, "first");
    // The top grows in place while there is room.
    EXPECT_EQ(m_Stack.Reallocate(first, 300, 16), first);
    EXPECT_EQ(m_Stack.GetRequestedSize(first), 300u);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 300u);

    char* second = static_cast<char*>(m_Stack.Allocate(50, 16));
    std::strcpy(second, "second");
    // Below the top a block may only shrink in place.
    EXPECT_EQ(m_Stack.Reallocate(first, 200, 16), first);
    char* moved = static_cast<char*>(m_Stack.Reallocate(first, 400, 16));
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(Address(moved), Address(second));
    EXPECT_STREQ(moved, "first");
    EXPECT_EQ(m_Stack.GetUsedBytes(), 450u);

    // Growing past the block's end leaves for the overflow allocator, contents and all.
    char* overflowed = static_cast<char*>(m_Stack.Reallocate(second, 2000, 16));
    ASSERT_NE(overflowed, nullptr);
    EXPECT_TRUE(m_Overflow.Contains(overflowed));
    EXPECT_STREQ(overflowed, "second");
    char* regrown = static_cast<char*>(m_Stack.Reallocate(overflowed, 3000, 16));
    ASSERT_NE(regrown, nullptr);
    EXPECT_STREQ(regrown, "second");
    EXPECT_EQ(m_Overflow.GetUsedBytes(), 3000u);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 400u);

    m_Stack.Deallocate(regrown);
    m_Stack.Deallocate(moved);
    EXPECT_EQ(m_Overflow.GetUsedBytes(), 0u);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
}

// The stack keeps where its top ends; a top that grew in place must push the next block past it.
TEST_F(StackAllocatorTest, NextBlockStartsPastATopThatGrewInPlace) {
    char* top = static_cast<char*>(m_Stack.Allocate(100, 16));
    ASSERT_EQ(m_Stack.Reallocate(top, 300, 16), top);
    char* next = static_cast<char*>(m_Stack.Allocate(16, 16));
    // The grown top ends 300 bytes in; 16-aligned, the next header follows at 304.
    EXPECT_EQ(Address(next), Address(top) + 304 + 16);
    m_Stack.Deallocate(next);
    ASSERT_EQ(m_Stack.Reallocate(top, 40, 16), top);
    next = static_cast<char*>(m_Stack.Allocate(16, 16));
    EXPECT_EQ(Address(next), Address(top) + 48 + 16);
    m_Stack.Deallocate(next);
    m_Stack.Deallocate(top);
}

// Space in the block that holds no live block is poisoned: a block released below the top, the popped
// top with the header of the block below it, the tail a block shrank from, and the room never used; the
// shrunk block itself stays the caller's.
TEST_F(StackAllocatorTest, ReadingReleasedSpaceIsReported) {
    if (!kPoisonsMemory)
        GTEST_SKIP() << "memory is poisoned only with AddressSanitizer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char* shrunk = static_cast<char*>(m_Stack.Allocate(64, 16));
    char* marked = static_cast<char*>(m_Stack.Allocate(64, 16));
    char* top = static_cast<char*>(m_Stack.Allocate(64, 16));
    ASSERT_EQ(m_Stack.Reallocate(shrunk, 16, 16), shrunk);
    m_Stack.Deallocate(marked);
    EXPECT_DEATH(ReadByte(marked), kPoisonReport);
    m_Stack.Deallocate(top);
    for (const char* stale : {top, marked - 16, shrunk + 40, top + 200})
        EXPECT_DEATH(ReadByte(stale), kPoisonReport) << stale - shrunk;
    std::memset(shrunk, 1, 16);
}

TEST_F(StackAllocatorTest, ContainsRefusesForeignPointers) {
    void* system = std::malloc(8);
    void* own = m_Stack.Allocate(8, 16);
    EXPECT_TRUE(m_Stack.Contains(own));
    EXPECT_FALSE(m_Stack.Contains(system));
    EXPECT_FALSE(m_Stack.Contains(nullptr));
    m_Stack.Deallocate(own);
    std::free(system);
}

// Block sizes run 1, 2, 4, ... up to 1 MiB, then grow by 1 MiB: the first of them holding the old
// block and the overflow peak.
TEST(StackAllocator, FrameUpkeepGrowsTheBlockToCoverTheOverflowPeak) {
    struct Case {
        size_t blockSize;
        size_t overflow;
        size_t grown;
    };
    const Case cases[] = {
        {1024, 2000, 4096},
        {512 * 1024, 600000, 2 * 1024 * 1024},
        {1024 * 1024, 1024 * 1024 + 1, 3 * 1024 * 1024},
    };
    OrvexDefaultAllocator overflow("overflow");
    for (const Case& c : cases) {
        StackAllocator stack(c.blockSize, "stack", &overflow);
        void* block = stack.Allocate(c.overflow, 16);
        ASSERT_TRUE(overflow.Contains(block));
        stack.DoFrameUpkeep(false);
        EXPECT_EQ(stack.GetBlockSize(), c.blockSize) << "overflow is still out";
        stack.Deallocate(block);
        stack.DoFrameUpkeep(false);
        EXPECT_EQ(stack.GetBlockSize(), c.grown) << c.blockSize;
        EXPECT_EQ(stack.GetReservedBytes(), c.grown);
        stack.DoFrameUpkeep(false);
        EXPECT_EQ(stack.GetBlockSize(), c.grown) << "the peak was cleared";
        void* fits = stack.Allocate(c.overflow, 16);
        EXPECT_FALSE(overflow.Contains(fits));
        stack.Deallocate(fits);
    }
}

TEST_F(StackAllocatorTest, FrameUpkeepWaitsForAnEmptyStack) {
    void* overflowed = m_Stack.Allocate(2000, 16);
    m_Stack.Deallocate(overflowed);
    void* live = m_Stack.Allocate(10, 16);
    m_Stack.DoFrameUpkeep(false);
    EXPECT_EQ(m_Stack.GetBlockSize(), 1024u);
    m_Stack.Deallocate(live);
    m_Stack.DoFrameUpkeep(false);
    EXPECT_EQ(m_Stack.GetBlockSize(), 4096u);
}

TEST_F(StackAllocatorTest, ResizeBlockOnlyWhileEmpty) {
    void* live = m_Stack.Allocate(10, 16);
    EXPECT_FALSE(m_Stack.ResizeBlock(8192));
    EXPECT_EQ(m_Stack.GetBlockSize(), 1024u);
    m_Stack.Deallocate(live);
    EXPECT_TRUE(m_Stack.ResizeBlock(8192));
    EXPECT_EQ(m_Stack.GetBlockSize(), 8192u);
    EXPECT_EQ(m_Stack.GetReservedBytes(), 8192u);
    void* large = m_Stack.Allocate(8000, 16);
    EXPECT_TRUE(InBlock(large));
    m_Stack.Deallocate(large);
}

// Stacks made by the tests are plain heap objects.
std::atomic<int> g_ReleasedStacks{0};

void DeleteStack(StackAllocator* stack) {
    delete stack;
    g_ReleasedStacks.fetch_add(1);
}

// The per-thread stack is shared by every instance, and the test program's main thread may hold
// the memory manager's, so each test attaches on threads of its own.
template <typename Body>
void RunOnNewThread(Body body) {
    std::thread(body).join();
}

class TLSAllocatorTest : public ::testing::Test {
protected:
    TLSAllocatorTest() { g_ReleasedStacks = 0; }

    StackAllocator* NewStack(size_t blockSize) { return new StackAllocator(blockSize, "stack", &m_Overflow); }

    OrvexDefaultAllocator m_Overflow{"overflow"};
    TLSAllocator m_Allocator{"ALLOC_TEMP_THREAD", &DeleteStack};
};

TEST_F(TLSAllocatorTest, ThreadWithoutStackGetsNothing) {
    void* foreign = m_Overflow.Allocate(16, 16);
    RunOnNewThread([&] {
        EXPECT_EQ(m_Allocator.GetCurrentStack(), nullptr);
        EXPECT_FALSE(m_Allocator.ServesCallingThread());
        EXPECT_EQ(m_Allocator.Allocate(16, 16), nullptr);
        EXPECT_FALSE(m_Allocator.Contains(foreign));
        EXPECT_FALSE(m_Allocator.FreeIfOwned(foreign));
        EXPECT_EQ(m_Allocator.Reallocate(foreign, 32, 16), nullptr);
        EXPECT_EQ(m_Allocator.GetRequestedSize(foreign), 0u);
        m_Allocator.DetachThread();
    });
    EXPECT_TRUE(m_Overflow.Contains(foreign));
    m_Overflow.Deallocate(foreign);
    EXPECT_EQ(g_ReleasedStacks, 0);
}

TEST_F(TLSAllocatorTest, AttachedThreadAllocatesFromItsOwnStack) {
    RunOnNewThread([&] {
        StackAllocator* stack = NewStack(4096);
        m_Allocator.AttachThread(stack);
        EXPECT_EQ(m_Allocator.GetCurrentStack(), stack);
        EXPECT_TRUE(m_Allocator.ServesCallingThread());

        void* block = m_Allocator.Allocate(100, 16);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(stack->Contains(block));
        EXPECT_TRUE(m_Allocator.Contains(block));
        EXPECT_EQ(m_Allocator.GetRequestedSize(block), 100u);
        EXPECT_EQ(m_Allocator.GetUsedBytes(), 100u);
        EXPECT_EQ(m_Allocator.GetUsedBytesWithOverhead(), 116u);
        EXPECT_EQ(m_Allocator.GetReservedBytes(), 4096u);
        EXPECT_EQ(m_Allocator.GetPeakUsedBytes(), 0u);
        EXPECT_EQ(m_Allocator.GetBlockPointer(block), nullptr);

        // Another thread, even with a stack of its own, does not own it.
        RunOnNewThread([&] {
            m_Allocator.AttachThread(NewStack(1024));
            EXPECT_FALSE(m_Allocator.Contains(block));
            EXPECT_FALSE(m_Allocator.FreeIfOwned(block));
            EXPECT_EQ(m_Allocator.Reallocate(block, 200, 16), nullptr);
            EXPECT_EQ(m_Allocator.GetReservedBytes(), 4096u + 1024u);
            m_Allocator.DetachThread();
        });
        EXPECT_EQ(g_ReleasedStacks, 1);

        block = m_Allocator.Reallocate(block, 200, 16);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(m_Allocator.GetUsedBytes(), 200u);
        EXPECT_TRUE(m_Allocator.FreeIfOwned(block));
        EXPECT_EQ(m_Allocator.GetUsedBytes(), 0u);
        m_Allocator.DetachThread();
        EXPECT_EQ(m_Allocator.GetCurrentStack(), nullptr);
    });
    EXPECT_EQ(m_Allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(g_ReleasedStacks, 2);
}

TEST_F(TLSAllocatorTest, OverflowedBlocksAreFreedThroughTheStack) {
    RunOnNewThread([&] {
        m_Allocator.AttachThread(NewStack(256));
        void* overflowed = m_Allocator.Allocate(1000, 16);
        EXPECT_TRUE(m_Overflow.Contains(overflowed));
        EXPECT_TRUE(m_Allocator.FreeIfOwned(overflowed));
        EXPECT_EQ(m_Overflow.GetUsedBytes(), 0u);
        m_Allocator.DetachThread();
    });
}

// Threads attach at once; each claims its own slot, and past the table's 128 slots a thread still
// gets its stack but is left out of the sums.
TEST_F(TLSAllocatorTest, ThreadsAttachConcurrentlyIntoDistinctSlots) {
    constexpr int kThreads = 130;
    constexpr size_t kBlockSize = 1024;
    std::latch attached(kThreads);
    std::latch measured(1);
    std::atomic<int> served{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            m_Allocator.AttachThread(NewStack(kBlockSize));
            void* block = m_Allocator.Allocate(8, 16);
            served += m_Allocator.GetCurrentStack()->Contains(block) ? 1 : 0;
            m_Allocator.Deallocate(block);
            attached.count_down();
            measured.wait();
            m_Allocator.DetachThread();
        });
    }
    attached.wait();
    EXPECT_EQ(m_Allocator.GetReservedBytes(), 128 * kBlockSize);
    measured.count_down();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(served, kThreads);
    EXPECT_EQ(m_Allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(g_ReleasedStacks, kThreads);
}

// A second instance (reported as an error) works on the same per-thread stacks.
TEST_F(TLSAllocatorTest, SecondInstanceSharesTheThreadsStack) {
    TLSAllocator second("second", &DeleteStack);
    RunOnNewThread([&] {
        StackAllocator* stack = NewStack(1024);
        m_Allocator.AttachThread(stack);
        EXPECT_EQ(second.GetCurrentStack(), stack);
        void* block = second.Allocate(10, 16);
        EXPECT_TRUE(m_Allocator.FreeIfOwned(block));
        m_Allocator.DetachThread();
        EXPECT_EQ(second.GetCurrentStack(), nullptr);
    });
}

// Without a custom release the stack is destroyed and freed with the "Manager" label, where the
// memory manager allocated it; the address sanitizer's leak check sees whether both went back.
TEST(TLSAllocator, DefaultReleaseFreesTheStackWithTheManagerLabel) {
    OrvexDefaultAllocator overflow("overflow");
    TLSAllocator allocator("ALLOC_TEMP_THREAD");
    RunOnNewThread([&] {
        void* memory = AllocateWithLabel(sizeof(StackAllocator), 16, kMemManager, kAllocateOptionNone, "", 0);
        ASSERT_NE(memory, nullptr);
        allocator.AttachThread(new (memory) StackAllocator(1024, "stack", &overflow));
        allocator.DetachThread();
        EXPECT_EQ(allocator.GetCurrentStack(), nullptr);
    });
}

} // namespace
} // namespace Orvex
