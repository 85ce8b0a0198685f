// A caching heap keeps each thread's freed small blocks for that thread's next requests; its
// statistics stay those of the live blocks, and the held blocks count as the heap's reserve.
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"
#include "Runtime/Core/Tests/PoisonedMemory.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifdef ORVEX_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace Orvex {
namespace {

// The tests' own caching heap: the memory manager's heaps keep no caches under AddressSanitizer,
// and heaps take cache slots for the process, so one serves every test.
OrvexDefaultAllocator& CachingHeap() {
    static OrvexDefaultAllocator heap("ALLOC_TEST_CACHING", OrvexDefaultAllocator::ThreadCaching::kOn);
    return heap;
}

void* Allocate(size_t size, size_t alignment = 16) {
    return CachingHeap().Allocate(size, alignment);
}

void Free(void* block) {
    CachingHeap().Deallocate(block);
}
// Per block: the header's share of the bookkeeping, counted in the reserve too.
constexpr size_t kHeaderBytes = 19;

// Nonzero when the leak checker finds blocks that nothing points to.
int CheckForLeaks() {
#ifdef ORVEX_ADDRESS_SANITIZER
    return __lsan_do_recoverable_leak_check();
#else
    return 0;
#endif
}

// Leaves blocks of one class in the cache, with no pointer to them left in the caller's frame.
[[gnu::noinline]] void CacheBlocksOfOneClass() {
    void* blocks[6];
    for (void*& block : blocks)
        block = Allocate(40);
    for (void* block : blocks)
        Free(block);
}

class ThreadBlockCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The calling thread's cache joins the heap at its first visit to the heap's lock.
        Free(Allocate(2000));
    }

    OrvexDefaultAllocator* m_Heap = &CachingHeap();
};

TEST_F(ThreadBlockCacheTest, FreedBlockServesTheNextRequestOfItsClass) {
    const size_t used = m_Heap->GetUsedBytes();
    const size_t blocks = m_Heap->GetNumberOfAllocations();
    void* block = Allocate(100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(m_Heap->GetUsedBytes(), used + 100);
    EXPECT_EQ(m_Heap->GetNumberOfAllocations(), blocks + 1);
    const size_t reservedWhileLive = m_Heap->GetReservedBytes();

    Free(block);
    EXPECT_EQ(m_Heap->GetUsedBytes(), used);
    EXPECT_EQ(m_Heap->GetNumberOfAllocations(), blocks);
    // Held in the cache, the block counts its whole class of 112 bytes in the reserve.
    EXPECT_EQ(m_Heap->GetReservedBytes(), reservedWhileLive - (100 + kHeaderBytes) + (112 + kHeaderBytes));

    void* again = Allocate(110);
    EXPECT_EQ(again, block);
    EXPECT_EQ(m_Heap->GetRequestedSize(again), 110u);
    EXPECT_EQ(m_Heap->GetUsedBytes(), used + 110);
    EXPECT_EQ(m_Heap->GetReservedBytes(), reservedWhileLive + 10);
    Free(again);
}

// However a small block came to be, it has room for its whole class when the cache hands it out
// again: the system block behind it reaches at least that far.
TEST_F(ThreadBlockCacheTest, EveryCachedBlockHoldsItsWholeClass) {
    struct Case {
        const char* how;
        void* (*make)();
    };
    const Case cases[] = {
        {"aligned to 64", [] { return Allocate(97, 64); }},
        {"shrunk from a large block", [] { return CachingHeap().Reallocate(Allocate(5000), 100, 16); }},
        {"grown from a smaller class", [] { return CachingHeap().Reallocate(Allocate(20), 100, 16); }},
    };
    for (const Case& c : cases) {
        void* block = c.make();
        ASSERT_NE(block, nullptr) << c.how;
        Free(block);
        char* again = static_cast<char*>(Allocate(112));
        ASSERT_EQ(again, block) << c.how;
        const char* raw = static_cast<const char*>(AllocationHeader::GetRaw(again));
        EXPECT_GE(malloc_usable_size(const_cast<char*>(raw)), static_cast<size_t>(again - raw) + 112) << c.how;
        std::memset(again, 0x5A, 112);
        Free(again);
    }
}

// A class holds a bounded number of blocks: a full one gives half of them back to the system.
TEST_F(ThreadBlockCacheTest, FullClassGivesBlocksBackToTheSystem) {
    constexpr size_t kSize = 1000;
    constexpr size_t kClassBytes = 1024 + kHeaderBytes;
    // The largest class holds 8 blocks at most.
    constexpr size_t kMostHeld = 8;
    const size_t used = m_Heap->GetUsedBytes();
    const size_t reserved = m_Heap->GetReservedBytes();
    std::vector<void*> blocks;
    for (int i = 0; i < 200; ++i)
        blocks.push_back(Allocate(kSize));
    EXPECT_EQ(m_Heap->GetUsedBytes(), used + 200 * kSize);
    for (void* block : blocks)
        Free(block);
    EXPECT_EQ(m_Heap->GetUsedBytes(), used);
    EXPECT_LE(m_Heap->GetReservedBytes(), reserved + kMostHeld * kClassBytes);
}

// The block count follows hand-outs, returns to the cache and a full class's return to the system.
TEST_F(ThreadBlockCacheTest, BlockCountFollowsTheCacheAndItsReturns) {
    const size_t blocks = m_Heap->GetNumberOfAllocations();
    std::vector<void*> live;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 40; ++i)
            live.push_back(Allocate(1000));
        EXPECT_EQ(m_Heap->GetNumberOfAllocations(), blocks + 40) << round;
        for (void* block : live)
            Free(block);
        live.clear();
        EXPECT_EQ(m_Heap->GetNumberOfAllocations(), blocks) << round;
    }
}

