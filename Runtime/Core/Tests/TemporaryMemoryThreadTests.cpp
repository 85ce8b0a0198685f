// Engine threads and their temporary stacks: attached on entry, released on exit, private to each
// thread, and safe while many threads come and go at once.
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "Runtime/Core/Threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

TLSAllocator* GetTemporaryAllocator() {
    return static_cast<TLSAllocator*>(GetMemoryManager().GetAllocator(kMemTempAlloc));
}

struct StackProbe {
    size_t blockSize = 0;
    size_t resizedBlockSize = 0;
    bool temporaryBlockOnOwnStack = false;
};

void* ProbeOwnStack(void* argument) {
    StackProbe* probe = static_cast<StackProbe*>(argument);
    StackAllocator* stack = GetTemporaryAllocator()->GetCurrentStack();
    if (stack == nullptr)
        return nullptr;
    probe->blockSize = stack->GetBlockSize();
    void* block = ORVEX_MALLOC(kMemTempAlloc, 256);
    probe->temporaryBlockOnOwnStack = stack->Contains(block);
    FreeWithLabel(block, kMemTempAlloc);
    GetMemoryManager().ResizeThreadStack(256 * 1024);
    probe->resizedBlockSize = stack->GetBlockSize();
    return nullptr;
}

TEST(TemporaryMemory, EveryEngineThreadGetsItsOwnStack) {
    EXPECT_EQ(GetTemporaryAllocator()->GetCurrentStack()->GetBlockSize(), 512u * 1024);
    StackProbe probe;
    Thread thread;
    thread.Run(&ProbeOwnStack, &probe);
    thread.WaitForExit(false);
    EXPECT_EQ(probe.blockSize, 64u * 1024);
    EXPECT_TRUE(probe.temporaryBlockOnOwnStack);
    EXPECT_EQ(probe.resizedBlockSize, 256u * 1024);
}

struct Churn {
    std::atomic<int> damaged{0};
};

constexpr size_t kMarkedBytes = 64;

struct Block {
    unsigned char* bytes;
    size_t size;
};

bool IsMarked(const unsigned char* bytes, unsigned char pattern) {
    for (size_t i = 0; i < kMarkedBytes; ++i) {
        if (bytes[i] != pattern)
            return false;
    }
    return true;
}

void* ChurnTemporaryMemory(void* argument) {
    Churn* churn = static_cast<Churn*>(argument);
    const unsigned char pattern = static_cast<unsigned char>(reinterpret_cast<uintptr_t>(&pattern) >> 4);
    for (int round = 0; round < 200; ++round) {
        std::vector<Block> blocks;
        for (int i = 0; i < 16; ++i) {
            // Every fourth request is too large for the stack and overflows to the heap label.
            const size_t size = i % 4 == 3 ? 80 * 1024 : 100 + i * 7;
            unsigned char* block = static_cast<unsigned char*>(ORVEX_MALLOC(kMemTempAlloc, size));
            // Both ends are enough to see another thread's block overlap this one; filling every
            // byte of the large ones would only slow the race checker's build down.
            std::memset(block, pattern, kMarkedBytes);
            std::memset(block + size - kMarkedBytes, pattern, kMarkedBytes);
            blocks.push_back({block, size});
        }
        for (const Block& block : blocks) {
            if (!IsMarked(block.bytes, pattern) || !IsMarked(block.bytes + block.size - kMarkedBytes, pattern))
                churn->damaged.fetch_add(1);
            FreeWithLabel(block.bytes, kMemTempAlloc);
        }
    }
    return nullptr;
}

TEST(TemporaryMemory, ManyThreadsAttachAllocateAndDetachAtOnce) {
    Churn churn;
    std::vector<Thread> threads(16);
    for (Thread& thread : threads)
        thread.Run(&ChurnTemporaryMemory, &churn);
    for (Thread& thread : threads)
        thread.WaitForExit(false);
    EXPECT_EQ(churn.damaged.load(), 0);
    // Only the main thread's stack is left, and it is empty.
    EXPECT_EQ(GetTemporaryAllocator()->GetUsedBytes(), 0u);
    EXPECT_EQ(GetTemporaryAllocator()->GetReservedBytes(), 512u * 1024);
}

} // namespace
} // namespace Orvex
