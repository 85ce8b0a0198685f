// Runtime/GfxDevice/Metal/MetalTextureEntryPool.h
#pragma once
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"

#include <cstdint>

namespace Orvex {

// Texture entries carved from blocks of 255, so that the many textures of a level cost no single
// allocations: a free entry's first byte holds the index of the next free one in its block. Blocks
// are kept until the pool goes.
class MetalTextureEntryPool {
public:
    static constexpr int kEntriesPerBlock = 255;

    MetalTextureEntryPool() = default;
    MetalTextureEntryPool(const MetalTextureEntryPool&) = delete;
    MetalTextureEntryPool& operator=(const MetalTextureEntryPool&) = delete;
    ~MetalTextureEntryPool();

    // An entry with no texture and a zero key.
    MetalTextureEntry* Allocate();
    // The entry's texture is released; null is ignored.
    void Deallocate(MetalTextureEntry* entry);
    int GetBlockCount() const;

private:
    struct Block;
    Block* BlockOf(const MetalTextureEntry* entry) const;

    Block* m_First = nullptr;
    Block* m_LastAllocated = nullptr;
    Block* m_LastFreed = nullptr;
};

// The process's pool, made by the engine's start-up callbacks and freed with every block by its
// clean-up; null outside them.
MetalTextureEntryPool* GetMetalTextureEntryPool();

} // namespace Orvex
