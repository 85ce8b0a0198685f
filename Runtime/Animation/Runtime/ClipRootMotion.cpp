// Runtime/Animation/Runtime/ClipRootMotion.cpp
#include "Runtime/Animation/Runtime/ClipRootMotion.h"

#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kDegreesToRadians = 0.0174532924f;
constexpr float kMaxHalfAngle = 1.57079542f;

// Position and rotation only: the motion kernel treats its transforms as rigid.
struct Rigid {
    float4 t;
    float4 q;
};

Rigid Mul(const Rigid& a, const Rigid& b) {
    const float4 t = QuatRotate(a.q, b.t);
    return {{a.t.x + t.x, a.t.y + t.y, a.t.z + t.z, 0.0f}, QuatMul(a.q, b.q)};
}

// a⁻¹ · b.
Rigid InvMul(const Rigid& a, const Rigid& b) {
    const float4 conj = QuatConj(a.q);
    return {QuatRotate(conj, {b.t.x - a.t.x, b.t.y - a.t.y, b.t.z - a.t.z, 0.0f}), QuatMul(conj, b.q)};
}

// The twist about y; a half turn about a horizontal axis has none and gives the identity.
float4 Yaw(const float4& q) {
    return QuatNormalize({0.0f, q.y, 0.0f, q.w});
}

float4 OrientationOffset(float degrees) {
    const float half = std::clamp(degrees * kDegreesToRadians * 0.5f, -kMaxHalfAngle, kMaxHalfAngle);
    return QuatNormalize({0.0f, std::tan(half), 0.0f, 1.0f});
}

Rigid ApplyOptions(const ClipMuscleConstant& c, Rigid x, const Rigid& start) {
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

Rigid Processed(const ClipMuscleConstant& c, const xform& x, const Rigid& start) {
    return ApplyOptions(c, {x.t, Yaw(x.q)}, start);
}

// Position and rotation from the rigid form; scale and position w stay.
void Store(xform& x, const Rigid& r) {
    x.t = {r.t.x, r.t.y, r.t.z, x.t.w};
    x.q = r.q;
}

Rigid Delta(bool loop, float previous, float current, float previousTime, float time, const Rigid& p,
            const Rigid& c, const Rigid& s, const Rigid& e) {
    if (!loop)
        return time == previousTime ? Rigid{{}, {0.0f, 0.0f, 0.0f, 1.0f}} : InvMul(p, c);
    const float d = current - previous;
    if (std::fabs(d) > 0.5f)
        return current < previous ? InvMul(p, Mul(e, InvMul(s, c))) : InvMul(p, Mul(s, InvMul(e, c)));
    return current == previous ? Rigid{{}, {0.0f, 0.0f, 0.0f, 1.0f}} : InvMul(p, c);
}

} // namespace

void ComputeRootMotion(const ClipMuscleConstant& constant, const ClipMuscleInput& input, MotionOutput& motion,
                       ClipMemory& memory) {
    motion.m_DX = xform();
    motion.m_MotionX = xform();
    if (constant.m_IndexArray[kMotionCurveIndex] == -1)
        return;
    const float offset = constant.m_CycleOffset + input.m_CycleOffset;
    float previous = 0.0f;
    float current = 0.0f;
    float cycles = 0.0f;
    const float previousTime =
        ComputeClipTime(input.m_PreviousTime, constant.m_StartTime, constant.m_StopTime, offset,
                        constant.m_LoopTime, input.m_Reverse, previous, cycles);
    const float time = ComputeClipTime(input.m_Time, constant.m_StartTime, constant.m_StopTime, offset,
                                       constant.m_LoopTime, input.m_Reverse, current, cycles);
    xform p;
    xform c;
    EvaluateMotionX(p, constant, memory, previousTime);
    EvaluateMotionX(c, constant, memory, time);

    const Rigid start{constant.m_MotionStartX.t, Yaw(constant.m_MotionStartX.q)};
    const Rigid s = ApplyOptions(constant, start, start);
    const Rigid e = Processed(constant, constant.m_MotionStopX, start);
    const Rigid pp = Processed(constant, p, start);
    const Rigid cc = Processed(constant, c, start);
    Store(motion.m_MotionStartX = constant.m_MotionStartX, s);
    Store(motion.m_MotionStopX = constant.m_MotionStopX, e);
    Store(motion.m_MotionX, cc);
    motion.m_MotionX.t.w = 0.0f;
    Store(motion.m_DX,
          Delta(constant.m_LoopTime, previous, current, input.m_PreviousTime, input.m_Time, pp, cc, s, e));
    motion.m_DX.t.w = 0.0f;
}

} // namespace Orvex
