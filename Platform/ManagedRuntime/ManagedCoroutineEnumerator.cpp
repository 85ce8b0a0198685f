// Platform/ManagedRuntime/ManagedCoroutineEnumerator.cpp
#include "Platform/ManagedRuntime/ManagedCoroutineEnumerator.h"

#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"

#include <coroutine>

namespace Orvex {

bool ManagedCoroutineEnumerator::MoveNext() {
    if (m_Frame == nullptr)
        return false;
    const auto handle = std::coroutine_handle<>::from_address(m_Frame);
    // A body that steps its own enumerator finds it ended rather than resuming a running frame.
    m_Frame = nullptr;
    ManagedScriptFrameStack::Scope frame(m_Origin.m_Method, m_Origin.m_File, m_Origin.m_Line);
    try {
        handle.resume();
    } catch (...) {
        // The step is a boundary of its own: a native exception becomes a managed one while the
        // body's frame is still on the stack, and the caller sees it as raised.
        m_Frame = handle.address();
        DestroyFrame();
        ManagedObject* thrown = nullptr;
        StoreCaughtException(&thrown);
        RaiseManagedException(static_cast<ManagedException*>(thrown));
    }
    m_Frame = handle.address();
    if (!handle.done())
        return true;
    DestroyFrame();
    return false;
}

void ManagedCoroutineEnumerator::Finalize() {
    DestroyFrame();
}

void ManagedCoroutineEnumerator::DestroyFrame() {
    if (m_Frame == nullptr)
        return;
    std::coroutine_handle<>::from_address(m_Frame).destroy();
    m_Frame = nullptr;
}

} // namespace Orvex
