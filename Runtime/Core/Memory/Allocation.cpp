#include "Runtime/Core/Memory/Allocation.h"

#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"

namespace Orvex {

namespace {

// The caching heaps' thread caches serve here without the memory manager's routing calls (the
// temporary label's bump and pop are inline in the header). Whatever these cannot serve goes the
// manager's full way, out of line and as a tail call, so that the fast paths need no frame of
// their own.
[[gnu::noinline]] void* AllocateRouted(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                                       const char* file, int32_t line) {
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

[[gnu::noinline]] void FreeRouted(void* pointer, MemLabelId label) {
    GetMemoryManager().Deallocate(pointer, label);
}

// What the inline bump left: another alignment, a full stack, a thread without a stack.
[[gnu::noinline]] void* AllocateTemporary(size_t size, size_t alignment, uint32_t options, const char* file, int32_t line) {
    StackAllocator* stack = TLSAllocator::GetServingStack();
    void* block = stack != nullptr ? stack->TryAllocate(size, RaiseAlignment(alignment)) : nullptr;
    return block != nullptr ? block : AllocateRouted(size, alignment, kMemTempAlloc, options, file, line);
}

// A request the cache cannot serve goes straight to the heap; only a failure takes the manager's
// way, which reports it. Out of line, so that the fast path keeps no arguments for it.
[[gnu::noinline]] void* AllocateMissed(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                                       const char* file, int32_t line) {
    if (OrvexDefaultAllocator* heap = MemoryManager::GetCachingHeap(label)) {
        if (void* block = heap->AllocateUncached(size, RaiseAlignment(alignment)))
            return block;
    }
    return AllocateRouted(size, alignment, label, options, file, line);
}

void* AllocateFromHeap(size_t size, size_t alignment, MemLabelId label, uint32_t options, const char* file,
                       int32_t line) {
    // The memory manager raises an alignment of at most 16 to 16, the only one the caches serve.
    OrvexDefaultAllocator* heap = alignment <= 16 ? MemoryManager::GetCachingHeap(label) : nullptr;
    void* block = heap != nullptr ? heap->TryAllocateCached(size, 16) : nullptr;
    return block != nullptr ? block : AllocateMissed(size, alignment, label, options, file, line);
}

// Whatever the cache found out is used: a block never gets a second ownership test.
void FreeFromHeap(void* pointer, MemLabelId label) {
    OrvexDefaultAllocator* heap = pointer != nullptr ? MemoryManager::GetCachingHeap(label) : nullptr;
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

void* AllocateWithLabelOutOfLine(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                                 const char* file, int32_t line) {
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

// The inline pop found the block was not the top of the calling thread's stack.
void FreeWithLabelOutOfLine(void* pointer, MemLabelId label) {
    if (label == kMemTempAlloc)
        FreeRouted(pointer, kMemTempAlloc);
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
