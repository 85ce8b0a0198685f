// OrvexEngine/Interop/GLCalls.h
#pragma once
// The function types of OrvexEngine.Graphics', OrvexEngine.GL's and OrvexEngine.Gizmos' internal
// calls and the layout of OrvexEngine.InternalDrawTextureArguments, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

// A texture drawn into a rectangle of screen pixels: the source part in 0..1 units, borders in pixels
// that keep their widths, a tint and an optional material (null: the GUI texture material).
struct InternalDrawTextureArgumentsLayout {
    RectLayout screenRect;
    EngineObjectLayout* texture;
    RectLayout sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    Color32Layout color;
    EngineObjectLayout* mat;
};

struct GraphicsCalls {
    using DrawTexture = void(const InternalDrawTextureArgumentsLayout* arguments);
    using Blit = void(EngineObjectLayout* source, EngineObjectLayout* dest);
    using Internal_BlitMaterial = void(EngineObjectLayout* source, EngineObjectLayout* dest,
                                       EngineObjectLayout* mat, int32_t pass, bool setRT);
};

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
