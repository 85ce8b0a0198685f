// Runtime/ScriptBindings/VectorBindings.h
#pragma once
// The native body of OrvexEngine.Vector3's internal call: spherical interpolation of vectors.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

// t clamped to [0, 1], then the engine's vector slerp.
Vector3Layout Vector3_INTERNAL_CALL_Slerp(const Vector3Layout* from, const Vector3Layout* to, float t);

void RegisterVector3InternalCalls();
// Makes RegisterVector3InternalCalls the registration of the class Vector3; before the runtime starts.
void InstallVector3InternalCalls();

} // namespace Orvex
