#include "Runtime/Core/Memory/BlockPool.h"

#include "Runtime/Core/Memory/AddressSanitizer.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cstring>

namespace Orvex {

namespace {

// The numbers these reports and the bubble allocation are known by.
constexpr int32_t kBubbleAllocationLine = 102;
constexpr int32_t kOutOfMemoryLine = 125;
constexpr int32_t kOversizedRequestLine = 144;
constexpr int32_t kBubbleTooSmallLine = 150;
constexpr int32_t kNoPoolListLine = 180;

constexpr size_t kBubbleAlignment = 16;

using PoolList = DynamicArray<BlockPool*>;

PoolList* g_RegisteredPools = nullptr;

void CreateRegisteredPoolList() {
    g_RegisteredPools = ORVEX_NEW(PoolList, kMemPoolAlloc, kMemPoolAlloc);
}

void DestroyRegisteredPools() {
    if (g_RegisteredPools == nullptr)
        return;
    for (BlockPool* pool : *g_RegisteredPools)
        ORVEX_DELETE(pool, kMemPoolAlloc);
    ORVEX_DELETE(g_RegisteredPools, kMemPoolAlloc);
    g_RegisteredPools = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_RegisteredPoolCallbacks(CreateRegisteredPoolList,
                                                              DestroyRegisteredPools);

// Links go through memcpy, so blocks whose size is not a multiple of 8 need no aligned stores.
void* ReadLink(const void* block) {
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

void WriteLink(void* block, void* next) {
    std::memcpy(block, &next, sizeof(next));
}

} // namespace

// 64-bit: a free block holds a pointer-sized link, so blocks are at least 8 bytes.
BlockPool::BlockPool(bool, const char*, size_t blockSize, size_t bubbleSize, MemLabelId label)
    : m_BlockSize(blockSize < sizeof(void*) ? sizeof(void*) : blockSize), m_BubbleSize(bubbleSize),
      m_BlocksPerBubble(bubbleSize / m_BlockSize), m_Bubbles(label), m_Label(label) {
    // A bubble without a single block would thread nothing but still link a head: refuse the pool.
    if (m_BlocksPerBubble == 0)
        ReportErrorFormat(kBubbleTooSmallLine,
                          "bubble size smaller than block size! bubblesize: %d, blocksize: %d",
                          static_cast<int>(m_BubbleSize), static_cast<int>(m_BlockSize));
}

BlockPool::~BlockPool() {
    for (void* bubble : m_Bubbles) {
        UnpoisonMemoryRegion(bubble, m_BubbleSize);
        FreeWithLabel(bubble, m_Label);
    }
    m_Bubbles.clear();
    m_Head = nullptr;
}

void* BlockPool::Allocate(size_t size) {
    if (size > m_BlockSize) {
        ReportErrorFormat(kOversizedRequestLine,
                          "requested larger amount than block size! requested: %d, blocksize: %d",
                          static_cast<int>(size), static_cast<int>(m_BlockSize));
        return nullptr;
    }
    if (m_Head == nullptr && !AddBubble())
        return nullptr;
    void* block = m_Head;
    UnpoisonMemoryRegion(block, m_BlockSize);
    m_Head = ReadLink(block);
    return block;
}

// A free block, link included, stays poisoned until it is handed out again.
void BlockPool::Deallocate(void* block) {
    if (block == nullptr)
        return;
    WriteLink(block, m_Head);
    PoisonMemoryRegion(block, m_BlockSize);
    m_Head = block;
}

bool BlockPool::AddBubble() {
    if (m_BlocksPerBubble == 0)
        return false;
    void* bubble = AllocateWithLabel(m_BubbleSize, kBubbleAlignment, m_Label, kAllocateOptionNone, __FILE__,
                                     kBubbleAllocationLine);
    if (bubble != nullptr && !m_Bubbles.push_back(bubble)) {
        FreeWithLabel(bubble, m_Label);
        bubble = nullptr;
    }
    if (bubble == nullptr) {
        ReportError(kOutOfMemoryLine, "out of memory!");
        return false;
    }
    char* first = static_cast<char*>(bubble);
    char* last = first + (m_BlocksPerBubble - 1) * m_BlockSize;
    for (char* block = first; block != last; block += m_BlockSize)
        WriteLink(block, block + m_BlockSize);
    WriteLink(last, m_Head);
    PoisonMemoryRegion(first, m_BlocksPerBubble * m_BlockSize);
    m_Head = first;
    return true;
}

bool BlockPool::Register() {
    if (g_RegisteredPools == nullptr) {
        ReportError(kNoPoolListLine, "block pool registered outside engine start-up and clean-up!");
        return false;
    }
    return g_RegisteredPools->push_back(this);
}

} // namespace Orvex
