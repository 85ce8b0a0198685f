#pragma once
// The function types of OrvexEngine.Canvas's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct CanvasCalls {
    using get_int = int32_t(EngineObjectLayout* self);
    using get_bool = bool(EngineObjectLayout* self);
    using get_float = float(EngineObjectLayout* self);
    using set_float = void(EngineObjectLayout* self, float value);
    using get_object = EngineObjectLayout*(EngineObjectLayout* self);
    using get_material = EngineObjectLayout*();
};

} // namespace Orvex
