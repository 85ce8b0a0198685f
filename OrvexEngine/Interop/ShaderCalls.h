#pragma once
// The function types of OrvexEngine.Shader's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct ShaderCalls {
    using Find = EngineObjectLayout*(ManagedString* name);
    using get_isSupported = bool(EngineObjectLayout* self);
    using PropertyToID = int32_t(ManagedString* name);
};

} // namespace Orvex
