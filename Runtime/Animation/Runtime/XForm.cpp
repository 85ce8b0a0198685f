// Runtime/Animation/Runtime/XForm.cpp
#include "Runtime/Animation/Runtime/XForm.h"

#include <cmath>

namespace Orvex {

namespace {

// Squared lengths below this have no usable direction.
constexpr float kMinimumLengthSquared = 1e-30f;

} // namespace

float4 Float4Zero() {
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

float4 Float4Splat(float value) {
    return {value, value, value, value};
}

float4 Float4MulAdd(const float4& a, const float4& b, const float4& c) {
    return {a.x + b.x * c.x, a.y + b.y * c.y, a.z + b.z * c.z, a.w + b.w * c.w};
}

float4 Float4Add(const float4& a, const float4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

float4 Float4Sub(const float4& a, const float4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

float4 Float4Scale(const float4& a, float w) {
    return {a.x * w, a.y * w, a.z * w, a.w * w};
}

float4 Float4AddScaledDifference(const float4& a, const float4& b, const float4& c, const float4& d) {
    return Float4MulAdd(a, Float4Sub(b, c), d);
}

float4 Float4Lerp(const float4& a, const float4& b, const float4& t) {
    return Float4AddScaledDifference(a, b, a, t);
}

float Float4Dot(const float4& a, const float4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float4 Float4Cross(const float4& a, const float4& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

float Float4Length(const float4& a) {
    const float squared = Float4Dot(a, a);
    // The comparison is false for NaN as well, so a vector with a NaN lane reports length 0.
    return squared > 0.0f ? std::sqrt(squared) : 0.0f;
}

float4 Float4Direction(const float4& a) {
    const float squared = Float4Dot(a, a);
    return squared >= kMinimumLengthSquared ? Float4Scale(a, 1.0f / std::sqrt(squared)) : Float4Zero();
}

float4 QuatMul(const float4& a, const float4& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Equals the inverse rotation only when q has unit length.
float4 QuatConj(const float4& q) {
    return {-q.x, -q.y, -q.z, q.w};
}

float4 QuatNormalize(const float4& q) {
    const float lengthSquared = Float4Dot(q, q);
    // Written as a negated >= so that a NaN length also takes the identity branch; a plain < would
    // let NaN through.
    if (!(lengthSquared >= kMinimumLengthSquared))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    return Float4Scale(q, 1.0f / std::sqrt(lengthSquared));
}

// Leaving w unscaled scales the tangent of the half angle, not the angle itself. A 90 degree turn
// (0, 0.7071, 0, 0.7071) at weight 0.5 becomes (0, 0.3536, 0, 0.7071), normalized (0, 0.4472, 0,
// 0.8944), which is about 53 degrees.
float4 QuatWeight(const float4& q, float w) {
    return QuatNormalize({q.x * w, q.y * w, q.z * w, q.w});
}

float4 QuatAddSigned(const float4& sum, const float4& q, float w) {
    // The sum is not normalized here, so a caller adding several rotations normalizes once at the
    // end. A zero sum has dot product 0 and takes q with its own sign.
    return Float4Add(sum, Float4Scale(q, Float4Dot(sum, q) < 0.0f ? -w : w));
}

float4 QuatBlend(const float4& a, const float4& b, float w) {
    // q and -q are the same rotation; flipping b onto a's side makes the blend take the short way
    // round and keeps opposite signs from cancelling to a zero vector.
    const float4 side = Float4Dot(a, b) < 0.0f ? Float4Scale(b, -1.0f) : b;
    return QuatNormalize(Float4AddScaledDifference(a, side, a, Float4Splat(w)));
}

float4 QuatRotate(const float4& q, const float4& v) {
    // Needs a unit q, since any other length scales the result by its square. With q = (0, 0.7071,
    // 0, 0.7071), (1, 0, 0) turns into (0, 0, -1).
    float4 r = QuatMul(QuatMul(q, {v.x, v.y, v.z, 0.0f}), QuatConj(q));
    r.w = 0.0f;
    return r;
}

// The local position is scaled, then rotated, then moved. A parent at (1, 0, 0) with scale 2 and a
// 90 degree turn about Y puts a child at local (1, 0, 0) through (2, 0, 0) and (0, 0, -2) to (1,
// 0, -2). Scales multiply lane by lane without regard to rotation.
xform XFormMul(const xform& parent, const xform& local) {
    return {Float4Add(parent.t, QuatRotate(parent.q, Float4MulAdd(Float4Zero(), parent.s, local.t))),
            QuatNormalize(QuatMul(parent.q, local.q)), Float4MulAdd(Float4Zero(), parent.s, local.s)};
}

xform XFormInvMul(const xform& parent, const xform& global) {
    const float4 inverseScale{1.0f / parent.s.x, 1.0f / parent.s.y, 1.0f / parent.s.z, 1.0f / parent.s.w};
    const float4 conj = QuatConj(parent.q);
    // Undoes XFormMul in reverse order: subtract the translation, rotate back, then divide by the
    // scale. The conjugate rotates back correctly only if parent.q has unit length.
    return {Float4MulAdd(Float4Zero(), QuatRotate(conj, Float4Sub(global.t, parent.t)), inverseScale),
            QuatNormalize(QuatMul(conj, global.q)), Float4MulAdd(Float4Zero(), global.s, inverseScale)};
}

xform XFormWeight(const xform& x, const float4& w) {
    // The incoming scale is dropped, and the rotation uses only lane x of the weight while the
    // translation uses each lane.
    return {Float4MulAdd(Float4Zero(), x.t, w), QuatWeight(x.q, w.x), Float4Splat(1.0f)};
}

xform XFormBlend(const xform& a, const xform& b, const float4& w) {
    return {Float4Lerp(a.t, b.t, w), QuatBlend(a.q, b.q, w.x), Float4Lerp(a.s, b.s, w)};
}

} // namespace Orvex
