/*
 * Wraps the system allocator so that each block starts with its own size, and converts between the
 * system's address and the caller's on the way in and out.
 */
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace Orvex {

namespace {

constexpr size_t kPrefixSize = 16;

// Refuses a size whose total would wrap; otherwise a huge request would get a tiny block.
bool AddPrefix(size_t size, size_t& total) {
    if (size > std::numeric_limits<size_t>::max() - kPrefixSize)
        return false;
    total = size + kPrefixSize;
    return true;
}

// The prefix's first word is pointer-sized, so any size the system can give is recorded whole.
void* Prefix(void* system, size_t size) {
    if (system == nullptr)
        return nullptr;
    std::memcpy(system, &size, sizeof(size));
    return static_cast<char*>(system) + kPrefixSize;
}

// Valid only for pointers handed out by this allocator.
void* SystemBlock(void* pointer) {
    return static_cast<char*>(pointer) - kPrefixSize;
}

} // namespace

void* LowLevelAllocator::Malloc(size_t size) {
    size_t total;
    return AddPrefix(size, total) ? Prefix(std::malloc(total), size) : nullptr;
}

void* LowLevelAllocator::Calloc(size_t count, size_t size) {
    size_t bytes;
    size_t total;
    if (__builtin_mul_overflow(count, size, &bytes) || !AddPrefix(bytes, total))
        return nullptr;
    // One element of the full length zeroes the payload along with the prefix, which then receives
    // the size.
    return Prefix(std::calloc(1, total), bytes);
}

void* LowLevelAllocator::Realloc(void* pointer, size_t size) {
    if (pointer == nullptr)
        return Malloc(size);
    size_t total;
    // The prefix is written again because realloc carries over the old size.
    return AddPrefix(size, total) ? Prefix(std::realloc(SystemBlock(pointer), total), size) : nullptr;
}

void LowLevelAllocator::Free(void* pointer) {
    if (pointer != nullptr)
        std::free(SystemBlock(pointer));
}

} // namespace Orvex
