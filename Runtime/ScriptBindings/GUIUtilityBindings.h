// Runtime/ScriptBindings/GUIUtilityBindings.h
#pragma once
// The native bodies of OrvexEngine.GUIUtility's calls: the GUI state's pass depth.

namespace Orvex {

void RegisterGUIUtilityInternalCalls();
// Makes RegisterGUIUtilityInternalCalls the registration of the class GUIUtility; before the runtime starts.
void InstallGUIUtilityInternalCalls();

} // namespace Orvex
