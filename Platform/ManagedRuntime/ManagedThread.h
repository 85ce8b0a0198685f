// Platform/ManagedRuntime/ManagedThread.h
#pragma once
#include <pthread.h>

namespace Orvex {

// A native thread attached to the runtime: the collector scans its stack and registers and may
// stop it during a collection. The main thread is attached by the runtime's start-up. A thread
// detaches itself before it ends, holding no managed references only on its stack after that.
class ManagedThread {
public:
    // The calling thread's record, attaching it first when needed; null when the collector
    // refuses the thread.
    static ManagedThread* Attach();
    // Only the thread itself may detach; another thread's record is reported and left attached.
    static void Detach(ManagedThread* thread);
    // Null when the calling thread is not attached.
    static ManagedThread* GetCurrent();

    pthread_t GetNativeThread() const { return m_NativeThread; }

    ManagedThread(pthread_t nativeThread, bool registeredByAttach);

private:
    pthread_t m_NativeThread;
    // The thread that initialised the collector is known to it without registration.
    bool m_RegisteredByAttach;
};

} // namespace Orvex
