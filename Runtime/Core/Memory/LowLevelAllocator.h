// Runtime/Core/Memory/LowLevelAllocator.h
#pragma once
#include <cstddef>

namespace Orvex {

// The system allocator under the engine's heaps. Every block carries a 16-byte prefix holding its
// size, so the address handed out keeps the system's 16-byte alignment.
class LowLevelAllocator {
public:
    // Null when the system has no memory or the size with its prefix does not fit a size_t.
    static void* Malloc(size_t size);
    static void* Calloc(size_t count, size_t size);
    // A null pointer allocates; on failure null, and the block stays as it was.
    static void* Realloc(void* pointer, size_t size);
    // Null is ignored.
    static void Free(void* pointer);
};

} // namespace Orvex
