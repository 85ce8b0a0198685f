#include "Runtime/Core/Memory/Allocation.h"

#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"

namespace Orvex {

namespace {

// The common cases are served inline, without the memory manager's routing calls: the temporary
// label's bump and pop on the calling thread's own stack, and the caching heaps' thread caches.
// Whatever these cannot serve goes the manager's full way, out of line and as a tail call, so that
// the fast paths need no frame of their own.
[[gnu::noinline]] void* AllocateRouted(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                                       const char* file, int32_t line) {
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

[[gnu::noinline]] void FreeRouted(void* pointer, MemLabelId label) {
    GetMemoryManager().Deallocate(pointer, label);
}

StackAllocator* GetTemporaryStack() {
    return MemoryManager::GetActive() != nullptr ? TLSAllocator::GetCurrentStack() : nullptr;
}

[[gnu::noinline]] void* AllocateTemporary(size_t size, size_t alignment, uint32_t options, const char* file, int32_t line) {
    StackAllocator* stack = GetTemporaryStack();
    void* block = nullptr;
    // The common alignment gets a copy of the bump with its arithmetic folded.
    if (stack != nullptr)
        block = alignment <= 16 ? stack->TryAllocate(size, 16) : stack->TryAllocate(size, RaiseAlignment(alignment));
    return block != nullptr ? block : AllocateRouted(size, alignment, kMemTempAlloc, options, file, line);
}

[[gnu::noinline]] void FreeTemporary(void* pointer) {
    StackAllocator* stack = GetTemporaryStack();
    if (stack == nullptr || !stack->TryPop(pointer))
        FreeRouted(pointer, kMemTempAlloc);
}

OrvexDefaultAllocator* GetCachingHeap(MemLabelId label) {
    const MemoryManager* manager = MemoryManager::GetActive();
    return manager != nullptr ? manager->GetCachingHeap(label) : nullptr;
}

[[gnu::noinline]] void* AllocateFromHeap(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                                         const char* file, int32_t line) {
    OrvexDefaultAllocator* heap = GetCachingHeap(label);
    void* block = heap != nullptr ? heap->TryAllocateCached(size, RaiseAlignment(alignment)) : nullptr;
    return block != nullptr ? block : AllocateRouted(size, alignment, label, options, file, line);
}

// Whatever the cache found out is used: a block never gets a second ownership test.
[[gnu::noinline]] void FreeFromHeap(void* pointer, MemLabelId label) {
    OrvexDefaultAllocator* heap = pointer != nullptr ? GetCachingHeap(label) : nullptr;
    switch (heap != nullptr ? heap->TryFreeCached(pointer) : OrvexDefaultAllocator::CachedFree::kUnknown) {
    case OrvexDefaultAllocator::CachedFree::kCached:
        return;
    case OrvexDefaultAllocator::CachedFree::kOwned:
        return heap->Deallocate(pointer);
    case OrvexDefaultAllocator::CachedFree::kNotOwned:
        return MemoryManager::GetActive()->FreeByOwner(pointer);
    case OrvexDefaultAllocator::CachedFree::kUnknown:
        return FreeRouted(pointer, label);
    }
}

} // namespace

void* AllocateWithLabel(size_t size, size_t alignment, MemLabelId label, uint32_t options, const char* file,
                        int32_t line) {
    if (label == kMemTempAlloc)
        return AllocateTemporary(size, alignment, options, file, line);
    return AllocateFromHeap(size, alignment, label, options, file, line);
}

void* AllocateForNew(size_t size, MemLabelId label, size_t alignment, const char* file, int32_t line) {
    return AllocateWithLabel(size, alignment, label, kAllocateOptionNone, file, line);
}

void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemLabelId label, uint32_t options,
                          const char* file, int32_t line) {
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

void FreeWithLabel(void* pointer, MemLabelId label) {
    if (label == kMemTempAlloc)
        FreeTemporary(pointer);
    else
        FreeFromHeap(pointer, label);
}

void FreeForDelete(void* pointer, MemLabelId label) {
    FreeWithLabel(pointer, label);
}

void FreeTempThreadAllocation(void* pointer) {
    FreeWithLabel(pointer, kMemTempAlloc);
}

} // namespace Orvex
