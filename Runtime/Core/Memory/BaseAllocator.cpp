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

bool BaseAllocator::FreeIfOwned(void* pointer) {
    if (!Contains(pointer))
        return false;
    Deallocate(pointer);
    return true;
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

} // namespace Orvex
