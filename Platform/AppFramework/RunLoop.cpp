#include "Platform/AppFramework/RunLoop.h"

#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace Orvex {

namespace {

uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t DelayToNanoseconds(double seconds) {
    // Negative and non-numeric delays mean "as soon as possible", as a zero delay does.
    if (!(seconds > 0.0))
        return 0;
    if (seconds > 1.0e9)
        seconds = 1.0e9;
    return static_cast<uint64_t>(std::llround(seconds * 1.0e9));
}

const int kMaxEventsPerTurn = 32;

// The eventfd and the timerfd hand over their whole count, and clear their readiness, in one read.
void ReadCounter(int fd) {
    uint64_t count = 0;
    ssize_t bytes = read(fd, &count, sizeof(count));
    (void)bytes; // a timer set again since the wait has no count left, and needs none
}

} // namespace

RunLoop::RunLoop() {
    m_Epoll = epoll_create1(EPOLL_CLOEXEC);
    m_WakeEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_TimerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_Epoll < 0 || m_WakeEvent < 0 || m_TimerFd < 0 || !Watch(m_WakeEvent) || !Watch(m_TimerFd)) {
        ReportError(0, "Run loop could not create its epoll, eventfd and timerfd descriptors");
        if (m_Epoll >= 0)
            close(m_Epoll);
        m_Epoll = -1;
    }
}

RunLoop::~RunLoop() {
    for (int fd : {m_Epoll, m_WakeEvent, m_TimerFd})
        if (fd >= 0)
            close(fd);
}

bool RunLoop::Watch(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    return epoll_ctl(m_Epoll, EPOLL_CTL_ADD, fd, &event) == 0;
}

void RunLoop::PostBlock(Block block) {
    if (!IsValid() || !block)
        return;
    bool wake;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Blocks.push_back(std::move(block));
        m_BlocksQueued.store(true, std::memory_order_release);
        wake = m_Waiting;
    }
    // A turn that has not begun to wait finds the block queued and does not wait; the loop's own
    // thread is never waiting while it posts.
    if (!wake)
        return;
    const uint64_t one = 1;
    ssize_t written = write(m_WakeEvent, &one, sizeof(one));
    (void)written; // a full counter is already a pending wake-up
}

void RunLoop::PerformAfterDelay(double seconds, Block block) {
    if (!IsValid() || !block)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const TimerKey key(MonotonicNanoseconds() + DelayToNanoseconds(seconds), m_NextSequence++);
    m_Timers.emplace(key, std::move(block));
    ArmTimerLocked();
}

bool RunLoop::AddEventSource(int fd, Block handler) {
    if (!IsValid() || fd < 0 || !handler)
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Sources.count(fd) != 0) {
        ReportError(0, "Run loop watches that event source's descriptor already");
        return false;
    }
    if (!Watch(fd)) {
        ReportError(0, "Run loop could not watch the event source's descriptor");
        return false;
    }
    m_Sources[fd] = std::make_shared<Block>(std::move(handler));
    m_HasSources.store(true, std::memory_order_release);
    return true;
}

void RunLoop::RemoveEventSource(int fd) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Sources.erase(fd) != 0)
        epoll_ctl(m_Epoll, EPOLL_CTL_DEL, fd, nullptr);
    m_HasSources.store(!m_Sources.empty(), std::memory_order_release);
}

void RunLoop::ArmTimerLocked() {
    m_EarliestDeadline.store(m_Timers.empty() ? UINT64_MAX : m_Timers.begin()->first.first,
                             std::memory_order_release);
    // A zero time would disarm the timer, so the earliest deadline is 1; one in the past fires at once.
    const uint64_t deadline = m_Timers.empty() ? 0 : std::max<uint64_t>(m_Timers.begin()->first.first, 1);
    if (deadline == m_ArmedDeadline)
        return;
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(deadline / 1000000000ull);
    when.it_value.tv_nsec = static_cast<long>(deadline % 1000000000ull);
    if (timerfd_settime(m_TimerFd, TFD_TIMER_ABSTIME, &when, nullptr) == 0)
        m_ArmedDeadline = deadline;
}

bool RunLoop::HasNoDueWork() const {
    if (m_BlocksQueued.load(std::memory_order_acquire))
        return false;
    const uint64_t earliest = m_EarliestDeadline.load(std::memory_order_acquire);
    return earliest == UINT64_MAX || earliest > MonotonicNanoseconds();
}

bool RunLoop::PrepareToWait() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Waiting = m_Blocks.empty();
    return m_Waiting;
}

// Also ends the turn's wait. Timers scheduled from here on, by the handlers too, wait for a later turn.
size_t RunLoop::RunDueTimers(bool timerFired) {
    std::vector<Block> due;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Waiting = false;
        // A fired timer is disarmed; whoever set it again since is set once more below.
        if (timerFired)
            m_ArmedDeadline = 0;
        const uint64_t sequenceLimit = m_NextSequence;
        const uint64_t now = m_Timers.empty() ? 0 : MonotonicNanoseconds();
        for (auto it = m_Timers.begin(); it != m_Timers.end() && it->first.first <= now;) {
            if (it->first.second >= sequenceLimit) {
                ++it;
                continue;
            }
            due.push_back(std::move(it->second));
            it = m_Timers.erase(it);
        }
        ArmTimerLocked();
    }
    for (Block& block : due)
        block();
    return due.size();
}

size_t RunLoop::RunQueuedBlocks() {
    std::vector<Block> blocks;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        blocks.swap(m_Blocks);
        m_BlocksQueued.store(false, std::memory_order_relaxed);
    }
    for (Block& block : blocks)
        block();
    return blocks.size();
}

size_t RunLoop::RunReadySources(const std::vector<int>& ready) {
    size_t ran = 0;
    for (int fd : ready) {
        SharedHandler handler;
        {
            // A handler earlier in this turn may have removed the source.
            std::lock_guard<std::mutex> lock(m_Mutex);
            auto it = m_Sources.find(fd);
            if (it == m_Sources.end())
                continue;
            handler = it->second;
        }
        (*handler)();
        ++ran;
    }
    return ran;
}

bool RunLoop::RunOneTurn(int timeoutMilliseconds) {
    if (!IsValid())
        return false;
    if (timeoutMilliseconds != 0 && !PrepareToWait())
        timeoutMilliseconds = 0;
    // A turn that neither waits nor watches a source learns nothing from epoll: the clock finds the
    // due timers, and a wake event or fired timerfd left readable costs a later wait one early
    // wake-up at most.
    const bool polls = timeoutMilliseconds != 0 || m_HasSources.load(std::memory_order_acquire);
    if (!polls && HasNoDueWork())
        return false;
    epoll_event events[kMaxEventsPerTurn];
    int count = polls ? epoll_wait(m_Epoll, events, kMaxEventsPerTurn, timeoutMilliseconds) : 0;
    if (count < 0)
        count = 0; // an interrupted wait is an empty turn
    bool timerFired = false;
    std::vector<int> readySources;
    for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == m_WakeEvent || fd == m_TimerFd) {
            ReadCounter(fd);
            timerFired = timerFired || fd == m_TimerFd;
        } else {
            readySources.push_back(fd);
        }
    }
    size_t ran = RunDueTimers(timerFired);
    ran += RunQueuedBlocks();
    ran += RunReadySources(readySources);
    return ran != 0;
}

size_t RunLoop::RunUntilIdle() {
    size_t turns = 0;
    while (RunOneTurn(0))
        ++turns;
    return turns;
}

} // namespace Orvex
