// Runtime/ScriptBindings/ScriptBindingConversions.h
#pragma once
// What the bindings convert at the internal-call boundary: the engine's vectors, rotations and
// matrices to and from their script layouts (the same floats in the same order), and engine objects
// to their wrappers.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <cstring>

namespace Orvex::ScriptBindingConversions {

inline Vector3f FromLayout(const Vector3Layout& v) {
    return {v.x, v.y, v.z};
}
inline Vector3Layout ToLayout(const Vector3f& v) {
    return {v.x, v.y, v.z};
}

inline Quaternionf FromLayout(const QuaternionLayout& q) {
    return {q.x, q.y, q.z, q.w};
}
inline QuaternionLayout ToLayout(const Quaternionf& q) {
    return {q.x, q.y, q.z, q.w};
}

// Both are sixteen floats column by column.
inline Matrix4x4f FromLayout(const Matrix4x4Layout& m) {
    Matrix4x4f result;
    result.CopyFrom(m.m);
    return result;
}
inline Matrix4x4Layout ToLayout(const Matrix4x4f& m) {
    Matrix4x4Layout result;
    std::memcpy(result.m, m.m_Data, sizeof(result.m));
    return result;
}

// Null for null.
inline EngineObjectLayout* WrapperOf(Object* object) {
    return AsEngineObject(GetOrCreateScriptingObject(object));
}

} // namespace Orvex::ScriptBindingConversions
