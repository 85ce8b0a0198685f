// Runtime/Managed/ScriptAudioFilter.h
#pragma once
// The script host's half of script sample filters: a component's unit on request, and each block
// that passes the unit handed to its script's "OnAudioFilterRead" in one kept float array, on the
// mixer thread attached to the runtime for the call.
namespace Orvex {

// Installs it for the audio module; with the other runtime hooks.
void InstallScriptAudioFilter();
void RemoveScriptAudioFilter();

} // namespace Orvex
