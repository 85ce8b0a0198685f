// Runtime/Testing/BlockedThread.h
#pragma once
// What the kernel says a thread of this process is blocked in, so that a test orders its steps on
// another thread's wait rather than on a sleep that a loaded machine can outlast.
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace Orvex {

inline pid_t CurrentThreadID() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

// The number of the system call the thread waits in; -1 while it runs or is between calls.
inline long BlockedSystemCall(pid_t thread) {
    std::ifstream state("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return state >> number ? number : -1;
}

// However long it takes; a step that never comes is ended by the test run's limit.
inline void AwaitCondition(const std::function<bool()>& done) {
    while (!done())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace Orvex
