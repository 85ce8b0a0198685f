// Runtime/Core/Utilities/Hashing.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

// The engine's byte-string hashes: a 32-bit and a 64-bit Murmur hash for buffers, and the 28-bit
// name hash by which serialized data refers to property names.

// Incremental 32-bit Murmur hash; the length is mixed in, so buffers of different lengths whose
// bytes agree hash differently.
uint32_t ComputeMurmurHash2(const void* data, size_t length, uint32_t seed);
uint64_t ComputeMurmurHash64(const void* data, size_t length, uint64_t seed);
// CRC-32 of the name's bytes up to the terminating zero, low 28 bits only.
uint32_t ComputeNameHash(const char* name);

} // namespace Orvex
