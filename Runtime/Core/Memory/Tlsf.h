// Runtime/Core/Memory/Tlsf.h
#pragma once
#include <cstddef>

namespace Orvex {

// Two-level segregated fit heap inside one caller-owned pool: allocation and release in constant time
// with immediate coalescing. The control structure sits at the start of the pool; the owner serialises calls.
using tlsf_t = void*;

// Returns the pool itself as the handle, or null (with a line on standard output) when the size is out of
// range. Free memory in the pool is poisoned for AddressSanitizer until it is allocated.
tlsf_t tlsf_create(void* memory, size_t bytes);
// Ends the pool and returns its memory, addressable again for the sanitizer.
tlsf_t tlsf_discard(tlsf_t tlsf);

void* tlsf_allocate(tlsf_t tlsf, size_t size);
void tlsf_release(tlsf_t tlsf, void* ptr);
// Size 0 releases; on failure returns null and leaves the block as it was.
void* tlsf_resize(tlsf_t tlsf, void* ptr, size_t size);

// 0 when consistent, else minus the number of inconsistencies found.
int tlsf_verify(tlsf_t tlsf);

using tlsf_walker = void (*)(void* ptr, size_t size, int used, void* user);
// Visits every physical block in address order; a null walker prints each block on standard output.
void tlsf_walk(tlsf_t tlsf, tlsf_walker walker, void* user);

} // namespace Orvex
