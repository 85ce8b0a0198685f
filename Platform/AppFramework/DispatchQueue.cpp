// Platform/AppFramework/DispatchQueue.cpp
#include "Platform/AppFramework/DispatchQueue.h"

#include "Platform/AppFramework/DispatchSemaphore.h"
#include "Platform/AppFramework/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Orvex {

// Held through shared pointers by the queue, its workers and its delayed threads, so a detached
// thread can still use it after the queue object is gone.
struct DispatchQueue::State {
    std::string label;
    // How many blocks may run at once; 0 for the main queue, whose blocks go to the run loop.
    size_t width = 1;
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Block> pending;
    // Threads started and not yet finished, guarded by the mutex and never above the width.
    size_t workers = 0;
};

namespace {

using State = DispatchQueue::State;

// Held during a post as well, so the loop cannot be swapped between the null check and its use.
std::mutex g_MainLoopMutex;
RunLoop* g_MainLoop = nullptr;

size_t ConcurrentWidth() {
    // The hardware count may be reported as 0, hence the floor of 2.
    return std::max<size_t>(2, std::thread::hardware_concurrency());
}

void WorkUntilEmpty(const std::shared_ptr<State>& state) {
    std::unique_lock<std::mutex> lock(state->mutex);
    while (!state->pending.empty()) {
        DispatchQueue::Block block = std::move(state->pending.front());
        state->pending.pop_front();
        // Unlocked while the block runs, so it can add to its own queue and other workers can take
        // blocks.
        lock.unlock();
        block();
        // Destroys the captures before the lock is retaken, since their destructors may use this
        // queue, and before the queue can count as idle.
        block = nullptr;
        lock.lock();
    }
    // Done under the same lock that saw the list empty: a new block is either seen by this worker
    // or finds the count lowered and starts another.
    --state->workers;
    state->idle.notify_all();
}

// False when there is no loop to take it.
bool PostToMainLoop(DispatchQueue::Block block, double delaySeconds) {
    std::lock_guard<std::mutex> lock(g_MainLoopMutex);
    if (g_MainLoop == nullptr)
        return false;
    if (delaySeconds > 0.0)
        g_MainLoop->PerformAfterDelay(delaySeconds, std::move(block));
    else
        g_MainLoop->PostBlock(std::move(block));
    return true;
}

bool Enqueue(const std::shared_ptr<State>& state, DispatchQueue::Block block) {
    if (state->width == 0)
        return PostToMainLoop(std::move(block), 0.0);
    std::lock_guard<std::mutex> lock(state->mutex);
    state->pending.push_back(std::move(block));
    // On a serial queue, a second block arriving during the first finds 1 worker for width 1 and
    // just waits in the list, which keeps the order.
    if (state->workers < state->width) {
        ++state->workers;
        std::thread([state] { WorkUntilEmpty(state); }).detach();
    }
    return true;
}

std::shared_ptr<State> MakeState(std::string label, size_t width) {
    auto state = std::make_shared<State>();
    state->label = std::move(label);
    state->width = width;
    return state;
}

} // namespace

DispatchQueue::DispatchQueue(std::string label, Attribute attribute)
    : m_State(MakeState(std::move(label), attribute == Attribute::Serial ? 1 : ConcurrentWidth())) {}

DispatchQueue::DispatchQueue(std::shared_ptr<State> state) : m_State(std::move(state)) {}

DispatchQueue::~DispatchQueue() {
    std::unique_lock<std::mutex> lock(m_State->mutex);
    // Waits for queued and running blocks, but not for a delayed one still sleeping in its own
    // thread.
    m_State->idle.wait(lock, [this] { return m_State->pending.empty() && m_State->workers == 0; });
}

DispatchQueue& DispatchQueue::GetGlobalQueue(Priority priority) {
    // Never destroyed: blocks may still run on them while the process ends.
    static DispatchQueue* const queues[] = {
        new DispatchQueue(MakeState("global.high", ConcurrentWidth())),
        new DispatchQueue(MakeState("global.default", ConcurrentWidth())),
        new DispatchQueue(MakeState("global.low", ConcurrentWidth())),
        new DispatchQueue(MakeState("global.background", ConcurrentWidth())),
    };
    // The priority only picks a queue, so its numeric values must follow the order of this array.
    return *queues[static_cast<size_t>(priority)];
}

void DispatchQueue::SetMainRunLoop(RunLoop* loop) {
    std::lock_guard<std::mutex> lock(g_MainLoopMutex);
    g_MainLoop = loop;
}

DispatchQueue& DispatchQueue::GetMainQueue() {
    static DispatchQueue* const queue = new DispatchQueue(MakeState("main", 0));
    return *queue;
}

const std::string& DispatchQueue::GetLabel() const {
    return m_State->label;
}

void DispatchQueue::Async(Block block) {
    Enqueue(m_State, std::move(block));
}

void DispatchQueue::Sync(Block block) {
    DispatchSemaphore done(0);
    // Capturing locals by reference works because the caller stays here until the block has
    // signalled. Without a main loop, Enqueue refuses the block and the wait is skipped.
    if (Enqueue(m_State, [&] {
            block();
            done.Signal();
        }))
        done.Wait();
}

void DispatchQueue::After(double seconds, Block block) {
    if (m_State->width == 0) {
        PostToMainLoop(std::move(block), seconds);
        return;
    }
    // Captures the state rather than the queue, which may be destroyed during the sleep.
    std::thread([state = m_State, seconds, block = std::move(block)]() mutable {
        std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, seconds)));
        Enqueue(state, std::move(block));
    }).detach();
}

} // namespace Orvex
