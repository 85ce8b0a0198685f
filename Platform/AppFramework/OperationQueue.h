// Platform/AppFramework/OperationQueue.h
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Orvex {

class RunLoop;

// Runs operations one after another, either as blocks of the main run loop (the main queue) or on
// a worker thread of its own (a background queue, started with its first operation). A completion
// given with an operation runs on the main run loop once the operation has finished.
class OperationQueue {
public:
    using Operation = std::function<void()>;
    enum class Kind { Main, Background };

    // The run loop must outlive the queue. Operations of a main queue that has gone are dropped.
    OperationQueue(RunLoop& mainLoop, Kind kind);
    // A background queue finishes the operations it holds before it goes.
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    Kind GetKind() const { return m_Kind; }

    // Safe from any thread.
    void AddOperation(Operation operation, Operation completionOnMain = {});
    size_t GetOperationCount();
    // Background queues only: the main queue's operations need the caller's own thread to run.
    void WaitUntilAllOperationsAreFinished();

private:
    struct Entry {
        Operation operation;
        Operation completion;
    };

    void RunEntry(Entry& entry);
    void FinishEntry();
    void WorkerLoop();

    RunLoop& m_MainLoop;
    Kind m_Kind;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<Entry> m_Pending;
    size_t m_Unfinished = 0;
    bool m_Quit = false;
    std::thread m_Worker;
    std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
};

} // namespace Orvex
