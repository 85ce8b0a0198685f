/*
 * Multiplies an array of drawn sizes in place by a curve factor, read over normalized age in one
 * module and over mapped speed in the other. Both Update methods pass a lambda that gives the
 * curve time to ScaleSizes, which holds the shared loop. The factor stacks on what sizes already
 * holds, so the array must be filled beforehand.
 */
#include "Runtime/Particles/Modules/SizeModule.h"

#include "Runtime/Particles/ParticleBuffer.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr uint32_t kSizeRandom = 0x8D2C8431u;
constexpr uint32_t kSizeBySpeedRandom = 0xF3857F6Fu;

template <class TimeOf>
void ScaleSizes(const MinMaxCurve& curve, const ParticleBuffer& particles, float* sizes, size_t first, size_t end,
                uint32_t constant, TimeOf timeOf) {
    const CurveLoop loop = ChooseCurveLoop(curve);
    if (loop == CurveLoop::kConstant) {
        // A negative curve value gives size zero, not a negative size.
        const float factor = std::max(curve.GetScalar(), 0.0f);
        for (size_t i = first; i < end; ++i)
            sizes[i] *= factor;
        return;
    }
    for (size_t i = first; i < end; ++i) {
        const float r = ParticleRandom01(particles.randomSeed[i], constant);
        sizes[i] *= std::max(EvaluateInLoop(curve, loop, timeOf(i), r), 0.0f);
    }
}

} // namespace

void SizeModule::Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const {
    ScaleSizes(m_Curve, particles, sizes, first, end, kSizeRandom,
               [&](size_t i) { return NormalizedAge(particles.startLifetime[i], particles.lifetime[i]); });
}

void SizeBySpeedModule::Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const {
    const SpeedRange range(m_Range.x, m_Range.y);
    ScaleSizes(m_Curve, particles, sizes, first, end, kSizeBySpeedRandom, [&](size_t i) {
        // Speed is the length of both velocities summed, so curve-driven motion counts too.
        return range.Map(Magnitude(particles.velocity[i] + particles.animatedVelocity[i]));
    });
}

} // namespace Orvex
