// Runtime/ScriptBindings/CanvasRendererBindings.h
#pragma once
// The native bodies of OrvexEngine.CanvasRenderer's internal calls, over the native canvas renderer.

namespace Orvex {

void RegisterCanvasRendererInternalCalls();
// Makes RegisterCanvasRendererInternalCalls the registration of the class CanvasRenderer; before the
// runtime starts.
void InstallCanvasRendererInternalCalls();

} // namespace Orvex
