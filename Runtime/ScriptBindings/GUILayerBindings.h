// Runtime/ScriptBindings/GUILayerBindings.h
#pragma once
// The native body of OrvexEngine.GUILayer's hit test: the GUI element under a screen position for the
// layer's camera, as the element's wrapper, or null.

namespace Orvex {

// The class's calls, by their names without parameter lists.
void RegisterGUILayerInternalCalls();
// Makes RegisterGUILayerInternalCalls the registration of the class GUILayer; before the runtime
// starts.
void InstallGUILayerInternalCalls();

} // namespace Orvex
