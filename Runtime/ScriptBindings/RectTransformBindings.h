// Runtime/ScriptBindings/RectTransformBindings.h
#pragma once
// The native bodies of OrvexEngine.RectTransform's internal calls, over the native rect transform.

namespace Orvex {

void RegisterRectTransformInternalCalls();
// Makes RegisterRectTransformInternalCalls the registration of the class RectTransform; before the
// runtime starts.
void InstallRectTransformInternalCalls();

} // namespace Orvex
