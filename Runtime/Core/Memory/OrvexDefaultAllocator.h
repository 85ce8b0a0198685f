// Runtime/Core/Memory/OrvexDefaultAllocator.h
#pragma once
#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AllocationPointerTable.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/ThreadBlockCache.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace Orvex {

// The general heap: blocks from the system with a small header, each live pointer recorded in a
// table so that ownership is answered without touching foreign memory. Any thread may call it.
// A caching heap keeps each thread's freed small blocks in a cache of that thread's, which serves
// the thread's next requests of that size without the lock; its statistics add the caches' shares.
class OrvexDefaultAllocator : public BaseAllocator {
public:
    enum class ThreadCaching { kOff, kOn };

    // A caching heap's destructor empties every thread's cache: no other thread may use it by then.
    explicit OrvexDefaultAllocator(const char* name, ThreadCaching caching = ThreadCaching::kOff);
    ~OrvexDefaultAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    bool FreeIfOwned(void* pointer) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    // For a block this heap owns, so without an ownership test.
    void Deallocate(void* pointer) final;
    bool Contains(const void* pointer) const override;
    size_t GetRequestedSize(const void* pointer) const override;
    void* GetBlockPointer(void* pointer) override { return pointer; }
    // The calling thread's cached blocks go back to the system.
    void DetachThread() override;

    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetPeakUsedBytes() const override;
    size_t GetBookKeepingBytes() const override;
    size_t GetNumberOfAllocations() const override;

    // The thread-cache paths alone, inline for the labelled allocation functions, which take
    // whatever these leave to the heap's uncached way: null when the calling thread's cache has no
    // block for the request.
    void* TryAllocateCached(size_t size, size_t alignment) {
        if (alignment != kCachedAlignment || size > ThreadBlockCache::kMaxBlockSize)
            return nullptr;
        ThreadBlockCache& cache = GetThreadCache();
        if (cache.GetOwner() != this)
            return nullptr;
        void* block = cache.Pop(size);
        if (block != nullptr && cache.GetUsedBytes() > cache.GetPeakRoom()) [[unlikely]]
            return RaisePeakFromCache(cache, block);
        return block;
    }
    // Allocate without the cache, for a request the cache could not serve.
    void* AllocateUncached(size_t size, size_t alignment) { return AllocateFromSystem(size, alignment); }
    // What became of a block offered to the calling thread's cache; kUnknown when the cache could
    // not tell whether the heap owns it without a slower lookup.
    enum class CachedFree { kCached, kOwned, kNotOwned, kUnknown };
    CachedFree TryFreeCached(void* pointer) {
        ThreadBlockCache* cache = GetServingCache();
        if (cache == nullptr)
            return CachedFree::kUnknown;
        switch (m_Table.ContainsInRegionCache(Address(pointer), cache->GetRegions())) {
        case AllocationPointerTable::Presence::kAbsent:
            return CachedFree::kNotOwned;
        case AllocationPointerTable::Presence::kUnknown:
            return CachedFree::kUnknown;
        case AllocationPointerTable::Presence::kPresent:
            break;
        }
        if (!ThreadBlockCache::Accepts(pointer) || !cache->Push(pointer))
            return CachedFree::kOwned;
        return CachedFree::kCached;
    }

protected:
    // Where the raw memory comes from.
    struct RawMemory {
        void* (*malloc)(size_t size);
        void* (*realloc)(void* pointer, size_t size);
        void (*free)(void* pointer);
    };
    OrvexDefaultAllocator(const char* name, const RawMemory& raw, bool keepsStatistics,
                          ThreadCaching caching = ThreadCaching::kOff);
    // The C library's allocator; its blocks are 16-aligned, so the block header is the only prefix.
    static RawMemory GetSystemMemory();

private:
    // The memory manager raises every alignment to at least 16; only that, the common case, is cached.
    static constexpr size_t kCachedAlignment = 16;
    // Enough for the memory manager's heaps; a heap beyond them caches nothing.
    static constexpr int kMaxCachingHeaps = 8;

