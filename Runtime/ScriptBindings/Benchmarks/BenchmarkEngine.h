// Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h
#pragma once
#include "Platform/ManagedRuntime/ManagedDomain.h"

#include <initializer_list>

namespace Orvex {

class ScriptAssemblyManager;

// A benchmark's own script image, registered beside the engine assembly.
struct BenchmarkScriptImage {
    const char* assemblyName;
    const char* fileName;
    ManagedImageDefinition define;
};

// The engine a benchmark program's scripts run on, started on the first call: every internal call
// program entry installs, the managed runtime over the engine assembly and the script image when
// one is given, the engine's classes and message table, and a scripting manager over those
// assemblies in its slot, which is answered; the world plays from then on. Later calls answer the
// same manager and start nothing.
ScriptAssemblyManager& StartBenchmarkEngine(const BenchmarkScriptImage* scripts = nullptr);
// The same engine with the game's script images registered, their assemblies loaded after the
// engine assembly in their order, and destruction queued through the delayed calls as the player's
// start-up installs it; once, like the engine.
ScriptAssemblyManager& StartBenchmarkGame(void (*registerScripts)(), std::initializer_list<const char*> assemblies);

} // namespace Orvex
