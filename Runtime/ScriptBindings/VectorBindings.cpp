// Runtime/ScriptBindings/VectorBindings.cpp
#include "Runtime/ScriptBindings/VectorBindings.h"

#include "OrvexEngine/Interop/VectorCalls.h"
#include "Runtime/Core/Math/Vector3Utility.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

#include <algorithm>

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;

} // namespace

Vector3Layout Vector3_INTERNAL_CALL_Slerp(const Vector3Layout* from, const Vector3Layout* to, float t) {
    // Clamping comes first, so there is no extrapolation: t = 1.5 is treated as 1 and gives the
    // end at to, t = -0.2 is treated as 0 and gives the end at from.
    return ToLayout(Vector3Slerp(FromLayout(*from), FromLayout(*to), std::clamp(t, 0.0f, 1.0f)));
}

void RegisterVector3InternalCalls() {
    RegisterInternalCall<VectorCalls::INTERNAL_CALL_Slerp>("OrvexEngine.Vector3::INTERNAL_CALL_Slerp",
                                                           &Vector3_INTERNAL_CALL_Slerp);
}

void InstallVector3InternalCalls() {
    // Registered under the bare class name; the namespace appears only in the call's own name.
    SetInternalCallClassRegistration("Vector3", &RegisterVector3InternalCalls);
}

} // namespace Orvex
