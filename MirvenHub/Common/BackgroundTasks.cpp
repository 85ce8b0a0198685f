// MirvenHub/Common/BackgroundTasks.cpp
#include "MirvenHub/Common/BackgroundTasks.h"

#include <thread>

namespace Mirven {

void BackgroundTasks::Run(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Running;
    }
    std::thread([this, task = std::move(task)] {
        task();
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (--m_Running == 0)
            m_Idle.notify_all();
    }).detach();
}

void BackgroundTasks::WaitForAll() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Running == 0; });
}

} // namespace Mirven
