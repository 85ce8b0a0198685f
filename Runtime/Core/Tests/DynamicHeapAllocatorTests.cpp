/*
 * Exercises a heap that serves small requests from shared 64 KiB pools and gives large ones a
 * block of their own. The tests work mostly through the reserved byte count, which shows from
 * outside whether a request went to a pool, to its own block, or gave memory back. Used bytes,
 * book-keeping bytes and the allocation count follow the live blocks alongside it. The order of
 * allocations matters in several tests, because a pool that already exists is tried before the
 * size of the request is considered. Others cover moves between the two kinds of storage, refused
 * sizes, foreign pointers, a damaged pool and use from several threads.
 */
#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

constexpr size_t kPoolSize = 64 * 1024;
constexpr size_t kQuarterPool = kPoolSize / 4;

class DynamicHeapAllocatorTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so every test starts with no pools
    // and zeroed statistics.
    DynamicHeapAllocator m_Heap{kPoolSize, 0, true, "heap"};
};

TEST_F(DynamicHeapAllocatorTest, AlignsBlocksAndAnswersTheRequestedSize) {
    for (size_t alignment : {16, 32, 64, 128}) {
        void* block = m_Heap.Allocate(13, alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Address(block) % alignment, 0u);
        EXPECT_EQ(m_Heap.GetRequestedSize(block), 13u);
        EXPECT_TRUE(m_Heap.Contains(block));
        EXPECT_EQ(m_Heap.GetBlockPointer(block), block);
        m_Heap.Deallocate(block);
    }
    // The last block of each round takes the pool with it, so every alignment was tried on a new
    // pool.
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
}

TEST_F(DynamicHeapAllocatorTest, StatisticsFollowLiveBlocks) {
    // Allocated first on purpose. With no pool yet, 50000 bytes are over the 16384 limit and get
    // their own block; after the small request they could have gone into its pool, and the
    // reserved total below would differ.
    void* b = m_Heap.Allocate(50000, 16);
    void* a = m_Heap.Allocate(100, 16);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(m_Heap.GetUsedBytes(), 50100u);
    // Each block costs 19 bytes here: 16 for the alignment and 3 more. The figure does not depend
    // on the requested size.
    EXPECT_EQ(m_Heap.GetBookKeepingBytes(), 2 * 19u);
    EXPECT_EQ(m_Heap.GetNumberOfAllocations(), 2u);
    EXPECT_EQ(m_Heap.GetReservedBytes(), kPoolSize + 50000);
    m_Heap.Deallocate(b);
    EXPECT_EQ(m_Heap.GetUsedBytes(), 100u);
    // The peak stays at 50000 + 100 after the larger block has gone.
    EXPECT_EQ(m_Heap.GetPeakUsedBytes(), 50100u);
    EXPECT_EQ(m_Heap.GetReservedBytes(), kPoolSize);
    m_Heap.Deallocate(a);
    EXPECT_EQ(m_Heap.GetUsedBytes(), 0u);
    EXPECT_EQ(m_Heap.GetBookKeepingBytes(), 0u);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
    // Freeing null has to be accepted even when the heap is empty.
    m_Heap.Deallocate(nullptr);
}

TEST_F(DynamicHeapAllocatorTest, PoolIsSharedAndReturnedWithItsLastBlock) {
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
    void* a = m_Heap.Allocate(100, 16);
    void* b = m_Heap.Allocate(2000, 16);
    EXPECT_EQ(m_Heap.GetReservedBytes(), kPoolSize);
    EXPECT_TRUE(m_Heap.VerifyHeap());
    m_Heap.Deallocate(a);
    // One block still lives in the pool, so freeing the other returns nothing.
    EXPECT_EQ(m_Heap.GetReservedBytes(), kPoolSize);
    EXPECT_TRUE(m_Heap.Contains(b));
    m_Heap.Deallocate(b);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
    EXPECT_FALSE(m_Heap.Contains(b));
}

