// Runtime/Animation/Runtime/XForm.h
#pragma once
// Four-lane float, quaternion and transform arithmetic for blending values and poses. Quaternions
// are (x, y, z, w); a ⊗ b applies b first. A normalization of a vector too short to have a direction
// gives the identity rotation instead of NaN.
#include "Runtime/Animation/PoseRecords.h"

namespace Orvex {

float4 Float4Zero();
// The weight in every lane.
float4 Float4Splat(float value);
// a + b·c, lane by lane.
float4 Float4MulAdd(const float4& a, const float4& b, const float4& c);
float4 Float4Add(const float4& a, const float4& b);
float4 Float4Sub(const float4& a, const float4& b);
float4 Float4Scale(const float4& a, float w);
// a + (b − c)·d
float4 Float4AddScaledDifference(const float4& a, const float4& b, const float4& c, const float4& d);
// a + (b − a)·t
float4 Float4Lerp(const float4& a, const float4& b, const float4& t);
float Float4Dot(const float4& a, const float4& b);
// Of the first three lanes; lane w of the result is 0.
float4 Float4Cross(const float4& a, const float4& b);
// Over all four lanes; 0 for a zero vector.
float Float4Length(const float4& a);
// a scaled to unit length; the zero vector for one too short to have a direction.
float4 Float4Direction(const float4& a);

float4 QuatMul(const float4& a, const float4& b);
float4 QuatConj(const float4& q);
// The identity for a length below 1e-15.
float4 QuatNormalize(const float4& q);
// q moved towards the identity as w goes to 0: normalize(x·w, y·w, z·w, w).
float4 QuatWeight(const float4& q, float w);
// sum + w·q, q taken with the sign that lies on the sum's side.
float4 QuatAddSigned(const float4& sum, const float4& q, float w);
// normalize(a + w·(±b − a)), b on a's side.
float4 QuatBlend(const float4& a, const float4& b, float w);

// q·(v, 0)·conj(q); lane w of the result is 0.
float4 QuatRotate(const float4& q, const float4& v);
// The child's global transform from its parent's and its local one.
xform XFormMul(const xform& parent, const xform& local);
// The child's local transform from its parent's global and its own; a zero scale lane gives infinity.
xform XFormInvMul(const xform& parent, const xform& global);

// (t·w, q weighted by w, unit scale); the weight is read from the first lane.
xform XFormWeight(const xform& x, const float4& w);
xform XFormBlend(const xform& a, const xform& b, const float4& w);

} // namespace Orvex
