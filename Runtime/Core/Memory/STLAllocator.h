// Runtime/Core/Memory/STLAllocator.h
#pragma once
#include "Runtime/Core/Memory/Allocation.h"

#include <cstddef>
#include <new>

namespace Orvex {

// A standard-library allocator on one memory label, so containers and strings account for their
// storage like every other engine allocation.
template <typename T, MemLabelId Label = kMemSTL>
class STLAllocator {
public:
    using value_type = T;

    template <typename U>
    struct rebind {
        using other = STLAllocator<U, Label>;
    };

    STLAllocator() = default;
    template <typename U>
    STLAllocator(const STLAllocator<U, Label>&) {}

    T* allocate(size_t count) {
        void* memory =
            AllocateWithLabel(count * sizeof(T), alignof(T), Label, kAllocateOptionNone, "STLAllocator", 0);
        // Containers cannot represent a failed allocation; the report has been printed already.
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pointer, size_t) { FreeWithLabel(pointer, Label); }

    template <typename U>
    bool operator==(const STLAllocator<U, Label>&) const {
        return true;
    }
};

} // namespace Orvex
