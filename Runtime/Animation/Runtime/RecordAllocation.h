// Runtime/Animation/Runtime/RecordAllocation.h
#pragma once
// Records and arrays of the evaluation records, made in the evaluation allocator with the 4-byte
// alignment they are all laid out with.
#include "Runtime/Animation/Allocator.h"

#include <cstdint>
#include <memory>
#include <new>

namespace Orvex {

// A record at its defaults; null when no memory.
template <class T>
T* NewRecord(kinvar::memory::Allocator& allocator) {
    void* memory = allocator.Allocate(sizeof(T), 4);
    return memory != nullptr ? new (memory) T() : nullptr;
}

// `count` elements at their defaults (none for 0); false when no memory.
template <class T>
bool NewArray(T*& array, uint32_t count, kinvar::memory::Allocator& allocator) {
    if (count == 0)
        return true;
    array = static_cast<T*>(allocator.Allocate(sizeof(T) * count, 4));
    if (array != nullptr)
        std::uninitialized_fill_n(array, count, T());
    return array != nullptr;
}

} // namespace Orvex
