// Runtime/Platform/GameCenter/GameCenterCallbackQueue.cpp
#include "Runtime/Platform/GameCenter/GameCenterCallbackQueue.h"

#include <utility>

namespace Orvex {

// Entries join the back of one locked deque and leave from the front, so results arrive in the
// order they were queued. Deliver runs entries that carry a data function and goes on, and the
// first entry without one ends the call.
void GameCenterCallbackQueue::Queue(const char* method, int32_t argument) {
    MutexLock lock(m_Mutex);
    m_Entries.push_back({method, argument, nullptr});
}

void GameCenterCallbackQueue::QueueData(DataCall call) {
    MutexLock lock(m_Mutex);
    m_Entries.push_back({nullptr, 0, std::move(call)});
}

void GameCenterCallbackQueue::Deliver(const ResultCall& callResult) {
    MutexLock lock(m_Mutex);
    while (!m_Entries.empty()) {
        // Taken out of the deque before it runs, since a callback that queues again changes the
        // deque.
        Entry entry = std::move(m_Entries.front());
        m_Entries.pop_front();
        if (entry.data) {
            entry.data();
            continue;
        }
        if (entry.method != nullptr)
            callResult(entry.method, entry.argument);
        return;
    }
}

size_t GameCenterCallbackQueue::GetCount() {
    MutexLock lock(m_Mutex);
    return m_Entries.size();
}

GameCenterCallbackQueue& GetGameCenterCallbackQueue() {
    static GameCenterCallbackQueue* queue = new GameCenterCallbackQueue;
    return *queue;
}

} // namespace Orvex
