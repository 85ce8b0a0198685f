// Runtime/ScriptBindings/GUIUtilityBindings.h
#pragma once
// The native bodies of OrvexEngine.GUIUtility's, GUI's and GUIClip's calls: the GUI state's pass
// depth, control IDs and mouse flag, the default skin, the label and button controls, and the clip
// stack.

namespace Orvex {

void RegisterGUIUtilityInternalCalls();
// Makes RegisterGUIUtilityInternalCalls the registration of the class GUIUtility, and the GUI's and
// GUIClip's theirs; before the runtime starts.
void InstallGUIUtilityInternalCalls();

} // namespace Orvex
