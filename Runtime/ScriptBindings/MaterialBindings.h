// Runtime/ScriptBindings/MaterialBindings.h
#pragma once

namespace Orvex {

// OrvexEngine.Material's internal calls, registered with the engine assembly's calls.
void RegisterMaterialInternalCalls();
void InstallMaterialInternalCalls();

} // namespace Orvex
