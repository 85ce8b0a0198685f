// Runtime/Core/Memory/ThreadBlockCache.h
#pragma once
#include "Runtime/Core/Memory/AddressSanitizer.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/AllocationPointerTable.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Orvex {

class OrvexDefaultAllocator;

// One thread's free small blocks of one default heap, by size class, so that the thread hands them
// out again without the heap's lock or pointer table: they stay recorded as the heap's while they
// wait here. Its counters are the thread's share of the heap's statistics: only the thread writes
// them, reports read them from any thread. A waiting block is poisoned for AddressSanitizer but for
// its header, whose padding holds the link to the next block of its class: the leak checker does not
// follow pointers kept in poisoned memory, so a link in the user area would show every cached block
// but the first of a class as leaked.
class ThreadBlockCache {
public:
    static constexpr size_t kMaxBlockSize = 1024;
    static constexpr int kClassCount = 32;
    // The most blocks one class holds; a full class gives half of them back to the heap.
    static constexpr int kMaxClassLimit = 128;

    // Classes step by 16 bytes to 256, by 32 to 512 and by 64 to 1,024. A heap that caches gives a
    // small block room for its whole class, so any block of a class can serve any request in it.
    static int GetClass(size_t size) { return kClasses.classOfGranule[(size + 15) >> 4]; }
    static size_t GetClassSize(int sizeClass) { return kClasses.sizes[sizeClass]; }
    static int GetClassLimit(int sizeClass) { return kClasses.limits[sizeClass]; }
    // A block of at most kMaxBlockSize bytes whose padding has room for the link; the memory
    // manager's alignment of 16 gives every block of the system's 16-aligned memory that room.
    static bool Accepts(const void* block) {
        return AllocationHeader::GetSize(block) <= kMaxBlockSize && AllocationHeader::HasSpareWord(block);
    }

    constexpr ThreadBlockCache() = default;

    // A block of the size's class with its header set to `size`; null when the class has none. Every
    // block the cache took has padding (Accepts), so its pad flag is known.
    void* Pop(size_t size) {
        FreeList& list = m_Lists[GetClass(size)];
        char* block = list.head;
        if (block == nullptr)
            return nullptr;
        list.head = TakeLink(block);
        Change(list.count, -1);
        UnpoisonMemoryRegion(block, size);
        AllocationHeader::SetPaddedSize(block, size);
        Change(m_UsedBytes, static_cast<int64_t>(size));
        return block;
    }

    // Keeps a block it accepts; false when its class is full.
    bool Push(void* block) {
        const size_t size = AllocationHeader::GetSize(block);
        const int sizeClass = GetClass(size);
        FreeList& list = m_Lists[sizeClass];
        const int count = list.count.load(std::memory_order_relaxed);
        if (count == GetClassLimit(sizeClass))
            return false;
        PoisonMemoryRegion(block, GetClassSize(sizeClass));
        StoreLink(block, list.head);
        list.head = static_cast<char*>(block);
        list.count.store(count + 1, std::memory_order_relaxed);
        Change(m_UsedBytes, -static_cast<int64_t>(size));
        return true;
    }

    // Takes up to `count` blocks of a class out, for their return to the heap; answers how many.
    int Take(int sizeClass, void** blocks, int count) {
        FreeList& list = m_Lists[sizeClass];
        int taken = 0;
        for (; taken < count && list.head != nullptr; ++taken) {
            blocks[taken] = list.head;
            list.head = TakeLink(list.head);
        }
        Change(list.count, -taken);
        Change(m_ListedAndHandedOut, -taken);
        return taken;
    }

