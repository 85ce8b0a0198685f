// OrvexEngine/Interop/AnimationEventCalls.h
#pragma once
// OrvexEngine.AnimationEvent's layout and the function types of its internal calls, shared by the
// script side and the native bodies. m_Ptr is the engine's event record; an event a script made
// owns it, one the engine hands to a handler only borrows it for the call.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct AnimationEventLayout : ManagedObject {
    void* m_Ptr;
    int32_t m_OwnsData;
};

struct AnimationEventCalls {
    using Create = void(AnimationEventLayout* self);
    using Destroy = void(AnimationEventLayout* self);
    using GetString = ManagedString*(AnimationEventLayout* self);
    using SetString = void(AnimationEventLayout* self, ManagedString* value);
    using GetFloat = float(AnimationEventLayout* self);
    using SetFloat = void(AnimationEventLayout* self, float value);
    using GetInt = int32_t(AnimationEventLayout* self);
    using SetInt = void(AnimationEventLayout* self, int32_t value);
    using GetObject = EngineObjectLayout*(AnimationEventLayout* self);
    using SetObject = void(AnimationEventLayout* self, EngineObjectLayout* value);
    using GetState = NativePointerLayout*(AnimationEventLayout* self);
};

} // namespace Orvex
