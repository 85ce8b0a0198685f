#include "Runtime/Core/Memory/AllocationPointerTable.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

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

size_t LeafWord(uintptr_t address) {
    return (address >> 9) & 15;
}

uint32_t LeafBit(uintptr_t address) {
    return uint32_t{1} << ((address >> 4) & 31);
}

} // namespace

AllocationPointerTable::~AllocationPointerTable() {
    if (m_Root != nullptr)
        FreeTable(m_Root, 0);
}

void* AllocationPointerTable::NewTable(size_t bytes) {
    void* table = LowLevelAllocator::Calloc(1, bytes);
    if (table != nullptr)
        m_TableBytes += bytes;
    return table;
}

void AllocationPointerTable::FreeTable(void* table, size_t level) {
    if (level < kBranchLevelCount) {
        void** entries = static_cast<void**>(table);
        for (size_t i = 0; i < EntryCount(level); ++i) {
            if (entries[i] != nullptr)
                FreeTable(entries[i], level + 1);
        }
    }
    LowLevelAllocator::Free(table);
}

void** AllocationPointerTable::FindLeafTable(uintptr_t address, bool create) const {
    if (!InRange(address))
        return nullptr;
    const size_t leafLevel = kBranchLevelCount - 1;
    const uintptr_t region = (address >> kBranchLevels[leafLevel - 1].shift) + 1;
    CacheEntry& cached = m_Cache[region % kCacheSize];
    if (cached.region == region)
        return cached.leaves;

    // Tables are created through a const lookup only on behalf of Insert.
    AllocationPointerTable* self = const_cast<AllocationPointerTable*>(this);
    void** slot = &self->m_Root;
    for (size_t level = 0; level <= leafLevel; ++level) {
        if (*slot == nullptr) {
            if (!create || (*slot = self->NewTable(EntryCount(level) * sizeof(void*))) == nullptr)
                return nullptr;
        }
        if (level == leafLevel)
            break;
        slot = &static_cast<void**>(*slot)[Index(address, level)];
    }
    cached = CacheEntry{region, static_cast<void**>(*slot)};
    return cached.leaves;
}

bool AllocationPointerTable::Insert(uintptr_t address) {
    void** leaves = FindLeafTable(address, true);
    if (leaves == nullptr)
        return false;
    void*& slot = leaves[Index(address, kBranchLevelCount - 1)];
    if (slot == nullptr && (slot = NewTable(sizeof(Leaf))) == nullptr)
        return false;
    Leaf* leaf = static_cast<Leaf*>(slot);
    uint32_t& word = leaf->words[LeafWord(address)];
    if ((word & LeafBit(address)) == 0) {
        word |= LeafBit(address);
        ++leaf->count;
    }
    return true;
}

void** AllocationPointerTable::FindLeafSlot(uintptr_t address) const {
    void** leaves = FindLeafTable(address, false);
    return leaves != nullptr ? &leaves[Index(address, kBranchLevelCount - 1)] : nullptr;
}

// Emptied leaves go back at once; branch tables stay, as they are few and likely to be reused.
void AllocationPointerTable::Remove(uintptr_t address) {
    void** slot = FindLeafSlot(address);
    if (slot == nullptr || *slot == nullptr)
        return;
    Leaf* leaf = static_cast<Leaf*>(*slot);
    uint32_t& word = leaf->words[LeafWord(address)];
    if ((word & LeafBit(address)) == 0)
        return;
    word &= ~LeafBit(address);
    if (--leaf->count == 0) {
        LowLevelAllocator::Free(leaf);
        m_TableBytes -= sizeof(Leaf);
        *slot = nullptr;
    }
}

bool AllocationPointerTable::Contains(uintptr_t address) const {
    void** slot = FindLeafSlot(address);
    if (slot == nullptr || *slot == nullptr)
        return false;
    const Leaf* leaf = static_cast<const Leaf*>(*slot);
    return (leaf->words[LeafWord(address)] & LeafBit(address)) != 0;
}

} // namespace Orvex
