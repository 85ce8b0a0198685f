/*
 * Serves each request from a TLSF pool when one can take it and otherwise from a separate system
 * block. Allocate rounds the raw size, picks one of two pool lists by the threshold, then writes a
 * header in front of the user pointer. Deallocate and Reallocate work the other way: they search
 * the pools by address range, then the large records by exact user pointer, and only then read the
 * header. A pool lives while its live count is above zero. Lists, records and counts are shared
 * state, guarded by one mutex when the heap was built as locked.
 */
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"

#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/Tlsf.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Orvex {

namespace {

constexpr int32_t kUnknownPointerErrorLine = 307;

// Zero is answered separately because the builtin's result is undefined for it. 1 gives 0, 4096
// gives 12, and 5000 also gives 12.
size_t FloorLog2(size_t value) {
    return value == 0 ? 0 : 63 - static_cast<size_t>(__builtin_clzll(value));
}

// TLSF's second level splits each power of two into 32 lists; rounding to that granularity first
// makes a pool's answer a single bitmap search. 0 stays 0 (a failed request), and so does a wrap.
size_t RoundToTlsfGranularity(size_t rawSize) {
    // Up to 32 the shift below would be negative, so these sizes pass unchanged.
    if (rawSize <= 32)
        return rawSize;
    // For 1000 the logarithm is 9, so the step is 1 << 4 = 16 and the result is 1008. From 33 to
    // 63 the step is 1 and nothing changes.
    const size_t granularity = size_t{1} << (FloorLog2(rawSize) - 5);
    const size_t rounded = (rawSize + granularity - 1) & ~(granularity - 1);
    // Near the top of size_t the addition wraps and the masked sum ends up below the input;
    // returning 0 makes Allocate fail instead of handing out a tiny block.
    return rounded < rawSize ? 0 : rounded;
}

// The lists are circular with a head element, so neither end needs a special case. The element
// keeps its own stale links until PushFront sets them or the pool is destroyed.
void Unlink(auto* element) {
    element->previous->next = element->next;
    element->next->previous = element->previous;
}

// The new element must copy head.next before head.next is overwritten, or the rest of the list is
// lost.
void PushFront(auto& head, auto* element) {
    element->previous = &head;
    element->next = head.next;
    head.next->previous = element;
    head.next = element;
}

struct BlockCounting {
    size_t* counters;
    int count;
    bool used;
};

// Bucket n takes sizes from 2^n up to 2^(n+1) - 1, and the last bucket also takes everything
// larger. With 8 counters a block of 100 bytes goes to bucket 6 and one of 4096 to bucket 7 rather
// than 12. The count must be at least 1, which CountBlocksBySize ensures.
void CountBlock(void*, size_t size, int used, void* user) {
    BlockCounting& counting = *static_cast<BlockCounting*>(user);
    if ((used != 0) == counting.used)
        ++counting.counters[std::min(FloorLog2(size), static_cast<size_t>(counting.count - 1))];
}

void CountUsedBlock(void*, size_t, int used, void* user) {
    *static_cast<size_t*>(user) += used != 0 ? 1 : 0;
}

} // namespace

// Takes the mutex only for a heap built as locked.
class DynamicHeapAllocator::OptionalLock {
public:
    // Reallocate holds this lock while it calls Allocate and Deallocate, which take it again, so
    // the mutex has to let its owner lock it more than once.
    explicit OptionalLock(const DynamicHeapAllocator& heap)
        : m_Mutex(heap.m_Locked ? &heap.m_Mutex : nullptr) {
        if (m_Mutex != nullptr)
            m_Mutex->Lock();
    }
    ~OptionalLock() {
        if (m_Mutex != nullptr)
            m_Mutex->Unlock();
    }
    // A copy would unlock the same mutex a second time.
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    Mutex* m_Mutex;
};

// Both heads start out linked to themselves, which is what an empty list looks like to the loops
// below.
DynamicHeapAllocator::DynamicHeapAllocator(size_t poolSize, size_t threshold, bool locked, const char* name)
    : BaseAllocator(name),
      m_Threshold(threshold), m_FirstPools{&m_FirstPools, &m_FirstPools, nullptr, nullptr, 0, 0},
      m_SecondPools{&m_SecondPools, &m_SecondPools, nullptr, nullptr, 0, 0}, m_Locked(locked),
      m_PoolSize(poolSize) {}

