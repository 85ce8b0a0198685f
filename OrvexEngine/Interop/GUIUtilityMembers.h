// OrvexEngine/Interop/GUIUtilityMembers.h
#pragma once
// The bodies of the immediate-mode GUI's entries the player loop calls (GUIUtility's frame bracket,
// GUI's window callback): what the engine assembly registers for each, and
// what compiled game code calls directly. The immediate-mode GUI is not built, so each does nothing.
#include <cstdint>

namespace Orvex {

struct GUIUtilityMembers {
    static void BeginGUI(int32_t skin, int32_t instanceID, int32_t useGUILayout) {
        (void)skin, (void)instanceID, (void)useGUILayout;
    }
    static void EndGUI(int32_t layoutType) { (void)layoutType; }
    static void CallWindowDelegate() {}
};

} // namespace Orvex
