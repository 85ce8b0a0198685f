// Platform/ManagedRuntime/ManagedArray.h
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// A one-dimensional array: the object header, a bounds word (null, as there is one dimension from
// zero), the element count, then the elements packed at the element class's element size.
struct ManagedArray : ManagedObject {
    void* m_Bounds;
    uintptr_t m_Length;
};

constexpr size_t kManagedArrayDataOffset = 4 * sizeof(void*);
static_assert(sizeof(ManagedArray) == kManagedArrayDataOffset, "elements follow the four header words");

inline int32_t ManagedArrayGetLength(const ManagedArray* array) {
    return static_cast<int32_t>(array->m_Length);
}

// No bounds check: callers index within the length.
inline void* ManagedArrayElementAddress(ManagedArray* array, size_t index, size_t elementSize) {
    return reinterpret_cast<char*>(array) + kManagedArrayDataOffset + index * elementSize;
}

} // namespace Orvex
