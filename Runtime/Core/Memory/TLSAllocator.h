// Runtime/Core/Memory/TLSAllocator.h
#pragma once
#include "Runtime/Core/Memory/BaseAllocator.h"

#include <atomic>
#include <cstdint>

namespace Orvex {

class StackAllocator;

// The temporary label's allocator: forwards each request to the calling thread's StackAllocator,
// so temporary allocation takes no lock. Threads attach and detach their stacks concurrently.
class TLSAllocator final : public BaseAllocator {
public:
    // How DetachThread disposes of a stack.
    using StackRelease = void (*)(StackAllocator* stack);

    // By default a detached stack is destroyed and its memory freed with the "Manager" label, where
    // the memory manager allocated it.
    explicit TLSAllocator(const char* name, StackRelease releaseStack = &ReleaseManagerStack);
    ~TLSAllocator() override;

    // Null when the calling thread has no stack.
    void* Allocate(size_t size, size_t alignment) override;
    // Only for a block of the calling thread's stack; null otherwise.
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) const override;
    // Frees the block when it belongs to the calling thread's stack.
    bool FreeIfOwned(void* pointer) override;
    bool ServesCallingThread() const override { return GetCurrentStack() != nullptr; }
    // Sums over the attached stacks; they read the table without a lock and may miss a thread
    // that is arriving or leaving.
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetRequestedSize(const void* pointer) const override;
    // `stack` must be a StackAllocator; it becomes the calling thread's.
    void AttachThread(BaseAllocator* stack) override;
    void DetachThread() override;

    static StackAllocator* GetCurrentStack() { return s_CurrentStack; }
    // The calling thread's stack while the memory manager routes the temporary label to the stacks;
    // null otherwise. Inline, for the labelled allocation functions' own bump and pop: the routing
    // is a mask of all ones or zero, so the test is one load and one and with the thread's stack.
    static StackAllocator* GetServingStack() {
        return reinterpret_cast<StackAllocator*>(reinterpret_cast<uintptr_t>(s_CurrentStack) &
                                                 s_RoutedMask.load(std::memory_order_relaxed));
    }
    // The memory manager's set-up and tear-down.
    static void SetRouted(bool routed) {
        s_RoutedMask.store(routed ? ~uintptr_t{0} : 0, std::memory_order_relaxed);
    }

private:
    static constexpr int kMaxThreads = 128;

    // Constant-initialised, so it is usable from the first allocation of a thread. Shared by all
    // instances: a second one works on the same stacks.
    static constinit thread_local StackAllocator* s_CurrentStack;
    static constinit inline std::atomic<uintptr_t> s_RoutedMask{0};

    static void ReleaseManagerStack(StackAllocator* stack);
    bool IsOwnedByCurrentStack(const void* pointer) const;
    template <typename Measure>
    size_t SumOverStacks(Measure measure) const;

    StackRelease m_ReleaseStack;
    // A thread beyond the table's size still gets its stack, but is left out of the sums.
    std::atomic<StackAllocator*> m_Stacks[kMaxThreads] = {};
};

} // namespace Orvex
