// Runtime/Core/Memory/AllocationHeader.h
#pragma once
#include <cstddef>

namespace Orvex {

// The header in front of each block of the default and pooled heaps. Raw memory of
// size + alignment + 3 bytes holds padding, a 32-bit word (size << 1) | padFlag just below the
// user pointer and, when there is padding, the padding size in the word below that.
class AllocationHeader {
public:
    // The header word stays 32 bits on 64-bit targets and one bit is the pad flag, so requests are
    // limited to 2^31 - 1 bytes.
    static constexpr size_t kMaxSize = 0x7FFFFFFF;
    // Counted per live block in the owning allocator's bookkeeping bytes.
    static constexpr size_t kBookKeepingBytes = 19;

    // Raw bytes for a block of `size` at `alignment`; 0 when the header cannot describe the block
    // or the sum wraps, so a huge request fails instead of getting a truncated header.
    static size_t GetRawSize(size_t size, size_t alignment);
    // Raw bytes for resizing a block whose padding is `oldPadding`.
    static size_t GetResizeRawSize(size_t size, size_t alignment, size_t oldPadding);

    // Writes the header into raw memory of GetRawSize bytes; returns the user pointer.
    static void* Write(void* raw, size_t size, size_t alignment);
    // After the raw memory of a block was resized (and perhaps moved): moves the kept bytes when the
    // padding for `alignment` differs from the old one and writes the new header.
    static void* Rewrite(void* raw, size_t oldPadding, size_t oldSize, size_t size, size_t alignment);

    static size_t GetSize(const void* user);
    static size_t GetPadding(const void* user);
    static void* GetRaw(void* user);
};

} // namespace Orvex
