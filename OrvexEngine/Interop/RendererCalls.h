#pragma once
// The function types of OrvexEngine.Renderer's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

struct RendererCalls {
    using set_enabled = void(EngineObjectLayout* self, bool value);
    using get_material = EngineObjectLayout*(EngineObjectLayout* self);
    using set_material = void(EngineObjectLayout* self, EngineObjectLayout* value);
    using get_materials = ManagedArray*(EngineObjectLayout* self);
    using set_materials = void(EngineObjectLayout* self, ManagedArray* value);
    using get_bool = bool(EngineObjectLayout* self);
    using get_int = int32_t(EngineObjectLayout* self);
};

} // namespace Orvex
