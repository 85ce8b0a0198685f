// Runtime/ScriptBindings/CanvasBindings.h
#pragma once
// The native bodies of OrvexEngine.Canvas's internal calls over the canvas and the canvas manager.

namespace Orvex {

void RegisterCanvasInternalCalls();
// Makes RegisterCanvasInternalCalls the registration of the class Canvas; before the runtime starts.
void InstallCanvasInternalCalls();

} // namespace Orvex
