#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

// Pointer arithmetic the allocators (and their tests) share, so alignment checks and the memory
// manager's raised alignment are worked out in one place.
inline uintptr_t Address(const void* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
}

// The alignment the memory manager hands its allocators: a multiple of 16, and 16 when none is asked.
inline size_t RaiseAlignment(size_t alignment) {
    if (alignment == 0)
        return 16;
    return ((alignment - 1) | 15) + 1;
}

} // namespace Orvex
