/*
 * Hands the physics kit's memory calls to the engine's allocator under one label, so a block can
 * be resized or freed whichever of the calls made it.
 */
#include "Runtime/Dynamics/NovodexAllocator.h"

#include "Runtime/Core/Memory/Allocation.h"

namespace Orvex {

void* NovodexAllocator::malloc(size_t size) {
    return AllocateWithLabel(size, 16, kMemPhysics, kAllocateOptionNone, __FILE__, __LINE__);
}

void* NovodexAllocator::realloc(void* memory, size_t size) {
    return ReallocateWithLabel(memory, size, 16, kMemPhysics, kAllocateOptionNone, __FILE__, __LINE__);
}

void NovodexAllocator::free(void* memory) {
    FreeWithLabel(memory, kMemPhysics);
}

} // namespace Orvex
