// OrvexEngine/Interop/QuaternionMembers.h
#pragma once
// The bodies of OrvexEngine.Quaternion's methods: what the engine assembly registers for each, and
// what compiled game code calls directly. The instance members run on the value's address.
#include "OrvexEngine/Interop/QuaternionCalls.h"
#include "OrvexEngine/QuaternionClass.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <bit>
#include <cstdint>

namespace Orvex {

// Implements quaternion operations by mixing internal calls with arithmetic done in place. Euler
// conversion, look rotation, slerp, inverse and axis-angle go to the engine; dot product,
// comparison and construction are computed here, and products and point rotation go to
// QuaternionMath. The engine side speaks radians and the public side degrees, so EulerVector
// scales on the way in, and GetEulerAngles and ToAngleAxis scale on the way out.
struct QuaternionMembers : QuaternionLayout {
    // About 57.29578, which is 180 / pi. Giving the bits fixes the exact float, so results don't
    // depend on how a decimal literal is rounded.
    static inline const float kRadiansToDegrees = std::bit_cast<float>(0x42652EE1u);
    // About 0.0174533, which is pi / 180.
    static inline const float kDegreesToRadians = std::bit_cast<float>(0x3C8EFA35u);

    // The result is in radians; GetEulerAngles is the form in degrees.
    static Vector3Layout Internal_ToEulerRad(QuaternionLayout rotation) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(OrvexEngine.Quaternion&)");
        return binding.Get<QuaternionCalls::INTERNAL_CALL_Internal_ToEulerRad>()(&rotation);
    }
    static QuaternionLayout Internal_FromEulerRad(Vector3Layout euler) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(OrvexEngine.Vector3&)");
        return binding.Get<QuaternionCalls::INTERNAL_CALL_Internal_FromEulerRad>()(&euler);
    }
    // q is a local copy, but axis and angle are the caller's variables and are written directly.
    // The angle comes back in radians.
    static void Internal_ToAxisAngleRad(QuaternionLayout q, Vector3Layout& axis, float& angle) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad("
            "OrvexEngine.Quaternion&,OrvexEngine.Vector3&,System.Single&)");
        binding.Get<QuaternionCalls::INTERNAL_CALL_Internal_ToAxisAngleRad>()(&q, &axis, &angle);
    }

    static Vector3Layout Scaled(Vector3Layout v, float factor) {
        return {v.x * factor, v.y * factor, v.z * factor};
    }
    // Takes degrees. An angle of 90 becomes about 1.5708 before the engine call; passing radians
    // here would scale them twice.
    static QuaternionLayout EulerVector(Vector3Layout euler) {
        return Internal_FromEulerRad(Scaled(euler, kDegreesToRadians));
    }
    static QuaternionLayout Euler(float x, float y, float z) { return EulerVector({x, y, z}); }

    // Both vectors go on as given, with no normalizing and no test for zero or parallel input at
    // this level.
    static QuaternionLayout LookRotation(Vector3Layout forward, Vector3Layout upwards) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Quaternion::INTERNAL_CALL_LookRotation(OrvexEngine.Vector3&,OrvexEngine.Vector3&)");
        return binding.Get<QuaternionCalls::INTERNAL_CALL_LookRotation>()(&forward, &upwards);
    }
    // Fixes the up direction to the positive y axis.
    static QuaternionLayout LookRotationUp(Vector3Layout forward) {
        return LookRotation(forward, {0.0f, 1.0f, 0.0f});
    }
    // t is not clamped here.
    static QuaternionLayout Slerp(QuaternionLayout from, QuaternionLayout to, float t) {
        static ManagedInternalCallBinding binding("OrvexEngine.Quaternion::INTERNAL_CALL_Slerp(OrvexEngine."
                                                  "Quaternion&,OrvexEngine.Quaternion&,System.Single)");
        return binding.Get<QuaternionCalls::INTERNAL_CALL_Slerp>()(&from, &to, t);
    }
    static QuaternionLayout Inverse(QuaternionLayout rotation) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Quaternion::INTERNAL_CALL_Inverse(OrvexEngine.Quaternion&)");
        return binding.Get<QuaternionCalls::INTERNAL_CALL_Inverse>()(&rotation);
    }

    static QuaternionLayout Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static float Dot(QuaternionLayout a, QuaternionLayout b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Operand order matters, because a quaternion product is not commutative.
    static QuaternionLayout Product(QuaternionLayout lhs, QuaternionLayout rhs) {
        return QuaternionMath::Multiply(lhs, rhs);
    }
    static Vector3Layout RotatePoint(QuaternionLayout rotation, Vector3Layout point) {
        return QuaternionMath::Rotate(rotation, point);
    }
    // q and -q, the same rotation, are unequal; NaN is unequal too.
    static bool Inequality(QuaternionLayout lhs, QuaternionLayout rhs) {
        // The threshold is just under 1, about 0.999999, which suits unit quaternions: a unit q
        // dotted with itself gives 1 and counts as equal, while q with -q gives -1. Other lengths
        // distort the test: (0, 0, 0, 0.5) against itself gives 0.25 and counts as unequal. The
        // negated greater-than is what makes NaN unequal; writing it as <= would reverse that.
        return !(Dot(lhs, rhs) > std::bit_cast<float>(0x3F7FFFEFu));
    }

    // Stores the components as given, without normalizing them.
    void Construct(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }
    Vector3Layout GetEulerAngles() { return Scaled(Internal_ToEulerRad(*this), kRadiansToDegrees); }
    // EulerVector returns the base layout, so the assignment goes through a base reference and
    // replaces all four components.
    void SetEulerAngles(Vector3Layout value) { static_cast<QuaternionLayout&>(*this) = EulerVector(value); }
    // Takes angle before axis, the reverse of Internal_ToAxisAngleRad, so the arguments are
    // swapped in the call.
    void ToAngleAxis(float& angle, Vector3Layout& axis) {
        Internal_ToAxisAngleRad(*this, axis, angle);
        // Must follow the call, which has just written radians. The axis is a direction and stays
        // unscaled.
        angle *= kRadiansToDegrees;
    }
    // Uses the component comparison of ValueComponents, not the dot product threshold of
    // Inequality.
    bool Equals(ManagedObject* other) { return ValueComponents::EqualsBoxed<QuaternionLayout>(*this, other); }
    int32_t GetHashCode() { return ValueComponents::Hash<QuaternionLayout>(*this); }
    // One decimal per component, in x, y, z, w order: the identity prints as (0.0, 0.0, 0.0, 1.0).
    ManagedString* ToString() {
        return ValueComponents::FormatSingles("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
    }
};

} // namespace Orvex
