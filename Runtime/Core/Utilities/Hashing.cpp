/*
 * Turns buffers and names into fixed-width hashes, keeping no state between calls. Both Murmur
 * functions take whole words first, then the leftover bytes, and finish with shifts and a
 * multiplication that spread late input across the result. The name hash is zlib's CRC-32 cut to
 * 28 bits. Changing a constant, a shift or the order of steps would break matches with stored
 * hashes.
 */
#include "Runtime/Core/Utilities/Hashing.h"

#include <bit>
#include <cstring>

#include <zlib.h>

namespace Orvex {

namespace {

constexpr uint32_t kMurmur32Multiplier = 0x5bd1e995u;
constexpr uint64_t kMurmur64Multiplier = 0xc6a4a7935bd1e995ull;
constexpr uint32_t kNameHashMask = 0x0FFFFFFFu;

// Stored hashes read the data as little-endian words; the engine targets little-endian hosts only.
static_assert(std::endian::native == std::endian::little);

// memcpy, so buffers at any address are read without an unaligned access.
template <typename Word>
Word LoadWord(const unsigned char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

// The last 1 to sizeof(Word) - 1 bytes, byte 0 lowest; 0 when there are none.
template <typename Word>
Word LoadTail(const unsigned char* bytes, size_t count) {
    // Bytes 01 02 03 give 0x030201.
    Word word = 0;
    for (size_t i = 0; i < count; ++i)
        word |= static_cast<Word>(bytes[i]) << (8 * i);
    return word;
}

// The hash is multiplied before each word joins it, so the order of the words matters.
void MixMurmur32(uint32_t& hash, uint32_t k) {
    k *= kMurmur32Multiplier;
    k ^= k >> 24;
    k *= kMurmur32Multiplier;
    hash *= kMurmur32Multiplier;
    hash ^= k;
}

} // namespace

uint32_t ComputeMurmurHash2(const void* data, size_t length, uint32_t seed) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t hash = seed;
    size_t remaining = length;
    for (; remaining >= 4; remaining -= 4, bytes += 4)
        MixMurmur32(hash, LoadWord<uint32_t>(bytes));
    // Runs even with no bytes left: a zero word still multiplies the hash, so skipping it would
    // change the result.
    MixMurmur32(hash, LoadTail<uint32_t>(bytes, remaining));
    MixMurmur32(hash, static_cast<uint32_t>(length));

    hash ^= hash >> 13;
    hash *= kMurmur32Multiplier;
    hash ^= hash >> 15;
    return hash;
}

uint64_t ComputeMurmurHash64(const void* data, size_t length, uint64_t seed) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // The length enters here, before the data, rather than after it as in the 32-bit hash.
    uint64_t hash = seed ^ (static_cast<uint64_t>(length) * kMurmur64Multiplier);
    size_t remaining = length;
    for (; remaining >= 8; remaining -= 8, bytes += 8) {
        uint64_t k = LoadWord<uint64_t>(bytes);
        k *= kMurmur64Multiplier;
        k ^= k >> 47;
        k *= kMurmur64Multiplier;
        hash ^= k;
        hash *= kMurmur64Multiplier;
    }
    // Unlike the 32-bit hash, an empty tail is skipped, with no extra multiplication.
    if (remaining != 0) {
        hash ^= LoadTail<uint64_t>(bytes, remaining);
        hash *= kMurmur64Multiplier;
    }

    hash ^= hash >> 47;
    hash *= kMurmur64Multiplier;
    hash ^= hash >> 47;
    return hash;
}

uint32_t ComputeNameHash(const char* name) {
    // The name must not be null. A CRC of 0xFFFFFFFF becomes 0x0FFFFFFF, so names whose CRCs
    // differ only in the top four bits collide.
    const uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(name), std::strlen(name));
    return static_cast<uint32_t>(crc) & kNameHashMask;
}

} // namespace Orvex
