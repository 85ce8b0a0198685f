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

struct GUIUtilityCalls {
    using Internal_GetGUIDepth = int32_t();
    using Internal_GetDefaultSkin = EngineObjectLayout*(int32_t skinMode);
    using GetControlID = int32_t(int32_t hint, int32_t focus);
    using set_mouseUsed = void(bool value);
};

struct GUIUtilityMembers {
    static void BeginGUI(int32_t skin, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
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
