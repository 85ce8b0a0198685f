/*
 * Turns rotation curves into angular velocity, or directly into a finished rotation for rebuilt
 * particles. The two Update methods share one loop and differ in what they feed the curve:
 * normalized age or mapped speed. They add to rotationalSpeed, which must have been cleared for
 * the step. UpdateProcedural integrates the age curve instead and adds to rotation.
 */
#include "Runtime/Particles/Modules/RotationModule.h"

#include "Runtime/Particles/ParticleBuffer.h"

namespace Orvex {

namespace {

// Different constants give one particle seed independent random values in the two modules.
constexpr uint32_t kRotationRandom = 0x6AED452Eu;
constexpr uint32_t kRotationBySpeedRandom = 0xDEC4AEA1u;

template <class TimeOf>
void AddAngularVelocity(const MinMaxCurve& curve, ParticleBuffer& particles, size_t first, size_t end,
                        uint32_t constant, TimeOf timeOf) {
    if (!particles.UsesRotationalSpeed())
        return;
    const CurveLoop loop = ChooseCurveLoop(curve);
    for (size_t i = first; i < end; ++i) {
        // The random value comes from the particle's stored seed, so it is the same on every step.
        // A constant curve needs neither it nor the time, so both are skipped.
        const float r = loop == CurveLoop::kConstant ? 0.0f : ParticleRandom01(particles.randomSeed[i], constant);
        particles.rotationalSpeed[i] += EvaluateInLoop(curve, loop, loop == CurveLoop::kConstant ? 0.0f : timeOf(i), r);
    }
}

} // namespace

void RotationModule::Update(ParticleBuffer& particles, size_t first, size_t end) const {
    AddAngularVelocity(m_Curve, particles, first, end, kRotationRandom,
                       [&](size_t i) { return NormalizedAge(particles.startLifetime[i], particles.lifetime[i]); });
}

void RotationBySpeedModule::Update(ParticleBuffer& particles, size_t first, size_t end) const {
    // A range of 2 to 6 maps a speed of 3 to 0.25. CheckConsistency keeps y above x, without which
    // this would divide by zero.
    const SpeedRange range(m_Range.x, m_Range.y);
    AddAngularVelocity(m_Curve, particles, first, end, kRotationBySpeedRandom, [&](size_t i) {
        return range.Map(Magnitude(particles.velocity[i] + particles.animatedVelocity[i]));
    });
}

void RotationModule::UpdateProcedural(ParticleBuffer& particles) const {
    PolynomialCurve max, min;
    SegmentedPolynomialCurve segmentedMax, segmentedMin;
    const bool fitted = m_Curve.IsOptimized();
    if (fitted) {
        m_Curve.GetIntegratedPolynomials(max, min);
    } else {
        // Segments hold the plain curve until Integrate is called, so both are integrated once
        // before the loop evaluates them.
        m_Curve.BuildSegmentedPolynomials(segmentedMax, segmentedMin);
        segmentedMax.Integrate();
        segmentedMin.Integrate();
    }
    for (size_t i = 0; i < particles.GetCount(); ++i) {
        const float start = particles.startLifetime[i];
        const float tn = NormalizedAge(start, particles.lifetime[i]);
        const float r = ParticleRandom01(particles.randomSeed[i], kRotationRandom);
        const float high = fitted ? max.EvaluateIntegral(tn) : segmentedMax.Evaluate(tn);
        const float low = fitted ? min.EvaluateIntegral(tn) : segmentedMin.Evaluate(tn);
        // The integral runs over normalized age, so the start lifetime turns it back into seconds.
        // A constant 2 radians per second at half of a 4 second life gives 1 * 4 = 4 radians.
        particles.rotation[i] += start * (high * r + low * (1.0f - r));
    }
}

} // namespace Orvex
