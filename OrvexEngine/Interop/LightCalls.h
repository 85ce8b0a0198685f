// OrvexEngine/Interop/LightCalls.h
#pragma once
// The function types of OrvexEngine.Light's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct LightCalls {
    using INTERNAL_get_color = void(EngineObjectLayout* self, ColorLayout* value);
    using INTERNAL_set_color = void(EngineObjectLayout* self, const ColorLayout* value);
    using set_intensity = void(EngineObjectLayout* self, float value);
    using set_shadows = void(EngineObjectLayout* self, int32_t value);
    using get_range = float(EngineObjectLayout* self);
    using set_range = void(EngineObjectLayout* self, float value);
    using set_spotAngle = void(EngineObjectLayout* self, float value);
};

} // namespace Orvex
