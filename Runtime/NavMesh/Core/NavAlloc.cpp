// Runtime/NavMesh/Core/NavAlloc.cpp
#include "Runtime/NavMesh/Core/NavAlloc.h"

#include "Runtime/Core/Memory/Allocation.h"

namespace Orvex {

void* navAlloc(size_t size) {
    return AllocateWithLabel(size, 16, kMemNavigation, kAllocateOptionNone, "", 0);
}

void* navRealloc(void* block, size_t size) {
    return ReallocateWithLabel(block, size, 16, kMemNavigation, kAllocateOptionNone, "", 0);
}

void navFree(void* block) {
    FreeWithLabel(block, kMemNavigation);
}

} // namespace Orvex
