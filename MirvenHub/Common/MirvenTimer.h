// MirvenHub/Common/MirvenTimer.h
#pragma once
#include <functional>
#include <memory>

namespace Mirven {

// A timer of the main run loop, as the SDK's sessions, upload and probes use it: a first firing
// after a delay, then optionally every interval, until invalidated. Tests switch the timers to a
// stepped clock and advance it, so a 55-second session runs at once and in order.
class MirvenTimer {
public:
    using Block = std::function<void()>;

    static std::shared_ptr<MirvenTimer> scheduledTimer(double firstDelay, double interval, bool repeats, Block block);
    void invalidate();
    bool isValid() const;

    // Stepped time: timers made after this wait for Advance; off returns to the main run loop.
    static void SetStepped(bool stepped);
    // Fires every stepped timer due within the next seconds, earliest first, on the caller's thread.
    static void Advance(double seconds);

    struct State;
    explicit MirvenTimer(std::shared_ptr<State> state) : m_State(std::move(state)) {}

private:
    std::shared_ptr<State> m_State;
};

} // namespace Mirven
