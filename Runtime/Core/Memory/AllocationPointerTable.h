// Runtime/Core/Memory/AllocationPointerTable.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

// The set of live user pointers of a heap, one bit per 16-byte granule, so a heap can answer
// whether it owns a pointer without reading the memory behind it. The caller serialises access.
class AllocationPointerTable {
public:
    AllocationPointerTable() = default;
    ~AllocationPointerTable();
    AllocationPointerTable(const AllocationPointerTable&) = delete;
    AllocationPointerTable& operator=(const AllocationPointerTable&) = delete;

    // False when the address lies outside the user address range or a table could not be had.
    bool Insert(uintptr_t address);
    void Remove(uintptr_t address);
    bool Contains(uintptr_t address) const;

    // Bytes of the tables now held: the owner's bookkeeping overhead.
    size_t GetTableBytes() const { return m_TableBytes; }

private:
    // 16 words of 32 bits for address bits 12..9 (word) and 8..4 (bit), with the count of bits set.
    struct Leaf {
        uint32_t words[16];
        uint32_t count;
    };

    // Remembers the last-level branch table of recently used 256 KB regions. Branch tables are
    // never freed while the table lives, so an entry stays valid.
    struct CacheEntry {
        uintptr_t region = 0;
        void** leaves = nullptr;
    };
    static constexpr size_t kCacheSize = 64;

    void* NewTable(size_t bytes);
    void FreeTable(void* table, size_t level);
    // The table of leaf slots for the address's region; null when missing and not to be created.
    void** FindLeafTable(uintptr_t address, bool create) const;
    // The slot that holds (or would hold) the address's leaf; null when a table on the way is missing.
    void** FindLeafSlot(uintptr_t address) const;

    // The root covers address bits 46..39; it and every table below come on first use.
    void* m_Root = nullptr;
    size_t m_TableBytes = 0;
    mutable CacheEntry m_Cache[kCacheSize];
};

} // namespace Orvex
