// Assets/kit/GameClock.cpp
#include "Assets/kit/GameClock.h"

#include "OrvexEngine/Api/Time.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <atomic>
#include <cmath>

namespace Game {

namespace {

// Read by socket threads' time-outs as well as the main thread.
std::atomic<double> g_SteppedSeconds{0.0};

// A plain function, as the clock source is installed by function address; the time it reads
// therefore lives outside the class.
double SteppedSeconds() {
    return g_SteppedSeconds.load(std::memory_order_acquire);
}

} // namespace

int64_t GameClockMilliseconds() {
    return static_cast<int64_t>(std::floor(Orvex::GetMonotonicTimeSeconds() * 1000.0));
}

int64_t FrameTimeMilliseconds() {
    // Rounded, not floored: a float 0.7 widens to just under 700 ms, and flooring would give 699.
    return std::llround(static_cast<double>(OrvexEngine::Time::time()) * 1000.0);
}

SteppedClock::SteppedClock(double startSeconds) {
    // The start time is stored before the source is installed, so no reader sees an earlier
    // clock's value through it.
    g_SteppedSeconds.store(startSeconds, std::memory_order_release);
    Orvex::SetMonotonicClockSource(&SteppedSeconds);
}

SteppedClock::~SteppedClock() {
    Orvex::SetMonotonicClockSource(nullptr);
}

bool SteppedClock::Step(double seconds) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. Zero
    // passes; 0.25 itself does not.
    if (!(seconds >= 0.0 && seconds < kMaximumStepSeconds)) {
        Orvex::ReportErrorFormat(0, "The stepped clock refuses a step of %g s (at most %g s a frame)",
                                 seconds, kMaximumStepSeconds);
        return false;
    }
    g_SteppedSeconds.store(SteppedSeconds() + seconds, std::memory_order_release);
    return true;
}

double SteppedClock::GetSeconds() const {
    return SteppedSeconds();
}

} // namespace Game
