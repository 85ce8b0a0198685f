// Runtime/Animation/Runtime/JointAxes.cpp
#include "Runtime/Animation/Runtime/JointAxes.h"

#include "Runtime/Animation/Runtime/XForm.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace Orvex {

namespace {

// Moves a joint's rotation between quaternion and muscle values: the rotation is carried into the
// joint's own frame, split into three angles and scaled by the joint's limits, and the way back
// runs the matching steps in reverse, so a change to one direction needs its mirror in the other.
// The pose functions look up a node's axes and use these conversions or plain half-angle tangents.
// The limb solvers work on the poses directly: one lengthens local offsets, the other bends the
// middle joint and then aims the top one.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
// Just inside the poles of the Euler decomposition.
const float kPole = std::bit_cast<float>(0x3EFFFFDEu);
// Half angles are kept off the tangent's poles; the range is not symmetric.
const float kHalfAngleMin = std::bit_cast<float>(0xBFC90FD3u);
const float kHalfAngleMax = std::bit_cast<float>(0x3FC90FE3u);

template <class F>
float4 PerLane(const float4& a, const float4& b, const float4& c, F f) {
    return {f(a.x, b.x, c.x), f(a.y, b.y, c.y), f(a.z, b.z, c.z), f(a.w, b.w, c.w)};
}

// Reads the sign bit, so -0.0 gives -1 and the result is never 0; multiplying by it twice restores
// the value.
float SignOf(float sgn) {
    return std::signbit(sgn) ? -1.0f : 1.0f;
}

float4 EulerAngles(const float4& r) {
    const float x = r.x, y = r.y, z = r.z, w = r.w;
    // d is minus half the sine of the y angle: a quarter turn about y has y = w = 0.7071, so d =
    // -0.5 and the y angle is +pi/2.
    const float d = x * z - w * y;
    // At a pole the x and z turns act about the same line, so x takes the whole remaining turn and
    // z is set to 0.
    if (d >= kPole)
        return {std::atan2(w * x - y * z, -x * z - w * y), -kHalfPi, 0.0f, 0.0f};
    if (d <= -kPole)
        return {std::atan2(x * y - z * w, y * y + w * w - 0.5f), kHalfPi, 0.0f, 0.0f};
    return {std::atan2(w * x + y * z, z * z + w * w - 0.5f), static_cast<float>(-std::asin(2.0 * d)),
            std::atan2(x * y + z * w, x * x + w * w - 0.5f), 0.0f};
}

// Twist about x and swing in the y-z plane, in the order the type gives.
float4 Decompose(uint32_t type, const float4& v) {
    // Undoes Compose for the same type; n is at least 1, so the division is defined. With type 1,
    // (1, 0.5, 0) composes to (1, 0.5, -0.5), and here n = 2 gives back y = (0.5 + 0.5) / 2 = 0.5
    // and z = (-0.5 + 0.5) / 2 = 0.
    const float n = 1.0f + v.x * v.x;
    if (type == 1)
        return {v.x, (v.y - v.x * v.z) / n, (v.z + v.x * v.y) / n, 0.0f};
    if (type == 2)
        return {v.x, (v.y + v.x * v.z) / n, (v.z - v.x * v.y) / n, 0.0f};
    return v;
}

float4 Compose(uint32_t type, const float4& a) {
    if (type == 1)
        return QuatNormalize({a.x, a.y + a.x * a.z, a.z - a.x * a.y, 1.0f});
    if (type == 2)
        return QuatNormalize({a.x, a.y - a.x * a.z, a.z + a.x * a.y, 1.0f});
    return QuatNormalize({a.x, a.y, a.z, 1.0f});
}

float4 AxisRotation(float angle, int axis) {
    float4 q{0.0f, 0.0f, 0.0f, std::cos(angle * 0.5f)};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(angle * 0.5f);
    return q;
}

float4 XAxis(const float4& q) {
    return {1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.w * q.z),
            2.0f * (q.x * q.z - q.w * q.y), 0.0f};
}

// The angle at the middle joint of sides l1, l2 whose ends lie `span` apart.
float BendAngle(float l1, float l2, float span) {
    // Law of cosines: sides 1 and 1 with span 1 give acos(0.5), 60 degrees, and span 2 gives a
    // straight joint. For a span the sides can't form, the clamp yields fully straight or fully
    // folded instead of NaN.
    return std::acos(std::clamp((l1 * l1 + l2 * l2 - span * span) / (l1 * l2) * 0.5f, -1.0f, 1.0f));
}

} // namespace

const Axes* SkeletonNodeAxes(const Skeleton& skeleton, int32_t node) {
    const int32_t id = skeleton.m_Node.Get()[node].m_AxesId;
    return id < 0 ? nullptr : &skeleton.m_AxesArray[static_cast<uint32_t>(id)];
}

// Dividing by w cancels the quaternion's overall sign, so q and -q give the same tangents while w
// is not 0.
float4 HalfAngleTangents(const float4& q) {
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    return {q.x / w, q.y / w, q.z / w, 0.0f};
}

