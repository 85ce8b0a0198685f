/*
 * Applies per-axis velocity and force curves to particles in two ways. Update works step by step
 * over a range, while UpdateProcedural finds the whole effect since birth in closed form from the
 * curves' integrals. Both convert results when the curve space and the simulation space differ.
 * The bounds methods use the ranges of the same integrals, so a change to the procedural formulas
 * must be matched there.
 */
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/ModuleCurveLoops.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include "Runtime/Core/Math/AABB.h"

#include <algorithm>

namespace Orvex {

namespace {

// Each module passes its own constant in both its stepped and its procedural path, so the two
// modules draw different random values from one particle seed.
constexpr uint32_t kVelocityRandom = 0xE0FBD834u;
constexpr uint32_t kForceRandom = 0x12460F3Bu;

// The three axes' integrals, once or twice, in the fitted or the segmented form.
class IntegratedAxes {
public:
    IntegratedAxes(const MinMaxCurve* const axes[3], bool twice) {
        // One flag selects the form for all three axes, so a single axis that is not optimized
        // sends all of them to the segmented form.
        m_Fitted = axes[0]->IsOptimized() && axes[1]->IsOptimized() && axes[2]->IsOptimized();
        for (int a = 0; a < 3; ++a) {
            if (m_Fitted) {
                if (twice)
                    axes[a]->GetDoubleIntegratedPolynomials(m_Max[a], m_Min[a]);
                else
                    axes[a]->GetIntegratedPolynomials(m_Max[a], m_Min[a]);
                continue;
            }
            axes[a]->BuildSegmentedPolynomials(m_SegmentedMax[a], m_SegmentedMin[a]);
            if (twice) {
                m_SegmentedMax[a].DoubleIntegrate();
                m_SegmentedMin[a].DoubleIntegrate();
            } else {
                m_SegmentedMax[a].Integrate();
                m_SegmentedMin[a].Integrate();
            }
        }
        m_Twice = twice;
    }

    Vector3f Evaluate(float t, const float r[3]) const {
        Vector3f out;
        // Blending the two integrals equals integrating the blended curve because r stays fixed
        // over the particle's life. With a maximum of 4, a minimum of 2 and r = 0.25, the result
        // is 4 * 0.25 + 2 * 0.75 = 2.5.
        for (int a = 0; a < 3; ++a)
            out[a] = Side(a, true, t) * r[a] + Side(a, false, t) * (1.0f - r[a]);
        return out;
    }

private:
    float Side(int axis, bool max, float t) const {
        if (m_Fitted) {
            const PolynomialCurve& curve = max ? m_Max[axis] : m_Min[axis];
            return m_Twice ? curve.EvaluateDoubleIntegral(t) : curve.EvaluateIntegral(t);
        }
        const SegmentedPolynomialCurve& curve = max ? m_SegmentedMax[axis] : m_SegmentedMin[axis];
        // Integrate has already rewritten the segments in place, so a plain Evaluate reads the
        // single integral here.
        return m_Twice ? curve.EvaluateDoubleIntegral(t) : curve.Evaluate(t);
    }

    bool m_Fitted = false;
    bool m_Twice = false;
    PolynomialCurve m_Max[3], m_Min[3];
    SegmentedPolynomialCurve m_SegmentedMax[3], m_SegmentedMin[3];
};

// Fills r in x, y, z order from a freshly seeded generator, so a particle gets the same three
// values on every call. The unsigned sum may wrap, which is well defined.
void StreamValues(uint32_t seed, uint32_t constant, float r[3]) {
    ParticleRandom random;
    random.SetSeed(seed + constant);
    for (int a = 0; a < 3; ++a)
        r[a] = random.GetFloat();
}

// A box of per-axis ranges times a factor, moved into simulation space for world values.
void RangeBounds(const MinMaxCurve* const axes[3], bool twice, bool inWorldSpace, const Matrix4x4f& matrix,
                 float factor, Vector3f& minimum, Vector3f& maximum) {
    // The factor must not be negative, or minimum and maximum would trade places.
    for (int a = 0; a < 3; ++a) {
        const std::pair<float, float> range = twice ? axes[a]->GetDoubleIntegralRange() : axes[a]->GetIntegralRange();
        minimum[a] = range.first * factor;
        maximum[a] = range.second * factor;
    }
    if (!inWorldSpace)
        return;
    Matrix4x4f inverse;
    InvertMatrix4x4Affine(matrix, inverse);
    AABB moved;
    // The box is passed as centre and half size: -1 to 3 becomes centre 1 and extent 2. Rotation
    // can tilt it, so the result is the axis-aligned box around the moved corners.
    TransformAABBByCorners(AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f), inverse, moved);
    minimum = moved.GetMin();
    maximum = moved.GetMax();
}

} // namespace

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                            ParticleBuffer& particles, size_t first, size_t end) const {
    Matrix4x4f conversion;
    // The simulation runs in world space when moveWithTransform is off. The matrix is used only if
    // this call reports that a conversion is needed.
    const bool convert = SpaceConversionMatrix(!settings.moveWithTransform, m_InWorldSpace, state.localToWorld, conversion);
    const CurveLoop loop = ChooseCurveLoop(m_X, m_Y, m_Z);
    for (size_t i = first; i < end; ++i) {
        const float tn = NormalizedAge(particles.startLifetime[i], particles.lifetime[i]);
        Vector3f v = EvaluateCurveTriplet(m_X, m_Y, m_Z, loop, tn, particles.randomSeed[i], kVelocityRandom);
        if (convert)
            v = conversion.MultiplyVector3(v);
        // Adds to animatedVelocity and leaves velocity alone, so this contribution stays separate
        // from the velocity that forces build up.
        particles.animatedVelocity[i] += v;
    }
}

void VelocityModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                                      ParticleBuffer& particles) const {
    Matrix4x4f conversion;
    const bool convert = SpaceConversionMatrix(!settings.moveWithTransform, m_InWorldSpace, state.localToWorld, conversion);
    const MinMaxCurve* const axes[3] = {&m_X, &m_Y, &m_Z};
    const IntegratedAxes integral(axes, false);
    for (size_t i = 0; i < particles.GetCount(); ++i) {
        const float start = particles.startLifetime[i];
        const float tn = NormalizedAge(start, particles.lifetime[i]);
        float r[3];
        StreamValues(particles.randomSeed[i], kVelocityRandom, r);
        // The integral runs over normalized age, so it is scaled by the start lifetime to give
        // distance. A constant velocity of 2 with lifetime 5 at half age gives 1 * 5 = 5, the same
        // as 2 * 2.5 seconds.
        Vector3f offset = integral.Evaluate(tn, r) * start;
        // Uses the same r as the offset, so the velocity belongs to the very curve that moved the
        // particle.
        Vector3f v(m_X.Evaluate(tn, r[0]), m_Y.Evaluate(tn, r[1]), m_Z.Evaluate(tn, r[2]));
        if (convert) {
            offset = conversion.MultiplyVector3(offset);
            v = conversion.MultiplyVector3(v);
        }
        // The offset covers all the time since birth, not one step, so running this twice on the
        // same positions would count the motion twice.
        particles.position[i] += offset;
        particles.animatedVelocity[i] += v;
    }
}

void VelocityModule::CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Matrix4x4f& matrix,
                                               float lifetime) const {
    const MinMaxCurve* const axes[3] = {&m_X, &m_Y, &m_Z};
    // Displacement is the single integral times the lifetime, as in UpdateProcedural.
    RangeBounds(axes, false, m_InWorldSpace, matrix, lifetime, minimum, maximum);
}

// Not const, because per-frame randomness advances m_Random; with it on, results depend on how
// many particles were drawn before.
void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                         ParticleBuffer& particles, size_t first, size_t end, float dt) {
    Matrix4x4f conversion;
    const bool convert = SpaceConversionMatrix(!settings.moveWithTransform, m_InWorldSpace, state.localToWorld, conversion);
    const CurveLoop loop = ChooseCurveLoop(m_X, m_Y, m_Z);
    for (size_t i = first; i < end; ++i) {
        const float tn = NormalizedAge(particles.startLifetime[i], particles.lifetime[i]);
        Vector3f force;
        if (m_RandomizePerFrame) {
            // Separate declarations fix the draw order as x, y, z; as call arguments the order
            // would be unspecified.
            const float rx = m_Random.GetFloat(), ry = m_Random.GetFloat(), rz = m_Random.GetFloat();
            force = Vector3f(m_X.Evaluate(tn, rx), m_Y.Evaluate(tn, ry), m_Z.Evaluate(tn, rz));
        } else {
            force = EvaluateCurveTriplet(m_X, m_Y, m_Z, loop, tn, particles.randomSeed[i], kForceRandom);
        }
        if (convert)
            force = conversion.MultiplyVector3(force);
        // Force acts directly as acceleration, with no mass involved, and the change stays in
        // velocity for later steps.
        particles.velocity[i] += force * dt;
    }
}

void ForceModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                                   ParticleBuffer& particles) const {
    Matrix4x4f conversion;
    const bool convert = SpaceConversionMatrix(!settings.moveWithTransform, m_InWorldSpace, state.localToWorld, conversion);
    const MinMaxCurve* const axes[3] = {&m_X, &m_Y, &m_Z};
    const IntegratedAxes once(axes, false);
    // Velocity needs the curve integrated once and position needs it twice, so both forms are
    // built once before the loop.
    const IntegratedAxes twice(axes, true);
    for (size_t i = 0; i < particles.GetCount(); ++i) {
        const float start = particles.startLifetime[i];
        const float tn = NormalizedAge(start, particles.lifetime[i]);
        float r[3];
        StreamValues(particles.randomSeed[i], kForceRandom, r);
        Vector3f dv = once.Evaluate(tn, r) * start;
        // Each integration over normalized age brings one factor of the start lifetime, hence the
        // square. A constant force of 2 with lifetime 4 at half age gives dv = 1 * 4 = 4 and dp =
        // 0.25 * 16 = 4, matching half of 2 * 2 squared.
        Vector3f dp = twice.Evaluate(tn, r) * (start * start);
        if (convert) {
            dv = conversion.MultiplyVector3(dv);
            dp = conversion.MultiplyVector3(dp);
        }
        particles.position[i] += dp;
        particles.velocity[i] += dv;
    }
}

void ForceModule::CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Matrix4x4f& matrix,
                                            float lifetime) const {
    const MinMaxCurve* const axes[3] = {&m_X, &m_Y, &m_Z};
    // The double integral takes the squared lifetime, as dp does in UpdateProcedural.
    RangeBounds(axes, true, m_InWorldSpace, matrix, lifetime * lifetime, minimum, maximum);
}

} // namespace Orvex
