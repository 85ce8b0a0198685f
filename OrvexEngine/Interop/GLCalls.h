// OrvexEngine/Interop/GLCalls.h
#pragma once
// The function types of OrvexEngine.GL's and OrvexEngine.Gizmos' internal calls, shared by the script
// side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct GLCalls {
    using Vertex3 = void(float x, float y, float z);
    using TexCoord2 = void(float x, float y);
    using Begin = void(int32_t mode);
    using End = void();
    using LoadOrtho = void();
    using PushMatrix = void();
    using PopMatrix = void();
};

struct GizmosCalls {
    using INTERNAL_CALL_DrawLine = void(const Vector3Layout* from, const Vector3Layout* to);
    using INTERNAL_CALL_DrawIcon = void(const Vector3Layout* center, ManagedString* name, bool allowScaling);
    using INTERNAL_set_color = void(const ColorLayout* value);
};

} // namespace Orvex
