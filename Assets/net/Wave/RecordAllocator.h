// Assets/net/Wave/RecordAllocator.h
#pragma once
#include "Assets/net/Wave/RecordPool.h"

#include <cstddef>

namespace Tovrel::Wave {

// The standard allocator over the record pool: records are made by allocate_shared with it, and
// maps keep their entries in it. All of them share the one pool, so any two compare equal.
template <typename T>
class RecordAllocator {
public:
    using value_type = T;

    RecordAllocator() = default;
    template <typename U>
    RecordAllocator(const RecordAllocator<U>&) {}

    // In place, as the pool's own are: a text or a row costs no call to make or release.
    [[gnu::always_inline]] T* allocate(size_t count) {
        return static_cast<T*>(RecordPool::Allocate(count * sizeof(T)));
    }
    [[gnu::always_inline]] void deallocate(T* block, size_t count) {
        RecordPool::Deallocate(block, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const RecordAllocator<U>&) const {
        return true;
    }

    static_assert(alignof(T) <= 8, "arena blocks are 8-byte aligned");
};

} // namespace Tovrel::Wave