    // The heap's counters with the shares of every thread's cache, read under the lock.
    struct Totals {
        int64_t usedBytes = 0;
        int64_t blocks = 0;
        int64_t bookKeepingBytes = 0;
        int64_t reservedBytes = 0;
    };

    static int ClaimCacheSlot(ThreadCaching caching);
    static void ReleaseCachesOfExitingThread(void* caches);
    // A forked child has only the forking thread: the heaps are locked across the fork so that the
    // child inherits them whole, and the child drops the caches of the threads it lost, whose stacks
    // the system hands to the child's next threads.
    static void LockHeapsForFork();
    static void UnlockHeapsAfterFork();
    static void KeepForkingThreadInChild();
    void DropLostThreadsInChild();

    // The calling thread's cache of this heap's slot, whichever heap it serves.
    ThreadBlockCache& GetThreadCache() const {
        return *std::launder(reinterpret_cast<ThreadBlockCache*>(reinterpret_cast<char*>(s_Caches) + m_CacheOffset));
    }
    // The calling thread's cache when it serves this heap; null otherwise.
    ThreadBlockCache* GetServingCache() const {
        ThreadBlockCache& cache = GetThreadCache();
        return cache.GetOwner() == this ? &cache : nullptr;
    }
    // For a hand-out past the cache's peak room. The other threads' shares are left out, as summing
    // them would take the lock: the peak is exact while one thread allocates, and otherwise may miss
    // what other threads handed out or counted since this one last came to the lock.
    // Answers the block handed out, so that the fast path reaches it by a tail call.
    [[gnu::noinline, gnu::returns_nonnull]] void* RaisePeakFromCache(ThreadBlockCache& cache, void* block);
    // Whenever the heap's used bytes or peak change on the thread's behalf; a room left too small by
    // other threads' changes only sends a hand-out to RaisePeakFromCache, which sets it anew.
    void ResetPeakRoom(ThreadBlockCache& cache) const;
    // For a block this heap owns: cached when the thread's cache takes it, else released.
    void Release(void* pointer, ThreadBlockCache* cache);

    void* AllocateFromSystem(size_t size, size_t alignment);
    bool FreeIfOwnedLocked(void* pointer);
    // A caching heap gives a small block the room of its whole class.
    size_t GetCapacity(size_t size) const;
    void ReleaseToSystem(void* pointer);
    void ReleaseCachedBlocks(ThreadBlockCache& cache, int sizeClass, int count);
    void ReleaseThreadCache(ThreadBlockCache& cache);

    // All under the mutex.
    void AdoptCallingThread();
    void FoldHandedOut(ThreadBlockCache& cache);
    Totals SumTotals() const;
    // The caches' handed-out bytes alone, for the peak after each counted block.
    int64_t SumUsedShares() const;
    static size_t NonNegative(int64_t value) { return value > 0 ? static_cast<size_t>(value) : 0; }
    // Recording fails only when a table cannot be had.
    bool Record(void* user);
    void Forget(void* user);
    void CountTableBytes(size_t tableBytesBefore);
    void Count(size_t size);
    void Uncount(size_t size);

    RawMemory m_Raw;
    bool m_KeepsStatistics;
    // The heap's index in every thread's set of caches; -1 for a heap without caches, which looks in
    // the spare cache that no heap owns.
    int m_CacheSlot;
    // That cache's place in the set, in bytes, so that finding it takes no multiplication.
    size_t m_CacheOffset;
    AllocationPointerTable m_Table;
    ThreadBlockCache* m_Caches = nullptr;
    mutable Mutex m_Mutex;

    // Constant-initialised and trivially destroyed, so it is usable from a thread's first allocation
    // to its last; a thread-exit key returns the blocks.
    static constinit thread_local ThreadBlockCache s_Caches[kMaxCachingHeaps + 1];
    // The live caching heaps by slot, for the fork handlers.
    static constinit std::atomic<OrvexDefaultAllocator*> s_Heaps[kMaxCachingHeaps];
};

} // namespace Orvex