TEST_F(DynamicHeapAllocatorTest, QuarterOfThePoolOrMoreIsALargeBlock) {
    struct Case {
        size_t size;
        size_t reserved;
    };
    // The limit itself counts as large: 16383 bytes reserve a whole 65536 byte pool, 16384 reserve
    // just themselves. Every case starts with an empty heap, as the block is freed in each round,
    // so no existing pool can take the request.
    const Case cases[] = {{kQuarterPool - 1, kPoolSize}, {kQuarterPool, kQuarterPool}, {200000, 200000}};
    for (const Case& c : cases) {
        void* block = m_Heap.Allocate(c.size, 16);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(m_Heap.GetReservedBytes(), c.reserved) << c.size;
        EXPECT_TRUE(m_Heap.Contains(block));
        EXPECT_EQ(m_Heap.GetRequestedSize(block), c.size);
        m_Heap.Deallocate(block);
        EXPECT_EQ(m_Heap.GetReservedBytes(), 0u) << c.size;
        EXPECT_FALSE(m_Heap.Contains(block));
    }
}

// The front pool is tried before the size decides, so a large request it can hold stays there.
TEST_F(DynamicHeapAllocatorTest, FrontPoolServesALargeRequestThatFits) {
    void* small = m_Heap.Allocate(100, 16);
    // Half a pool is over the large limit, yet it fits beside the 100 bytes and adds nothing to
    // the reserved total. A second half cannot fit as well, so it brings the total to 65536 +
    // 32768.
    void* large = m_Heap.Allocate(kQuarterPool * 2, 16);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(m_Heap.GetReservedBytes(), kPoolSize);
    // Too big for what the pool has left: a block of its own, not a new pool.
    void* larger = m_Heap.Allocate(kQuarterPool * 2, 16);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(m_Heap.GetReservedBytes(), kPoolSize + kQuarterPool * 2);
    for (void* block : {small, large, larger})
        m_Heap.Deallocate(block);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
}

TEST_F(DynamicHeapAllocatorTest, FullPoolsAreJoinedByNewOnes) {
    std::vector<void*> blocks;
    // About six of these fit one pool after the TLSF control structure.
    for (int i = 0; i < 10; ++i) {
        // Below the limit of 16384, so a request that no longer fits brings in a new pool and not
        // a block of its own. Ten blocks at about six per pool need two.
        blocks.push_back(m_Heap.Allocate(10000, 16));
        ASSERT_NE(blocks.back(), nullptr);
    }
    EXPECT_EQ(m_Heap.GetReservedBytes(), 2 * kPoolSize);
    EXPECT_TRUE(m_Heap.VerifyHeap());
    for (void* block : blocks) {
        EXPECT_TRUE(m_Heap.Contains(block));
        m_Heap.Deallocate(block);
    }
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
}

// A foreign pointer is reported and leaves the heap's statistics alone; the block before it is
// guarded by the address sanitizer, so reading a header there would be caught.
TEST_F(DynamicHeapAllocatorTest, UnknownPointerIsReportedAndChangesNothing) {
    void* own = m_Heap.Allocate(100, 16);
    void* foreign = std::malloc(8);
    std::string console;
    {
        ConsoleCapture capture;
        EXPECT_FALSE(m_Heap.Contains(foreign));
        EXPECT_EQ(m_Heap.Reallocate(foreign, 10, 16), nullptr);
        m_Heap.Deallocate(foreign);
        console = capture.GetText();
    }
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test: the report from the reallocation has to come first in the captured text.
    EXPECT_EQ(console.rfind("Could not find reallocpointer in LargeAllocationlist", 0), 0u) << console;
    EXPECT_NE(console.find("Line: 307)"), std::string::npos) << console;
    EXPECT_EQ(m_Heap.GetUsedBytes(), 100u);
    EXPECT_EQ(m_Heap.GetNumberOfAllocations(), 1u);
    EXPECT_EQ(m_Heap.GetBookKeepingBytes(), 19u);
    EXPECT_TRUE(m_Heap.VerifyHeap());
    m_Heap.Deallocate(own);
    // Goes back through the C library that supplied it, since the heap must have left it alone.
    std::free(foreign);
}

