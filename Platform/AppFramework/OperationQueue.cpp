/*
 * Runs operations in the order they were added, on the main run loop or on one worker thread.
 * m_Unfinished counts an operation from AddOperation until FinishEntry, so it covers those waiting
 * and the one running. RunEntry is the common path for both kinds. The mutex guards the pending
 * list, the count and the quit flag, and one condition variable wakes both the worker and the
 * threads waiting for the count to reach zero.
 */
#include "Platform/AppFramework/OperationQueue.h"

#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/Log.h"

#include <utility>

namespace Orvex {

OperationQueue::OperationQueue(RunLoop& mainLoop, Kind kind) : m_MainLoop(mainLoop), m_Kind(kind) {}

// Setting the flag under the lock keeps the worker from missing it between its test and its sleep.
OperationQueue::~OperationQueue() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Changed.notify_all();
    if (m_Worker.joinable())
        m_Worker.join();
}

void OperationQueue::AddOperation(Operation operation, Operation completionOnMain) {
    if (!operation)
        return;
    Entry entry{std::move(operation), std::move(completionOnMain)};
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Unfinished;
    if (m_Kind == Kind::Main) {
        // The entry is shared so that the block can be copied and RunEntry can still move the
        // completion out of it.
        auto shared = std::make_shared<Entry>(std::move(entry));
        // The block may outlast the queue; once m_Alive is gone it returns without touching this.
        std::weak_ptr<const bool> alive = m_Alive;
        m_MainLoop.PostBlock([this, shared, alive] {
            if (!alive.expired())
                RunEntry(*shared);
        });
        return;
    }
    m_Pending.push_back(std::move(entry));
    // Starting the thread under the lock keeps two callers from each starting one.
    if (!m_Worker.joinable())
        m_Worker = std::thread([this] { WorkerLoop(); });
    m_Changed.notify_all();
}

size_t OperationQueue::GetOperationCount() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Unfinished;
}

void OperationQueue::WaitUntilAllOperationsAreFinished() {
    if (m_Kind == Kind::Main) {
        ReportError(0,
                    "The main operation queue cannot be waited for; its operations run on the main run loop");
        return;
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Unfinished == 0; });
}

void OperationQueue::RunEntry(Entry& entry) {
    entry.operation();
    // The completion is posted before the count drops, so when a wait returns it is already
    // queued, though it may not have run.
    if (entry.completion)
        m_MainLoop.PostBlock(std::move(entry.completion));
    FinishEntry();
}

void OperationQueue::FinishEntry() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        --m_Unfinished;
    }
    m_Changed.notify_all();
}

void OperationQueue::WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        m_Changed.wait(lock, [this] { return m_Quit || !m_Pending.empty(); });
        // Quitting with operations still pending does not end the loop; it returns only once the
        // list is empty.
        if (m_Pending.empty())
            return;
        Entry entry = std::move(m_Pending.front());
        m_Pending.pop_front();
        // The operation runs unlocked, so it may add further operations to this queue.
        lock.unlock();
        RunEntry(entry);
        lock.lock();
    }
}

} // namespace Orvex
