// Runtime/ScriptBindings/Tests/FrameManagers.h
#pragma once

namespace Orvex {

class DelayedCallManager;
class Object;
class TimeManager;

// The managers a test's frames need for delayed calls and coroutines: a delayed-call manager and a
// time manager of their own in their context slots while this lives, and the slots' earlier
// managers back after it.
class FrameManagers {
public:
    FrameManagers();
    ~FrameManagers();
    FrameManagers(const FrameManagers&) = delete;
    FrameManagers& operator=(const FrameManagers&) = delete;

    DelayedCallManager& GetDelayedCalls() const { return *m_DelayedCalls; }
    // The delayed calls of a frame's steps (fixed step, after update, end of frame), then the
    // finalizers the collector queued, as the player loop ends its frame: a loop of frames that
    // left them queued would keep every object it dropped alive, and mark a growing heap.
    void EndFrame() const;
    TimeManager& GetTime() const { return *m_Time; }

private:
    Object* m_PreviousDelayedCalls;
    Object* m_PreviousTime;
    DelayedCallManager* m_DelayedCalls;
    TimeManager* m_Time;
};

} // namespace Orvex
