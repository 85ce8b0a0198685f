#pragma once
#include <lzma.h>

#include <cstddef>

namespace Orvex {

// The LZMA decoders' allocations. An 8 MiB request (the usual dictionary) is served from one
// process-wide buffer kept between downloads while no other decoder holds it; every other request
// is an ordinary 16-byte-aligned allocation. The buffer is freed at runtime clean-up.
void* LzmaAlloc(size_t size);
void LzmaFree(void* pointer);

// The pair above in the form liblzma takes.
const lzma_allocator* GetLzmaAllocator();

} // namespace Orvex
