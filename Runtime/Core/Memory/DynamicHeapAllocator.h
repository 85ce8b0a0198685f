// Runtime/Core/Memory/DynamicHeapAllocator.h
#pragma once
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace Orvex {

// A pooled heap: requests are served from TLSF pools taken from the system on demand and given
// back when their last block goes; a request of a quarter of the pool size or more, or one no pool
// can serve, gets a block of its own. Blocks carry the default heap's header.
class DynamicHeapAllocator : public BaseAllocator {
public:
    // Rounded requests below `threshold` use the first pool list, the others the second. Takes no
    // memory until the first allocation, so it can be built in static storage before any heap exists.
    DynamicHeapAllocator(size_t poolSize, size_t threshold, bool locked, const char* name);

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) const override;
    // False when a pool's structure is inconsistent or its used blocks differ from its live count.
    bool VerifyHeap() override;
    void CountFreeBlocksBySize(size_t* counters, int count) override;
    void CountUsedBlocksBySize(size_t* counters, int count) override;
    size_t GetRequestedSize(const void* pointer) const override;
    void* GetBlockPointer(void* pointer) override { return pointer; }

private:
    // Pool lists are circular with a head element that owns no pool.
    struct PoolElement {
        PoolElement* previous;
        PoolElement* next;
        void* tlsf;
        char* memory;
        size_t size;
        size_t liveBlocks;
    };
    struct LargeAllocation {
        LargeAllocation* next;
        void* raw;
        void* user;
        size_t size;
    };
    class OptionalLock;

    // Null when no pool may or can serve the request; `raw` receives the block.
    PoolElement* AllocateFromPools(PoolElement& list, size_t size, size_t rawSize, void*& raw);
    PoolElement* CreatePool(size_t size);
    void DestroyPool(PoolElement* pool);
    LargeAllocation* AllocateLarge(size_t size, size_t rawSize);
    void ReleaseLarge(LargeAllocation* record);
    PoolElement* FindPool(const void* pointer) const;
    LargeAllocation* FindLarge(const void* user) const;
    void CountBlocksBySize(size_t* counters, int count, bool used);
    template <typename Visit>
    void ForEachPool(Visit visit) const;

    size_t m_Threshold;
    PoolElement m_FirstPools;
    PoolElement m_SecondPools;
    mutable Mutex m_Mutex;
    bool m_Locked;
    size_t m_PoolSize;
    LargeAllocation* m_LargeAllocations = nullptr;
};

} // namespace Orvex
