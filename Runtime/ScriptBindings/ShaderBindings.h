// Runtime/ScriptBindings/ShaderBindings.h
#pragma once
#include <cstdint>

namespace Orvex {

struct ManagedString;

// The process-wide ID of a property name, -1 for a null name.
int32_t PropertyIDOfName(ManagedString* name);

// OrvexEngine.Shader's internal calls, registered with the engine assembly's calls.
void RegisterShaderInternalCalls();
void InstallShaderInternalCalls();

} // namespace Orvex
