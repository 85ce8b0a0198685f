/*
 * Builds directions and rotations from vectors, with a defined answer for inputs too short or too
 * parallel for the plain formula. The perpendicular from OrthoNormalVectorFast is the shared
 * fallback: OrthoNormalize takes it when the tangent collapses, Vector3Slerp when the two
 * directions are opposite. NormalizeRobust is a thin layer over NormalizeRobustScaled, which
 * divides by the largest component before it squares anything.
 */
#include "Runtime/Core/Math/Vector3Utility.h"

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"

#include <cmath>

namespace Orvex {
namespace {

constexpr float kShortestLength = 1e-5f;
constexpr float kParallelCosine = 0.99999f;
constexpr float kPi = 3.14159265358979323846f;

Vector3f LinearBlend(const Vector3f& from, const Vector3f& to, float t) {
    return from * (1.0f - t) + to * t;
}

// Strict bounds: exactly 1e-5 is kept, and NaN passes through because both comparisons fail.
float TreatTinyAsZero(float c) {
    return c > -kShortestLength && c < kShortestLength ? 0.0f : c;
}

} // namespace

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out) {
    Matrix3x3f basis;
    if (!LookRotationToMatrix(forward, up, basis))
        return false;
    out = MatrixToQuaternion(basis);
    return true;
}

// The branch keeps the divisor away from zero: if |z| is above 0.7071 then y² + z² exceeds 0.5,
// otherwise x² + y² is at least about 0.5 for a unit vector. For example (0, 0, 1) gives (0, -1,
// 0).
Vector3f OrthoNormalVectorFast(const Vector3f& n) {
    if (std::fabs(n.z) > 0.70710677f) {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

// The normal has to become unit first, since the projection below removes the right amount only
// along a unit vector. Normal (0, 2, 0) with tangent (1, 1, 0) gives (0, 1, 0), d = 1 and tangent
// (1, 0, 0).
void OrthoNormalize(Vector3f& normal, Vector3f& tangent) {
    const float length = std::sqrt((normal.x * normal.x + normal.y * normal.y) + normal.z * normal.z);
    normal = length > kShortestLength ? normal / length : Vector3f(1.0f, 0.0f, 0.0f);
    const float d = (normal.x * tangent.x + normal.y * tangent.y) + normal.z * tangent.z;
    tangent -= normal * d;
    const float tangentLength = Magnitude(tangent);
    tangent = tangentLength < kShortestLength ? OrthoNormalVectorFast(normal) : tangent / tangentLength;
}

Vector3f Vector3Slerp(const Vector3f& from, const Vector3f& to, float t) {
    const float a = Magnitude(from);
    const float b = Magnitude(to);
    if (a < kShortestLength || b < kShortestLength)
        return LinearBlend(from, to, t);
    const float cosine = Dot(from, to) / (a * b);
    // Here the cross product is nearly zero and gives no dependable axis, while a straight blend
    // hardly differs from the arc.
    if (cosine > kParallelCosine)
        return LinearBlend(from, to, t);
    const float length = (1.0f - t) * a + t * b;
    const Vector3f direction = from / a;
    Vector3f axis;
    float angle;
    // Opposite directions leave the turning plane open, so a perpendicular of from is chosen and t
    // covers half a turn.
    if (cosine < -kParallelCosine) {
        axis = OrthoNormalVectorFast(direction);
        angle = t * kPi;
    } else {
        const Vector3f perpendicular = Cross(from, to);
        axis = perpendicular / Magnitude(perpendicular);
        angle = std::acos(cosine) * t;
    }
    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    return rotation.MultiplyVector3(direction) * length;
}

Vector3f NormalizeRobustScaled(const Vector3f& v, float& scaledInverseLength, float& largestComponent) {
    const Vector3f c(TreatTinyAsZero(v.x), TreatTinyAsZero(v.y), TreatTinyAsZero(v.z));
    int largest = 0;
    if (std::fabs(c.y) > std::fabs(c.x))
        largest = 1;
    if (std::fabs(c.z) > std::fabs(c[largest]))
        largest = 2;
    const float component = std::fabs(c[largest]);
    // The pair 0 and 1 lets NormalizeRobust divide without a special case: its inverse length
    // becomes 0 / 1 = 0.
    if (component == 0.0f) {
        scaledInverseLength = 0.0f;
        largestComponent = 1.0f;
        return {0.0f, 1.0f, 0.0f};
    }
    // Both ratios lie within -1 to 1, so their squares cannot overflow. For (3, 0, 4) the largest
    // is z: p = 0.75, q = 0, s = 0.8, which gives (0.6, 0, 0.8); NormalizeRobust then reports 0.8
    // / 4 = 0.2.
    const float p = c[(largest + 1) % 3] / component;
    const float q = c[(largest + 2) % 3] / component;
    const float s = static_cast<float>(1.0 / std::sqrt(static_cast<double>((p * p + q * q) + 1.0f)));
    Vector3f result;
    result[largest] = std::copysign(s, c[largest]);
    result[(largest + 1) % 3] = p * s;
    result[(largest + 2) % 3] = q * s;
    scaledInverseLength = s;
    largestComponent = component;
    return result;
}

Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength) {
    float scaled;
    float largest;
    const Vector3f direction = NormalizeRobustScaled(v, scaled, largest);
    inverseLength = scaled / largest;
    return direction;
}

} // namespace Orvex