// The next link is read after the visit returns, so a visitor must not unlink or destroy the pool
// it is given.
template <typename Visit>
void DynamicHeapAllocator::ForEachPool(Visit visit) const {
    for (const PoolElement* head : {&m_FirstPools, &m_SecondPools}) {
        for (PoolElement* pool = head->next; pool != head; pool = pool->next)
            visit(pool);
    }
}

void* DynamicHeapAllocator::Allocate(size_t size, size_t alignment) {
    OptionalLock lock(*this);
    // The header and alignment padding are part of the raw size, so the threshold is compared with
    // more than the caller asked for.
    const size_t rawSize = RoundToTlsfGranularity(AllocationHeader::GetRawSize(size, alignment));
    if (rawSize == 0)
        return nullptr;
    PoolElement& list = rawSize < m_Threshold ? m_FirstPools : m_SecondPools;
    void* raw = nullptr;
    LargeAllocation* large = nullptr;
    if (PoolElement* pool = AllocateFromPools(list, size, rawSize, raw)) {
        ++pool->liveBlocks;
    } else {
        // Reached when no pool took the request, whether because of its size or because no new
        // pool could be made.
        if ((large = AllocateLarge(size, rawSize)) == nullptr)
            return nullptr;
        raw = large->raw;
    }
    void* user = AllocationHeader::Write(raw, size, alignment);
    RegisterAllocationData(size, AllocationHeader::kBookKeepingBytes);
    // The user pointer is known only once the header is written. FindLarge matches on this field,
    // so without it the block could not be freed.
    if (large != nullptr)
        large->user = user;
    return user;
}

DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::AllocateFromPools(PoolElement& list, size_t size,
                                                                           size_t rawSize, void*& raw) {
    // The front pool is tried whatever the request's size, so even a large block lands there if it
    // fits. In an empty list the front is the head itself, which has no TLSF handle and must be
    // skipped.
    PoolElement* front = list.next;
    if (front != &list && (raw = tlsf_allocate(front->tlsf, rawSize)) != nullptr)
        return front;
    // From here on a request of a quarter of the pool size or more gives up. With pools of 1 MiB,
    // one of 256 KiB that the front pool refused goes to AllocateLarge.
    if (size >= m_PoolSize / 4)
        return nullptr;
    // Walks from the back towards the front, which has already been tried. The pool that succeeds
    // moves to the front, so the next request finds it first. For an empty list the loop ends at
    // once, since both links lead to the head.
    for (PoolElement* pool = list.previous; pool != front; pool = pool->previous) {
        if ((raw = tlsf_allocate(pool->tlsf, rawSize)) != nullptr) {
            Unlink(pool);
            PushFront(list, pool);
            return pool;
        }
    }
    if (size * 2 >= m_PoolSize)
        return nullptr;
    PoolElement* pool = CreatePool(size);
    if (pool == nullptr)
        return nullptr;
    if ((raw = tlsf_allocate(pool->tlsf, rawSize)) == nullptr) {
        // A pool halved under memory pressure may be too small for the request; an empty pool
        // would never be given back, so it goes at once.
        DestroyPool(pool);
        return nullptr;
    }
    PushFront(list, pool);
    return pool;
}

// Returns a pool that is in no list yet; the caller links it after its first block succeeds.
DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::CreatePool(size_t size) {
    PoolElement* pool = static_cast<PoolElement*>(LowLevelAllocator::Malloc(sizeof(PoolElement)));
    if (pool == nullptr)
        return nullptr;
    size_t poolSize = m_PoolSize;
    char* memory = static_cast<char*>(LowLevelAllocator::Malloc(poolSize));
    // Each failure halves the attempt as long as the result stays above twice the request. For 100
    // KiB and pools of 1 MiB it tries 1024, 512 and 256 KiB, then stops, as 128 is not above 200.
    while (memory == nullptr && (poolSize /= 2) > size * 2)
        memory = static_cast<char*>(LowLevelAllocator::Malloc(poolSize));
    void* tlsf = memory != nullptr ? tlsf_create(memory, poolSize) : nullptr;
    if (tlsf == nullptr) {
        LowLevelAllocator::Free(memory);
        LowLevelAllocator::Free(pool);
        return nullptr;
    }
    *pool = PoolElement{pool, pool, tlsf, memory, poolSize, 0};
    // Counts the size really obtained, which may be a halved one; DestroyPool subtracts the same
    // stored value.
    Add(m_ReservedBytes, poolSize);
    return pool;
}

