/*
 * Converts one step of the cycle into a number of particles to create. The rate, taken over
 * elapsed time or over distance moved, gives a fractional amount; whole particles are counted and
 * the fraction stays in the caller's State for the next step, so the same State has to be passed
 * each time. In the over-time mode, bursts whose times fall inside the step are added on top and
 * are not held to the limit.
 */
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

void EmissionModule::CheckConsistency() {
    m_Rate.SetScalar(std::max(m_Rate.GetScalar(), 0.0f));
    // Only four bursts exist; a larger stored count would read past them.
    m_BurstCount = std::min<uint8_t>(m_BurstCount, kMaxBursts);
    for (int i = 0; i < m_BurstCount; ++i)
        m_BurstTimes[i] = std::max(m_BurstTimes[i], 0.0f);
}

// The curve is read at the normalized time, so duration must not be zero. A negative curve value
// counts as a rate of zero.
float EmissionModule::RateAt(float time, float duration) const {
    return std::max(m_Rate.Evaluate(time / duration, 1.0f), 0.0f);
}

EmissionModule::Count EmissionModule::CalculateEmissionCount(State& state, const Vector3f& emitterVelocity, float from,
                                                             float to, float dt, float duration, float limit) const {
    float amount;
    const float fromTime = std::max(from, 0.0f);
    const float toTime = std::max(to, 0.0f);
    // With a duration of 5, a step from 4.9 to 0.1 has wrapped: it counts 0.1 s at the cycle's end
    // and 0.1 s at its start, each at its own rate.
    const bool wrapped = toTime < fromTime;
    if (m_Type == kEmissionOverDistance)
        amount = Magnitude(emitterVelocity) * dt * RateAt(to, duration);
    else if (wrapped)
        amount = toTime * RateAt(toTime, duration) + (duration - fromTime) * RateAt(duration, duration);
    else
        amount = (toTime - fromTime) * RateAt(toTime, duration);

    state.interval = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    const float sum = amount + state.accumulator;
    Count count;
    // Clamped in float before the conversion; a NaN sum counts nothing.
    const float bounded = sum > 0.0f ? std::min(sum, std::max(limit, 0.0f)) : 0.0f;
    count.continuous = static_cast<int32_t>(bounded);
    // An amount of 2.5 with 0.7 carried gives 3.2: three particles now, 0.2 kept. If the limit
    // were 2, the third particle would be dropped rather than owed, and still only 0.2 kept.
    state.accumulator = sum <= limit ? sum - static_cast<float>(count.continuous) : sum - std::floor(sum);
    // Written as a negated range test so that a NaN also resets the carry instead of spoiling
    // every later step.
    if (!(state.accumulator >= 0.0f && state.accumulator < 1.0f))
        state.accumulator = 0.0f;
    count.total = count.continuous;

    if (m_Type != kEmissionOverTime)
        return count;
    float upper = toTime;
    if (wrapped) {
        for (int i = 0; i < m_BurstCount; ++i) {
            if (m_BurstTimes[i] >= 0.0f && m_BurstTimes[i] < toTime)
                count.total += m_BurstCounts[i];
        }
        // Burst ranges exclude their upper end, so the small margin lets a burst set exactly at
        // the duration fire when the cycle wraps.
        upper = duration + 0.0001f;
    }
    for (int i = 0; i < m_BurstCount; ++i) {
        if (m_BurstTimes[i] >= fromTime && m_BurstTimes[i] < upper)
            count.total += m_BurstCounts[i];
    }
    return count;
}

} // namespace Orvex
