// Runtime/ScriptBindings/LightBindings.h
#pragma once
// The native bodies of OrvexEngine.Light's internal calls, over the light component's setters.

namespace Orvex {

void RegisterLightInternalCalls();
// Makes RegisterLightInternalCalls the registration of the class Light; before the runtime starts.
void InstallLightInternalCalls();

} // namespace Orvex