// The pool must be unlinked or never linked (a fresh pool links to itself).
void DynamicHeapAllocator::DestroyPool(PoolElement* pool) {
    Subtract(m_ReservedBytes, pool->size);
    // The TLSF handle was created over the pool's memory, so it is given up before that memory is
    // freed.
    tlsf_discard(pool->tlsf);
    LowLevelAllocator::Free(pool->memory);
    LowLevelAllocator::Free(pool);
}

// The record is linked with a null user pointer, which Allocate fills in while it still holds the
// lock.
DynamicHeapAllocator::LargeAllocation* DynamicHeapAllocator::AllocateLarge(size_t size, size_t rawSize) {
    LargeAllocation* record =
        static_cast<LargeAllocation*>(LowLevelAllocator::Malloc(sizeof(LargeAllocation)));
    void* raw = record != nullptr ? LowLevelAllocator::Malloc(rawSize) : nullptr;
    if (raw == nullptr) {
        LowLevelAllocator::Free(record);
        PrintfConsole("%s\n",
                      "DynamicHeapAllocator out of memory - Could not get memory for large allocation");
        return nullptr;
    }
    *record = LargeAllocation{m_LargeAllocations, raw, nullptr, size};
    m_LargeAllocations = record;
    // The requested size is counted here, not the raw one. ReleaseLarge subtracts the same field,
    // so the two must change together.
    Add(m_ReservedBytes, size);
    return record;
}

void DynamicHeapAllocator::ReleaseLarge(LargeAllocation* record) {
    // Following the address of each link lets the first record be removed like any other. The
    // record must be in the list: the loop has no null check and would run off the end.
    LargeAllocation** link = &m_LargeAllocations;
    while (*link != record)
        link = &(*link)->next;
    *link = record->next;
    Subtract(m_ReservedBytes, record->size);
    LowLevelAllocator::Free(record->raw);
    LowLevelAllocator::Free(record);
}

// Pool membership is decided on the user pointer, which lies inside the pool for its own blocks, so
// a foreign pointer is never read.
DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::FindPool(const void* pointer) const {
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    PoolElement* found = nullptr;
    ForEachPool([&](PoolElement* pool) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(pool->memory);
        // Subtracting after the lower-bound test avoids computing start + size, which could wrap.
        // Pools do not overlap, so at most one matches and the walk need not stop early.
        if (address >= start && address - start < pool->size)
            found = pool;
    });
    return found;
}

// Only the exact pointer handed out matches; an address inside a large block is not found, whereas
// FindPool accepts any address within a pool.
DynamicHeapAllocator::LargeAllocation* DynamicHeapAllocator::FindLarge(const void* user) const {
    LargeAllocation* record = m_LargeAllocations;
    while (record != nullptr && record->user != user)
        record = record->next;
    return record;
}

// The statistics are undone only for a block found to be this heap's: an unknown pointer leaves
// the heap exactly as it was.
void DynamicHeapAllocator::Deallocate(void* pointer) {
    if (pointer == nullptr)
        return;
    OptionalLock lock(*this);
    if (PoolElement* pool = FindPool(pointer)) {
        // The header is read before the release, because afterwards the memory belongs to TLSF and
        // may be overwritten.
        RegisterDeallocationData(AllocationHeader::GetSize(pointer), AllocationHeader::kBookKeepingBytes);
        tlsf_release(pool->tlsf, AllocationHeader::GetRaw(pointer));
        // The last block takes its pool with it, so the pool must not be touched after this.
        if (--pool->liveBlocks == 0) {
            Unlink(pool);
            DestroyPool(pool);
        }
        return;
    }
    LargeAllocation* record = FindLarge(pointer);
    if (record == nullptr) {
        ReportError(kUnknownPointerErrorLine, "Could not find reallocpointer in LargeAllocationlist");
        return;
    }
    RegisterDeallocationData(record->size, AllocationHeader::kBookKeepingBytes);
    ReleaseLarge(record);
}

