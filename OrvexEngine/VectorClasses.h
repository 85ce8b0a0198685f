// OrvexEngine/VectorClasses.h
// OrvexEngine.Vector2, Vector3 and Vector4: single-precision vectors computed on the script side,
// with the engine's tolerant ==, exact Equals, bit-pattern hashes and texts; only Vector3.Slerp
// crosses to the engine.
#pragma once

#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;
struct ManagedString;

namespace Vector3Math {
// The script side's rules, for the other value types that build on them.
Vector3Layout Normalize(const Vector3Layout& value);
float Magnitude(const Vector3Layout& value);
float Dot(const Vector3Layout& a, const Vector3Layout& b);
Vector3Layout Cross(const Vector3Layout& a, const Vector3Layout& b);
// Per component the first's when it is less (Min) or greater (Max), or either is NaN.
Vector3Layout Min(const Vector3Layout& a, const Vector3Layout& b);
Vector3Layout Max(const Vector3Layout& a, const Vector3Layout& b);
Vector3Layout Add(const Vector3Layout& a, const Vector3Layout& b);
Vector3Layout Subtract(const Vector3Layout& a, const Vector3Layout& b);
Vector3Layout Multiply(const Vector3Layout& a, float d);
// Directions turned and lengths interpolated by the engine.
Vector3Layout Slerp(Vector3Layout from, Vector3Layout to, float t);
ManagedString* ToString(const Vector3Layout& value);
ManagedString* ToString(const Vector3Layout& value, ManagedString* format);
} // namespace Vector3Math

// Completes the three value types the assembly declared, after Mathf.
void DefineVectorMembers(ManagedImage& image);

} // namespace Orvex
