// Vector3f functions beside the matrix and quaternion math: look rotations, orthonormal pairs,
// a perpendicular, spherical interpolation of vectors and normalisation that keeps its accuracy
// for very small and very large vectors.
#pragma once

#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

struct Quaternionf;

// False, with out untouched, when the basis of forward and up cannot be built.
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out);
// Makes normal a unit vector ((1, 0, 0) when too short) and tangent a unit vector perpendicular to it.
void OrthoNormalize(Vector3f& normal, Vector3f& tangent);
// A unit vector perpendicular to the unit vector n, without trigonometry.
Vector3f OrthoNormalVectorFast(const Vector3f& n);
// Turns from toward to by the fraction t of their angle while the length goes linearly from |from|
// to |to|; t is used as given.
Vector3f Vector3Slerp(const Vector3f& from, const Vector3f& to, float t);
// The direction of v ((0, 1, 0) for a vector without a component of at least 1e-5), the inverse of
// its length scaled by its largest absolute component, and that component.
Vector3f NormalizeRobustScaled(const Vector3f& v, float& scaledInverseLength, float& largestComponent);
// The direction of v, and the inverse of its length (0 for the zero vector).
Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength);

} // namespace Orvex
