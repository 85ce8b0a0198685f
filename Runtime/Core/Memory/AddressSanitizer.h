// Runtime/Core/Memory/AddressSanitizer.h
#pragma once
#include <cstddef>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef ORVEX_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace Orvex {

// The engine's allocators keep what they hold but have not handed out (released blocks, unused pool
// space) unaddressable for AddressSanitizer, so that a stale pointer into their pools is reported as
// use-after-poison. Memory goes back to whoever gave it addressable again. Without the sanitizer all
// of this compiles to nothing.
#ifdef ORVEX_ADDRESS_SANITIZER

inline constexpr bool kPoisonsMemory = true;

inline void PoisonMemoryRegion(const void* address, size_t size) {
    ASAN_POISON_MEMORY_REGION(address, size);
}

inline void UnpoisonMemoryRegion(const void* address, size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(address, size);
}

// For an allocator's own words inside memory it keeps poisoned (free-list links): the copy is not
// checked, and goes byte by byte through volatile so that no checked memcpy call replaces the loop.
// Poisoning and unpoisoning around the access instead would lose the poison of neighbouring words
// that share the sanitizer's 8-byte granule.
__attribute__((no_sanitize_address)) inline void CopyIgnoringPoison(void* to, const void* from, size_t size) {
    volatile unsigned char* out = static_cast<unsigned char*>(to);
    const volatile unsigned char* in = static_cast<const unsigned char*>(from);
    for (size_t i = 0; i < size; ++i)
        out[i] = in[i];
}

#else

inline constexpr bool kPoisonsMemory = false;

inline void PoisonMemoryRegion(const void*, size_t) {}
inline void UnpoisonMemoryRegion(const void*, size_t) {}

inline void CopyIgnoringPoison(void* to, const void* from, size_t size) {
    std::memcpy(to, from, size);
}

#endif

} // namespace Orvex
