// Runtime/ScriptBindings/GUIUtilityBindings.h
#pragma once
// The native bodies of OrvexEngine.GUIUtility's, GUI's and GUIClip's calls: the GUI state's pass
// depth, control IDs and mouse flag, the default skin, the label and button controls, and the clip
// stack.

#include <cstdint>

namespace Orvex {

void RegisterGUIUtilityInternalCalls();
// Makes RegisterGUIUtilityInternalCalls the registration of the class GUIUtility, and the GUI's and
// GUIClip's theirs; before the runtime starts.
void InstallGUIUtilityInternalCalls();
// The skin object every OnGUI starts with while it lives, in place of the built-in one (a program
// without the built-in resources has none); 0 goes back to the built-in skin.
void SetDefaultGUISkin(int32_t skinInstanceID);

} // namespace Orvex
