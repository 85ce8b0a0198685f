#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"

#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/ThreadBlockCache.h"
#include "Runtime/Core/Utilities/Log.h"

#include <atomic>
#include <cstdlib>
#include <pthread.h>

namespace Orvex {

namespace {

constinit std::atomic<int> g_NextCacheSlot{0};

pthread_once_t g_ExitKeyOnce = PTHREAD_ONCE_INIT;
pthread_key_t g_ExitKey;
bool g_HasExitKey = false;

// The table keeps one bit per 16 bytes.
bool SameGranule(const void* a, const void* b) {
    return (Address(a) >> 4) == (Address(b) >> 4);
}

void* SystemMalloc(size_t size) {
    return std::malloc(size);
}
void* SystemRealloc(void* pointer, size_t size) {
    return std::realloc(pointer, size);
}
void SystemFree(void* pointer) {
    std::free(pointer);
}

} // namespace

constinit thread_local ThreadBlockCache OrvexDefaultAllocator::s_Caches[kMaxCachingHeaps];

int OrvexDefaultAllocator::ClaimCacheSlot(ThreadCaching caching) {
    if (caching == ThreadCaching::kOff)
        return -1;
    const int slot = g_NextCacheSlot.fetch_add(1, std::memory_order_relaxed);
    return slot < kMaxCachingHeaps ? slot : -1;
}

OrvexDefaultAllocator::RawMemory OrvexDefaultAllocator::GetSystemMemory() {
    return RawMemory{&SystemMalloc, &SystemRealloc, &SystemFree};
}

OrvexDefaultAllocator::OrvexDefaultAllocator(const char* name, ThreadCaching caching)
    : OrvexDefaultAllocator(name, GetSystemMemory(), true, caching) {}

OrvexDefaultAllocator::OrvexDefaultAllocator(const char* name, const RawMemory& raw, bool keepsStatistics,
                                             ThreadCaching caching)
    : BaseAllocator(name), m_Raw(raw), m_KeepsStatistics(keepsStatistics), m_CacheSlot(ClaimCacheSlot(caching)) {}

// Only at the end of the process: the threads still running no longer allocate, so their caches
// are emptied from here.
OrvexDefaultAllocator::~OrvexDefaultAllocator() {
    MutexLock lock(m_Mutex);
    while (m_Caches != nullptr)
        ReleaseThreadCache(*m_Caches);
}

size_t OrvexDefaultAllocator::GetCapacity(size_t size) const {
    if (m_CacheSlot < 0 || size > ThreadBlockCache::kMaxBlockSize)
        return size;
    return ThreadBlockCache::GetClassSize(ThreadBlockCache::GetClass(size));
}

void* OrvexDefaultAllocator::AllocateFromSystem(size_t size, size_t alignment) {
    const size_t rawSize = AllocationHeader::GetRawSize(GetCapacity(size), alignment);
    if (rawSize == 0)
        return nullptr;
    void* raw = m_Raw.malloc(rawSize);
    if (raw == nullptr)
        return nullptr;
    void* user = AllocationHeader::Write(raw, size, alignment);
    {
        MutexLock lock(m_Mutex);
        if (Record(user)) {
            AdoptCallingThread();
            Count(size);
            return user;
        }
    }
    m_Raw.free(raw);
    return nullptr;
}

void* OrvexDefaultAllocator::Reallocate(void* pointer, size_t size, size_t alignment) {
    if (pointer == nullptr)
        return Allocate(size, alignment);
    const size_t oldSize = AllocationHeader::GetSize(pointer);
    const size_t oldPadding = AllocationHeader::GetPadding(pointer);
    const size_t rawSize = AllocationHeader::GetResizeRawSize(GetCapacity(size), alignment, oldPadding);
    if (rawSize == 0)
        return nullptr;

    // The lock spans the system call: the old address is forgotten only after a successful move,
    // so a failed resize leaves the block recorded as it was (re-recording it could need a table
    // that cannot be had), and no other thread can record the freed address before it is forgotten.
    MutexLock lock(m_Mutex);
    void* raw = m_Raw.realloc(AllocationHeader::GetRaw(pointer), rawSize);
    if (raw == nullptr)
        return nullptr;
    void* user = AllocationHeader::Rewrite(raw, oldPadding, oldSize, size, alignment);
    AdoptCallingThread();
    Uncount(oldSize);
    Count(size);
    if (!SameGranule(user, pointer)) {
        if (!Record(user))
            ReportError(0, "A moved block could not be recorded; it cannot be released");
        Forget(pointer);
    }
    return user;
}

void* OrvexDefaultAllocator::Allocate(size_t size, size_t alignment) {
    if (void* block = TryAllocateCached(size, alignment))
        return block;
    return AllocateFromSystem(size, alignment);
}

void OrvexDefaultAllocator::Deallocate(void* pointer) {
    if (pointer != nullptr)
        Release(pointer, GetServingCache());
}

bool OrvexDefaultAllocator::FreeIfOwned(void* pointer) {
    ThreadBlockCache* cache = GetServingCache();
    if (cache == nullptr)
        return FreeIfOwnedLocked(pointer);
    if (!m_Table.ContainsConcurrently(Address(pointer), cache->GetRegions()))
        return false;
    Release(pointer, cache);
    return true;
}

// The one ownership test under the lock, which also adopts the calling thread for its next frees.
bool OrvexDefaultAllocator::FreeIfOwnedLocked(void* pointer) {
    {
        MutexLock lock(m_Mutex);
        if (!m_Table.Contains(Address(pointer)))
            return false;
        AdoptCallingThread();
    }
    Release(pointer, GetServingCache());
    return true;
}

// A full class makes room by giving half of its blocks back first.
void OrvexDefaultAllocator::Release(void* pointer, ThreadBlockCache* cache) {
    if (cache == nullptr || !ThreadBlockCache::Accepts(pointer)) {
        ReleaseToSystem(pointer);
        return;
    }
    if (cache->Push(pointer))
        return;
    const int sizeClass = ThreadBlockCache::GetClass(AllocationHeader::GetSize(pointer));
    ReleaseCachedBlocks(*cache, sizeClass, ThreadBlockCache::GetClassLimit(sizeClass) / 2);
    cache->Push(pointer);
}

void OrvexDefaultAllocator::ReleaseToSystem(void* pointer) {
    {
        MutexLock lock(m_Mutex);
        Uncount(AllocationHeader::GetSize(pointer));
        Forget(pointer);
    }
    m_Raw.free(AllocationHeader::GetRaw(pointer));
}

void OrvexDefaultAllocator::ReleaseCachedBlocks(ThreadBlockCache& cache, int sizeClass, int count) {
    void* blocks[ThreadBlockCache::kMaxClassLimit];
    const int taken = cache.Take(sizeClass, blocks, count);
    if (taken == 0)
        return;
    {
        MutexLock lock(m_Mutex);
        FoldHandedOut(cache);
        for (int i = 0; i < taken; ++i)
            Forget(blocks[i]);
    }
    for (int i = 0; i < taken; ++i)
        m_Raw.free(AllocationHeader::GetRaw(blocks[i]));
}

void OrvexDefaultAllocator::ReleaseThreadCache(ThreadBlockCache& cache) {
    for (int sizeClass = 0; sizeClass < ThreadBlockCache::kClassCount; ++sizeClass)
        ReleaseCachedBlocks(cache, sizeClass, ThreadBlockCache::kMaxClassLimit);
    MutexLock lock(m_Mutex);
    FoldHandedOut(cache);
    cache.Unlink(m_Caches);
    cache.SetOwner(nullptr);
}

void OrvexDefaultAllocator::DetachThread() {
    if (ThreadBlockCache* cache = GetServingCache())
        ReleaseThreadCache(*cache);
}

void OrvexDefaultAllocator::ReleaseCachesOfExitingThread(void*) {
    for (ThreadBlockCache& cache : s_Caches) {
        if (OrvexDefaultAllocator* heap = cache.GetOwner())
            heap->ReleaseThreadCache(cache);
        cache.Retire();
    }
}

// A thread's cache joins the heap at the thread's first visit to the lock. Without a thread-exit
// key the thread would leave its blocks behind (and its counters in freed memory), so then it
// caches nothing.
void OrvexDefaultAllocator::AdoptCallingThread() {
    if (m_CacheSlot < 0)
        return;
    ThreadBlockCache& cache = s_Caches[m_CacheSlot];
    if (cache.GetOwner() == this) {
        FoldHandedOut(cache);
        return;
    }
    if (cache.IsRetired())
        return;
    pthread_once(&g_ExitKeyOnce, [] {
        g_HasExitKey = pthread_key_create(&g_ExitKey, &ReleaseCachesOfExitingThread) == 0;
    });
    if (!g_HasExitKey)
        return;
    if (pthread_getspecific(g_ExitKey) == nullptr && pthread_setspecific(g_ExitKey, s_Caches) != 0)
        return;
    cache.LinkInto(m_Caches);
    cache.SetOwner(this);
}

// Bounds what a cache holds in its counters, which keeps the peak estimate of other threads close.
void OrvexDefaultAllocator::FoldHandedOut(ThreadBlockCache& cache) {
    const int64_t used = cache.GetUsedBytes();
    const int64_t blocks = cache.GetBlocks();
    cache.ClearHandedOut();
    if (!m_KeepsStatistics)
        return;
    const int64_t overhead = blocks * static_cast<int64_t>(AllocationHeader::kBookKeepingBytes);
    // Modular arithmetic: a thread's share may be negative when it freed blocks others handed out.
    Add(m_UsedBytes, static_cast<size_t>(used));
    Add(m_NumAllocations, static_cast<size_t>(blocks));
    Add(m_BookKeepingBytes, static_cast<size_t>(overhead));
    Add(m_ReservedBytes, static_cast<size_t>(used + overhead));
}

OrvexDefaultAllocator::Totals OrvexDefaultAllocator::SumTotals() const {
    if (!m_KeepsStatistics)
        return Totals{};
    MutexLock lock(m_Mutex);
    int64_t usedShares = 0;
    int64_t blockShares = 0;
    int64_t heldBytes = 0;
    for (const ThreadBlockCache* cache = m_Caches; cache != nullptr; cache = cache->GetNext()) {
        usedShares += cache->GetUsedBytes();
        blockShares += cache->GetBlocks();
        heldBytes += cache->GetHeldBytes();
    }
    const int64_t overhead = blockShares * static_cast<int64_t>(AllocationHeader::kBookKeepingBytes);
    Totals totals;
    totals.usedBytes = static_cast<int64_t>(Read(m_UsedBytes)) + usedShares;
    totals.blocks = static_cast<int64_t>(Read(m_NumAllocations)) + blockShares;
    totals.bookKeepingBytes = static_cast<int64_t>(Read(m_BookKeepingBytes)) + overhead;
    // The cached blocks stay counted as the heap's memory.
    totals.reservedBytes = static_cast<int64_t>(Read(m_ReservedBytes)) + usedShares + overhead + heldBytes;
    return totals;
}

size_t OrvexDefaultAllocator::GetUsedBytes() const {
    return NonNegative(SumTotals().usedBytes);
}

size_t OrvexDefaultAllocator::GetUsedBytesWithOverhead() const {
    const Totals totals = SumTotals();
    return NonNegative(totals.usedBytes + totals.bookKeepingBytes);
}

size_t OrvexDefaultAllocator::GetReservedBytes() const {
    return NonNegative(SumTotals().reservedBytes);
}

size_t OrvexDefaultAllocator::GetPeakUsedBytes() const {
    const size_t used = GetUsedBytes();
    const size_t peak = Read(m_PeakUsedBytes);
    return used > peak ? used : peak;
}

size_t OrvexDefaultAllocator::GetBookKeepingBytes() const {
    return NonNegative(SumTotals().bookKeepingBytes);
}

size_t OrvexDefaultAllocator::GetNumberOfAllocations() const {
    return NonNegative(SumTotals().blocks);
}

bool OrvexDefaultAllocator::Contains(const void* pointer) const {
    MutexLock lock(m_Mutex);
    return m_Table.Contains(Address(pointer));
}

size_t OrvexDefaultAllocator::GetRequestedSize(const void* pointer) const {
    return AllocationHeader::GetSize(pointer);
}

bool OrvexDefaultAllocator::Record(void* user) {
    const size_t tableBytes = m_Table.GetTableBytes();
    const bool recorded = m_Table.Insert(Address(user));
    // A failed insert may still have added tables on the way to the missing one.
    CountTableBytes(tableBytes);
    return recorded;
}

void OrvexDefaultAllocator::Forget(void* user) {
    const size_t tableBytes = m_Table.GetTableBytes();
    m_Table.Remove(Address(user));
    CountTableBytes(tableBytes);
}

void OrvexDefaultAllocator::CountTableBytes(size_t tableBytesBefore) {
    const size_t tableBytes = m_Table.GetTableBytes();
    if (!m_KeepsStatistics || tableBytes == tableBytesBefore)
        return;
    if (tableBytes > tableBytesBefore)
        Add(m_BookKeepingBytes, tableBytes - tableBytesBefore);
    else
        Subtract(m_BookKeepingBytes, tableBytesBefore - tableBytes);
}

void OrvexDefaultAllocator::Count(size_t size) {
    if (!m_KeepsStatistics)
        return;
    Add(m_UsedBytes, size);
    Add(m_BookKeepingBytes, AllocationHeader::kBookKeepingBytes);
    Add(m_NumAllocations, 1);
    Add(m_ReservedBytes, size + AllocationHeader::kBookKeepingBytes);
    RaisePeak(NonNegative(SumTotals().usedBytes));
}

void OrvexDefaultAllocator::Uncount(size_t size) {
    if (!m_KeepsStatistics)
        return;
    Subtract(m_UsedBytes, size);
    Subtract(m_BookKeepingBytes, AllocationHeader::kBookKeepingBytes);
    Subtract(m_NumAllocations, 1);
    Subtract(m_ReservedBytes, size + AllocationHeader::kBookKeepingBytes);
}

} // namespace Orvex
