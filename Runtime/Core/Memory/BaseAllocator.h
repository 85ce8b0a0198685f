// Runtime/Core/Memory/BaseAllocator.h
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex {

// The abstract allocator every memory label routes to. All allocators keep the same statistics
// and answer the same questions: does this block belong to you, and how big was the request.
class BaseAllocator {
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void* Reallocate(void* pointer, size_t size, size_t alignment);
    virtual void Deallocate(void* pointer) = 0;
    virtual bool Contains(const void* pointer) const = 0;
    // Frees the block when this allocator owns it, answering whether it did: one ownership test
    // where Contains and Deallocate would make two.
    virtual bool FreeIfOwned(void* pointer);
    virtual bool ServesCallingThread() const { return true; }
    virtual bool VerifyHeap() { return true; }
    virtual bool IsValid() const { return true; }
    virtual size_t GetUsedBytes() const { return Read(m_UsedBytes); }
    virtual size_t GetUsedBytesWithOverhead() const { return Read(m_UsedBytes) + Read(m_BookKeepingBytes); }
    virtual size_t GetReservedBytes() const { return Read(m_ReservedBytes); }
    virtual size_t GetPeakUsedBytes() const { return Read(m_PeakUsedBytes); }
    virtual void CountFreeBlocksBySize(size_t* counters, int count);
    virtual void CountUsedBlocksBySize(size_t* counters, int count);
    virtual size_t GetRequestedSize(const void* pointer) const;
    virtual void* GetBlockPointer(void* pointer);
    virtual const char* GetName() const { return m_Name; }
    virtual void AttachThread(BaseAllocator* allocator);
    virtual void DetachThread() {}
    virtual void DoFrameUpkeep(bool cleanup);

    virtual size_t GetBookKeepingBytes() const { return Read(m_BookKeepingBytes); }
    virtual size_t GetNumberOfAllocations() const { return Read(m_NumAllocations); }

    int32_t GetId() const { return m_Id; }

protected:
    // Counters change only under the owning allocator's lock (or on its one thread), but reports
    // read them from any thread: relaxed atomics make those reads defined at no cost to writers.
    using Counter = std::atomic<size_t>;
    static size_t Read(const Counter& counter) { return counter.load(std::memory_order_relaxed); }
    static void Add(Counter& counter, size_t amount) {
        counter.store(counter.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
    }
    static void Subtract(Counter& counter, size_t amount) {
        counter.store(counter.load(std::memory_order_relaxed) - amount, std::memory_order_relaxed);
    }
    // Add and Subtract for a counter that only one thread ever writes (a stack allocator's): one
    // add to memory, whose aligned 8-byte store other threads' relaxed loads see whole, where the
    // compiler makes a relaxed load and store three instructions. ThreadSanitizer cannot see into
    // the instruction, so its builds keep the portable form.
    static void AddOwned(Counter& counter, size_t amount) {
#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
        asm("addq %1, %0" : "+m"(counter) : "er"(amount));
#else
        Add(counter, amount);
#endif
    }
    // Wraps around as the counter's own unsigned arithmetic does.
    static void SubtractOwned(Counter& counter, size_t amount) { AddOwned(counter, 0 - amount); }

    // One live block of `requestedSize` with `overhead` bookkeeping bytes; inline, as every
    // allocation and release passes here.
    void RegisterAllocationData(size_t requestedSize, size_t overhead) {
        const size_t used = Read(m_UsedBytes) + requestedSize;
        m_UsedBytes.store(used, std::memory_order_relaxed);
        Add(m_BookKeepingBytes, overhead);
        if (used > Read(m_PeakUsedBytes))
            m_PeakUsedBytes.store(used, std::memory_order_relaxed);
        Add(m_NumAllocations, 1);
    }
    // For allocators whose counters also change outside their lock: the peak only ever rises.
    void RaisePeak(size_t usedBytes) {
        size_t peak = Read(m_PeakUsedBytes);
        while (usedBytes > peak &&
               !m_PeakUsedBytes.compare_exchange_weak(peak, usedBytes, std::memory_order_relaxed)) {
        }
    }
    void RegisterDeallocationData(size_t requestedSize, size_t overhead) {
        Subtract(m_UsedBytes, requestedSize);
        Subtract(m_BookKeepingBytes, overhead);
        Subtract(m_NumAllocations, 1);
    }

    const char* m_Name;
    int32_t m_Id;
    Counter m_UsedBytes{0};
    Counter m_ReservedBytes{0};
    Counter m_BookKeepingBytes{0};
    Counter m_PeakUsedBytes{0};
    Counter m_NumAllocations{0};
};

} // namespace Orvex
