// Runtime/Core/Threads/Thread.h
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex {

// The system's thread handle, held as the integer it is here so that the system's header stays out
// of every file that names a thread; Thread.cpp checks that the two are one type.
using ThreadID = uintptr_t;

// A named engine thread. It registers with the memory manager on entry (getting its temporary
// stack) and releases that stack when its routine returns. Routines poll `m_Quit` to end
// cooperatively; owners call WaitForExit before destroying the object.
class Thread {
public:
    using Routine = void* (*)(void* userData);

    enum Priority : int32_t {
        kLowPriority = 0,
        kBelowNormalPriority = 1,
        kNormalPriority = 2,
        kHighPriority = 4
    };

    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Run(Routine routine, void* userData, size_t stackSize = 0, int processor = -1);
    void WaitForExit(bool signalQuit = true);
    void SetPriority(int32_t priority);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_Quit.load(std::memory_order_relaxed); }
    int32_t GetPriority() const { return m_Priority; }

    // The full name is kept here; the system's copy is cut to what it accepts.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static ThreadID GetCurrentThreadID();
    static void SetMainThreadID();
    static bool IsMainThread();
    static void Sleep(double seconds);

private:
    static void* RunThreadWrapper(void* thread);
    void ApplyPriority();

    ThreadID m_Thread{};
    bool m_HasThread = false;
    int m_NormalPlatformPriority = 0;
    int m_Processor = -1;
    void* m_UserData = nullptr;
    Routine m_Routine = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_Quit{false};
    int32_t m_Priority = kNormalPriority;
    const char* m_Name = nullptr;
};

} // namespace Orvex