// With one thread allocating, the peak is exact, including what its cache hands out.
TEST_F(ThreadBlockCacheTest, PeakFollowsBlocksHandedOutByTheCache) {
    // Sixteen blocks of the largest class empty it of earlier blocks; eight of them go back to it.
    std::vector<void*> kept;
    std::vector<void*> cached;
    for (int i = 0; i < 16; ++i)
        (i < 8 ? kept : cached).push_back(Allocate(1000));
    for (void* block : cached)
        Free(block);
    // A large block, outside the cache, lifts the heap above its old peak.
    void* large = Allocate(m_Heap->GetPeakUsedBytes() - m_Heap->GetUsedBytes() + 2000);
    const size_t usedBefore = m_Heap->GetUsedBytes();
    for (void*& block : cached)
        block = Allocate(1000);
    const size_t highest = m_Heap->GetUsedBytes();
    EXPECT_EQ(highest, usedBefore + 8 * 1000);
    for (void* block : cached)
        Free(block);
    EXPECT_EQ(m_Heap->GetPeakUsedBytes(), highest);
    Free(large);
    for (void* block : kept)
        Free(block);
}

// The cached blocks are poisoned, and the leak checker follows no pointer kept in poisoned memory.
TEST_F(ThreadBlockCacheTest, CachedBlocksAreNotReportedAsLeaks) {
    if (!kPoisonsMemory)
        GTEST_SKIP() << "memory is poisoned only with AddressSanitizer";
    CacheBlocksOfOneClass();
    EXPECT_EQ(CheckForLeaks(), 0);
}

TEST_F(ThreadBlockCacheTest, ReadingACachedBlockIsReported) {
    if (!kPoisonsMemory)
        GTEST_SKIP() << "memory is poisoned only with AddressSanitizer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char* block = static_cast<char*>(Allocate(64));
    Free(block);
    EXPECT_DEATH(ReadByte(block + 20), kPoisonReport);
    char* again = static_cast<char*>(Allocate(50));
    ASSERT_EQ(again, block);
    std::memset(again, 1, 50);
    // The rest of the class stays unaddressable while the block is out.
    EXPECT_DEATH(ReadByte(again + 58), kPoisonReport);
    Free(again);
}

// A forked child inherits the caches of threads that do not exist in it, and the system gives their
// stacks, where those caches live, to the child's next threads. The child's heap must not keep them:
// a new thread's cache at the address of a dead one would otherwise join the heap's list twice.
TEST_F(ThreadBlockCacheTest, ChildOfForkStartsThreadsOnTheStacksOfThreadsItLost) {
    constexpr int kParked = 4;
    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;
    bool released = false;
    std::vector<std::thread> parked;
    for (int i = 0; i < kParked; ++i) {
        parked.emplace_back([&] {
            Free(Allocate(2000));
            Free(Allocate(64));
            std::unique_lock lock(mutex);
            ++ready;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        });
    }
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return ready == kParked; });
    }

    const size_t used = m_Heap->GetUsedBytes();
    const pid_t child = fork();
    if (child == 0) {
        // A child that loops for ever in a walk of the heap's list is ended rather than awaited.
        alarm(20);
        for (int round = 0; round < 3; ++round) {
            std::vector<std::thread> fresh;
            for (int i = 0; i < kParked; ++i)
                fresh.emplace_back([] { Free(Allocate(2000)); Free(Allocate(64)); });
            for (std::thread& thread : fresh)
                thread.join();
        }
        _exit(m_Heap->GetUsedBytes() == used ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child was ended by signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);

    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    for (std::thread& thread : parked)
        thread.join();
}

} // namespace
} // namespace Orvex
