// Platform/ManagedRuntime/ManagedCoroutine.h
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <coroutine>
#include <cstddef>

namespace Orvex {

struct ManagedCoroutineEnumerator;

// The C++ return type of a compiled-in method that returns IEnumerator: the body is a coroutine
// that runs only as its enumerator is stepped, and each co_yield of a managed object (or null)
// becomes the enumerator's Current. The invokers answer the enumerator; without managed memory for
// the frame or the enumerator the call answers null.
class ManagedCoroutine {
public:
    class promise_type {
    public:
        // Frames are scanned by the collector, so references in them keep their objects alive.
        static void* operator new(size_t size) noexcept;
        static void operator delete(void* frame) noexcept;
        static ManagedCoroutine get_return_object_on_allocation_failure() noexcept {
            return ManagedCoroutine(nullptr);
        }

        ManagedCoroutine get_return_object() noexcept;
        // Without an enumerator nothing references the frame, so the collector frees it; the
        // parameters it holds are managed references and plain values, which need no destruction.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(ManagedObject* value) noexcept;
        void return_void() noexcept {}
        // Rethrows into MoveNext, which ends the coroutine.
        void unhandled_exception() { throw; }

    private:
        ManagedCoroutineEnumerator* m_Enumerator = nullptr;
    };

    ManagedObject* ToManagedObject() const;

private:
    explicit ManagedCoroutine(ManagedCoroutineEnumerator* enumerator) : m_Enumerator(enumerator) {}

    ManagedCoroutineEnumerator* m_Enumerator;
};

} // namespace Orvex
