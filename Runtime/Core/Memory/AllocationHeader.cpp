#include "Runtime/Core/Memory/AllocationHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Orvex {

namespace {

size_t PaddingFor(const void* raw, size_t alignment) {
    return (0 - reinterpret_cast<uintptr_t>(raw) - sizeof(uint32_t)) & (alignment - 1);
}

} // namespace

size_t AllocationHeader::GetRawSize(size_t size, size_t alignment) {
    const size_t extra = kWordSize - 1;
    if (size > kMaxSize || alignment > std::numeric_limits<size_t>::max() - extra - size)
        return 0;
    return size + alignment + extra;
}

// Room for the old padding as well: a shrinking resize to a smaller alignment still holds the kept
// bytes at their old place until they are moved down.
size_t AllocationHeader::GetResizeRawSize(size_t size, size_t alignment, size_t oldPadding) {
    return GetRawSize(size, std::max(alignment, oldPadding + 1));
}

void* AllocationHeader::Write(void* raw, size_t size, size_t alignment) {
    const size_t padding = PaddingFor(raw, alignment);
    char* user = static_cast<char*>(raw) + padding + kWordSize;
    StoreWord(user - kWordSize, static_cast<uint32_t>(size << 1) | (padding != 0 ? 1u : 0u));
    if (padding != 0)
        StoreWord(user - 2 * kWordSize, static_cast<uint32_t>(padding));
    return user;
}

void* AllocationHeader::Rewrite(void* raw, size_t oldPadding, size_t oldSize, size_t size, size_t alignment) {
    const size_t padding = PaddingFor(raw, alignment);
    char* bytes = static_cast<char*>(raw);
    if (padding != oldPadding)
        std::memmove(bytes + padding + kWordSize, bytes + oldPadding + kWordSize, std::min(oldSize, size));
    return Write(raw, size, alignment);
}

void* AllocationHeader::GetRaw(void* user) {
    return static_cast<char*>(user) - GetPadding(user) - kWordSize;
}

} // namespace Orvex
