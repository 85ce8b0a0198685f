// Platform/AppFramework/DispatchSemaphore.h
#pragma once
#include <condition_variable>
#include <mutex>

namespace Orvex {

// A counting semaphore: a wait takes one from the count, waiting while it is zero; a signal gives
// one back. Queued work hands a result to a waiting thread through it.
class DispatchSemaphore {
public:
    explicit DispatchSemaphore(long value) : m_Value(value) {}

    // False when the time-out passed first; a negative one waits for as long as it takes.
    bool Wait(double timeoutSeconds = -1.0);
    void Signal();

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    long m_Value;
};

} // namespace Orvex
