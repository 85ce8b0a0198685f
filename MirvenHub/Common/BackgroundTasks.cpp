// MirvenHub/Common/BackgroundTasks.cpp
#include "MirvenHub/Common/BackgroundTasks.h"

#include <algorithm>

namespace Mirven {
namespace {

void JoinAll(std::vector<std::thread>& threads) {
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace

void BackgroundTasks::Run(std::function<void()> task) {
    std::vector<std::thread> finished;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        finished = TakeFinished();
        ++m_Running;
        m_Threads.emplace_back([this, task = std::move(task)] {
            task();
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Finished.push_back(std::this_thread::get_id());
            if (--m_Running == 0)
                m_Idle.notify_all();
        });
    }
    JoinAll(finished);
}

void BackgroundTasks::WaitForAll() {
    std::vector<std::thread> threads;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Idle.wait(lock, [this] { return m_Running == 0; });
        threads.swap(m_Threads);
        m_Finished.clear();
    }
    JoinAll(threads);
}

std::vector<std::thread> BackgroundTasks::TakeFinished() {
    std::vector<std::thread> finished;
    for (const std::thread::id id : m_Finished) {
        const auto found = std::find_if(m_Threads.begin(), m_Threads.end(),
                                        [id](const std::thread& thread) { return thread.get_id() == id; });
        if (found == m_Threads.end())
            continue;
        finished.push_back(std::move(*found));
        m_Threads.erase(found);
    }
    m_Finished.clear();
    return finished;
}

} // namespace Mirven
