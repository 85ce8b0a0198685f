// Runtime/ScriptBindings/GUILayerBindings.h
#pragma once
// The native body of OrvexEngine.GUILayer's hit test. The engine has no GUI layer component or GUI
// elements yet, so no camera carries a layer and the test finds nothing.

namespace Orvex {

// The class's calls, by their names without parameter lists.
void RegisterGUILayerInternalCalls();
// Makes RegisterGUILayerInternalCalls the registration of the class GUILayer; before the runtime
// starts.
void InstallGUILayerInternalCalls();

} // namespace Orvex
