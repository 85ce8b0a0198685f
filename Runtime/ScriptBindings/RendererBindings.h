// Runtime/ScriptBindings/RendererBindings.h
#pragma once

namespace Orvex {

// OrvexEngine.Renderer's internal calls, registered with the engine assembly's calls.
void RegisterRendererInternalCalls();
void InstallRendererInternalCalls();

} // namespace Orvex
