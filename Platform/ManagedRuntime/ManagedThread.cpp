// Platform/ManagedRuntime/ManagedThread.cpp
#include "Platform/ManagedRuntime/ManagedThread.h"

#include "Platform/ManagedRuntime/ManagedCollector.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {
namespace {

// Attach sets it and Detach clears it, so a thread sees its own record here, or null while it is
// not attached.
thread_local ManagedThread* t_CurrentThread = nullptr;

} // namespace

ManagedThread::ManagedThread(pthread_t nativeThread, bool registeredByAttach)
    : m_NativeThread(nativeThread), m_RegisteredByAttach(registeredByAttach) {}

ManagedThread* ManagedThread::Attach() {
    if (t_CurrentThread != nullptr)
        return t_CurrentThread;
    bool registered = false;
    // A thread the collector already knows keeps registered at false, so Detach later leaves that
    // registration alone and undoes just the one made here.
    if (!GC_thread_is_registered()) {
        GC_stack_base stackBase;
        // The collector needs the stack's base to know how far to scan. On failure no record has
        // been made, so a later Attach starts afresh.
        if (GC_get_stack_base(&stackBase) != GC_SUCCESS || GC_register_my_thread(&stackBase) != GC_SUCCESS) {
            ReportError(1, "The managed runtime cannot attach this thread");
            return nullptr;
        }
        registered = true;
    }
    t_CurrentThread = ORVEX_NEW(ManagedThread, kMemManaged, pthread_self(), registered);
    return t_CurrentThread;
}

void ManagedThread::Detach(ManagedThread* thread) {
    // The test against the thread-local record also turns away a thread detaching twice with its
    // old pointer.
    if (thread == nullptr || thread != t_CurrentThread) {
        ReportError(2, "A managed thread can only detach itself");
        return;
    }
    if (thread->m_RegisteredByAttach)
        GC_unregister_my_thread();
    t_CurrentThread = nullptr;
    ORVEX_DELETE(thread, kMemManaged);
}

ManagedThread* ManagedThread::GetCurrent() {
    return t_CurrentThread;
}

} // namespace Orvex
