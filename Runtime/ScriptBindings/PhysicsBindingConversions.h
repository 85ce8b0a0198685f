// Runtime/ScriptBindings/PhysicsBindingConversions.h
#pragma once
// What the physics classes' bindings convert at the boundary: vectors between the script layout and
// the engine's, and engine objects to their wrappers.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex::PhysicsBindingConversions {

inline Vector3f ToVector(const Vector3Layout* value) {
    return Vector3f(value->x, value->y, value->z);
}

inline Vector3Layout ToLayout(const Vector3f& value) {
    return {value.x, value.y, value.z};
}

// Null for null.
inline EngineObjectLayout* WrapperOf(Object* object) {
    return AsEngineObject(GetOrCreateScriptingObject(object));
}

} // namespace Orvex::PhysicsBindingConversions
