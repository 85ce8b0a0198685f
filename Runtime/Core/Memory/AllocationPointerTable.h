// Runtime/Core/Memory/AllocationPointerTable.h
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex {

// The set of live user pointers of a heap, one bit per 16-byte granule, so a heap can answer
// whether it owns a pointer without reading the memory behind it. The owner serialises Insert,
// Remove and Contains; ContainsConcurrently may run beside them on any thread.
class AllocationPointerTable {
public:
    // Remembers the last-level branch table of recently used 256 KB regions, so a lookup there
    // skips the walk from the root. Branch tables are never freed while the table lives, so an
    // entry stays valid.
    struct RegionCache {
        struct Entry {
            uintptr_t region = 0;
            void** leaves = nullptr;
        };
        static constexpr size_t kSize = 32;
        Entry entries[kSize] = {};
    };

    AllocationPointerTable() = default;
    ~AllocationPointerTable();
    AllocationPointerTable(const AllocationPointerTable&) = delete;
    AllocationPointerTable& operator=(const AllocationPointerTable&) = delete;

    // False when the address lies outside the user address range or a table could not be had.
    bool Insert(uintptr_t address);
    void Remove(uintptr_t address);
    bool Contains(uintptr_t address) const;
    // Without the owner's lock: true for an address inserted before this call (in happens-before
    // order) and not removed since. `cache` belongs to the calling thread.
    bool ContainsConcurrently(uintptr_t address, RegionCache& cache) const;
    // The same answer from the calling thread's cache alone, inline for the frees of a caching heap;
    // kUnknown when the address's region is not in the cache.
    enum class Presence { kAbsent, kPresent, kUnknown };
    Presence ContainsInRegionCache(uintptr_t address, const RegionCache& cache) const {
        const RegionCache::Entry& entry = cache.entries[RegionOf(address) % RegionCache::kSize];
        if (entry.region != RegionOf(address))
            return Presence::kUnknown;
        return IsSet(entry.leaves, address) ? Presence::kPresent : Presence::kAbsent;
    }

    // Bytes of the tables that hold pointers: the owner's bookkeeping overhead.
    size_t GetTableBytes() const { return m_TableBytes; }

private:
    // 16 words of 32 bits for address bits 12..9 (word) and 8..4 (bit), with the count of bits set.
    struct Leaf {
        uint32_t words[16];
        uint32_t count;
    };
    // Leaves are packed into slabs of their own rather than scattered among the heap's blocks, so
    // that a lookup's last loads mostly hit lines the blocks have not pushed out. Since leaves stay
    // once made, slabs go only with the table.
    static constexpr size_t kLeavesPerSlab = 60;
    struct LeafSlab {
        LeafSlab* next;
        size_t used;
        Leaf leaves[kLeavesPerSlab];
    };

    // A region is the 256 KB that one last-level branch table covers; the key 0 marks an empty entry.
    static constexpr unsigned kRegionShift = 18;
    // The last-level branch table takes address bits 17..13.
    static constexpr unsigned kLeafShift = 13;
    static constexpr uintptr_t kLeafMask = 31;

    static uintptr_t RegionOf(uintptr_t address) { return (address >> kRegionShift) + 1; }
    static size_t LeafWord(uintptr_t address) { return (address >> 9) & 15; }
    static uint32_t LeafBit(uintptr_t address) { return uint32_t{1} << ((address >> 4) & 31); }

    // Slots and leaf words are read by concurrent lookups while the owner changes them under its
    // lock: a table is published only once zeroed, and a word changes in one store.
    static void* LoadSlot(void* const& slot) {
        return std::atomic_ref<void*>(const_cast<void*&>(slot)).load(std::memory_order_acquire);
    }
    static void PublishSlot(void*& slot, void* table) {
        std::atomic_ref<void*>(slot).store(table, std::memory_order_release);
    }
    static uint32_t LoadWord(const uint32_t& word) {
        return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(word)).load(std::memory_order_relaxed);
    }
    static void StoreWord(uint32_t& word, uint32_t value) {
        std::atomic_ref<uint32_t>(word).store(value, std::memory_order_relaxed);
    }

    // The address's bit below a table of leaf slots.
    static bool IsSet(void* const* leaves, uintptr_t address) {
        const Leaf* leaf = static_cast<const Leaf*>(LoadSlot(leaves[(address >> kLeafShift) & kLeafMask]));
        return leaf != nullptr && (LoadWord(leaf->words[LeafWord(address)]) & LeafBit(address)) != 0;
    }

    void* NewTable(size_t bytes);
    Leaf* NewLeaf();
    void FreeTable(void* table, size_t level);
    // The table of leaf slots for the address's region; null when missing and not to be created.
    void** FindLeafTable(uintptr_t address, bool create, RegionCache& cache) const;
    Leaf* FindLeaf(uintptr_t address) const;

    // The root covers address bits 46..39; it and every table below come on first use.
    void* m_Root = nullptr;
    LeafSlab* m_LeafSlabs = nullptr;
    size_t m_TableBytes = 0;
    // For the owner's serialised lookups.
    mutable RegionCache m_Cache;
};

} // namespace Orvex
