// Runtime/ScriptBindings/EngineInternalCalls.h
#pragma once

namespace Orvex {

// Installs the internal calls of every engine class group bound here, for the managed runtime to
// register when it starts; program entry and the tests that run the engine assembly call it.
void InstallEngineInternalCalls();

} // namespace Orvex