void* DynamicHeapAllocator::Reallocate(void* pointer, size_t size, size_t alignment) {
    if (pointer == nullptr)
        return Allocate(size, alignment);
    OptionalLock lock(*this);
    PoolElement* pool = FindPool(pointer);
    // An unknown pointer yields null without a report, and its header is never read.
    if (pool == nullptr && FindLarge(pointer) == nullptr)
        return nullptr;
    const size_t oldSize = AllocationHeader::GetSize(pointer);
    if (pool != nullptr) {
        // The old padding is needed twice: to size the resized block and to let Rewrite find the
        // old contents in it.
        const size_t oldPadding = AllocationHeader::GetPadding(pointer);
        const size_t rawSize = AllocationHeader::GetResizeRawSize(size, alignment, oldPadding);
        if (rawSize == 0)
            return nullptr;
        // On success the pool still holds the same number of blocks, so liveBlocks stays as it is.
        // On failure the old block is untouched and is moved below.
        if (void* raw = tlsf_resize(pool->tlsf, AllocationHeader::GetRaw(pointer), rawSize)) {
            RegisterDeallocationData(oldSize, AllocationHeader::kBookKeepingBytes);
            RegisterAllocationData(size, AllocationHeader::kBookKeepingBytes);
            return AllocationHeader::Rewrite(raw, oldPadding, oldSize, size, alignment);
        }
    }
    // A large block, or a pool that cannot hold the new size: move the block.
    void* moved = Allocate(size, alignment);
    // The old block stays valid and still belongs to the caller.
    if (moved == nullptr)
        return nullptr;
    // Copies the smaller of the two sizes: growing from 100 to 300 bytes copies 100, shrinking
    // back copies 100 too. The old block may be freed only after this.
    std::memcpy(moved, pointer, std::min(oldSize, size));
    Deallocate(pointer);
    return moved;
}

bool DynamicHeapAllocator::Contains(const void* pointer) const {
    OptionalLock lock(*this);
    return FindPool(pointer) != nullptr || (pointer != nullptr && FindLarge(pointer) != nullptr);
}

bool DynamicHeapAllocator::VerifyHeap() {
    OptionalLock lock(*this);
    bool consistent = true;
    ForEachPool([&](PoolElement* pool) {
        size_t usedBlocks = 0;
        tlsf_walk(pool->tlsf, &CountUsedBlock, &usedBlocks);
        // Large blocks are not looked at. Once one pool fails, the result stays false for the rest
        // of the walk.
        consistent = consistent && tlsf_verify(pool->tlsf) == 0 && usedBlocks == pool->liveBlocks;
    });
    return consistent;
}

// The counters are cleared first here, while CountUsedBlocksBySize adds to whatever the caller
// left in them. Neither includes large blocks.
void DynamicHeapAllocator::CountFreeBlocksBySize(size_t* counters, int count) {
    if (count > 0)
        std::fill(counters, counters + count, size_t{0});
    CountBlocksBySize(counters, count, false);
}

void DynamicHeapAllocator::CountUsedBlocksBySize(size_t* counters, int count) {
    CountBlocksBySize(counters, count, true);
}

void DynamicHeapAllocator::CountBlocksBySize(size_t* counters, int count, bool used) {
    if (count <= 0)
        return;
    OptionalLock lock(*this);
    BlockCounting counting{counters, count, used};
    ForEachPool([&](PoolElement* pool) { tlsf_walk(pool->tlsf, &CountBlock, &counting); });
}

// Reads the header without a lock or an ownership check, so the pointer must be a live block of
// this heap.
size_t DynamicHeapAllocator::GetRequestedSize(const void* pointer) const {
    return AllocationHeader::GetSize(pointer);
}

} // namespace Orvex
