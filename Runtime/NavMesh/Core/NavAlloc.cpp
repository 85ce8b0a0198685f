// Runtime/NavMesh/Core/NavAlloc.cpp
#include "Runtime/NavMesh/Core/NavAlloc.h"

#include "Runtime/Core/Memory/Allocation.h"

#include <atomic>

namespace Orvex {

namespace {

// Passes the navigation core's memory calls to the labelled allocator, with one process-wide
// switch that makes both allocating calls answer null. It is atomic, so a test can flip it while
// other threads allocate.
std::atomic<bool> g_AllocationFails{false};

} // namespace

void* navAlloc(size_t size) {
    if (g_AllocationFails)
        return nullptr;
    return AllocateWithLabel(size, 16, kMemNavigation, kAllocateOptionNone, "", 0);
}

void* navRealloc(void* block, size_t size) {
    // Tested before the block is touched, so a refused resize leaves it whole.
    if (g_AllocationFails)
        return nullptr;
    return ReallocateWithLabel(block, size, 16, kMemNavigation, kAllocateOptionNone, "", 0);
}

void navFree(void* block) {
    FreeWithLabel(block, kMemNavigation);
}

void navSetAllocationFailsForTesting(bool fails) {
    g_AllocationFails = fails;
}

} // namespace Orvex
