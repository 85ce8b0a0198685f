// Runtime/ScriptBindings/QuaternionBindings.cpp
#include "Runtime/ScriptBindings/QuaternionBindings.h"

#include "OrvexEngine/Interop/QuaternionCalls.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3Utility.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

#include <algorithm>
#include <cmath>

namespace Orvex {
namespace {

// Converts script quaternions and vectors to engine types, runs the rotation math and returns the
// result in script layout; no state is kept between calls. The Euler and axis-angle readers pass
// their input through NormalizedOrIdentity first, while Slerp and Inverse take quaternions as
// given. LookRotation tries the ordinary forward-and-up construction and has two fallbacks, one of
// which writes a log message.
constexpr float kShortestLength = 1e-5f;

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;

// A quaternion too short to carry a direction counts as no rotation.
Quaternionf NormalizedOrIdentity(const QuaternionLayout& q) {
    const Quaternionf value = FromLayout(q);
    const float length = Magnitude(value);
    // The negated comparison also sends a NaN length to the identity. An all-zero quaternion ends
    // here too, while (0, 0, 0, 2) has length 2 and is scaled to (0, 0, 0, 1).
    if (!(length >= kShortestLength))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    return {value.x / length, value.y / length, value.z / length, value.w / length};
}

} // namespace

QuaternionLayout Quaternion_INTERNAL_CALL_LookRotation(const Vector3Layout* forward,
                                                       const Vector3Layout* upwards) {
    Quaternionf result(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector3f direction = FromLayout(*forward);
    if (LookRotationToQuaternion(direction, FromLayout(*upwards), result))
        return ToLayout(result);
    // The construction failed, and the length tells the two causes apart: a usable forward that
    // does not fit with up, or no usable forward at all. A NaN length fails the comparison and
    // takes the second path.
    const float length = Magnitude(direction);
    if (length > kShortestLength) {
        // Forward parallel to up: the turn of (0, 0, 1) onto forward.
        Matrix3x3f rotation;
        // Up plays no part in this fallback. Forward (0, 5, 0) with up (0, 1, 0) has length 5, so
        // the turn is from (0, 0, 1) to (0, 1, 0).
        rotation.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), direction / length);
        return ToLayout(MatrixToQuaternion(rotation));
    }
    ReportLogMessage("Look rotation viewing vector is zero", 0, "", 0, kLogMessage, 0, 0);
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

QuaternionLayout Quaternion_INTERNAL_CALL_Slerp(const QuaternionLayout* from, const QuaternionLayout* to,
                                                float t) {
    // Clamping stops extrapolation: a t of 1.5 gives the same result as 1, and -0.2 the same as 0.
    return ToLayout(Slerp(FromLayout(*from), FromLayout(*to), std::clamp(t, 0.0f, 1.0f)));
}

// Undoes the rotation only for a unit quaternion: (0, 0, 0.6, 0.8) gives (0, 0, -0.6, 0.8).
// Callers with other lengths get a result of that same length.
QuaternionLayout Quaternion_INTERNAL_CALL_Inverse(const QuaternionLayout* rotation) {
    return {-rotation->x, -rotation->y, -rotation->z, rotation->w};
}

Vector3Layout Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const QuaternionLayout* rotation) {
    return ToLayout(QuaternionToEuler(NormalizedOrIdentity(*rotation)));
}

QuaternionLayout Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3Layout* euler) {
    return ToLayout(EulerToQuaternion(FromLayout(*euler)));
}

void Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad(const QuaternionLayout* q, Vector3Layout* axis,
                                                      float* angle) {
    const Quaternionf unit = NormalizedOrIdentity(*q);
    *angle = 2.0f * std::acos(unit.w);
    // Near a zero angle the divisor below approaches zero and the axis is arbitrary, so the x axis
    // is reported. The identity has w = 1 and takes this path with angle 0.
    if (std::fabs(*angle) < 1e-6f) {
        *axis = {1.0f, 0.0f, 0.0f};
        return;
    }
    // For a unit quaternion the root is the sine of half the angle, which scales the vector part.
    // For (0, 0.7071, 0, 0.7071) the angle is about 1.5708, the factor about 1.4142 and the axis
    // (0, 1, 0).
    const float inverse = 1.0f / std::sqrt(1.0f - unit.w * unit.w);
    *axis = {unit.x * inverse, unit.y * inverse, unit.z * inverse};
}

void RegisterQuaternionInternalCalls() {
    using C = QuaternionCalls;
    RegisterInternalCall<C::INTERNAL_CALL_LookRotation>("OrvexEngine.Quaternion::INTERNAL_CALL_LookRotation",
                                                        &Quaternion_INTERNAL_CALL_LookRotation);
    RegisterInternalCall<C::INTERNAL_CALL_Slerp>("OrvexEngine.Quaternion::INTERNAL_CALL_Slerp",
                                                 &Quaternion_INTERNAL_CALL_Slerp);
    RegisterInternalCall<C::INTERNAL_CALL_Inverse>("OrvexEngine.Quaternion::INTERNAL_CALL_Inverse",
                                                   &Quaternion_INTERNAL_CALL_Inverse);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_ToEulerRad>(
        "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
        &Quaternion_INTERNAL_CALL_Internal_ToEulerRad);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_FromEulerRad>(
        "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
        &Quaternion_INTERNAL_CALL_Internal_FromEulerRad);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_ToAxisAngleRad>(
        "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad",
        &Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad);
}

void InstallQuaternionInternalCalls() {
    SetInternalCallClassRegistration("Quaternion", &RegisterQuaternionInternalCalls);
}

} // namespace Orvex
