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

bool AllocationPointerTable::Insert(uintptr_t address) {
    if (!InRange(address))
        return false;
    void** slot = &m_Root;
    for (size_t level = 0; level < kBranchLevelCount; ++level) {
        if (*slot == nullptr && (*slot = NewTable(EntryCount(level) * sizeof(void*))) == nullptr)
            return false;
        slot = &static_cast<void**>(*slot)[Index(address, level)];
    }
    if (*slot == nullptr && (*slot = NewTable(sizeof(Leaf))) == nullptr)
        return false;
    Leaf* leaf = static_cast<Leaf*>(*slot);
    uint32_t& word = leaf->words[LeafWord(address)];
    if ((word & LeafBit(address)) == 0) {
        word |= LeafBit(address);
        ++leaf->count;
    }
    return true;
}

void** AllocationPointerTable::FindLeafSlot(uintptr_t address) const {
    if (!InRange(address) || m_Root == nullptr)
        return nullptr;
    void* table = m_Root;
    for (size_t level = 0;; ++level) {
        void** slot = &static_cast<void**>(table)[Index(address, level)];
        if (level + 1 == kBranchLevelCount)
            return slot;
        if ((table = *slot) == nullptr)
            return nullptr;
    }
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
