// OrvexEngine/Interop/DebugCalls.h
#pragma once
// The function types of OrvexEngine.Debug's internal calls, shared by the script side and the native
// bodies; the context is any engine object or null.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct DebugCalls {
    // Level 0 is a message, 1 a warning, anything else an error.
    using Internal_Log = void(int32_t level, ManagedString* msg, EngineObjectLayout* obj);
    using Internal_LogException = void(ManagedObject* exception, EngineObjectLayout* obj);
    using get_isDebugBuild = bool();
    using get_developerConsoleVisible = bool();
    using set_developerConsoleVisible = void(bool value);
};

} // namespace Orvex
