// OrvexEngine/Interop/ParticleEmitterCalls.h
#pragma once
// The function types of OrvexEngine.ParticleEmitter's internal calls, shared by the script side
// and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ParticleEmitterCalls {
    using set_emit = void(EngineObjectLayout* self, bool value);
    using get_minEmission = float(EngineObjectLayout* self);
    using get_maxEmission = float(EngineObjectLayout* self);
    using Emit2 = void(EngineObjectLayout* self, int32_t count);
};

} // namespace Orvex
