// OrvexEngine/Interop/AnimationCalls.h
#pragma once
// The function types of OrvexEngine.Animation's internal calls, shared by the script side and the
// native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct AnimationCalls {
    using INTERNAL_CALL_Stop = void(EngineObjectLayout* self);
    using INTERNAL_CALL_Sample = void(EngineObjectLayout* self);
    using get_isPlaying = bool(EngineObjectLayout* self);
    using IsPlaying = bool(EngineObjectLayout* self, ManagedString* name);
    using Play = bool(EngineObjectLayout* self, ManagedString* name, int32_t mode);
    using PlayDefaultAnimation = bool(EngineObjectLayout* self, int32_t mode);
    using GetStateCount = int32_t(EngineObjectLayout* self);
    // The state's wrapper; null when there is none of the name.
    using GetState = NativePointerLayout*(EngineObjectLayout* self, ManagedString* name);
    using GetStateAtIndex = NativePointerLayout*(EngineObjectLayout* self, int32_t index);
};

} // namespace Orvex
