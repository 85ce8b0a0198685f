// OrvexEngine/Interop/ParticleSystemCalls.h
#pragma once
// The function types of OrvexEngine.ParticleSystem's internal calls, shared by the script side and
// the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ParticleSystemCalls {
    using INTERNAL_set_startColor = void(EngineObjectLayout* self, const ColorLayout* value);
    using Internal_Play = void(EngineObjectLayout* self);
    using Internal_Stop = void(EngineObjectLayout* self);
    using Internal_Clear = void(EngineObjectLayout* self);
};

} // namespace Orvex
