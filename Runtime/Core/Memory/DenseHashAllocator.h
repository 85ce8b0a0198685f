// Runtime/Core/Memory/DenseHashAllocator.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// sparsehash asks its allocator for the member types of the older allocator interface.
template <typename T>
struct DenseHashAllocator : STLAllocator<T, kMemSTL> {
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;

    template <typename U>
    struct rebind {
        using other = DenseHashAllocator<U>;
    };

    DenseHashAllocator() = default;
    template <typename U>
    DenseHashAllocator(const DenseHashAllocator<U>&) {}

    size_type max_size() const { return SIZE_MAX / sizeof(T); }
};

} // namespace Orvex
