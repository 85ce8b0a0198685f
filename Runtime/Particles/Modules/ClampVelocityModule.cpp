/*
 * Slows particles whose total velocity, their own plus the animated part, exceeds a limit read
 * from curves over normalized age. Update takes one of two paths: a limit for each axis,
 * optionally measured in another space, or a single limit on the speed that keeps the direction.
 * Both pass magnitudes through Damp and write back just the particle's own velocity. Random limits
 * derive from the particle's seed, so they stay the same from call to call.
 */
#include "Runtime/Particles/Modules/ClampVelocityModule.h"

#include "Runtime/Particles/Modules/ModuleCurveLoops.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kLimitRandom = 0x13371337u;

float Damp(float value, float limit, float dampen) {
    // With value 10, limit 4 and dampen 0.25 the result is 7.5 + 1 = 8.5; dampen 1 lands on the
    // limit at once.
    return value > limit ? (1.0f - dampen) * value + dampen * limit : value;
}

} // namespace

void ClampVelocityModule::CheckConsistency() {
    m_Dampen = m_Dampen < 0.0f ? 0.0f : std::min(m_Dampen, 1.0f);
    // Damp compares absolute values, so a negative limit would reverse the motion; negative and
    // NaN scalars become 0.
    for (MinMaxCurve* curve : {&m_X, &m_Y, &m_Z, &m_Magnitude})
        curve->SetScalar(curve->GetScalar() > 0.0f ? curve->GetScalar() : 0.0f);
}

void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                                 ParticleBuffer& particles, size_t first, size_t end) const {
    if (m_SeparateAxis) {
        Matrix4x4f toLimits, back;
        const bool convert =
            SpaceConversionMatrices(!settings.moveWithTransform, m_InWorldSpace, state.localToWorld, toLimits, back);
        const MinMaxCurve* axes[3] = {&m_X, &m_Y, &m_Z};
        for (size_t i = first; i < end; ++i) {
            const float tn = NormalizedAge(particles.startLifetime[i], particles.lifetime[i]);
            ParticleRandom random;
            random.SetSeed(particles.randomSeed[i] + kLimitRandom);
            Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
            if (convert)
                v = toLimits.MultiplyVector3(v);
            for (int a = 0; a < 3; ++a) {
                // One number is drawn per axis from a single stream, so the x, y, z order decides
                // which axis gets which random limit.
                const float limit = axes[a]->Evaluate(tn, random.GetFloat());
                const float sign = v[a] < 0.0f ? -1.0f : 1.0f;
                v[a] = sign * Damp(std::fabs(v[a]), limit, m_Dampen);
            }
            Vector3f w = v - particles.animatedVelocity[i];
            if (convert)
                w = back.MultiplyVector3(w);
            particles.velocity[i] = w;
        }
        return;
    }
    const CurveLoop loop = ChooseCurveLoop(m_Magnitude);
    for (size_t i = first; i < end; ++i) {
        const float tn = NormalizedAge(particles.startLifetime[i], particles.lifetime[i]);
        // A constant limit needs no random number, so the draw is skipped.
        const float r = loop == CurveLoop::kConstant ? 0.0f : ParticleRandom01(particles.randomSeed[i], kLimitRandom);
        const float limit = EvaluateInLoop(m_Magnitude, loop, tn, r);
        const Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
        const float length = Magnitude(v);
        // Avoids dividing by a length near zero; the total velocity then becomes zero.
        const Vector3f direction = length > 0.00001f ? v * (1.0f / length) : Vector3f(0, 0, 0);
        particles.velocity[i] = direction * Damp(length, limit, m_Dampen) - particles.animatedVelocity[i];
    }
}

} // namespace Orvex
