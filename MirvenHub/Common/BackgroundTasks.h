// MirvenHub/Common/BackgroundTasks.h
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Mirven {

// The SDK's background work: each task on a thread of its own, joined once it is done (at the next
// task or when the owner waits), so finished work holds nothing and a wait ends only once the
// threads are gone, their thread-local state with them. The owner waits for what is still running
// before it goes. A task may start further tasks.
class BackgroundTasks {
public:
    BackgroundTasks() = default;
    ~BackgroundTasks() { WaitForAll(); }
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    void Run(std::function<void()> task);
    // Returns once no task is running, including those started meanwhile, and their threads ended.
    void WaitForAll();

private:
    // Takes out the threads whose task has ended; the caller joins them outside the lock.
    std::vector<std::thread> TakeFinished();

    std::mutex m_Mutex;
    std::condition_variable m_Idle;
    int m_Running = 0;
    std::vector<std::thread> m_Threads;
    std::vector<std::thread::id> m_Finished;
};

} // namespace Mirven
