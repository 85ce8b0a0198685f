/*
 * Gives new particles their first values and applies gravity on each update. Start fills slots the
 * buffer already has, while StartProcedural rebuilds the survivors of a recorded emission and
 * grows the buffer itself; both draw values with DrawStartValues and store them with
 * WriteParticle. They share one random generator, so the order and number of draws decide what
 * later particles look like. Update also clears the per-step velocity and rotation sums that other
 * modules add to.
 */
#include "Runtime/Particles/Modules/InitialModule.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <algorithm>

namespace Orvex {

namespace {

// Compared with a squared length: a velocity change below about 0.0001 is not worth a pass over
// the particles.
constexpr float kMinGravityStepSquared = 9.99999905e-09f;

// The comparison is false for NaN, so NaN becomes zero too.
float PositiveOrZero(float value) {
    return value > 0.0f ? value : 0.0f;
}

} // namespace

void InitialModule::CheckConsistency() {
    m_StartLifetime.SetScalar(std::clamp(m_StartLifetime.GetScalar(), 0.05f, 100000.0f));
    m_StartSize.SetScalar(PositiveOrZero(m_StartSize.GetScalar()));
    m_MaxNumParticles = std::max(m_MaxNumParticles, 0);
}

// World gravity is turned into the transform's space only when particles are simulated there; a
// world simulation uses it as it is.
Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state) const {
    Vector3f gravity = state.worldGravity * m_GravityModifier;
    if (settings.moveWithTransform) {
        // A matrix that cannot be inverted leaves a zero inverse, and so no gravity.
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(state.localToWorld, inverse);
        gravity = inverse.MultiplyVector3(gravity);
    }
    return gravity;
}

// One draw serves the whole particle. Its low 23 bits, scaled to 0 to 1 with both ends included,
// choose between the curves' limits for size, life and rotation, so these vary together: a
// particle near its largest size is also near its longest life. A byte of the same word picks the
// colour.
InitialModule::StartValues InitialModule::DrawStartValues(float t) {
    const uint32_t word = m_Random.Get();
    const float r = static_cast<float>(word & 0x7FFFFFu) * 1.1920930376163597e-07f;
    StartValues values;
    values.color = m_StartColor.EvaluateKeys(t, ParticleRandom::ByteOf(word));
    values.size = PositiveOrZero(m_StartSize.Evaluate(t, r));
    values.life = PositiveOrZero(m_StartLifetime.Evaluate(t, r));
    values.rotation = m_StartRotation.Evaluate(t, r);
    return values;
}

// ShapeModule adds its offset to this position and takes the speed from this velocity's length, so
// both must be written before it runs. The lifetime passed in is what remains, which for a rebuilt
// particle is less than values.life.
void InitialModule::WriteParticle(ParticleBuffer& particles, size_t i, const Matrix4x4f& emission,
                                  const StartValues& values, float lifetime) {
    particles.position[i] = emission.GetPosition();
    particles.velocity[i] = emission.MultiplyVector3(Vector3f(0, 0, 1));
    particles.animatedVelocity[i] = Vector3f(0, 0, 0);
    particles.lifetime[i] = lifetime;
    particles.startLifetime[i] = values.life;
    particles.size[i] = values.size;
    particles.rotation[i] = values.rotation;
    if (particles.UsesRotationalSpeed())
        particles.rotationalSpeed[i] = 0.0f;
    particles.color[i] = values.color;
    particles.randomSeed[i] = m_Random.Get();
    if (particles.UsesAxisOfRotation())
        particles.axisOfRotation[i] = Vector3f(0, 0, 1);
    for (int k = 0; k < particles.GetAccumulatorCount(); ++k)
        particles.accumulatedEmission[k][i] = 0.0f;
}

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emission,
                          size_t first, float t) {
    const float tn = t / settings.lengthInSec;
    for (size_t i = first; i < particles.GetCount(); ++i) {
        const StartValues values = DrawStartValues(tn);
        WriteParticle(particles, i, emission, values, values.life);
    }
}

void InitialModule::StartProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                                    ParticleBuffer& particles, const ProceduralEmissionRecord& record) {
    const float tn = record.time / settings.lengthInSec;
    Matrix4x4f emission;
    // Particles that move with the transform are stored relative to it, so their emission matrix
    // is the identity.
    if (settings.moveWithTransform)
        emission.SetIdentity();
    else
        emission = state.localToWorld;
    for (int32_t i = 0; i < record.count; ++i) {
        const StartValues values = DrawStartValues(tn);
        float age = record.age;
        // Continuous particles were born at even spacing within the step, while burst particles
        // share the record's age. With an age of 0.5, a remainder of 0.25 and a spacing of 0.1,
        // particle 2 is 0.5 + 2.25 * 0.1 = 0.725 old.
        if (i < record.continuousCount)
            age += (static_cast<float>(i) + record.emissionRemainder) * record.spacing;
        const float remaining = values.life - age;
        if (remaining < 0.0f)
            continue;
        const size_t index = particles.GetCount();
        // A buffer that cannot grow ends the rebuild; particles already appended stay.
        if (!particles.SetCount(index + 1))
            return;
        WriteParticle(particles, index, emission, values, remaining);
    }
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                           ParticleBuffer& particles, size_t first, size_t end, float dt) const {
    const Vector3f delta = GetGravity(settings, state) * dt;
    if (SqrMagnitude(delta) >= kMinGravityStepSquared) {
        for (size_t i = first; i < end; ++i)
            particles.velocity[i] += delta;
    }
    // These hold one step's contributions only. The rotation modules add to rotationalSpeed, so
    // this has to run before them or their sums would be lost.
    std::fill(particles.animatedVelocity.begin() + first, particles.animatedVelocity.begin() + end, Vector3f(0, 0, 0));
    if (particles.UsesRotationalSpeed())
        std::fill(particles.rotationalSpeed.begin() + first, particles.rotationalSpeed.begin() + end, 0.0f);
}

} // namespace Orvex
