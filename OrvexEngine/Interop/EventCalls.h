// OrvexEngine/Interop/EventCalls.h
#pragma once
// The layout of OrvexEngine.Event and the function types of its internal calls, shared by the
// script side and the native bodies: m_Ptr is the engine's input event the wrapper owns.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct EventLayout : ManagedObject {
    void* m_Ptr;
};

struct EventCalls {
    using Init = void(EventLayout* self);
    using Cleanup = void(EventLayout* self);
    using get_int = int32_t(EventLayout* self);
    using get_character = char16_t(EventLayout* self);
    using Internal_GetMousePosition = void(EventLayout* self, Vector2Layout* value);
    using get_commandName = ManagedString*(EventLayout* self);
    using Internal_SetNativeEvent = void(void* ptr);
    using PopEvent = bool(EventLayout* outEvent);
};

} // namespace Orvex
