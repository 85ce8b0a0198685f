// Runtime/ScriptBindings/CanvasGroupBindings.h
#pragma once
// The native bodies of OrvexEngine.CanvasGroup's internal calls, over the native canvas group.

namespace Orvex {

void RegisterCanvasGroupInternalCalls();
// Makes RegisterCanvasGroupInternalCalls the registration of the class CanvasGroup; before the
// runtime starts.
void InstallCanvasGroupInternalCalls();

} // namespace Orvex