TEST_F(DynamicHeapAllocatorTest, ReallocateKeepsContentsAcrossPoolsAndLargeBlocks) {
    // Reallocating null acts as a first allocation.
    char* block = static_cast<char*>(m_Heap.Reallocate(nullptr, 32, 16));
    ASSERT_NE(block, nullptr);
    // Takes 20 bytes with its terminator. The smallest step is 30, so the whole string has to
    // survive each move.
    std::strcpy(block, "survives every move");
    struct Step {
        size_t size;
        size_t alignment;
        size_t reserved;
    };
    const Step steps[] = {
        {3000, 16, kPoolSize}, // grows inside the pool
        {100000, 16, 100000},  // becomes large; the emptied pool goes
        {300000, 16, 300000},  // large to large
        {40, 64, kPoolSize},   // back into a new pool, with more padding
        {30, 16, kPoolSize},   // shrinks in place to less padding
    };
    for (const Step& step : steps) {
        block = static_cast<char*>(m_Heap.Reallocate(block, step.size, step.alignment));
        ASSERT_NE(block, nullptr) << step.size;
        EXPECT_STREQ(block, "survives every move") << step.size;
        EXPECT_EQ(Address(block) % step.alignment, 0u);
        EXPECT_EQ(m_Heap.GetRequestedSize(block), step.size);
        // Equal to the new size alone, which shows that the old block was taken out of the
        // statistics when the contents moved.
        EXPECT_EQ(m_Heap.GetUsedBytes(), step.size);
        EXPECT_EQ(m_Heap.GetNumberOfAllocations(), 1u);
        EXPECT_EQ(m_Heap.GetReservedBytes(), step.reserved) << step.size;
        EXPECT_TRUE(m_Heap.VerifyHeap());
    }
    m_Heap.Deallocate(block);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
}

TEST_F(DynamicHeapAllocatorTest, RefusesRequestsTheHeaderCannotDescribe) {
    // The last two would wrap once the header and padding are added: the maximum less 8, plus 19,
    // comes out as 10. Without a check before the addition, a tiny block would be handed out for a
    // huge request.
    const size_t sizes[] = {size_t{1} << 31, std::numeric_limits<size_t>::max() - 8,
                            std::numeric_limits<size_t>::max()};
    void* pooled = m_Heap.Allocate(64, 16);
    void* large = m_Heap.Allocate(kQuarterPool, 16);
    ASSERT_TRUE(pooled && large);
    for (size_t size : sizes) {
        EXPECT_EQ(m_Heap.Allocate(size, 16), nullptr) << size;
        // A refused reallocation returns null but leaves the old block valid and still owned by
        // the caller, so the sizes and counts below are unchanged and both blocks are freed at the
        // end.
        EXPECT_EQ(m_Heap.Reallocate(pooled, size, 16), nullptr) << size;
        EXPECT_EQ(m_Heap.Reallocate(large, size, 16), nullptr) << size;
    }
    EXPECT_EQ(m_Heap.GetRequestedSize(pooled), 64u);
    EXPECT_EQ(m_Heap.GetRequestedSize(large), kQuarterPool);
    EXPECT_EQ(m_Heap.GetUsedBytes(), 64 + kQuarterPool);
    EXPECT_EQ(m_Heap.GetNumberOfAllocations(), 2u);
    m_Heap.Deallocate(pooled);
    m_Heap.Deallocate(large);
}

