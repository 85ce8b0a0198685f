// Runtime/Managed/ScriptHostFrameServices.h
#pragma once
// The script host's answers to the player loop's per-frame requests, installed with its other
// runtime hooks.
namespace Orvex {

void InstallScriptHostFrameServices();
void RemoveScriptHostFrameServices();

} // namespace Orvex
