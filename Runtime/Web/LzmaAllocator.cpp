/*
 * Supplies liblzma with memory, lending one 8 MiB buffer to one decoder at a time and using
 * aligned_alloc for everything else. LzmaFree tells the two apart by address, so memory from
 * LzmaAlloc has to come back through it. The buffer and its inUse flag are shared by all threads
 * under one lock.
 */
#include "Runtime/Web/LzmaAllocator.h"

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <lzma.h>

#include <cstdlib>
#include <limits>

namespace Orvex {
namespace {

constexpr size_t kSharedBufferSize = 0x800000;

struct SharedDictionary {
    Mutex lock;
    void* buffer = nullptr;
    bool inUse = false;
};

SharedDictionary& GetSharedDictionary() {
    // Never deleted, so a decoder freed during static destruction still finds a live lock.
    static SharedDictionary* const shared = new SharedDictionary();
    return *shared;
}

void* TakeSharedBuffer() {
    SharedDictionary& shared = GetSharedDictionary();
    MutexLock lock(shared.lock);
    if (shared.inUse)
        return nullptr;
    if (shared.buffer == nullptr)
        shared.buffer = std::aligned_alloc(16, kSharedBufferSize);
    // A failed allocation leaves the flag clear, so the next request tries again.
    shared.inUse = shared.buffer != nullptr;
    return shared.buffer;
}

void FreeSharedBuffer() {
    SharedDictionary& shared = GetSharedDictionary();
    MutexLock lock(shared.lock);
    // A buffer on loan stays allocated, since its decoder is still using it.
    if (shared.inUse)
        return;
    std::free(shared.buffer);
    shared.buffer = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_SharedDictionaryCallbacks(nullptr, &FreeSharedBuffer);

void* AllocateForLzma(void*, size_t count, size_t size) {
    // A product that wrapped would yield a buffer far smaller than asked for; null reports the
    // failure to liblzma.
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size)
        return nullptr;
    return LzmaAlloc(count * size);
}

void FreeForLzma(void*, void* pointer) {
    LzmaFree(pointer);
}

const lzma_allocator g_LzmaAllocator = {&AllocateForLzma, &FreeForLzma, nullptr};

} // namespace

void* LzmaAlloc(size_t size) {
    if (size == kSharedBufferSize) {
        if (void* shared = TakeSharedBuffer())
            return shared;
    }
    // aligned_alloc wants a multiple of the alignment.
    const size_t rounded = (size + 15) & ~size_t(15);
    // 20 bytes round up to 32. A size within 15 of the maximum wraps to a smaller number and is
    // refused, and a size of 0 gets 16 bytes.
    return rounded < size ? nullptr : std::aligned_alloc(16, rounded == 0 ? 16 : rounded);
}

void LzmaFree(void* pointer) {
    if (pointer == nullptr)
        return;
    SharedDictionary& shared = GetSharedDictionary();
    {
        MutexLock lock(shared.lock);
        if (pointer == shared.buffer) {
            shared.inUse = false;
            return;
        }
    }
    std::free(pointer);
}

const lzma_allocator* GetLzmaAllocator() {
    return &g_LzmaAllocator;
}

} // namespace Orvex
