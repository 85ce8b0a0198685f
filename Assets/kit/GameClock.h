// Assets/kit/GameClock.h
#pragma once
// The one clock of game code: the engine's monotonic clock source, which the time manager reads
// for Time, WaitForSeconds and the frame deltas. The polls and the millisecond time-outs read it
// too, so all of them move together; tests put the stepped source in its place.
#include <cstdint>

namespace Game {

// Milliseconds of the game clock from an arbitrary origin.
int64_t GameClockMilliseconds();
// Milliseconds of the frame time that the time manager takes from the game clock (Time.time), on
// which WaitForSeconds counts: the polls measure their time-outs on it, so that a time-out falls on
// the look it names even in the frames after a start, where Time lags the clock.
int64_t FrameTimeMilliseconds();

// A test's clock: installed as the monotonic source, it stands still until stepped. A step must
// stay below the time manager's largest frame delta, or a frame would lose time; a larger one is
// reported and refused.
class SteppedClock {
public:
    static constexpr double kMaximumStepSeconds = 0.25;

    explicit SteppedClock(double startSeconds = 1000.0);
    ~SteppedClock();
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    // False, with nothing stepped, for a step that is negative or too large.
    bool Step(double seconds);
    double GetSeconds() const;
};

} // namespace Game
