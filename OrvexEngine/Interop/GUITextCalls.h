#pragma once
// The function types of OrvexEngine.GUIText's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct GUITextCalls {
    using set_text = void(EngineObjectLayout* self, ManagedString* text);
    using INTERNAL_CALL_Internal_SetPixelOffset = void(EngineObjectLayout* self, const Vector2Layout* offset);
    using set_font = void(EngineObjectLayout* self, EngineObjectLayout* font);
    using set_int = void(EngineObjectLayout* self, int32_t value);
    using set_bool = void(EngineObjectLayout* self, bool value);
    using INTERNAL_set_color = void(EngineObjectLayout* self, const ColorLayout* color);
};

} // namespace Orvex
