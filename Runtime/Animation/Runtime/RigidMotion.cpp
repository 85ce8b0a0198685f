// Runtime/Animation/Runtime/RigidMotion.cpp
#include "Runtime/Animation/Runtime/RigidMotion.h"

#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kMotionDegreesToRadians = 0.0174532924f;
// Sits just under π/2, so std::tan stays finite at either end of the clamp.
constexpr float kMaxHalfAngle = 1.57079542f;

// Normalizing (0, tan(half), 0, 1) gives (0, sin(half), 0, cos(half)): 90 degrees has tan 1 and
// becomes about (0, 0.707, 0, 0.707). Past 180 degrees either way the turn stays at about a half
// turn.
float4 OrientationOffset(float degrees) {
    const float half = std::clamp(degrees * kMotionDegreesToRadians * 0.5f, -kMaxHalfAngle, kMaxHalfAngle);
    return QuatNormalize({0.0f, std::tan(half), 0.0f, 1.0f});
}

Rigid RigidIdentity() {
    return {{}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

} // namespace

Rigid RigidMul(const Rigid& a, const Rigid& b) {
    const float4 t = QuatRotate(a.q, b.t);
    return {{a.t.x + t.x, a.t.y + t.y, a.t.z + t.z, 0.0f}, QuatMul(a.q, b.q)};
}

Rigid RigidInvMul(const Rigid& a, const Rigid& b) {
    const float4 conj = QuatConj(a.q);
    return {QuatRotate(conj, {b.t.x - a.t.x, b.t.y - a.t.y, b.t.z - a.t.z, 0.0f}), QuatMul(conj, b.q)};
}

Rigid RigidInverse(const Rigid& a) {
    return RigidInvMul(a, RigidIdentity());
}

Rigid RigidOf(const xform& x) {
    return {{x.t.x, x.t.y, x.t.z, 0.0f}, x.q};
}

void StoreRigid(xform& x, const Rigid& r) {
    x.t = {r.t.x, r.t.y, r.t.z, x.t.w};
    x.q = r.q;
}

float4 RotationYaw(const float4& q) {
    return QuatNormalize({0.0f, q.y, 0.0f, q.w});
}

// The order matters: replacing by the start comes before taking the start away, so both flags on
// one part cancel it. With start y 1 and x y 1.4, keep-original alone leaves 0.4, both leave 0,
// and the level is added after.
Rigid ApplyMotionOptions(const ClipMuscleConstant& c, Rigid x, const Rigid& start) {
    if (c.m_LoopBlendOrientation)
        x.q = start.q;
    if (c.m_LoopBlendPositionY)
        x.t.y = start.t.y;
    if (c.m_LoopBlendPositionXZ) {
        x.t.x = start.t.x;
        x.t.z = start.t.z;
    }
    if (c.m_KeepOriginalOrientation)
        x.q = QuatMul(QuatConj(start.q), x.q);
    if (c.m_KeepOriginalPositionY)
        x.t.y -= start.t.y;
    if (c.m_KeepOriginalPositionXZ) {
        x.t.x -= start.t.x;
        x.t.z -= start.t.z;
    }
    x.q = QuatMul(OrientationOffset(c.m_OrientationOffsetY), x.q);
    x.t.y += c.m_Level;
    return x;
}

Rigid ProjectMotion(const ClipMuscleConstant& c, const xform& x, const Rigid& start) {
    return ApplyMotionOptions(c, {x.t, RotationYaw(x.q)}, start);
}

// Positions more than 0.5 apart count as a wrap. Going from 0.9 to 0.1 with s at 0, e at 10, p at
// 9 and c at 1 along one axis gives (10 + 1) - 9 = 2; the backward wrap swaps s and e and gives
// -2.
Rigid MotionDelta(bool loop, float previous, float current, float previousTime, float time, const Rigid& p,
                  const Rigid& c, const Rigid& s, const Rigid& e) {
    if (!loop)
        return time == previousTime ? RigidIdentity() : RigidInvMul(p, c);
    if (std::fabs(current - previous) > 0.5f)
        return current < previous ? RigidInvMul(p, RigidMul(e, RigidInvMul(s, c)))
                                  : RigidInvMul(p, RigidMul(s, RigidInvMul(e, c)));
    return current == previous ? RigidIdentity() : RigidInvMul(p, c);
}

} // namespace Orvex
