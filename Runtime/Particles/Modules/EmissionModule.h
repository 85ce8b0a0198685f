// Runtime/Particles/Modules/EmissionModule.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstdint>

namespace Orvex {

enum EmissionType : int32_t { kEmissionOverTime = 0, kEmissionOverDistance = 1 };

// How many particles a step creates: a rate over time or over distance moved, plus up to four
// bursts at fixed times of the cycle.
class EmissionModule : public ParticleSystemModule {
public:
    static constexpr int kMaxBursts = 4;

    // The caller's running emission: 1 / the last amount, and the fraction carried over.
    struct State {
        float interval = 0.0f;
        float accumulator = 0.0f;
    };
    struct Count {
        int32_t total = 0;
        int32_t continuous = 0;
    };

    EmissionModule() : ParticleSystemModule(true) {}

    static const char* GetTypeString() { return "EmissionModule"; }

    void CheckConsistency();
    // The particles of the step [from, to] of a cycle of the given duration; from > to means the
    // cycle wrapped. At most limit continuous particles are counted, so that a huge stored rate
    // cannot overflow the count.
    Count CalculateEmissionCount(State& state, const Vector3f& emitterVelocity, float from, float to, float dt,
                                 float duration, float limit) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Rate, "rate");
        transfer.Transfer(m_BurstCounts[0], "cnt0");
        transfer.Transfer(m_BurstCounts[1], "cnt1");
        transfer.Transfer(m_BurstCounts[2], "cnt2");
        transfer.Transfer(m_BurstCounts[3], "cnt3");
        transfer.Transfer(m_BurstTimes[0], "time0");
        transfer.Transfer(m_BurstTimes[1], "time1");
        transfer.Transfer(m_BurstTimes[2], "time2");
        transfer.Transfer(m_BurstTimes[3], "time3");
        transfer.Transfer(m_BurstCount, "m_BurstCount");
        transfer.Align();
    }

    int32_t m_Type = kEmissionOverTime;
    MinMaxCurve m_Rate;
    float m_BurstTimes[kMaxBursts] = {};
    uint16_t m_BurstCounts[kMaxBursts] = {30, 30, 30, 30};
    uint8_t m_BurstCount = 0;

private:
    float RateAt(float time, float duration) const;
};

} // namespace Orvex
