// Runtime/ScriptBindings/CanvasScriptEventsBindings.h
#pragma once
// The canvas's script events, raised by calling the engine assembly's static methods through the
// scripting manager.

namespace Orvex {

// Before the runtime starts.
void InstallCanvasScriptEvents();

} // namespace Orvex
