// OrvexEngine/Interop/GUIUtilityMembers.h
#pragma once
// The bodies of the immediate-mode GUI's entries the player loop calls (GUIUtility's frame bracket):
// what the engine assembly registers for each, and what compiled game code calls directly. The frame
// bracket makes the default skin current and selects and lays out the script's layout cache.
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

struct EngineObjectLayout;
struct ManagedString;

struct GUIUtilityCalls {
    using Internal_GetGUIDepth = int32_t();
    using Internal_GetDefaultSkin = EngineObjectLayout*(int32_t skinMode);
    using GetControlID = int32_t(int32_t hint, int32_t focus);
    using set_mouseUsed = void(bool value);
    using get_systemCopyBuffer = ManagedString*();
    using set_systemCopyBuffer = void(ManagedString* value);
    using Internal_ExitGUI = void();
};

struct GUIUtilityMembers {
    static void BeginGUI(int32_t skin, int32_t instanceID, int32_t useGUILayout);
    // The pass's layout runs in a layout event; the native side ends the pass whatever happens.
    static void EndGUI(int32_t layoutType);
    // Whether the exception (or its inner one) is the GUI's own request to leave the pass.
    static bool EndGUIFromException(ManagedException* exception);
    // The process's copy buffer, an in-memory text that starts empty.
    static ManagedString* GetSystemCopyBuffer() {
        static ManagedInternalCallBinding binding("OrvexEngine.GUIUtility::get_systemCopyBuffer()");
        return binding.Get<GUIUtilityCalls::get_systemCopyBuffer>()();
    }
    static void SetSystemCopyBuffer(ManagedString* value) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GUIUtility::set_systemCopyBuffer(System.String)");
        binding.Get<GUIUtilityCalls::set_systemCopyBuffer>()(value);
    }
    static void ExitGUI() {
        static ManagedInternalCallBinding binding("OrvexEngine.GUIUtility::Internal_ExitGUI()");
        binding.Get<GUIUtilityCalls::Internal_ExitGUI>()();
    }
    // The skin of the built-in resources, null where they hold none.
    static EngineObjectLayout* GetDefaultSkin();

    // How many GUI passes are running; 0 outside OnGUI.
    static int32_t GetGUIDepth() {
        static ManagedInternalCallBinding binding("OrvexEngine.GUIUtility::Internal_GetGUIDepth()");
        return binding.Get<GUIUtilityCalls::Internal_GetGUIDepth>()();
    }
    static int32_t GetControlID(int32_t hint, int32_t focus) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GUIUtility::GetControlID(System.Int32,OrvexEngine.FocusType)");
        return binding.Get<GUIUtilityCalls::GetControlID>()(hint, focus);
    }
    static void SetMouseUsed(bool value) {
        static ManagedInternalCallBinding binding("OrvexEngine.GUIUtility::set_mouseUsed(System.Boolean)");
        binding.Get<GUIUtilityCalls::set_mouseUsed>()(value);
    }
    static void CheckOnGUI() {
        if (GetGUIDepth() <= 0)
            RaiseManagedException(ManagedException::NewCore(kCoreArgumentException,
                                                            "You can only call GUI functions from inside OnGUI."));
    }
};

} // namespace Orvex
