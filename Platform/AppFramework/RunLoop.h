// Platform/AppFramework/RunLoop.h
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Orvex {

// The main thread's loop of turns over epoll: one timerfd armed for the earliest timer, one eventfd
// woken by blocks queued from any thread, and the descriptors of event sources. A turn waits once,
// then runs the timers that are due, then the blocks queued before it began, then the ready sources;
// whatever a handler schedules waits for a later turn, so a zero delay never runs inside its caller.
// A frame costs the loop few system calls: the eventfd is written only while a turn waits (a turn
// does not wait while blocks are queued), the timerfd is set only when the earliest deadline moves,
// and a turn that would not wait, with no event source watched, is answered without epoll.
class RunLoop {
public:
    using Block = std::function<void()>;

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    bool IsValid() const { return m_Epoll >= 0; }

    // Safe from any thread.
    void PostBlock(Block block);
    void PerformAfterDelay(double seconds, Block block);

    // The handler must consume what made the descriptor ready; it is level-triggered.
    bool AddEventSource(int fd, Block handler);
    void RemoveEventSource(int fd);

    // A negative timeout waits until something is ready. Answers whether anything ran.
    bool RunOneTurn(int timeoutMilliseconds = 0);
    // Turns without waiting until one runs nothing; answers the number of turns that ran something.
    size_t RunUntilIdle();

private:
    using TimerKey = std::pair<uint64_t, uint64_t>; // deadline in nanoseconds, order of scheduling
    using SharedHandler = std::shared_ptr<Block>;

    bool Watch(int fd);
    bool HasNoDueWork() const;
    bool PrepareToWait();
    size_t RunDueTimers(bool timerFired);
    size_t RunQueuedBlocks();
    size_t RunReadySources(const std::vector<int>& ready);
    void ArmTimerLocked();

    int m_Epoll = -1;
    int m_WakeEvent = -1;
    int m_TimerFd = -1;
    std::mutex m_Mutex;
    std::vector<Block> m_Blocks;
    // Mirrors of what turns answered without epoll need, written under the mutex and read without
    // it: blocks are queued, sources are watched, and the earliest timer's deadline (none: the
    // largest value). A post that races with such a turn is seen by the next one.
    std::atomic<bool> m_BlocksQueued{false};
    std::atomic<bool> m_HasSources{false};
    std::atomic<uint64_t> m_EarliestDeadline{UINT64_MAX};
    // Set while a turn waits for its descriptors: only then does a queued block need a wake-up.
    bool m_Waiting = false;
    std::map<TimerKey, Block> m_Timers;
    uint64_t m_NextSequence = 0;
    // The deadline the timerfd is set to; 0 when it is disarmed or has fired and been read.
    uint64_t m_ArmedDeadline = 0;
    std::map<int, SharedHandler> m_Sources;
};

} // namespace Orvex
