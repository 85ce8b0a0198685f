// OrvexEngine/Interop/TimeMembers.h
#pragma once
// The bodies of OrvexEngine.Time's methods: what the engine assembly registers for each, and what
// compiled game code calls directly.
#include "OrvexEngine/Interop/TimeCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Each method pairs a signature string with a function type from TimeCalls and forwards to the
// native call. The string picks the call and the type decides how it is invoked; the compiler
// can't check one against the other, so they must be changed together. No value is cached here, so
// two reads are two native calls.
struct TimeMembers {
    static float GetTime() {
        // A function-local static is built once, on the first call, and reused by later ones; the
        // language makes that first construction thread-safe.
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_time()");
        return binding.Get<TimeCalls::get_time>()();
    }
    static float GetDeltaTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_deltaTime()");
        return binding.Get<TimeCalls::get_deltaTime>()();
    }
    static float GetSmoothDeltaTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_smoothDeltaTime()");
        return binding.Get<TimeCalls::get_smoothDeltaTime>()();
    }
    static float GetFixedDeltaTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_fixedDeltaTime()");
        return binding.Get<TimeCalls::get_fixedDeltaTime>()();
    }
    static float GetUnscaledTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_unscaledTime()");
        return binding.Get<TimeCalls::get_unscaledTime>()();
    }
    static float GetUnscaledDeltaTime() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_unscaledDeltaTime()");
        return binding.Get<TimeCalls::get_unscaledDeltaTime>()();
    }
    static float GetTimeScale() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_timeScale()");
        return binding.Get<TimeCalls::get_timeScale>()();
    }
    // The value goes to the native call as given, with no clamping or range check here, so zero
    // and negative numbers reach it too.
    static void SetTimeScale(float value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::set_timeScale(System.Single)");
        binding.Get<TimeCalls::set_timeScale>()(value);
    }
    static int32_t GetFrameCount() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_frameCount()");
        return binding.Get<TimeCalls::get_frameCount>()();
    }
    static float GetRealtimeSinceStartup() {
        static ManagedInternalCallBinding binding("OrvexEngine.Time::get_realtimeSinceStartup()");
        // The binding yields a function pointer of the named type, and the second pair of
        // parentheses calls it.
        return binding.Get<TimeCalls::get_realtimeSinceStartup>()();
    }
};

} // namespace Orvex
