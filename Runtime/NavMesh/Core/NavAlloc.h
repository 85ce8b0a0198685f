// Runtime/NavMesh/Core/NavAlloc.h
#pragma once
#include <cstddef>

namespace Orvex {

// Every block of the navigation core: 16-byte aligned, under the navigation label; null when the
// memory runs out, so that callers can answer an out-of-memory result instead of stopping.
void* navAlloc(size_t size);
// Keeps the old block and answers null when it cannot grow.
void* navRealloc(void* block, size_t size);
// A null block is ignored.
void navFree(void* block);
// While set, navAlloc and navRealloc answer null, as when the memory runs out, so that tests can
// reach the out-of-memory paths; navFree still frees.
void navSetAllocationFailsForTesting(bool fails);

} // namespace Orvex
