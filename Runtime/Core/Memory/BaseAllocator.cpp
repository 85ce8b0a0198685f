#include "Runtime/Core/Memory/BaseAllocator.h"

namespace Orvex {

namespace {
constinit std::atomic<int32_t> g_NextAllocatorId{1};
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_Id(g_NextAllocatorId.fetch_add(1, std::memory_order_relaxed)) {}

void* BaseAllocator::Reallocate(void*, size_t, size_t) {
    return nullptr;
}

void BaseAllocator::CountFreeBlocksBySize(size_t*, int) {}

void BaseAllocator::CountUsedBlocksBySize(size_t*, int) {}

size_t BaseAllocator::GetRequestedSize(const void*) const {
    return 0;
}

void* BaseAllocator::GetBlockPointer(void*) {
    return nullptr;
}

void BaseAllocator::AttachThread(BaseAllocator*) {}

void BaseAllocator::DoFrameUpkeep(bool) {}

void BaseAllocator::RegisterAllocationData(size_t requestedSize, size_t overhead) {
    Add(m_UsedBytes, requestedSize);
    Add(m_BookKeepingBytes, overhead);
    if (Read(m_UsedBytes) > Read(m_PeakUsedBytes))
        m_PeakUsedBytes.store(Read(m_UsedBytes), std::memory_order_relaxed);
    Add(m_NumAllocations, 1);
}

void BaseAllocator::RegisterDeallocationData(size_t requestedSize, size_t overhead) {
    Subtract(m_UsedBytes, requestedSize);
    Subtract(m_BookKeepingBytes, overhead);
    Subtract(m_NumAllocations, 1);
}

} // namespace Orvex
