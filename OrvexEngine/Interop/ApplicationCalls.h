// OrvexEngine/Interop/ApplicationCalls.h
#pragma once
// The function types of OrvexEngine.Application's internal calls, shared by the script side and the
// native bodies; enumerations cross as their 32-bit values.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

struct ApplicationCalls {
    using Quit = void();
    using get_loadedLevelName = ManagedString*();
    // The new AsyncOperation, or null when the level is not in the build.
    using LoadLevelAsync = NativePointerLayout*(ManagedString* monoLevelName, int32_t index, bool additive,
                                                bool mustCompleteNextFrame);
    using get_isPlaying = bool();
    using get_isEditor = bool();
    using get_platform = int32_t();
    using get_dataPath = ManagedString*();
    using get_persistentDataPath = ManagedString*();
    using OpenURL = void(ManagedString* url);
    using get_targetFrameRate = int32_t();
    using set_targetFrameRate = void(int32_t value);
    using get_internetReachability = int32_t();
    using ReplyToUserAuthorizationRequest = void(bool reply, bool remember);
    using GetUserAuthorizationRequestMode_Internal = int32_t();
};

} // namespace Orvex
