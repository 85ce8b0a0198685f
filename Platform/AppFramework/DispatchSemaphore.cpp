// Platform/AppFramework/DispatchSemaphore.cpp
#include "Platform/AppFramework/DispatchSemaphore.h"

#include <chrono>

namespace Orvex {

bool DispatchSemaphore::Wait(double timeoutSeconds) {
    // The count is tested under the lock before sleeping and after each wake, so a spurious wake
    // changes nothing, and a time-out of 0 still takes one when the count is positive.
    std::unique_lock<std::mutex> lock(m_Mutex);
    const auto available = [this] { return m_Value > 0; };
    if (timeoutSeconds < 0.0)
        m_Changed.wait(lock, available);
    else if (!m_Changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), available))
        return false;
    --m_Value;
    return true;
}

void DispatchSemaphore::Signal() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Value;
    m_Changed.notify_one();
}

} // namespace Orvex
