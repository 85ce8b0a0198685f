/*
 * Hands out texture entries from linked blocks, each with its own free list threaded through the
 * unused slots. Allocate pops a slot and constructs an entry in it; Deallocate finds the owning
 * block by address, destroys the entry and pushes the slot back. The blocks last used for each are
 * remembered to shorten the searches. The shared pool lives between two start-up and clean-up
 * callbacks.
 */
#include "Runtime/GfxDevice/Metal/MetalTextureEntryPool.h"

#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <new>

namespace Orvex {
namespace {

MetalTextureEntryPool* s_Pool = nullptr;

void CreateEntryPool() {
    if (s_Pool == nullptr)
        s_Pool = new MetalTextureEntryPool();
}

void FreeEntryPool() {
    delete s_Pool;
    s_Pool = nullptr;
}

const RegisterRuntimeInitializeAndCleanup s_EntryPoolCallbacks(&CreateEntryPool, &FreeEntryPool, 0);

} // namespace

struct MetalTextureEntryPool::Block {
    // Raw storage, aligned for an entry. The first byte is a link only while the slot is free; a
    // live entry overwrites it.
    struct alignas(MetalTextureEntry) Slot {
        unsigned char bytes[sizeof(MetalTextureEntry)];
    };
    Slot slots[kEntriesPerBlock];
    Block* next = nullptr;
    uint8_t firstFree = 0;
    uint8_t freeCount = kEntriesPerBlock;

    Block() {
        // Slot 0 links to 1, and so on. The last slot holds 255, which is no valid index, but
        // freeCount reaches 0 before it is followed.
        for (int i = 0; i < kEntriesPerBlock; ++i)
            slots[i].bytes[0] = static_cast<uint8_t>(i + 1);
    }
    bool Holds(const MetalTextureEntry* entry) const {
        const auto* address = reinterpret_cast<const unsigned char*>(entry);
        return address >= slots[0].bytes && address < slots[kEntriesPerBlock - 1].bytes + sizeof(Slot);
    }
};

// Entries still in use release their textures with their blocks.
MetalTextureEntryPool::~MetalTextureEntryPool() {
    while (m_First != nullptr) {
        bool free[kEntriesPerBlock] = {};
        uint8_t index = m_First->firstFree;
        // Walks exactly freeCount links to mark the free slots, since a slot's bytes alone do not
        // tell whether an entry lives there.
        for (int i = 0; i < m_First->freeCount; ++i) {
            free[index] = true;
            index = m_First->slots[index].bytes[0];
        }
        for (int i = 0; i < kEntriesPerBlock; ++i)
            if (!free[i])
                reinterpret_cast<MetalTextureEntry*>(m_First->slots[i].bytes)->~MetalTextureEntry();
        Block* next = m_First->next;
        delete m_First;
        m_First = next;
    }
}

MetalTextureEntry* MetalTextureEntryPool::Allocate() {
    Block* block = m_LastAllocated != nullptr && m_LastAllocated->freeCount != 0 ? m_LastAllocated : nullptr;
    for (Block* candidate = m_First; block == nullptr && candidate != nullptr; candidate = candidate->next)
        if (candidate->freeCount != 0)
            block = candidate;
    if (block == nullptr) {
        block = new Block();
        block->next = m_First;
        m_First = block;
    }
    m_LastAllocated = block;
    Block::Slot& slot = block->slots[block->firstFree];
    // The link is read before the entry is constructed over it.
    block->firstFree = slot.bytes[0];
    --block->freeCount;
    return new (slot.bytes) MetalTextureEntry();
}

void MetalTextureEntryPool::Deallocate(MetalTextureEntry* entry) {
    Block* block = entry != nullptr ? BlockOf(entry) : nullptr;
    if (block == nullptr)
        return;
    // Destroyed before the link is written, as that byte belongs to the entry until then.
    entry->~MetalTextureEntry();
    auto* slot = reinterpret_cast<Block::Slot*>(entry);
    slot->bytes[0] = block->firstFree;
    // Freeing slot 4 while firstFree is 9 stores 9 in slot 4 and makes firstFree 4, so the slot
    // freed last is reused first.
    block->firstFree = static_cast<uint8_t>(slot - block->slots);
    ++block->freeCount;
    m_LastFreed = block;
}

MetalTextureEntryPool::Block* MetalTextureEntryPool::BlockOf(const MetalTextureEntry* entry) const {
    if (m_LastFreed != nullptr && m_LastFreed->Holds(entry))
        return m_LastFreed;
    for (Block* block = m_First; block != nullptr; block = block->next)
        if (block->Holds(entry))
            return block;
    // An address outside every block gives null, and Deallocate then leaves it alone.
    return nullptr;
}

int MetalTextureEntryPool::GetBlockCount() const {
    int count = 0;
    for (const Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}

MetalTextureEntryPool* GetMetalTextureEntryPool() {
    return s_Pool;
}

} // namespace Orvex