float HalfAngleTangent(float angle) {
    const float sign = angle > 0.0f ? 1.0f : (angle < 0.0f ? -1.0f : 0.0f);
    const float h =
        std::clamp(sign * ((std::fabs(angle) * 0.5f + kHalfPi) - kHalfPi), kHalfAngleMin, kHalfAngleMax);
    const float h2 = h * h;
    // An angle of 1 gives h = 0.5 and a result of about 0.5463, which is tan(0.5).
    return h * (1.0f - 0.095782302f * h2) / (1.0f + h2 * (-0.42911619f + 0.0097099366f * h2));
}

float4 ShortestArc(const float4& v, const float4& u) {
    const float product = Float4Dot(v, v) * Float4Dot(u, u);
    float4 arc = Float4Cross(v, u);
    // Adding the product of the lengths to the dot product gives the half-angle quaternion without
    // trigonometry, and the inputs need not be unit vectors. From x to y the cross is (0, 0, 1)
    // and w = 0 + 1, a quarter turn about z once normalized.
    arc.w = Float4Dot(v, u) + (product > 0.0f ? std::sqrt(product) : 0.0f);
    return QuatNormalize(arc);
}

// Each side of zero has its own scale: with limits -40 and 80 degrees, -20 becomes -0.5 and 40
// becomes 0.5. Nothing is clamped, so 120 becomes 1.5.
float4 LimitProject(const float4& min, const float4& max, const float4& angle) {
    return PerLane(min, max, angle, [](float lo, float hi, float a) {
        if (a < 0.0f)
            return lo < 0.0f ? -a / lo : (lo > 0.0f ? a : 0.0f);
        return hi > 0.0f ? a / hi : (hi < 0.0f ? a : 0.0f);
    });
}

// Inverse of LimitProject, -0.5 against a minimum of -40 giving -20 again; a side whose limit is 0
// can't be recovered and stays 0.
float4 LimitUnproject(const float4& min, const float4& max, const float4& value) {
    return PerLane(min, max, value, [](float lo, float hi, float v) {
        if (v < 0.0f)
            return lo < 0.0f ? -v * lo : (lo > 0.0f ? v : 0.0f);
        return hi > 0.0f ? v * hi : (hi < 0.0f ? v : 0.0f);
    });
}

float4 ToAxes(const Axes& axes, const float4& q) {
    const float4 r = QuatNormalize(QuatMul(QuatMul(QuatConj(axes.m_PreQ), q), axes.m_PostQ));
    float4 angles;
    if (axes.m_Type == 3) {
        angles = EulerAngles(r);
    } else {
        // The split works on tangents, so the angles come back as twice the arctangent, with m_Sgn
        // turning each axis the way the limits are measured.
        const float4 a = Decompose(axes.m_Type, HalfAngleTangents(r));
        angles = {2.0f * std::atan(a.x * SignOf(axes.m_Sgn.x)), 2.0f * std::atan(a.y * SignOf(axes.m_Sgn.y)),
                  2.0f * std::atan(a.z * SignOf(axes.m_Sgn.z)), 0.0f};
    }
    float4 values = LimitProject(axes.m_Limit.m_Min, axes.m_Limit.m_Max, angles);
    values.w = 0.0f;
    return values;
}

float4 FromAxes(const Axes& axes, const float4& values) {
    float4 q;
    if (axes.m_Type == 3) {
        q = QuatMul(QuatMul(AxisRotation(values.z, 2), AxisRotation(values.y, 1)), AxisRotation(values.x, 0));
    } else {
        const float4 angle = LimitUnproject(axes.m_Limit.m_Min, axes.m_Limit.m_Max, values);
        q = Compose(axes.m_Type, {HalfAngleTangent(angle.x) * SignOf(axes.m_Sgn.x),
                                  HalfAngleTangent(angle.y) * SignOf(axes.m_Sgn.y),
                                  HalfAngleTangent(angle.z) * SignOf(axes.m_Sgn.z), 0.0f});
    }
    // Puts the joint-frame rotation back between PreQ and the conjugate of PostQ, the exact
    // reverse of the product that ToAxes opens with.
    return QuatNormalize(QuatMul(QuatMul(axes.m_PreQ, q), QuatConj(axes.m_PostQ)));
}

float4 SkeletonGetDoF(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node) {
    const float4& q = pose.m_X[static_cast<uint32_t>(node)].q;
    const Axes* axes = SkeletonNodeAxes(skeleton, node);
    return axes != nullptr ? ToAxes(*axes, q) : HalfAngleTangents(q);
}

void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& values, int32_t node) {
    const Axes* axes = SkeletonNodeAxes(skeleton, node);
    pose.m_X[static_cast<uint32_t>(node)].q =
        axes != nullptr ? FromAxes(*axes, values) : QuatNormalize({values.x, values.y, values.z, 1.0f});
}

