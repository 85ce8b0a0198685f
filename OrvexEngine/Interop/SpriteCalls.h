// OrvexEngine/Interop/SpriteCalls.h
#pragma once
// The function types of OrvexEngine.Sprite's and OrvexEngine.Sprites.DataUtility's internal calls,
// shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct SpriteCalls {
    using get_rect = RectLayout(EngineObjectLayout* self);
    using get_pixelsPerUnit = float(EngineObjectLayout* self);
    using get_texture = EngineObjectLayout*(EngineObjectLayout* self);
    using get_textureRect = RectLayout(EngineObjectLayout* self);
    using get_border = Vector4Layout(EngineObjectLayout* self);
};

struct SpriteDataUtilityCalls {
    using GetInnerUV = Vector4Layout(EngineObjectLayout* sprite);
    using GetOuterUV = Vector4Layout(EngineObjectLayout* sprite);
    using GetPadding = Vector4Layout(EngineObjectLayout* sprite);
    using Internal_GetMinSize = void(EngineObjectLayout* sprite, Vector2Layout* output);
};

} // namespace Orvex