    // What the cache adds to the heap's counters: the net requested bytes and blocks it handed out,
    // and what its held blocks count in the reserve (their classes and the header's share).
    struct Shares {
        int64_t usedBytes = 0;
        int64_t blocks = 0;
        int64_t heldBytes = 0;
    };
    Shares GetShares() const {
        Shares shares;
        shares.usedBytes = GetUsedBytes();
        shares.blocks = m_ListedAndHandedOut.load(std::memory_order_relaxed);
        for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
            const int64_t count = m_Lists[sizeClass].count.load(std::memory_order_relaxed);
            const size_t bytesEach = GetClassSize(sizeClass) + AllocationHeader::kBookKeepingBytes;
            shares.heldBytes += count * static_cast<int64_t>(bytesEach);
            shares.blocks -= count;
        }
        return shares;
    }
    int64_t GetUsedBytes() const { return m_UsedBytes.load(std::memory_order_relaxed); }
    int64_t GetBlocks() const { return GetShares().blocks; }
    // The heap has taken the handed-out share, `blocks` as `GetBlocks` answered it, into its own
    // counters.
    void ClearHandedOut(int64_t blocks) {
        m_UsedBytes.store(0, std::memory_order_relaxed);
        m_ListedAndHandedOut.store(m_ListedAndHandedOut.load(std::memory_order_relaxed) - blocks,
                                   std::memory_order_relaxed);
    }

    // The handed-out bytes up to which the heap's peak holds, so that a hand-out compares one
    // counter of the thread's own; the heap sets it whenever it counts on the thread's behalf.
    int64_t GetPeakRoom() const { return m_PeakRoom.load(std::memory_order_relaxed); }
    void SetPeakRoom(int64_t room) { m_PeakRoom.store(room, std::memory_order_relaxed); }

    // The heap this cache serves, set and cleared under that heap's lock.
    OrvexDefaultAllocator* GetOwner() const { return m_Owner.load(std::memory_order_acquire); }
    void SetOwner(OrvexDefaultAllocator* owner) { m_Owner.store(owner, std::memory_order_release); }
    // A thread past its exit clean-up caches nothing more.
    bool IsRetired() const { return m_Retired; }
    void Retire() { m_Retired = true; }

    // The heap's list of the caches it must sum and drain; under the heap's lock.
    void LinkInto(ThreadBlockCache*& head) {
        m_Previous = nullptr;
        m_Next = head;
        if (head != nullptr)
            head->m_Previous = this;
        head = this;
    }
    void Unlink(ThreadBlockCache*& head) {
        (m_Previous != nullptr ? m_Previous->m_Next : head) = m_Next;
        if (m_Next != nullptr)
            m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = nullptr;
    }
    ThreadBlockCache* GetNext() const { return m_Next; }

    // The thread's own shortcut into the heap's pointer table.
    AllocationPointerTable::RegionCache& GetRegions() { return m_Regions; }

private:
    // Reports read the count from other threads.
    struct FreeList {
        char* head = nullptr;
        std::atomic<int> count{0};
    };

    struct ClassTables {
        std::array<uint8_t, kMaxBlockSize / 16 + 1> classOfGranule;
        std::array<uint16_t, kClassCount> sizes;
        std::array<uint8_t, kClassCount> limits;
    };

    static constexpr ClassTables MakeClassTables() {
        ClassTables tables{};
        int sizeClass = 0;
        for (size_t size = 16; size <= kMaxBlockSize; size += size < 256 ? 16 : size < 512 ? 32 : 64) {
            tables.sizes[sizeClass] = static_cast<uint16_t>(size);
            // About 16 KB a class to 512 bytes and 8 KB above, and never so few that a short burst
            // of frees overflows it.
            const size_t limit = (size <= 512 ? 16384 : 8192) / size;
            tables.limits[sizeClass] =
                static_cast<uint8_t>(limit < 8 ? 8 : limit > kMaxClassLimit ? kMaxClassLimit : limit);
            ++sizeClass;
        }
        sizeClass = 0;
        for (size_t granule = 0; granule < tables.classOfGranule.size(); ++granule) {
            while (tables.sizes[sizeClass] < granule * 16)
                ++sizeClass;
            tables.classOfGranule[granule] = static_cast<uint8_t>(sizeClass);
        }
        return tables;
    }
    static const ClassTables kClasses;

    // Only this thread writes the counters, so a relaxed load and store make the change.
    template <typename T>
    static void Change(std::atomic<T>& counter, std::type_identity_t<T> amount) {
        counter.store(counter.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
    }

    // Under the leak checker the link is cleared as the block leaves, so that no stale one in a live
    // block keeps another block reachable; elsewhere nothing reads it.
    static char* TakeLink(char* block) {
        char*& link = *static_cast<char**>(AllocationHeader::GetSpareWord(block));
        char* next = link;
        if constexpr (kPoisonsMemory)
            link = nullptr;
        return next;
    }
    static void StoreLink(void* block, char* next) {
        *static_cast<char**>(AllocationHeader::GetSpareWord(block)) = next;
    }

    FreeList m_Lists[kClassCount];
    std::atomic<int64_t> m_UsedBytes{0};
    // The blocks in the lists plus the net blocks handed out: a hand-out or a return only moves a
    // block between the two, so the fast paths count the lists alone and the handed-out share is
    // this less the lists' counts.
    std::atomic<int64_t> m_ListedAndHandedOut{0};
    std::atomic<int64_t> m_PeakRoom{0};
    std::atomic<OrvexDefaultAllocator*> m_Owner{nullptr};
    ThreadBlockCache* m_Previous = nullptr;
    ThreadBlockCache* m_Next = nullptr;
    bool m_Retired = false;
    AllocationPointerTable::RegionCache m_Regions;
};

inline constexpr ThreadBlockCache::ClassTables ThreadBlockCache::kClasses = ThreadBlockCache::MakeClassTables();

} // namespace Orvex
