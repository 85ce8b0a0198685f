// OrvexEngine/QuaternionClass.h
// OrvexEngine.Quaternion: rotations as four singles; products, rotating points, the hash and text
// on the script side, everything with trigonometry (Euler angles, look rotation, slerp) in the engine.
#pragma once

#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;

namespace QuaternionMath {
// The Hamilton product: rhs first, then lhs.
QuaternionLayout Multiply(const QuaternionLayout& lhs, const QuaternionLayout& rhs);
// Not normalised first: a non-unit quaternion also scales the point.
Vector3Layout Rotate(const QuaternionLayout& rotation, const Vector3Layout& point);
// The engine's Euler conversions (radians) and inverse, through the script side's one slot each.
Vector3Layout ToEulerRad(const QuaternionLayout& rotation);
QuaternionLayout FromEulerRad(const Vector3Layout& euler);
QuaternionLayout Inverse(const QuaternionLayout& rotation);
} // namespace QuaternionMath

// Completes the value type the assembly declared, after the vectors.
void DefineQuaternionMembers(ManagedImage& image);

} // namespace Orvex
