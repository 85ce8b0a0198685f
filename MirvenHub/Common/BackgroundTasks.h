// MirvenHub/Common/BackgroundTasks.h
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>

namespace Mirven {

// The SDK's background work: each task on a thread of its own that lets itself go when done, so
// finished work holds nothing; the owner waits for what is still running before it goes. A task
// may start further tasks.
class BackgroundTasks {
public:
    BackgroundTasks() = default;
    ~BackgroundTasks() { WaitForAll(); }
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    void Run(std::function<void()> task);
    // Returns once no task is running, including those started meanwhile.
    void WaitForAll();

private:
    std::mutex m_Mutex;
    std::condition_variable m_Idle;
    int m_Running = 0;
};

} // namespace Mirven