// One block of 100 bytes takes 120 (100 + 16 + 3 rounded to TLSF's granularity of 2 for sizes in
// [64, 128)): log2 is 6. The rest of the 64 KiB pool is one free block above 32 KiB: log2 15.
TEST_F(DynamicHeapAllocatorTest, CountsBlocksByPowerOfTwoSize) {
    void* block = m_Heap.Allocate(100, 16);
    ASSERT_NE(block, nullptr);
    struct Case {
        int count;
        int freeIndex;
    };
    // With 32 counters the free block of log2 15 has its own slot. With 8 there is no such slot,
    // and it is counted in the last one, index 7.
    for (const Case& c : {Case{32, 15}, Case{8, 7}}) {
        // The start value 9 must be gone afterwards: counting free blocks overwrites the counters.
        std::vector<size_t> counters(c.count, 9);
        m_Heap.CountFreeBlocksBySize(counters.data(), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(counters[i], i == c.freeIndex ? 1u : 0u) << i;
    }
    // Counting used blocks adds to what is there, so 5 becomes 6 at index 6 (120 lies between 64
    // and 127) and the others keep their 5. A caller who wants plain counts has to zero the array
    // first.
    std::vector<size_t> used(32, 5);
    m_Heap.CountUsedBlocksBySize(used.data(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(used[i], i == 6 ? 6u : 5u) << i;
    m_Heap.Deallocate(block);
}

// A used block that the pool's structure calls free: the check must fail, not answer true.
TEST_F(DynamicHeapAllocatorTest, VerifyHeapReportsAnInconsistentPool) {
    void* first = m_Heap.Allocate(100, 16);
    void* second = m_Heap.Allocate(100, 16);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(m_Heap.VerifyHeap());
    // TLSF keeps the block size word, with its free flag in bit 0, just before the raw block.
    unsigned char* sizeWord = static_cast<unsigned char*>(AllocationHeader::GetRaw(first)) - 4;
    uint32_t word;
    std::memcpy(&word, sizeWord, sizeof(word));
    const uint32_t corrupted = word | 1;
    std::memcpy(sizeWord, &corrupted, sizeof(corrupted));
    EXPECT_FALSE(m_Heap.VerifyHeap());
    // The word is put back before the blocks are freed, because freeing relies on the same flag
    // and size.
    std::memcpy(sizeWord, &word, sizeof(word));
    EXPECT_TRUE(m_Heap.VerifyHeap());
    m_Heap.Deallocate(first);
    m_Heap.Deallocate(second);
}

TEST_F(DynamicHeapAllocatorTest, LockedHeapServesThreadsConcurrently) {
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            std::vector<void*> live;
            for (int i = 0; i < 400; ++i) {
                // Sizes run from 16 to 1976 bytes, so the 16 bytes set below always fit. Nothing
                // is freed while the loop runs, and the blocks of the four threads together need
                // many pools, so pools are added while other threads allocate.
                void* block = m_Heap.Allocate(16 + ((i * 37 + t) % 50) * 40, 16);
                ASSERT_NE(block, nullptr);
                std::memset(block, t, 16);
                live.push_back(block);
                if (i % 4 == 0) {
                    // Every fourth round resizes the oldest block. The first time it has to grow,
                    // and after that it is asked for the 5000 bytes it already has.
                    void* moved = m_Heap.Reallocate(live.front(), 5000, 16);
                    ASSERT_NE(moved, nullptr);
                    // The old pointer may no longer be valid, so the list must take the new one
                    // before the final loop frees it.
                    live.front() = moved;
                }
            }
            for (void* block : live) {
                EXPECT_TRUE(m_Heap.Contains(block));
                m_Heap.Deallocate(block);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Checked after the join, when no thread can change the totals any more. Zero bytes in use and
    // reserved mean that no update was lost between threads and that the pools went with their
    // last blocks.
    EXPECT_TRUE(m_Heap.VerifyHeap());
    EXPECT_EQ(m_Heap.GetUsedBytes(), 0u);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
}

} // namespace
} // namespace Orvex
