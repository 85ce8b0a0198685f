/*
 * Serves temporary allocations from a stack allocator that each thread attaches for itself.
 * Requests go through the thread-local pointer, while a shared table of atomic slots lets the byte
 * counters sum the stacks of other threads too. A thread must attach before it can allocate, and
 * detaching takes the stack out of both places before releasing it.
 */
#include "Runtime/Core/Memory/TLSAllocator.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

namespace {

constexpr int32_t kSecondInstanceErrorLine = 18;

// Constant-initialised, so the count is ready even for an allocator built during static
// initialisation.
constinit std::atomic<int> g_InstanceCount{0};

} // namespace

constinit thread_local StackAllocator* TLSAllocator::s_CurrentStack = nullptr;

TLSAllocator::TLSAllocator(const char* name, StackRelease releaseStack)
    : BaseAllocator(name), m_ReleaseStack(releaseStack) {
    // fetch_add returns the count before the increment: 0 for the first instance, 1 for a second
    // one alive beside it, which is reported.
    if (g_InstanceCount.fetch_add(1) > 0)
        ReportError(kSecondInstanceErrorLine,
                    "Only one instance of the TLS allocator is allowed because of TLS implementation");
}

TLSAllocator::~TLSAllocator() {
    g_InstanceCount.fetch_sub(1);
}

void TLSAllocator::ReleaseManagerStack(StackAllocator* stack) {
    // The destructor is called by hand because the memory goes back through FreeWithLabel, not
    // delete.
    stack->~StackAllocator();
    FreeWithLabel(stack, kMemManager);
}

void* TLSAllocator::Allocate(size_t size, size_t alignment) {
    StackAllocator* stack = GetCurrentStack();
    return stack != nullptr ? stack->Allocate(size, alignment) : nullptr;
}

void* TLSAllocator::Reallocate(void* pointer, size_t size, size_t alignment) {
    // The ownership test fails without a stack, so the dereference is reached only with one.
    return IsOwnedByCurrentStack(pointer) ? GetCurrentStack()->Reallocate(pointer, size, alignment) : nullptr;
}

// Passes the pointer on without the ownership test that FreeIfOwned makes; without a stack the
// call does nothing.
void TLSAllocator::Deallocate(void* pointer) {
    if (StackAllocator* stack = GetCurrentStack())
        stack->Deallocate(pointer);
}

bool TLSAllocator::Contains(const void* pointer) const {
    return IsOwnedByCurrentStack(pointer);
}

bool TLSAllocator::FreeIfOwned(void* pointer) {
    if (!IsOwnedByCurrentStack(pointer))
        return false;
    GetCurrentStack()->Deallocate(pointer);
    return true;
}

bool TLSAllocator::IsOwnedByCurrentStack(const void* pointer) const {
    const StackAllocator* stack = GetCurrentStack();
    return stack != nullptr && stack->Contains(pointer);
}

size_t TLSAllocator::GetRequestedSize(const void* pointer) const {
    const StackAllocator* stack = GetCurrentStack();
    return stack != nullptr ? stack->GetRequestedSize(pointer) : 0;
}

template <typename Measure>
size_t TLSAllocator::SumOverStacks(Measure measure) const {
    size_t sum = 0;
    for (const std::atomic<StackAllocator*>& slot : m_Stacks) {
        // Acquire pairs with the exchange in AttachThread, so a stack found here is seen fully
        // constructed.
        if (const StackAllocator* stack = slot.load(std::memory_order_acquire))
            sum += measure(*stack);
    }
    return sum;
}

size_t TLSAllocator::GetUsedBytes() const {
    return SumOverStacks([](const StackAllocator& stack) { return stack.GetUsedBytes(); });
}

size_t TLSAllocator::GetUsedBytesWithOverhead() const {
    return SumOverStacks([](const StackAllocator& stack) { return stack.GetUsedBytesWithOverhead(); });
}

size_t TLSAllocator::GetReservedBytes() const {
    return SumOverStacks([](const StackAllocator& stack) { return stack.GetReservedBytes(); });
}

void TLSAllocator::AttachThread(BaseAllocator* stack) {
    StackAllocator* threadStack = static_cast<StackAllocator*>(stack);
    s_CurrentStack = threadStack;
    // Compare-and-swap from null, so two threads attaching at once never take the same slot.
    for (std::atomic<StackAllocator*>& slot : m_Stacks) {
        // A failed exchange overwrites the expected value, so each slot needs a fresh null.
        StackAllocator* empty = nullptr;
        if (slot.compare_exchange_strong(empty, threadStack, std::memory_order_acq_rel))
            return;
    }
}

void TLSAllocator::DetachThread() {
    StackAllocator* stack = s_CurrentStack;
    if (stack == nullptr)
        return;
    s_CurrentStack = nullptr;
    // Emptying the slot before the release keeps later sums from finding the stack. A stack that
    // got no slot matches none and is still released.
    for (std::atomic<StackAllocator*>& slot : m_Stacks) {
        StackAllocator* own = stack;
        if (slot.compare_exchange_strong(own, nullptr, std::memory_order_acq_rel))
            break;
    }
    m_ReleaseStack(stack);
}

} // namespace Orvex
