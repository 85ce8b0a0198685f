// OrvexEngine/Interop/GUITextureCalls.h
#pragma once
// The function types of OrvexEngine.GUITexture's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct GUITextureCalls {
    // The texture's wrapper, null when there is none.
    using get_texture = EngineObjectLayout*(EngineObjectLayout* self);
    using set_texture = void(EngineObjectLayout* self, EngineObjectLayout* texture);
    using INTERNAL_get_color = void(EngineObjectLayout* self, ColorLayout* color);
    using INTERNAL_set_color = void(EngineObjectLayout* self, const ColorLayout* color);
};

} // namespace Orvex
