#include "Classes/RuntimeSelfCheck.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Log.h"

#include <array>
#include <atomic>
#include <cstring>

namespace Orvex {

namespace {

constexpr int kThreadCount = 4;
constexpr int kRounds = 2000;
constexpr int kLiveBlocks = 64;
constexpr MemLabelId kCheckedLabels[] = {kMemDefault,  kMemBaseObject, kMemTexture,
                                         kMemProfiler, kMemTempAlloc,  kMemNewDelete};

struct Block {
    void* pointer = nullptr;
    size_t size = 0;
    MemLabelId label = kMemDefault;
    unsigned char pattern = 0;
};

bool IsIntact(const Block& block) {
    const unsigned char* bytes = static_cast<const unsigned char*>(block.pointer);
    for (size_t i = 0; i < block.size; ++i) {
        if (bytes[i] != block.pattern)
            return false;
    }
    return true;
}

// Each thread keeps a window of live blocks on every checked label, freeing and replacing them in
// a fixed pseudo-random order; temporary blocks are freed in reverse order as a stack expects.
void* CheckAllocatorsOnThread(void* failures) {
    uint32_t state = 0x9E3779B9u ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&state));
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    std::array<Block, kLiveBlocks> blocks{};
    for (int round = 0; round < kRounds; ++round) {
        Block& block = blocks[next() % kLiveBlocks];
        if (block.pointer != nullptr) {
            if (!IsIntact(block))
                static_cast<std::atomic<int>*>(failures)->fetch_add(1);
            FreeWithLabel(block.pointer, block.label);
        }
        block.label = kCheckedLabels[next() % std::size(kCheckedLabels)];
        block.size = 16 + next() % 2048;
        block.pattern = static_cast<unsigned char>(next());
        block.pointer = ORVEX_MALLOC(block.label, block.size);
        if (block.pointer == nullptr) {
            static_cast<std::atomic<int>*>(failures)->fetch_add(1);
            continue;
        }
        std::memset(block.pointer, block.pattern, block.size);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        if (it->pointer != nullptr && !IsIntact(*it))
            static_cast<std::atomic<int>*>(failures)->fetch_add(1);
        FreeWithLabel(it->pointer, it->label);
    }
    return nullptr;
}

size_t SumUsedBytes() {
    const MemoryManager& manager = GetMemoryManager();
    size_t used = 0;
    for (int32_t i = 0; i < manager.GetRegisteredAllocatorCount(); ++i)
        used += manager.GetRegisteredAllocator(i)->GetUsedBytes();
    return used;
}

} // namespace

bool RunRuntimeSelfCheck() {
    const size_t usedBefore = SumUsedBytes();
    std::atomic<int> failures{0};
    Thread threads[kThreadCount];
    for (Thread& thread : threads) {
        thread.SetName("OrvexSelfCheck");
        thread.Run(&CheckAllocatorsOnThread, &failures);
    }
    for (Thread& thread : threads)
        thread.WaitForExit(false);

    const size_t usedAfter = SumUsedBytes();
    if (failures.load() != 0 || usedAfter != usedBefore) {
        ReportErrorFormat(0,
                          "Allocator self-check failed: %d damaged or missing blocks, %zu bytes unaccounted",
                          failures.load(), usedAfter - usedBefore);
        return false;
    }
    return true;
}

} // namespace Orvex
