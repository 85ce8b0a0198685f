// OrvexEngine/Api/Vector3.h
#pragma once
// OrvexEngine's value types for compiled game code, as the landed layouts they cross in, and the
// vector operation that crosses to the engine.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/VectorClasses.h"

namespace OrvexEngine {

using Vector3 = Orvex::Vector3Layout;
using Quaternion = Orvex::QuaternionLayout;

// Vector3.Slerp: the directions turned into each other and the lengths interpolated.
inline Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    return Orvex::Vector3Math::Slerp(from, to, t);
}

} // namespace OrvexEngine