void SkeletonAlign(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node) {
    const Axes* axes = SkeletonNodeAxes(skeleton, node);
    if (axes == nullptr)
        return;
    const float4 u = XAxis(QuatNormalize(QuatMul(reference, axes->m_PostQ)));
    const float4 v = XAxis(QuatNormalize(QuatMul(rotation, axes->m_PostQ)));
    // The arc is multiplied on the left, so it swings the bone axis in the space both rotations
    // share and adds no twist of its own about that axis.
    rotation = QuatNormalize(QuatMul(ShortestArc(v, u), rotation));
}

void SkeletonLimbStretch(int32_t top, int32_t middle, int32_t end, const float4& target,
                         const float4& stretch, SkeletonPose& local, const SkeletonPose& global) {
    const float4& a = global.m_X[static_cast<uint32_t>(top)].t;
    const float4& b = global.m_X[static_cast<uint32_t>(middle)].t;
    const float4& c = global.m_X[static_cast<uint32_t>(end)].t;
    const float reach =
        Float4Length(Float4Sub(target, a)) / (Float4Length(Float4Sub(b, a)) + Float4Length(Float4Sub(c, b)));
    // Written as a negated test so that a NaN reach also leaves the limb alone.
    if (!(reach > 1.0f - stretch.x))
        return;
    const float4 factor = PerLane(stretch, stretch, stretch, [reach](float s, float, float) {
        // With a stretch of 0.1 the effect starts at reach 0.9; at reach 1 k is 0.5 and the factor
        // 1.025, and from reach 1.1 on it stays at 1.1. Squaring k lets the lengthening set in
        // smoothly.
        const float k = std::min(std::max((reach - (1.0f - s)) / (2.0f * s), 0.0f), 1.0f);
        return 1.0f + s * k * k;
    });
    // Just the local pose is lengthened; the global positions still describe the old limb until
    // they are computed again.
    for (int32_t node : {middle, end}) {
        float4& t = local.m_X[static_cast<uint32_t>(node)].t;
        t = Float4MulAdd(Float4Zero(), t, factor);
    }
}

void SkeletonLimbIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                    float weight, SkeletonPose& local, SkeletonPose& global) {
    const uint32_t a = static_cast<uint32_t>(top), b = static_cast<uint32_t>(middle),
                   c = static_cast<uint32_t>(end);
    // Both starting rotations are kept because the solve overwrites the local pose and the weight
    // blends against them at the end.
    const float4 topStart = local.m_X[a].q;
    const float4 middleStart = local.m_X[b].q;
    const float4 dof = SkeletonGetDoF(skeleton, local, middle);
    // The solve starts with y cleared and z at nine tenths, so a z of 1 starts at 0.9. The bend
    // axis below is the cross product of the two segments, which vanishes when they lie in one
    // line.
    SkeletonSetDoF(skeleton, local, {dof.x, 0.0f, dof.z * 0.9f, 0.0f}, middle);
    SkeletonPoseComputeGlobal(skeleton, local, global, end, middle);

    const float4 ta = global.m_X[a].t, tb = global.m_X[b].t, tc = global.m_X[c].t;
    const float l1 = Float4Length(Float4Sub(tb, ta)), l2 = Float4Length(Float4Sub(tc, tb));
    const float current = BendAngle(l1, l2, Float4Length(Float4Sub(tc, ta)));
    const float wanted = BendAngle(l1, l2, Float4Length(Float4Sub(target, ta)));
    const float4 axis = Float4Direction(Float4Cross(Float4Sub(tb, ta), Float4Sub(tc, tb)));
    // A positive turn about the axis folds the joint: going from 150 to 120 degrees takes a turn
    // of 30, of which the quaternion needs half.
    const float half = (current - wanted) * 0.5f;
    float4 bend = Float4Scale(axis, std::sin(half));
    bend.w = std::cos(half);
    global.m_X[b].q = QuatNormalize(QuatMul(bend, global.m_X[b].q));
    SkeletonPoseComputeLocal(skeleton, global, local, middle, middle);
    local.m_X[b].q = QuatBlend(middleStart, local.m_X[b].q, weight);

    // The end's position is computed again after the weighted bend, so that the top joint aims the
    // limb as it now is, not as the full solve would have it.
    SkeletonPoseComputeGlobal(skeleton, local, global, end, middle);
    const float4 arc = ShortestArc(Float4Sub(global.m_X[c].t, ta), Float4Sub(target, ta));
    global.m_X[a].q = QuatNormalize(QuatMul(arc, global.m_X[a].q));
    SkeletonPoseComputeLocal(skeleton, global, local, top, top);
    // The top joint follows the target much sooner than the middle one: at weight 0.5 the start
    // rotation's share is 0.5 to the fourth, 0.0625. Weight 0 restores the start and weight 1
    // keeps the solution.
    local.m_X[a].q = QuatBlend(local.m_X[a].q, topStart, std::pow(1.0f - weight, 4.0f));
}

} // namespace Orvex
