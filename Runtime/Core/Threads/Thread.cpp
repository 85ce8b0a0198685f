/*
 * Starts, names, prioritises and joins pthreads. Run stores the routine and its argument in the
 * object, raises the running flag and creates a thread that enters through RunThreadWrapper, which
 * calls the routine and then clears the flag. WaitForExit can raise the quit flag before it joins,
 * but the routine has to poll that flag itself. The new thread works through a pointer to the
 * Thread object, so the object must stay alive and in place until the thread is joined.
 */
#include "Runtime/Core/Threads/Thread.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Utilities/Log.h"

#include <pthread.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <type_traits>

namespace Orvex {

static_assert(std::is_same_v<ThreadID, pthread_t>,
              "core sources hand thread IDs to the system's thread calls unconverted");

namespace {

ThreadID g_MainThreadID{};
std::atomic<bool> g_MainThreadIDSet{false};

// The system keeps at most 15 characters of a thread name.
void SetSystemThreadName(const char* name) {
    if (name == nullptr)
        return;
    char systemName[16];
    std::strncpy(systemName, name, sizeof(systemName) - 1);
    // strncpy adds no terminator when the name fills all 15 characters, so the last byte is set by
    // hand.
    systemName[sizeof(systemName) - 1] = '\0';
    pthread_setname_np(pthread_self(), systemName);
}

} // namespace

ThreadID Thread::GetCurrentThreadID() {
    return pthread_self();
}

void Thread::SetMainThreadID() {
    g_MainThreadID = pthread_self();
    // Stored after the ID with release order, so a thread that sees true in IsMainThread also sees
    // the ID. Until then IsMainThread is false on every thread.
    g_MainThreadIDSet.store(true, std::memory_order_release);
}

bool Thread::IsMainThread() {
    return g_MainThreadIDSet.load(std::memory_order_acquire) && pthread_equal(pthread_self(), g_MainThreadID);
}

void* Thread::RunThreadWrapper(void* argument) {
    Thread* thread = static_cast<Thread*>(argument);
    GetMemoryManager().AttachThread(0);
    SetSystemThreadName(thread->m_Name);
    void* result = thread->m_Routine(thread->m_UserData);
    // Release: whoever sees the flag clear also sees everything the routine wrote.
    thread->m_Running.store(false, std::memory_order_seq_cst);
    // The flag is already clear here, so IsRunning can be false while the thread is still
    // detaching; only the join shows that it has ended.
    GetMemoryManager().DetachThread();
    return result;
}

void Thread::Run(Routine routine, void* userData, size_t stackSize, int processor) {
    m_Quit.store(false, std::memory_order_relaxed);
    m_Routine = routine;
    m_UserData = userData;
    m_Processor = processor;
    // Raised before the thread exists: a short routine could otherwise finish first, and a later
    // store would mark an ended thread as running.
    m_Running.store(true, std::memory_order_seq_cst);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, stackSize);
    const int error = pthread_create(&m_Thread, &attributes, &RunThreadWrapper, this);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        ReportErrorFormat(0, "Failed to create thread '%s' (error: %d)", m_Name ? m_Name : "", error);
        m_Running.store(false, std::memory_order_seq_cst);
        m_HasThread = false;
        return;
    }
    m_HasThread = true;

    int policy;
    sched_param parameter;
    // The priority the system gave the new thread becomes the meaning of kNormalPriority, so it is
    // recorded before ApplyPriority can change it.
    if (pthread_getschedparam(m_Thread, &policy, &parameter) == 0)
        m_NormalPlatformPriority = parameter.sched_priority;
    if (m_Priority != kNormalPriority)
        ApplyPriority();
}

void Thread::WaitForExit(bool signalQuit) {
    if (m_Running.load(std::memory_order_acquire) && signalQuit)
        m_Quit.store(true, std::memory_order_relaxed);

    // Does not depend on the running flag, since a thread whose routine has returned still has to
    // be joined to free its resources.
    if (m_HasThread) {
        if (pthread_equal(m_Thread, pthread_self())) {
            ReportErrorFormat(103, "***Thread '%s' tried to join itself!***", m_Name ? m_Name : "");
        } else {
            const int error = pthread_join(m_Thread, nullptr);
            if (error != 0)
                ReportErrorFormat(110, "Error joining threads: %d", error);
        }
    }
    m_HasThread = false;
    m_Running.store(false, std::memory_order_seq_cst);
}

void Thread::SetPriority(int32_t priority) {
    if (!m_Running.load(std::memory_order_acquire) || priority == m_Priority)
        return;
    m_Priority = priority;
    ApplyPriority();
}

void Thread::ApplyPriority() {
    int policy;
    sched_param parameter;
    if (pthread_getschedparam(m_Thread, &policy, &parameter) != 0) {
        ReportError(133, "pthread_getschedparam(m_Thread, &policy, &param)");
        return;
    }
    const int minimum = sched_get_priority_min(policy);
    const int maximum = sched_get_priority_max(policy);
    int target;
    switch (m_Priority) {
    case kHighPriority:
        target = maximum;
        break;
    case kNormalPriority:
        target = m_NormalPlatformPriority;
        break;
    case kBelowNormalPriority:
        // Halfway from the minimum to normal, rounded down: minimum 1 and normal 50 give 1 + 49 /
        // 2 = 25.
        target = minimum + (m_NormalPlatformPriority - minimum) / 2;
        break;
    default:
        target = minimum;
        break;
    }
    if (target == parameter.sched_priority)
        return;
    parameter.sched_priority = target;
    if (pthread_setschedparam(m_Thread, policy, &parameter) != 0)
        ReportError(170, "pthread_setschedparam(m_Thread, policy, &param)");
}

void Thread::Sleep(double seconds) {
    const float wholeSeconds = std::floor(static_cast<float>(seconds));
    const long microseconds = static_cast<long>((seconds - wholeSeconds) * 1000000.0);
    timespec request{static_cast<time_t>(wholeSeconds), microseconds * 1000};
    // An interrupted nanosleep writes the time left back into request, so the next pass sleeps
    // only the remainder.
    while (nanosleep(&request, &request) != 0 && errno == EINTR) {
    }
}

} // namespace Orvex
