// Runtime/ScriptBindings/VectorBindings.cpp
#include "Runtime/ScriptBindings/VectorBindings.h"

#include "OrvexEngine/Interop/VectorCalls.h"
#include "Runtime/Core/Math/Vector3Utility.h"
#include "Runtime/Managed/InternalCalls.h"

#include <algorithm>

namespace Orvex {

Vector3Layout Vector3_INTERNAL_CALL_Slerp(const Vector3Layout* from, const Vector3Layout* to, float t) {
    const Vector3f result = Vector3Slerp(Vector3f(from->x, from->y, from->z), Vector3f(to->x, to->y, to->z),
                                         std::clamp(t, 0.0f, 1.0f));
    return {result.x, result.y, result.z};
}

void RegisterVector3InternalCalls() {
    RegisterInternalCall<VectorCalls::INTERNAL_CALL_Slerp>("OrvexEngine.Vector3::INTERNAL_CALL_Slerp",
                                                           &Vector3_INTERNAL_CALL_Slerp);
}

void InstallVector3InternalCalls() {
    SetInternalCallClassRegistration("Vector3", &RegisterVector3InternalCalls);
}

} // namespace Orvex
