// MirvenHub/Common/MirvenTimer.cpp
#include "MirvenHub/Common/MirvenTimer.h"

#include "Platform/AppFramework/DispatchQueue.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace Mirven {

struct MirvenTimer::State {
    double interval = 0.0;
    bool repeats = false;
    Block block;
    std::atomic<bool> valid{true};
};

namespace {

using StatePtr = std::shared_ptr<MirvenTimer::State>;

struct SteppedClock {
    std::mutex mutex;
    bool on = false;
    double now = 0.0;
    uint64_t sequence = 0;
    // Due time and order of scheduling.
    std::map<std::pair<double, uint64_t>, StatePtr> due;
};

SteppedClock& Stepped() {
    static SteppedClock* const clock = new SteppedClock();
    return *clock;
}

// Runs on the main queue; the block holds the state only, so an invalidated timer frees its work.
void ArmOnMainQueue(const StatePtr& state, double delay) {
    Orvex::DispatchQueue::GetMainQueue().After(delay, [state] {
        if (!state->valid.load())
            return;
        if (!state->repeats)
            state->valid = false;
        else
            ArmOnMainQueue(state, state->interval);
        state->block();
    });
}

// False when the clock is not stepped.
bool ArmStepped(const StatePtr& state, double delay) {
    SteppedClock& clock = Stepped();
    std::lock_guard<std::mutex> lock(clock.mutex);
    if (!clock.on)
        return false;
    clock.due.emplace(std::make_pair(clock.now + delay, clock.sequence++), state);
    return true;
}

} // namespace

std::shared_ptr<MirvenTimer> MirvenTimer::scheduledTimer(double firstDelay, double interval, bool repeats, Block block) {
    auto state = std::make_shared<State>();
    state->interval = interval;
    state->repeats = repeats;
    state->block = std::move(block);
    if (!ArmStepped(state, firstDelay))
        ArmOnMainQueue(state, firstDelay);
    return std::make_shared<MirvenTimer>(state);
}

void MirvenTimer::invalidate() {
    m_State->valid = false;
}

bool MirvenTimer::isValid() const {
    return m_State->valid.load();
}

void MirvenTimer::SetStepped(bool stepped) {
    SteppedClock& clock = Stepped();
    std::lock_guard<std::mutex> lock(clock.mutex);
    clock.on = stepped;
    clock.due.clear();
}

void MirvenTimer::Advance(double seconds) {
    SteppedClock& clock = Stepped();
    std::unique_lock<std::mutex> lock(clock.mutex);
    const double end = clock.now + seconds;
    while (!clock.due.empty() && clock.due.begin()->first.first <= end) {
        const auto first = clock.due.begin();
        clock.now = first->first.first;
        const StatePtr state = first->second;
        clock.due.erase(first);
        if (!state->valid.load())
            continue;
        if (state->repeats)
            clock.due.emplace(std::make_pair(clock.now + state->interval, clock.sequence++), state);
        else
            state->valid = false;
        lock.unlock();
        state->block();
        lock.lock();
    }
    clock.now = end;
}

} // namespace Mirven
