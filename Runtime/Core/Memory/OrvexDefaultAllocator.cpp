#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"

#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/ThreadBlockCache.h"
#include "Runtime/Core/Utilities/Log.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <memory>
#include <pthread.h>

namespace Orvex {

namespace {

constinit std::atomic<int> g_NextCacheSlot{0};

pthread_once_t g_ForkHandlersOnce = PTHREAD_ONCE_INIT;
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

constinit thread_local ThreadBlockCache OrvexDefaultAllocator::s_Caches[kMaxCachingHeaps + 1];
constinit std::atomic<OrvexDefaultAllocator*> OrvexDefaultAllocator::s_Heaps[kMaxCachingHeaps];

int OrvexDefaultAllocator::ClaimCacheSlot(ThreadCaching caching) {
    if (caching == ThreadCaching::kOff)
        return -1;
    const int slot = g_NextCacheSlot.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kMaxCachingHeaps)
        return -1;
    pthread_once(&g_ForkHandlersOnce,
                 [] { pthread_atfork(&LockHeapsForFork, &UnlockHeapsAfterFork, &KeepForkingThreadInChild); });
    return slot;
}

void OrvexDefaultAllocator::LockHeapsForFork() {
    for (std::atomic<OrvexDefaultAllocator*>& heap : s_Heaps) {
        if (OrvexDefaultAllocator* locked = heap.load(std::memory_order_acquire))
            locked->m_Mutex.Lock();
    }
}

void OrvexDefaultAllocator::UnlockHeapsAfterFork() {
    for (int slot = kMaxCachingHeaps - 1; slot >= 0; --slot) {
        if (OrvexDefaultAllocator* locked = s_Heaps[slot].load(std::memory_order_acquire))
            locked->m_Mutex.Unlock();
    }
}

void OrvexDefaultAllocator::KeepForkingThreadInChild() {
    for (std::atomic<OrvexDefaultAllocator*>& heap : s_Heaps) {
        if (OrvexDefaultAllocator* inherited = heap.load(std::memory_order_acquire))
            inherited->DropLostThreadsInChild();
    }
}

// The child's thread holds the lock under the parent's thread id, so it cannot unlock it: the lock
// is made anew. The lost threads' caches are whole, as the parent changed them only under the lock
// or on their own threads, and their memory is still the child's until a new thread takes it.
void OrvexDefaultAllocator::DropLostThreadsInChild() {
    m_Mutex.Unlock();
    std::destroy_at(&m_Mutex);
    std::construct_at(&m_Mutex);
    MutexLock lock(m_Mutex);
    const ThreadBlockCache* own = &s_Caches[m_CacheSlot];
    for (ThreadBlockCache* cache = m_Caches; cache != nullptr;) {
        ThreadBlockCache* next = cache->GetNext();
        if (cache != own)
            ReleaseThreadCache(*cache);
        cache = next;
    }
}

OrvexDefaultAllocator::RawMemory OrvexDefaultAllocator::GetSystemMemory() {
    return RawMemory{&SystemMalloc, &SystemRealloc, &SystemFree};
}

OrvexDefaultAllocator::OrvexDefaultAllocator(const char* name, ThreadCaching caching)
    : OrvexDefaultAllocator(name, GetSystemMemory(), true, caching) {}

OrvexDefaultAllocator::OrvexDefaultAllocator(const char* name, const RawMemory& raw, bool keepsStatistics,
                                             ThreadCaching caching)
    : BaseAllocator(name), m_Raw(raw), m_KeepsStatistics(keepsStatistics),
      m_CacheSlot(ClaimCacheSlot(caching)),
      m_CacheOffset(sizeof(ThreadBlockCache) *
                    static_cast<size_t>(m_CacheSlot >= 0 ? m_CacheSlot : kMaxCachingHeaps)) {
    if (m_CacheSlot >= 0)
        s_Heaps[m_CacheSlot].store(this, std::memory_order_release);
}

// Only at the end of the process: the threads still running no longer allocate, so their caches
// are emptied from here.
OrvexDefaultAllocator::~OrvexDefaultAllocator() {
    if (m_CacheSlot >= 0)
        s_Heaps[m_CacheSlot].store(nullptr, std::memory_order_release);
    MutexLock lock(m_Mutex);
    for (ThreadBlockCache* cache = m_Caches; cache != nullptr;) {
        ThreadBlockCache* next = cache->GetNext();
        ReleaseThreadCache(*cache);
        cache = next;
    }
    m_Caches = nullptr;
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

// The owner is asked again under the lock: the destructor may have released the cache since its
// thread looked, and unlinking a cache that is no longer in the list would cut the list.
void OrvexDefaultAllocator::ReleaseThreadCache(ThreadBlockCache& cache) {
    MutexLock lock(m_Mutex);
    if (cache.GetOwner() != this)
        return;
    for (int sizeClass = 0; sizeClass < ThreadBlockCache::kClassCount; ++sizeClass)
        ReleaseCachedBlocks(cache, sizeClass, ThreadBlockCache::kMaxClassLimit);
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
    ResetPeakRoom(cache);
}

// Bounds what a cache holds in its counters, which keeps the peak estimate of other threads close.
void OrvexDefaultAllocator::FoldHandedOut(ThreadBlockCache& cache) {
    const int64_t used = cache.GetUsedBytes();
    const int64_t blocks = cache.GetBlocks();
    cache.ClearHandedOut(blocks);
    if (m_KeepsStatistics) {
        const int64_t overhead = blocks * static_cast<int64_t>(AllocationHeader::kBookKeepingBytes);
        // Modular arithmetic: a thread's share may be negative when it freed blocks others handed out.
        Add(m_UsedBytes, static_cast<size_t>(used));
        Add(m_NumAllocations, static_cast<size_t>(blocks));
        Add(m_BookKeepingBytes, static_cast<size_t>(overhead));
        Add(m_ReservedBytes, static_cast<size_t>(used + overhead));
    }
    ResetPeakRoom(cache);
}

void* OrvexDefaultAllocator::RaisePeakFromCache(ThreadBlockCache& cache, void* block) {
    if (m_KeepsStatistics) {
        const int64_t used = static_cast<int64_t>(Read(m_UsedBytes)) + cache.GetUsedBytes();
        if (used > static_cast<int64_t>(Read(m_PeakUsedBytes)))
            RaisePeak(static_cast<size_t>(used));
    }
    ResetPeakRoom(cache);
    return block;
}

void OrvexDefaultAllocator::ResetPeakRoom(ThreadBlockCache& cache) const {
    const int64_t room = static_cast<int64_t>(Read(m_PeakUsedBytes)) - static_cast<int64_t>(Read(m_UsedBytes));
    cache.SetPeakRoom(m_KeepsStatistics ? room : std::numeric_limits<int64_t>::max());
}

OrvexDefaultAllocator::Totals OrvexDefaultAllocator::SumTotals() const {
    if (!m_KeepsStatistics)
        return Totals{};
    MutexLock lock(m_Mutex);
    int64_t usedShares = 0;
    int64_t blockShares = 0;
    int64_t heldBytes = 0;
    for (const ThreadBlockCache* cache = m_Caches; cache != nullptr; cache = cache->GetNext()) {
        const ThreadBlockCache::Shares shares = cache->GetShares();
        usedShares += shares.usedBytes;
        blockShares += shares.blocks;
        heldBytes += shares.heldBytes;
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
    RaisePeak(NonNegative(static_cast<int64_t>(Read(m_UsedBytes)) + SumUsedShares()));
    if (ThreadBlockCache* cache = GetServingCache())
        ResetPeakRoom(*cache);
}

int64_t OrvexDefaultAllocator::SumUsedShares() const {
    int64_t used = 0;
    for (const ThreadBlockCache* cache = m_Caches; cache != nullptr; cache = cache->GetNext())
        used += cache->GetUsedBytes();
    return used;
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
