// Platform/AppFramework/DisplayLink.h
#pragma once
#include <cstdint>
#include <functional>

namespace Orvex {

class RefreshClock;

// Calls its action once every frame interval of refreshes of a refresh clock. Refreshes missed
// while the loop was busy give one call, not a burst; while paused, refreshes are not counted and
// a resumed link waits a whole interval again. A clock paces one link at a time.
class DisplayLink {
public:
    using Action = std::function<void()>;

    DisplayLink(RefreshClock& clock, Action action);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    bool Start();
    void Invalidate();

    // Intervals below 1 are refused and the interval stays as it was.
    void SetFrameInterval(int interval);
    int GetFrameInterval() const { return m_FrameInterval; }

    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }

private:
    void OnRefresh(uint64_t refreshes);

    RefreshClock& m_Clock;
    Action m_Action;
    int m_FrameInterval = 1;
    bool m_Paused = false;
    bool m_Running = false;
    uint64_t m_RefreshesSinceFrame = 0;
};

} // namespace Orvex
