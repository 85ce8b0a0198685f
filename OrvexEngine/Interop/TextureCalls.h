// OrvexEngine/Interop/TextureCalls.h
#pragma once
// The function types of OrvexEngine.Texture's and OrvexEngine.Texture2D's internal calls, shared by
// the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

// Wrap mode crosses as a plain 32-bit number. The size getters name their parameter texture and
// the setter names it self, yet each takes the same object pointer first.
struct TextureCalls {
    using Internal_GetWidth = int32_t(EngineObjectLayout* texture);
    using Internal_GetHeight = int32_t(EngineObjectLayout* texture);
    using set_wrapMode = void(EngineObjectLayout* self, int32_t wrapMode);
};

// Internal_Create returns nothing and takes the texture as its first argument, so the script
// object has to exist before the call. The white texture getter has no receiver. Colours go in by
// pointer for SetPixel but come back by value from GetPixelBilinear, so the two can't share a
// function type.
struct Texture2DCalls {
    using Internal_Create = void(EngineObjectLayout* self, int32_t width, int32_t height, int32_t format, bool mipmap,
                                 bool linear, intptr_t nativeTexture);
    using get_whiteTexture = EngineObjectLayout*();
    using INTERNAL_CALL_SetPixel = void(EngineObjectLayout* self, int32_t x, int32_t y, const ColorLayout* color);
    using GetPixelBilinear = ColorLayout(EngineObjectLayout* self, float u, float v);
    using Apply = void(EngineObjectLayout* self, bool updateMipmaps, bool makeNoLongerReadable);
    using PackTextures = ManagedArray*(EngineObjectLayout* self, ManagedArray* textures, int32_t padding,
                                       int32_t maximumAtlasSize, bool makeNoLongerReadable);
};

// GetTemporary, ReleaseTemporary and set_active belong to no receiver: the first returns a
// texture, the other two take one as an ordinary argument. Depth, format and the read-write mode
// are all 32-bit integers, so the compiler can't catch them in the wrong order.
struct RenderTextureCalls {
    using Internal_CreateRenderTexture = void(EngineObjectLayout* self);
    using Internal_GetWidth = int32_t(EngineObjectLayout* self);
    using Internal_GetHeight = int32_t(EngineObjectLayout* self);
    using Internal_SetWidth = void(EngineObjectLayout* self, int32_t width);
    using Internal_SetHeight = void(EngineObjectLayout* self, int32_t height);
    using set_depth = void(EngineObjectLayout* self, int32_t bits);
    using set_format = void(EngineObjectLayout* self, int32_t format);
    using Internal_SetSRGBReadWrite = void(EngineObjectLayout* self, bool sRGB);
    using GetTemporary = EngineObjectLayout*(int32_t width, int32_t height, int32_t depthBuffer,
                                             int32_t format, int32_t readWrite, int32_t antiAliasing);
    using ReleaseTemporary = void(EngineObjectLayout* temporary);
    using INTERNAL_CALL_MarkRestoreExpected = void(EngineObjectLayout* self);
    using set_active = void(EngineObjectLayout* texture);
};

} // namespace Orvex
