// OrvexEngine/Interop/PhysicMaterialCalls.h
#pragma once
// The function types of OrvexEngine.PhysicMaterial's internal calls, shared by the script side and
// the native bodies; combine modes cross in the scripts' numbering.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct PhysicMaterialCalls {
    using GetValue = float(EngineObjectLayout* self);
    using SetValue = void(EngineObjectLayout* self, float value);
    using get_dynamicFriction = GetValue;
    using set_dynamicFriction = SetValue;
    using set_staticFriction = SetValue;
    using set_bounciness = SetValue;
    using get_dynamicFriction2 = GetValue;
    using set_dynamicFriction2 = SetValue;
    using set_staticFriction2 = SetValue;
    using set_frictionCombine = void(EngineObjectLayout* self, int32_t mode);
    using set_bounceCombine = void(EngineObjectLayout* self, int32_t mode);
};

} // namespace Orvex
