// OrvexEngine/Interop/AnimationStateCalls.h
#pragma once
// The function types of OrvexEngine.AnimationState's internal calls, shared by the script side and
// the native bodies; the state's m_Ptr is the address of the engine state, null once it is gone.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedString;

struct AnimationStateCalls {
    using get_time = float(NativePointerLayout* self);
    using set_time = void(NativePointerLayout* self, float time);
    using get_speed = float(NativePointerLayout* self);
    using set_speed = void(NativePointerLayout* self, float speed);
    using get_length = float(NativePointerLayout* self);
    using get_name = ManagedString*(NativePointerLayout* self);
};

} // namespace Orvex
