// Runtime/ScriptBindings/EngineInternalCalls.h
#pragma once

namespace Orvex {

struct ModuleAreaDoors;

// Installs the internal calls of every engine class group bound here, for the managed runtime to
// register when it starts; program entry and the tests that run the engine assembly call it.
void InstallEngineInternalCalls();
// The doors InstallEngineInternalCalls fills: the builders of the scripts' collision records.
const ModuleAreaDoors& GetScriptBindingDoors();

} // namespace Orvex
