// OrvexEngine/Interop/VectorCalls.h
#pragma once
// The function type of OrvexEngine.Vector3's one internal call, shared by the script side and its
// native body.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct VectorCalls {
    using INTERNAL_CALL_Slerp = Vector3Layout(const Vector3Layout* from, const Vector3Layout* to, float t);
};

} // namespace Orvex
