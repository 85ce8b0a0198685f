// Platform/ManagedRuntime/ManagedCoroutine.cpp
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include "Platform/ManagedRuntime/ManagedCollector.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutineEnumerator.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

// Puts each coroutine's frame in collector memory and ties it to the managed enumerator through
// which scripts step it. A call allocates the frame first, then get_return_object makes the
// enumerator and stores the frame's address in it, and yield_value later hands values over through
// the promise's pointer back.
void* ManagedCoroutine::promise_type::operator new(size_t size) noexcept {
    void* frame = GC_MALLOC(size);
    if (frame == nullptr)
        ReportErrorFormat(1, "Out of managed memory allocating a coroutine frame of %zu bytes", size);
    return frame;
}

void ManagedCoroutine::promise_type::operator delete(void* frame) noexcept {
    GC_FREE(frame);
}

ManagedCoroutine ManagedCoroutine::promise_type::get_return_object() noexcept {
    auto* enumerator = static_cast<ManagedCoroutineEnumerator*>(
        ManagedHeap::NewObject(GetCoreClass(kCoreCoroutineEnumerator)));
    if (enumerator != nullptr) {
        enumerator->m_Frame = std::coroutine_handle<promise_type>::from_promise(*this).address();
        // At depth 0 there is no frame 0 to read, so m_Origin stays as allocated.
        if (ManagedScriptFrameStack::GetDepth() > 0)
            enumerator->m_Origin = ManagedScriptFrameStack::GetFrame(0);
    }
    // May be null. yield_value uses it without a test, which holds because the body starts
    // suspended and is resumed through the enumerator's MoveNext.
    m_Enumerator = enumerator;
    return ManagedCoroutine(enumerator);
}

std::suspend_always ManagedCoroutine::promise_type::yield_value(ManagedObject* value) noexcept {
    m_Enumerator->m_Current = value;
    return {};
}

ManagedObject* ManagedCoroutine::ToManagedObject() const {
    return m_Enumerator;
}

} // namespace Orvex
