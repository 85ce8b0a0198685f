// Runtime/ScriptBindings/ShaderBindings.h
#pragma once

namespace Orvex {

// OrvexEngine.Shader's internal calls, registered with the engine assembly's calls.
void RegisterShaderInternalCalls();
void InstallShaderInternalCalls();

} // namespace Orvex
