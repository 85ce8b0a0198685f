// Runtime/ScriptBindings/RectTransformUtilityBindings.h
#pragma once
// The native bodies of OrvexEngine.RectTransformUtility's internal calls: the screen-point test and
// pixel snapping of the native rect-transform utilities.

namespace Orvex {

void RegisterRectTransformUtilityInternalCalls();
// Makes RegisterRectTransformUtilityInternalCalls the registration of the class RectTransformUtility;
// before the runtime starts.
void InstallRectTransformUtilityInternalCalls();

} // namespace Orvex
