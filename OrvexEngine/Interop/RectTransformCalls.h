#pragma once
// The function types of OrvexEngine.RectTransform's internal calls, shared by the script side and the
// native bodies; each value crosses by reference.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct RectTransformCalls {
    using INTERNAL_get_rect = void(EngineObjectLayout* self, RectLayout* value);
    using INTERNAL_vector2 = void(EngineObjectLayout* self, Vector2Layout* value);
};

} // namespace Orvex
