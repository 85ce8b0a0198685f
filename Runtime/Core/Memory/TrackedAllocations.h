// Runtime/Core/Memory/TrackedAllocations.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

// A registry of GPU-side objects by 32-bit key, so that a key registered twice is caught. Keys
// carry a type tag in their top bits.
enum TrackedAllocationTag : uint32_t {
    kTrackedVertexOrIndexBuffer = 0xC0000000,
    kTrackedUniformBuffer = 0xB0000000,
};

void RegisterAllocation(uint32_t key, size_t size, const void* owner, const char* file, int32_t line);
void UnregisterAllocation(uint32_t key, const char* file, int32_t line);
// Whether the key is registered; for diagnostics and tests.
bool IsAllocationRegistered(uint32_t key);

} // namespace Orvex
