// OrvexEngine/Interop/ScreenMembers.h
#pragma once
// The bodies of OrvexEngine.Screen's and OrvexEngine.QualitySettings' methods: what the engine
// assembly registers for each, and what compiled game code calls directly.
#include "OrvexEngine/Interop/ScreenCalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

// Answers questions about the screen, and in the second struct about quality settings, by asking
// native code through internal calls bound by signature. The methods are static, so no receiver is
// passed. Each binding is built once, on the first use of its method, but the answers are not
// kept: a second call asks the native side again.
struct ScreenMembers {
    // The resolution comes back by value, so using its setters afterwards changes the caller's
    // copy and not the screen.
    static ResolutionLayout GetCurrentResolution() {
        static ManagedInternalCallBinding binding("OrvexEngine.Screen::get_currentResolution()");
        return binding.Get<ScreenCalls::get_currentResolution>()();
    }
    static int32_t GetWidth() {
        static ManagedInternalCallBinding binding("OrvexEngine.Screen::get_width()");
        return binding.Get<ScreenCalls::get_width>()();
    }
    static int32_t GetHeight() {
        static ManagedInternalCallBinding binding("OrvexEngine.Screen::get_height()");
        return binding.Get<ScreenCalls::get_height>()();
    }
    static float GetDpi() {
        static ManagedInternalCallBinding binding("OrvexEngine.Screen::get_dpi()");
        return binding.Get<ScreenCalls::get_dpi>()();
    }
    // The number is passed on as given, negative values included, with no range check here.
    static void SetSleepTimeout(int32_t value) {
        static ManagedInternalCallBinding binding("OrvexEngine.Screen::set_sleepTimeout(System.Int32)");
        binding.Get<ScreenCalls::set_sleepTimeout>()(value);
    }
};

struct QualitySettingsMembers {
    static ManagedArray* GetNames() {
        static ManagedInternalCallBinding binding("OrvexEngine.QualitySettings::get_names()");
        return binding.Get<QualitySettingsCalls::get_names>()();
    }
    static int32_t GetQualityLevel() {
        static ManagedInternalCallBinding binding("OrvexEngine.QualitySettings::GetQualityLevel()");
        return binding.Get<QualitySettingsCalls::GetQualityLevel>()();
    }
    // The signature has to name the parameter type as well as the method, here System.Int32 to
    // match the int32_t argument.
    static void SetAntiAliasing(int32_t value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.QualitySettings::set_antiAliasing(System.Int32)");
        binding.Get<QualitySettingsCalls::set_antiAliasing>()(value);
    }
    // The colour space crosses as a bare integer, without a C++ enum to give its values names.
    static int32_t GetActiveColorSpace() {
        static ManagedInternalCallBinding binding("OrvexEngine.QualitySettings::get_activeColorSpace()");
        return binding.Get<QualitySettingsCalls::get_activeColorSpace>()();
    }
};

} // namespace Orvex
