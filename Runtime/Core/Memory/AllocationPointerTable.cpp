#include "Runtime/Core/Memory/AllocationPointerTable.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <atomic>

namespace Orvex {

namespace {

struct Level {
    unsigned shift;
    unsigned bits;
};

// Four levels for bits 31..4 alone would let blocks that differ only above bit 31 share an entry,
// so the branches go on up to bit 46 and cover the whole x86-64 user address range.
constexpr Level kBranchLevels[] = {{39, 8}, {32, 7}, {25, 7}, {18, 7}, {13, 5}};
constexpr size_t kBranchLevelCount = sizeof(kBranchLevels) / sizeof(kBranchLevels[0]);
constexpr size_t kLeafLevel = kBranchLevelCount - 1;
constexpr unsigned kAddressBits = 47;

size_t EntryCount(size_t level) {
    return size_t{1} << kBranchLevels[level].bits;
}

size_t Index(uintptr_t address, size_t level) {
    return (address >> kBranchLevels[level].shift) & (EntryCount(level) - 1);
}

bool InRange(uintptr_t address) {
    return (address >> kAddressBits) == 0;
}

} // namespace

AllocationPointerTable::~AllocationPointerTable() {
    if (m_Root != nullptr)
        FreeTable(m_Root, 0);
    while (m_LeafSlabs != nullptr) {
        LeafSlab* next = m_LeafSlabs->next;
        LowLevelAllocator::Free(m_LeafSlabs);
        m_LeafSlabs = next;
    }
}

void* AllocationPointerTable::NewTable(size_t bytes) {
    return LowLevelAllocator::Calloc(1, bytes);
}

AllocationPointerTable::Leaf* AllocationPointerTable::NewLeaf() {
    if (m_LeafSlabs == nullptr || m_LeafSlabs->used == kLeavesPerSlab) {
        LeafSlab* slab = static_cast<LeafSlab*>(LowLevelAllocator::Calloc(1, sizeof(LeafSlab)));
        if (slab == nullptr)
            return nullptr;
        slab->next = m_LeafSlabs;
        m_LeafSlabs = slab;
    }
    return &m_LeafSlabs->leaves[m_LeafSlabs->used++];
}

// Branch tables only: the leaves below the last level live in the slabs.
void AllocationPointerTable::FreeTable(void* table, size_t level) {
    if (level < kLeafLevel) {
        void** entries = static_cast<void**>(table);
        for (size_t i = 0; i < EntryCount(level); ++i) {
            if (entries[i] != nullptr)
                FreeTable(entries[i], level + 1);
        }
    }
    LowLevelAllocator::Free(table);
}

void** AllocationPointerTable::FindLeafTable(uintptr_t address, bool create, RegionCache& cache) const {
    if (!InRange(address))
        return nullptr;
    static_assert(kBranchLevels[kLeafLevel - 1].shift == kRegionShift && kBranchLevels[kLeafLevel].shift == kLeafShift &&
                  (uintptr_t{1} << kBranchLevels[kLeafLevel].bits) - 1 == kLeafMask);
    const uintptr_t region = RegionOf(address);
    RegionCache::Entry& cached = cache.entries[region % RegionCache::kSize];
    if (cached.region == region)
        return cached.leaves;

    // Tables are created through a const lookup only on behalf of Insert.
    AllocationPointerTable* self = const_cast<AllocationPointerTable*>(this);
    void** slot = &self->m_Root;
    for (size_t level = 0;; ++level) {
        void* table = LoadSlot(*slot);
        if (table == nullptr) {
            const size_t bytes = EntryCount(level) * sizeof(void*);
            if (!create || (table = self->NewTable(bytes)) == nullptr)
                return nullptr;
            self->m_TableBytes += bytes;
            PublishSlot(*slot, table);
        }
        if (level == kLeafLevel) {
            cached = RegionCache::Entry{region, static_cast<void**>(table)};
            return cached.leaves;
        }
        slot = &static_cast<void**>(table)[Index(address, level)];
    }
}

// A leaf that empties stays in place: the next block in its 8 KB is likely to come soon, and a
// concurrent lookup may still be reading it. Only leaves that hold pointers count as table bytes.
bool AllocationPointerTable::Insert(uintptr_t address) {
    void** leaves = FindLeafTable(address, true, m_Cache);
    if (leaves == nullptr)
        return false;
    void*& slot = leaves[Index(address, kLeafLevel)];
    Leaf* leaf = static_cast<Leaf*>(LoadSlot(slot));
    if (leaf == nullptr) {
        if ((leaf = NewLeaf()) == nullptr)
            return false;
        PublishSlot(slot, leaf);
    }
    uint32_t& word = leaf->words[LeafWord(address)];
    const uint32_t value = LoadWord(word);
    if ((value & LeafBit(address)) == 0) {
        StoreWord(word, value | LeafBit(address));
        if (leaf->count++ == 0)
            m_TableBytes += sizeof(Leaf);
    }
    return true;
}

AllocationPointerTable::Leaf* AllocationPointerTable::FindLeaf(uintptr_t address) const {
    void** leaves = FindLeafTable(address, false, m_Cache);
    return leaves != nullptr ? static_cast<Leaf*>(LoadSlot(leaves[Index(address, kLeafLevel)])) : nullptr;
}

void AllocationPointerTable::Remove(uintptr_t address) {
    Leaf* leaf = FindLeaf(address);
    if (leaf == nullptr)
        return;
    uint32_t& word = leaf->words[LeafWord(address)];
    const uint32_t value = LoadWord(word);
    if ((value & LeafBit(address)) == 0)
        return;
    StoreWord(word, value & ~LeafBit(address));
    if (--leaf->count == 0)
        m_TableBytes -= sizeof(Leaf);
}

bool AllocationPointerTable::Contains(uintptr_t address) const {
    return ContainsConcurrently(address, m_Cache);
}

bool AllocationPointerTable::ContainsConcurrently(uintptr_t address, RegionCache& cache) const {
    void** leaves = FindLeafTable(address, false, cache);
    return leaves != nullptr && IsSet(leaves, address);
}

} // namespace Orvex
