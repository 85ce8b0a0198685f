// Runtime/Animation/Runtime/RecordAllocation.h
#pragma once
// Records and arrays of the evaluation records, made in the evaluation allocator at least 4-byte
// aligned; records holding transforms keep the 16 bytes they are declared with.
#include "Runtime/Animation/Allocator.h"

#include <cstdint>
#include <memory>
#include <new>

namespace Orvex {

template <class T>
constexpr size_t RecordAlignment() {
    return alignof(T) > 4 ? alignof(T) : 4;
}

// A record at its defaults; null when no memory.
template <class T>
T* NewRecord(kinvar::memory::Allocator& allocator) {
    void* memory = allocator.Allocate(sizeof(T), RecordAlignment<T>());
    return memory != nullptr ? new (memory) T() : nullptr;
}

// `count` elements at their defaults (none for 0); false when no memory.
template <class T>
bool NewArray(T*& array, uint32_t count, kinvar::memory::Allocator& allocator) {
    if (count == 0)
        return true;
    array = static_cast<T*>(allocator.Allocate(sizeof(T) * count, RecordAlignment<T>()));
    if (array != nullptr)
        std::uninitialized_value_construct_n(array, count);
    return array != nullptr;
}

} // namespace Orvex
