// Runtime/Core/Memory/AllocationHeader.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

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

    // A block handed out again for another size of request: its padding stays. Only for a block
    // known to have padding, so the header is written without being read; inline, as the thread
    // caches do this on every hand-out.
    static void SetPaddedSize(void* user, size_t size) {
        StoreWord(static_cast<char*>(user) - kWordSize, static_cast<uint32_t>(size << 1) | 1);
    }

    static size_t GetSize(const void* user) { return LoadWord(static_cast<const char*>(user) - kWordSize) >> 1; }
    static size_t GetPadding(const void* user) {
        const char* bytes = static_cast<const char*>(user);
        return (LoadWord(bytes - kWordSize) & 1) != 0 ? LoadWord(bytes - 2 * kWordSize) : 0;
    }
    static void* GetRaw(void* user);

    // A pointer-aligned word of the padding, below the header words, that the block's owner may use
    // while the block is not handed out; HasSpareWord tells whether the padding has one.
    static bool HasSpareWord(const void* user) {
        return GetPadding(user) >= sizeof(void*) + kWordSize &&
               reinterpret_cast<uintptr_t>(user) % alignof(void*) == 0;
    }
    static void* GetSpareWord(void* user) { return static_cast<char*>(user) - 2 * kWordSize - sizeof(void*); }

private:
    static constexpr size_t kWordSize = sizeof(uint32_t);

    // Pooled blocks are only 4-aligned and alignments below 4 are allowed, so words go through memcpy.
    static uint32_t LoadWord(const void* address) {
        uint32_t word;
        std::memcpy(&word, address, sizeof(word));
        return word;
    }
    static void StoreWord(void* address, uint32_t word) { std::memcpy(address, &word, sizeof(word)); }
};

} // namespace Orvex
