// The heaps' per-thread caches under threads that free each other's blocks, engine threads and plain
// system threads alike: the blocks survive the hand-over, and once the threads are gone the heap's
// statistics are where they were, every thread's cached blocks returned.
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstring>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// A label whose heap nothing else in these tests allocates from.
constexpr MemLabelId kLabel = kMemProfiler;
constexpr int kThreads = 6;
constexpr int kBlocks = 150;
constexpr int kRounds = 12;

struct HandOver {
    std::barrier<> barrier{kThreads};
    std::vector<void*> blocks[kThreads];
    std::atomic<int> damaged{0};
};

struct Worker {
    HandOver* handOver;
    int index;
};

unsigned char PatternOf(int thread, int round) {
    return static_cast<unsigned char>(thread * 31 + round + 1);
}

// Keeps the reader's sums from being optimised away.
std::atomic<size_t> g_StatisticsSink{0};

size_t SizeOf(int block) {
    return 16 + (block * 37) % 1100;
}

// Each round a thread fills blocks of its own, then frees the blocks its neighbour filled.
void* ExchangeBlocks(void* argument) {
    const Worker& worker = *static_cast<Worker*>(argument);
    HandOver& handOver = *worker.handOver;
    const int neighbour = (worker.index + 1) % kThreads;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<void*>& own = handOver.blocks[worker.index];
        for (int block = 0; block < kBlocks; ++block) {
            void* memory = ORVEX_MALLOC(kLabel, SizeOf(block));
            std::memset(memory, PatternOf(worker.index, round), SizeOf(block));
            own.push_back(memory);
        }
        handOver.barrier.arrive_and_wait();
        std::vector<void*>& theirs = handOver.blocks[neighbour];
        for (size_t block = 0; block < theirs.size(); ++block) {
            const unsigned char* bytes = static_cast<const unsigned char*>(theirs[block]);
            const size_t last = SizeOf(static_cast<int>(block)) - 1;
            if (bytes[0] != PatternOf(neighbour, round) || bytes[last] != PatternOf(neighbour, round))
                handOver.damaged.fetch_add(1);
            FreeWithLabel(theirs[block], kLabel);
        }
        theirs.clear();
        handOver.barrier.arrive_and_wait();
    }
    return nullptr;
}

TEST(ThreadBlockCache, BlocksFreedOnOtherThreadsAreAccountedAndReturnedAtExit) {
    BaseAllocator* heap = GetMemoryManager().GetAllocator(kLabel);
    const size_t used = heap->GetUsedBytes();
    const size_t blocks = heap->GetNumberOfAllocations();
    const size_t reserved = heap->GetReservedBytes();

    HandOver handOver;
    Worker workers[kThreads];
    // Half are engine threads, which return their caches as they detach; the others are plain
    // system threads, whose caches go back at thread exit.
    Thread engineThreads[kThreads / 2];
    std::vector<std::thread> systemThreads;
    for (int i = 0; i < kThreads; ++i) {
        workers[i] = Worker{&handOver, i};
        if (i % 2 == 0)
            engineThreads[i / 2].Run(&ExchangeBlocks, &workers[i]);
        else
            systemThreads.emplace_back(&ExchangeBlocks, &workers[i]);
    }
    for (Thread& thread : engineThreads)
        thread.WaitForExit(false);
    for (std::thread& thread : systemThreads)
        thread.join();

    EXPECT_EQ(handOver.damaged.load(), 0);
    EXPECT_EQ(heap->GetUsedBytes(), used);
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocks);
    EXPECT_EQ(heap->GetReservedBytes(), reserved);
}

void* AllocateAndFreeAFew(void*) {
    void* blocks[8];
    for (int i = 0; i < 8; ++i)
        blocks[i] = ORVEX_MALLOC(kLabel, SizeOf(i * 5));
    for (void* block : blocks)
        FreeWithLabel(block, kLabel);
    return nullptr;
}

// Threads come and go, on stacks the system hands from one to the next, while another thread reads
// the heap's statistics, which walk every cache: each thread's cache joins and leaves the heap's list
// once, and the reader neither loops nor sees a cache that has gone.
TEST(ThreadBlockCache, ThreadsStartAndEndWhileStatisticsAreRead) {
    constexpr int kGenerations = 40;
    BaseAllocator* heap = GetMemoryManager().GetAllocator(kLabel);
    const size_t used = heap->GetUsedBytes();
    const size_t blocks = heap->GetNumberOfAllocations();
    const size_t reserved = heap->GetReservedBytes();

    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load(std::memory_order_relaxed)) {
            g_StatisticsSink = heap->GetUsedBytes() + heap->GetReservedBytes() +
                               heap->GetNumberOfAllocations() + heap->GetPeakUsedBytes();
        }
    });
    for (int generation = 0; generation < kGenerations; ++generation) {
        Thread engineThreads[2];
        for (Thread& thread : engineThreads)
            thread.Run(&AllocateAndFreeAFew, nullptr);
        std::thread systemThreads[2] = {std::thread(&AllocateAndFreeAFew, nullptr),
                                        std::thread(&AllocateAndFreeAFew, nullptr)};
        for (Thread& thread : engineThreads)
            thread.WaitForExit(false);
        for (std::thread& thread : systemThreads)
            thread.join();
    }
    done.store(true);
    reader.join();

    EXPECT_EQ(heap->GetUsedBytes(), used);
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocks);
    EXPECT_EQ(heap->GetReservedBytes(), reserved);
}

} // namespace
} // namespace Orvex
